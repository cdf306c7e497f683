#pragma once

#include "engine/assets/Asset.h"

/// The fish missions and the sequence missions.
// PENDING: missions.
class MissionManager : public Asset {};
