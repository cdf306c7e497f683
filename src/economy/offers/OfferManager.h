#pragma once

#include "engine/assets/Asset.h"

/// The clam's prize timer, the prize machine, the daily specials and the advert offers.
// PENDING: the timers, slots and specials.
class OfferManager : public Asset {};
