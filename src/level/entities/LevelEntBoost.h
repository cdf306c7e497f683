#pragma once

#include "level/LevelEntBase.h"

/// A plain level entity that drifts with the level until it is culled.
class LevelEntBoost : public LevelEntBase {
public:
    void UpdateEntity() override;
};
