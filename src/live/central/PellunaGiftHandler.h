#pragma once

#include <memory>
#include <vector>

#include "live/central/ZarnCentralHandlers.h"

struct CatalogItemDefinition;

/// Presents a gift from the server on the home screen and awards it once the player has seen it.
class PellunaGiftHandler : public ZarnCentralGiftHandlerBase {
public:
    void AwardGift(const std::string& giftData) override;

private:
    /// An owned item may point at the definition it was awarded from, so each is kept for the run.
    std::vector<std::shared_ptr<CatalogItemDefinition>> m_awarded;
};
