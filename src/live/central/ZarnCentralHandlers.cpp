/*
 * Holds one pending gift in memory, with a copy under a save key. A response fills both, the ready
 * event empties the memory copy and hands the text to the subclass, and the saved copy goes
 * through ForgetSavedGift once the gift is awarded or discarded.
 */
#include "live/central/ZarnCentralHandlers.h"

#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "framework/save/IGameSave.h"

void ZarnCentralGiftHandlerBase::Init(FeatureManager& featureManager) {
    featureManager.ListenForGameFeatureEvent(GameFeatureEventTypes::ZarnCentral::OnReadyForGift,
                                             {this, &ZarnCentralGiftHandlerBase::AwardGiftIfRequired});
    const IGameSave& save = GameOrvex::Save();
    if (save.HasKey(SAVE_KEY)) m_pendingGiftData = save.GetStringValue(SAVE_KEY);
}

void ZarnCentralGiftHandlerBase::HandleGiftResponse(const std::string& giftStr) {
    if (giftStr.empty()) return;
    Logging::LogIfDebug("Got Gift data " + giftStr);
    m_pendingGiftData = giftStr;
    GameOrvex::Save().SetStringValue(SAVE_KEY, giftStr);
}

void ZarnCentralGiftHandlerBase::ForgetSavedGift(const std::string& giftData) {
    IGameSave& save = GameOrvex::Save();
    // The texts are compared first: if gift B arrives while A is being awarded, forgetting A
    // leaves B in the save.
    if (save.HasKey(SAVE_KEY) && save.GetStringValue(SAVE_KEY) == giftData) save.DeleteKey(SAVE_KEY);
}

void ZarnCentralGiftHandlerBase::DiscardPendingGift() {
    if (m_pendingGiftData.empty()) return;
    // Must run before the clear, since the pending text is what the saved copy is matched against.
    ForgetSavedGift(m_pendingGiftData);
    ClearPendingGift();
}

void ZarnCentralGiftHandlerBase::AwardGiftIfRequired() {
    if (m_pendingGiftData.empty()) return;
    // Cleared at once, so that one receipt is presented once in this session; the save keeps it until it is awarded.
    const std::string gift = m_pendingGiftData;
    ClearPendingGift();
    AwardGift(gift);
}
