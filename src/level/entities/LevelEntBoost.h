#pragma once

#include "level/LevelEntBase.h"
#include "level/generator/LevelTemplateBase.h"

/// The kind of template that a zone names to place a boost. It configures nothing: a boost is the same every time.
class TemplateBoost : public LevelTemplateBase {};

/// A plain level entity that drifts with the level until it is culled. It is not configured from a template, but it
/// names `TemplateBoost` as its kind, so that zones place it by template as they place everything else.
class LevelEntBoost : public LevelEntBase {
public:
    bool IsTemplated() const override { return true; }
    const std::type_info* TemplateType() const override { return &typeid(TemplateBoost); }
    void UpdateEntity() override;
};
