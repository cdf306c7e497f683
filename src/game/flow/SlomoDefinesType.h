#pragma once

#include "engine/assets/Asset.h"

/// The slow-motion settings that big moments of the game use.
// PENDING: the big reward's slow motion.
class SlomoDefinesType : public Asset {};
