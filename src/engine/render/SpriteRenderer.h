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
    bool DrawsOneQuad(const Material*& material, const Texture*& texture) const override;
    bool WriteQuad(std::span<Vertex> quad, const Batcher::FullSizeTest& fullSize) const override;
    /// For one that hides what lies behind it: the rows of its picture that are opaque all across, where the picture
    /// is laid upright on the target at no less than full size.
    std::optional<glm::ivec4> HiddenPixels(const Mat4& viewProjection, Vec2Int targetSize,
                                           std::vector<glm::ivec4>* narrower = nullptr) const override;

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

    /// Whether the drawing may leave out what lies behind its opaque rows, which the picture hides: for a large,
    /// mostly opaque picture such as a floor, drawn with a material whose alpha is its texels' times the colour's.
    /// The rows are read from the picture itself.
    bool HidesWhatLiesBehind() const { return m_hides; }
    void SetHidesWhatLiesBehind(bool hides);

    /// In local units: the size that was given, else the sprite's own.
    Vec2 Size() const;
    void SetSize(std::optional<Vec2> size) { m_size = size; }

    /// Drawn swept back over the way it came since it was drawn in the frame before, as a stroke that reaches back
    /// past there (so that strokes overlap as short frames' dots do), rather than only where it is now: for a brush
    /// that paints into a texture, so that a long frame leaves a stroke and not a dot. The stroke spreads the colour's
    /// red, green and blue over its length, alpha kept, so that it lays down about what short frames would have. A move
    /// further than `longest` world units in one frame is a jump, and is drawn only where it lands; 0 draws only where
    /// it is.
    void SetSmearsAlongMotion(float longest) { m_smearLongest = longest; }
    /// The world-space way that the next drawing sweeps back over; zero when it does not.
    Vec2 SmearShift() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Mat4 FlippedMatrix() const;
    Mat4 DrawnMatrix() const { return m_flipX || m_flipY ? FlippedMatrix() : Owner()->LocalToWorld(); }
    void DrawSliced(Batcher& batcher, const ::Sprite& sprite) const;
    void DrawSmeared(Batcher& batcher, const ::Sprite& sprite, const Rect& area);

    Ref<::Sprite> m_sprite;
    ::Color m_color = ::Color::WHITE;
    bool m_flipX = false;
    bool m_flipY = false;
    bool m_hides = false;
    std::optional<Vec2> m_size;
    float m_smearLongest = 0.0f;
    // Where the sprite was drawn in the last frame that drew it, and where it was drawn in the frame before that.
    int m_smearFrame = -1;
    Vec2 m_smearAt{0.0f};
    std::optional<Vec2> m_smearFrom;
};
