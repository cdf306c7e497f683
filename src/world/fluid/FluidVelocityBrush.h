#pragma once

#include "engine/scene/Component.h"

/// A mesh that stirs the water: how hard it pushes, 0..255, and its size.
// PENDING: the brush's mesh and colours (the water); it keeps the fish's settings until then.
class FluidVelocityBrush : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    void SetStrength(int value);
    void SetScale(float factor);

    int Strength() const { return m_strength; }

private:
    int m_strength = 128;
    float m_initialScale = 1.0f;
};
