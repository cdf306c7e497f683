#pragma once

#include "engine/assets/Asset.h"

/// Achievements, their progress and their claims.
// PENDING: achievements.
class AchievementManager : public Asset {};
