#pragma once

#include "engine/scene/Component.h"

class MeshRenderer;

/// Scrolls the texture of a mesh.
class UVScroll : public Component {
public:
    void Describe(Fields& fields) override;

    /// Half to all of this speed, one way or the other, at random.
    void SetScrollSpeed(Vec2 speed);

protected:
    void OnStart() override;
    void Update() override;

private:
    Ref<MeshRenderer> m_mesh;
    Vec2 m_scrollSpeed;  ///< Texture widths a second.
    bool m_scaledDeltaTime = true;
};
