#pragma once

#include <optional>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Tinted.h"

class Sprite;

/// Shows a sprite with its pivot at the object. Given a size, it stretches the sprite to that and keeps its borders.
/// Shaders get the place within the sprite, 0..1, as vParams.xy, and the local position as vParams.zw.
class SpriteRenderer : public Renderer, public Tinted {
public:
    void Describe(Fields& fields) override;
    void Draw(Batcher& batcher) override;
    Bounds WorldBounds() const override;
    bool GeometryKeepsToBounds() const override { return true; }

    Ref<::Sprite> Sprite() const { return m_sprite; }
    void SetSprite(Ref<::Sprite> sprite) { m_sprite = sprite; }
    ::Color Color() const { return m_color; }
    ::Color GetColor() const override { return m_color; }
    void SetColor(::Color color) override { m_color = color; }

    /// Mirrors about the pivot.
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    /// In local units: the size that was given, else the sprite's own.
    Vec2 Size() const;
    void SetSize(std::optional<Vec2> size) { m_size = size; }

private:
    Mat4 FlippedMatrix() const;
    void DrawSliced(Batcher& batcher, const ::Sprite& sprite) const;

    Ref<::Sprite> m_sprite;
    ::Color m_color = ::Color::WHITE;
    bool m_flipX = false;
    bool m_flipY = false;
    std::optional<Vec2> m_size;
};
