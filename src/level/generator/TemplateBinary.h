#pragma once

#include "level/generator/TemplateHazard.h"

/// A binary pair: the template of its two halves.
class TemplateBinary : public LevelTemplateBase {
public:
    void Describe(Fields& fields) override;

    Ref<TemplateHazard> Hazard() const { return m_hazard; }

protected:
    Ref<TemplateHazard> m_hazard;
};
