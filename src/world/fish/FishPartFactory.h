#pragma once

#include "engine/assets/Asset.h"

/// Builds a fish's parts from its template, from pools.
// PENDING: the part pools.
class FishPartFactory : public Asset {};
