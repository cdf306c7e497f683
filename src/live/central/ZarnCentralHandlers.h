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

/// Keeps the last gift the server sent until the game is ready to present it ("OnReadyForGift").
class ZarnCentralGiftHandlerBase : public Object {
public:
    void Init(FeatureManager& featureManager);
    /// Empty text is ignored; anything else becomes the pending gift, in place of one not yet awarded.
    void HandleGiftResponse(const std::string& giftStr);
    bool HasPendingGift() const { return !m_pendingGiftData.empty(); }

    virtual void ClearPendingGift() { m_pendingGiftData.clear(); }
    virtual void AwardGift(const std::string& giftData) = 0;
    virtual void AwardGiftIfRequired();

protected:
    std::string m_pendingGiftData;
};
