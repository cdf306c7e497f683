#pragma once

#include "engine/scene/Component.h"

class AquariumSkin;
class SpriteRenderer;

/// A plant or a detail of the sea floor. The skin gives it its drawing (by number) and its colour (by place on the
/// skin's gradient).
class AquariumGreenery : public Component {
public:
    void Describe(Fields& fields) override;
    /// `details` picks the skin's details in place of its greenery.
    void SetSkin(const AquariumSkin& skin, bool details);

protected:
    /// Plants lean gently with the water, each at a pace of its own.
    void Update() override;

private:
    Ref<SpriteRenderer> m_spriteRenderer;
    int m_spriteNumber = 0;
    float m_colorValue = 0;
    float m_swayDegrees = 4;
    float m_phase = -1, m_pace = 1;
};
