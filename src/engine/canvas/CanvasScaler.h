#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

/// Says how many pixels a unit of the canvas on its object takes. Without a match value, and for a canvas without a
/// scaler, the whole reference resolution stays in view and the canvas grows along the other axis.
class CanvasScaler : public Component {
public:
    static constexpr Vec2 DESIGN_RESOLUTION{720, 1280};

    void Describe(Fields& fields) override;

    Vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vec2 resolution);
    /// 0 keeps the reference width, 1 the reference height.
    std::optional<float> MatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    float ScaleFor(Vec2 pixels) const;
    static float ScaleToContain(Vec2 reference, Vec2 pixels);

private:
    void Refit();

    Vec2 m_referenceResolution = DESIGN_RESOLUTION;
    std::optional<float> m_matchWidthOrHeight;
};
