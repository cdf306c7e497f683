#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Delegate.h"
#include "engine/core/Tracked.h"
#include "framework/save/MergeType.h"
#include "framework/save/StateSaveBase.h"
#include "live/central/CentralMessages.h"
#include "services/notifications/NotificationFeature.h"

template <class T>
class StateSaveContainer;

/// The sender's gift of one day, as saved and as the server's status answer reports it.
struct DailyGiftData {
    /// One claim, read from an `itemsGifted` entry "claimant:item[:name]".
    struct ClaimData {
        std::string claimant;
        std::string itemGifted;
        std::string claimingPlayerName;
    };

    std::string giftId;
    std::string sendingPlayer;
    std::string sendingPlayerName;  ///< Never filled.
    std::vector<std::string> claimedBy;
    std::vector<std::string> itemsGifted;
    std::vector<std::string> usersThanked;
    int rewardCount = 0;   ///< Kickbacks paid, for the first this many claimants.
    int64_t dateSent = 0;  ///< ms.

    void Describe(Fields& fields);

    int ClaimedCount() const { return static_cast<int>(claimedBy.size()); }
    int RewardsRemaining() const { return ClaimedCount() - rewardCount; }
    DateTime DateSent() const;
    /// Always reflects the current `itemsGifted`.
    const ClaimData* GetItemGiftedData(const std::string& claimant) const;

private:
    mutable std::map<std::string, ClaimData> m_itemsGiftedLookup;
    mutable std::vector<std::string> m_lookupBuiltFrom;
};

/// A gift on the receiving side.
struct ClaimedGift {
    std::string giftId;
    std::string sendingPlayer;
    std::string sendingPlayerName;
    int64_t dateGiftClaimed = 0;  ///< ms: when it was consumed, and again when it was opened.

    void Describe(Fields& fields);
};

/// Everything gifting keeps, under "GiftState" and in the cloud record.
struct GiftState : StateSaveBase {
    static constexpr const char* SAVE_KEY = "GiftState";

    std::vector<ClaimedGift> m_giftsReceived;
    std::vector<ClaimedGift> m_historicalGiftsReceived;
    DailyGiftData m_giftsSent;  ///< An empty `giftId` means none today.
    std::vector<ClaimedGift> m_pendingReceivedGift;
    int64_t dateGiftPanelLastOpened = 0;
    int m_totalGiftsReceived = 0;
    int m_totalGiftsSent = 0;

    void Describe(Fields& fields) override;

    bool HasOwnGift() const { return !m_giftsSent.giftId.empty(); }
    /// Ages the day's records; true when anything changed.
    bool ValidateGiftStates(DateTime now);
    bool IsInHistory(const std::string& giftId);

private:
    std::set<std::string>& HistoryLookup();
    std::optional<std::set<std::string>> m_historicalGiftsLookup;
};

/// A row of the receiver's prize table.
struct PrizeOption {
    enum class PRIZE_OPTION { SHELLS, MOONSTONES, POWERUP, DECO_COMMON, DECO_RARE, FISH_COMMON, FISH_RARE, NONE };

    PRIZE_OPTION prizeType = PRIZE_OPTION::NONE;
    float chance = 0;
    bool isAvailable = true;
};

/// Daily gifts sent between players as links. A sender asks the central server for a key, shares it as a link, and
/// is paid a kickback for every friend who claims it; a receiver's link is checked, consumed on the server and kept as
/// pending until the mailbox hermit hands it over.
class GiftManager : public Tracked {
public:
    using ERROR_TYPE = ResponseGift::ERROR_TYPE;
    using PRIZE_OPTION = PrizeOption::PRIZE_OPTION;

    static constexpr int MAX_GIFTS_SENT = 3;
    static constexpr int MAX_GIFTS_RECEIVED = 3;
    static constexpr double RECENTLY_SYNCED_THRESHOLD = 30.0;
    static constexpr const char* DEEP_LINK_AUTHORITY = "gift";
    static constexpr const char* UNIVERSAL_LINK_AUTHORITY = "gifts.pelluna.game";
    static constexpr const char* SHARE_LINK_BASE_URL = "https://gifts.pelluna.game/pelluna/?gift=";
    static constexpr int NOTIFICATION_ID = 111;
    static constexpr int NOTIFICATION_PRIORITY = 1;

