#pragma once

#include "level/generator/LevelTemplateBase.h"

class SpriteRenderer;

/// A gate: its two halves, whose local scales become the halves' scales, and how far it may tilt.
class TemplateGate : public LevelTemplateBase {
public:
    void Describe(Fields& fields) override;

    Ref<SpriteRenderer> LeftSpriteRenderer() const { return m_leftSpriteRenderer; }
    Ref<SpriteRenderer> RightSpriteRenderer() const { return m_rightSpriteRenderer; }
    float MaxRotation() const { return m_maxRotation; }

protected:
    Ref<SpriteRenderer> m_leftSpriteRenderer;
    Ref<SpriteRenderer> m_rightSpriteRenderer;
    float m_maxRotation = 20.0f;  ///< Degrees.
};
