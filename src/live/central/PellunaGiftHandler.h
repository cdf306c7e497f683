#pragma once

#include "live/central/ZarnCentralHandlers.h"

/// Presents a gift from the server on the home screen and awards it once the player has seen it.
class PellunaGiftHandler : public ZarnCentralGiftHandlerBase {
public:
    void AwardGift(const std::string& giftData) override;
};
