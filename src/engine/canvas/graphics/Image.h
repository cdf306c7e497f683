#pragma once

#include <optional>

#include "engine/canvas/graphics/Graphic.h"

class Sprite;

enum class ImageType { SIMPLE, SLICED, TILED, FILLED };
/// Where a filled image starts. The radial ones sweep from twelve o'clock.
enum class FillMethod { FROM_LEFT, FROM_RIGHT, FROM_BOTTOM, FROM_TOP, CLOCKWISE, ANTICLOCKWISE };

/// A sprite in a rectangle, or without one a plain colour. Unless content names a "type", an image with a "fill" is
/// filled and one whose sprite has a border is sliced. A rectangle that was given no size takes the sprite's. A simple
/// or filled image that keeps its aspect fits inside the rectangle. A simple one that covers it keeps its aspect too
/// but fills the whole rectangle, and what reaches beyond it is cut off, as a backdrop behind a window of any shape
/// wants.
class Image : public Graphic {
public:
    void Describe(Fields& fields) override;

    Ref<::Sprite> Sprite() const { return m_sprite; }
    void SetSprite(Ref<::Sprite> sprite);
    ImageType Type() const;
    void SetType(ImageType type) { ChangeLook(m_type, std::optional(type)); }
    /// 0 to 1. A bar with a border keeps its ends as they are and is cut off.
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { ChangeLook(m_fillAmount, Math::Clamp01(amount)); }
    void SetFillMethod(FillMethod method) { ChangeLook(m_fill, std::optional(method)); }
    void SetPreserveAspect(bool preserve) { ChangeLook(m_preserveAspect, preserve); }
    void SetNativeSize();

    Vec2 NativeSize() const override;
    float PreferredAlong(int axis) const override;

protected:
    void BuildMesh(QuadMesh& mesh, const Rect& rect) const override;

private:
    /// The sprite's rectangle within `rect`: all of it, or kept to the sprite's aspect, fitting or covering.
    Rect DrawnRect(const Rect& rect, bool cover = false) const;
    void AddWhole(QuadMesh& mesh, const Rect& rect) const;
    void AddSlices(QuadMesh& mesh, const Rect& rect) const;
    void AddTiles(QuadMesh& mesh, const Rect& rect) const;
    void AddBar(QuadMesh& mesh, const Rect& rect, FillMethod method) const;
    void AddSweep(QuadMesh& mesh, const Rect& rect, bool clockwise) const;
    bool HasBorder() const;

    Ref<::Sprite> m_sprite;
    std::optional<ImageType> m_type;
    std::optional<FillMethod> m_fill;
    float m_fillAmount = 1;
    bool m_preserveAspect = false;
    bool m_cover = false;
    float m_borderScale = 1;  ///< Of the borders of a sliced image and the tiles of a tiled one.
};
