#pragma once

#include <string>

#include "engine/core/Object.h"
#include "live/central/ZarnowCentralClient.h"

class FeatureManager;

// The central client hands what it fetches to the first registered subclass of each of these; a kind of data without
// a handler is dropped.

/// Takes the server's commands. `HandleCommand` answers whether the rest of the response may still be applied.
class ZarnCentralCommandHandlerBase : public Object {
public:
    virtual bool HandleCommand(ZarnowCentralClient& client, const ZarnowCentralClient::ServerCommand& command) = 0;
};

/// Takes the live-event data of a response, when it has any.
class ZarnCentralLiveEventHandlerBase : public Object {
public:
    virtual void HandleLiveEventUpdate(ZarnowCentralClient& client, const std::string& eventData) = 0;
};

/// Keeps the last gift the server sent until the game is ready to present it ("OnReadyForGift"). The server sends
/// each gift once, so a gift is also kept in the save until it has been awarded: one that waited through a busy
/// session, or whose dialog was still up when the game closed, comes again at the next start.
class ZarnCentralGiftHandlerBase : public Object {
public:
    /// The save's copy of the gift not yet awarded.
    static constexpr const char* SAVE_KEY = "zarnCentralGift";

    /// Also takes up a gift that an earlier session received and did not award.
    void Init(FeatureManager& featureManager);
    /// Empty text is ignored; anything else becomes the pending gift, in place of one not yet awarded.
    void HandleGiftResponse(const std::string& giftStr);
    bool HasPendingGift() const { return !m_pendingGiftData.empty(); }

    virtual void ClearPendingGift() { m_pendingGiftData.clear(); }
    /// The gift was sent to an identity that this game no longer has: it is neither presented nor kept.
    void DiscardPendingGift();
    virtual void AwardGift(const std::string& giftData) = 0;
    virtual void AwardGiftIfRequired();

protected:
    /// The gift has been awarded, or dropped as unreadable: the save no longer keeps it, unless a newer one took its
    /// place meanwhile.
    static void ForgetSavedGift(const std::string& giftData);

    std::string m_pendingGiftData;
};
