#include "live/central/ZarnCentralHandlers.h"

#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"

void ZarnCentralGiftHandlerBase::Init(FeatureManager& featureManager) {
    featureManager.ListenForGameFeatureEvent(GameFeatureEventTypes::ZarnCentral::OnReadyForGift,
                                             {this, &ZarnCentralGiftHandlerBase::AwardGiftIfRequired});
}

void ZarnCentralGiftHandlerBase::HandleGiftResponse(const std::string& giftStr) {
    if (giftStr.empty()) return;
    Logging::LogIfDebug("Got Gift data " + giftStr);
    m_pendingGiftData = giftStr;
}

void ZarnCentralGiftHandlerBase::AwardGiftIfRequired() {
    if (m_pendingGiftData.empty()) return;
    // Cleared at once, so that a gift is presented once per receipt even if the game closes before it is answered.
    const std::string gift = m_pendingGiftData;
    ClearPendingGift();
    AwardGift(gift);
}
