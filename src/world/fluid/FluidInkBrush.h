#pragma once

#include "engine/scene/Component.h"

/// A sprite that paints ink into the water: how much of each ink set it lays down each frame, and its size.
// PENDING: the brush's sprite and colour parameters (the water); it keeps the fish's settings until then.
class FluidInkBrush : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    /// 0..255, for one ink set.
    void SetStrength(int strength, int inkSet);
    /// A factor on the brush's initial scale.
    void SetScale(float factor);

    int StrengthA() const { return m_strengthA; }
    int StrengthB() const { return m_strengthB; }
    int StrengthC() const { return m_strengthC; }

private:
    int m_strengthA = 128;
    int m_strengthB = 0;
    int m_strengthC = 0;
    float m_initialScale = 1.0f;
};
