#pragma once

#include "engine/assets/Asset.h"

/// The faces that fish pull, by name.
// PENDING: the expressions.
class FishExpressionManager : public Asset {};
