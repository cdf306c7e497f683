#pragma once

#include "level/generator/LevelTemplateBase.h"

/// A supernova. Its timings and objects are fields of its own entity.
class TemplateSupernova : public LevelTemplateBase {
public:
    void Describe(Fields& fields) override;
};
