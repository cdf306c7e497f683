#pragma once

#include "engine/assets/Asset.h"

/// Game-flow switches that remote configuration can change.
// PENDING: the remote configuration record.
class GameFlowTesting : public Asset {};
