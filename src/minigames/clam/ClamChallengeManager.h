#pragma once

#include "engine/assets/Asset.h"

/// The clam's challenges and their targets.
// PENDING: clam challenges.
class ClamChallengeManager : public Asset {};
