#pragma once

#include "engine/canvas/graphics/Graphic.h"

/// A texture stretched over a rectangle: a video, a render texture, a downloaded picture. Without one it is plain.
class RawImage : public Graphic {
public:
    void Describe(Fields& fields) override;

    Ref<::Texture> Texture() const { return m_texture; }
    void SetTexture(Ref<::Texture> texture);
    Rect UvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& uv) { ChangeLook(m_uvRect, uv); }

protected:
    void BuildMesh(QuadMesh& mesh, const Rect& rect) const override;

private:
    Ref<::Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};