    GiftManager();
    ~GiftManager();

    void Init();
    bool IsInitialized() const { return m_isInitialized; }
    bool SupportsGiftLinks() const;

    // The sender's side.
    void UpdateGiftsStatus(Action<> onComplete, bool showBlocker);
    void SendGift(Action<bool> onComplete);
    void SendShareLink();
    bool CanSendGift();
    bool HasSentGiftToday();
    int GiftsClaimedByUsers();
    TimeSpan GetTimeTillCanSendGift();
    int GetCachedRewardsToClaim() const;
    int GetRewardsAlreadyClaimedForCurrentGift();
    /// Pays one kickback: the claimant's id, or empty when none waits.
    std::string ClaimNext();
    std::string CreateShareLink(const std::string& giftKey);

    // The receiver's side.
    bool CanReceiveGift();
    TimeSpan GetTimeTillCanReceiveGift();
    TimeSpan GetTimeTillNextGiftFromUser(const std::string& userId);
    int GiftsReceivedCount();
    bool HasPendingGifts();
    std::optional<ClaimedGift> PeekPendingGifts();
    std::optional<std::string> GetUserNameOfLastGiftReceived();
    bool ProcessPendingGifts(bool freshInstall);
    void ProcessReceivedDeepLinks();
    bool HasPendingLinksToProcess() const { return !m_deepLinksReceived.empty(); }

    // Thank-you letters.
    bool ShouldShowThankYouMail();
    std::string PeekRecipientUserID() const;
    std::string GetRecipientPlayerProductID(const std::string& userId);
    std::string GetRecipientPlayerName(const std::string& userId);
    std::string GetCurrentPlayerName() const;
    void AcknowledgePlayerThankYou(const std::string& userId);

    DateTime GetDateGiftPanelLastOpened();
    void SetDateGiftPanelLastOpened();
    int GetTotalGiftsSent();
    int GetTotalGiftsReceived();

    GiftState& GetCloudSaveState();
    void MergeStateFromCloud(const GiftState* cloudState, MergeType mergeType);

    // Links.
    static std::string GetGiftString(const std::string& giftKey, const std::string& userId);
    struct ParsedGift {
        std::string giftKey;
        std::string senderId;
    };
    static std::optional<ParsedGift> TryParseGiftString(const std::string& text);
    /// The link's host, or empty.
    static std::string LinkAuthority(const std::string& url);
    void ShowGiftError(ERROR_TYPE error, const std::string& userId);

    // Debug controls.
    void TestDeepLinkReceived(const std::string& url) { OnDeepLinkActivated(url); }
    void TestClearGiftLists();
    void DebugAddPending(const std::string& senderName);
    void DebugPopPending();

    /// The draw of a gift's prize; NONE when nothing can be given.
    PRIZE_OPTION PickRandomPrize();

private:
    GiftState& State();
    void SaveState();
    /// As SaveState, and the whole game goes to the disk with it.
    void SaveStateToDisk();
    void OnDeepLinkActivated(const std::string& url);
    void CheckLinksWithServer(const std::string& url);
    bool CheckLinkErrors(const std::string& url);
    void ProcessLinkWithServer(const std::string& url);
    void OnStatusAnswer(ERROR_TYPE error, const std::string& result);
    void CheckForThankYous();
    void AwardPrize(const std::string& giftKey, bool freshInstall);
    bool CanAwardItem(const std::string& rarityClass, int rarity);
    void ReadyForUpdates();
    void OnSecondUpdate();
    void SetupLocalNotification();
    std::optional<NotificationFeature::NotificationInfo> OnSetNotificationGiftReady();
    static std::string OwnUserId();
    static DateTime Now();

    std::unique_ptr<StateSaveContainer<GiftState>> m_giftStateContainer;
    std::vector<Action<>> m_onSyncingComplete;
    bool m_statusInFlight = false;
    bool m_statusBlockerShown = false;
    DateTime m_lastStatusUpdate = DateTime::Min();
    bool m_isInitialized = false;
    std::vector<std::string> m_cachedGiftRewardsToClaim;  ///< Gift keys whose kickbacks wait.
    std::vector<std::string> m_deepLinksReceived;
    std::vector<std::string> m_pendingUsersToThank;
    bool m_listeningToLinks = false;
    bool m_listeningToSeconds = false;
};
