#pragma once

#include <string>

#include "engine/assets/Asset.h"

/// Base of the settings of a feature that keeps a saved record.
class StateSaveFeatureSettings : public Asset {
public:
    void Describe(Fields& fields) override;

    std::string saveKey;
};
