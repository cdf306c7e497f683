#pragma once

#include "level/generator/LevelTemplateBase.h"

/// A laser: how long it warns before it fires.
class TemplateLaser : public LevelTemplateBase {
public:
    void Describe(Fields& fields) override;

    float WarningTime() const { return m_warningTime; }

protected:
    float m_warningTime = 0.0f;  ///< Seconds.
};
