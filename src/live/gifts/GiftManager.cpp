/*
 * Runs the exchange of daily gifts between players: one gift key per rolling day to share as a
 * link, and the links of others to claim and open for a prize. The saved GiftState holds the gift
 * sent, the gifts waiting, those opened within a day and a history. An incoming link is queued,
 * checked locally, claimed on the server, stored as pending and then opened by
 * ProcessPendingGifts(). In the other direction, a status request brings back who claimed the sent
 * gift, which feeds ClaimNext() and the thank-you queue. Init() must come first, as it creates the
 * container behind State().
 */
#include "live/gifts/GiftManager.h"

#include <algorithm>
#include <cctype>

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/io/web/DeepLinkHelper.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/TimeManager.h"
#include "framework/player/UserInfo.h"
#include "framework/save/StateSaveContainer.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "live/central/ZarnowCentralClient.h"
#include "minigames/achievements/AchievementManager.h"
#include "platform/Platform.h"
#include "platform/games/GamesService.h"
#include "services/analytics/AnalyticsFeature.h"
#include "services/gameservices/GameServicesFeature.h"
#include "services/sharing/SocialSharingFeature.h"
#include "ui/OrvexUI.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/localisation/StringTable.h"

namespace {

// 36 characters are 32 plus four dashes. A gift string carries two such IDs without their dashes,
// hence 2 * 32 = 64.
constexpr size_t GUID_LENGTH = 36;
constexpr size_t GIFT_STRING_LENGTH = 64;
/// Games-service name that stands for a player without a name of their own.
constexpr const char* PLACEHOLDER_USER_NAME = GamesService::PLACEHOLDER_NAME;

int64_t Millis(DateTime date) { return ExtensionsTime::ToJsMillis(date); }
// Values at or below MIN_JS_MILLIS become DateTime::Min() without going through the conversion.
DateTime FromMillis(int64_t millis) {
    return millis <= ExtensionsTime::MIN_JS_MILLIS ? DateTime::Min() : ExtensionsTime::JsMillisecondsToDateTime(millis);
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold in non-ASCII text.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Keeps empty parts, so positions stay fixed: "a::c" gives "a", "" and "c". Text without the
// separator, even empty text, gives a single part.
std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(at, start)) != std::string::npos; start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Puts the dashes back in the 8-4-4-4-12 pattern. The input needs at least 20 characters, or
// substr throws; TryParseGiftString() passes 32.
std::string ToGuid(const std::string& half) {
    return half.substr(0, 8) + "-" + half.substr(8, 4) + "-" + half.substr(12, 4) + "-" + half.substr(16, 4) + "-" +
           half.substr(20);
}

std::string GamesServiceName() {
    auto* games = GameOrvex::GetFeature<GameServicesFeature>();
    return games ? games->Username() : "";
}

Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }

/// Whole hours or minutes, the fraction cut off.
std::string TimeBody(TimeSpan left, const char* hoursTerm, const char* minutesTerm) {
    // Ninety minutes read as 1 hour, 59.9 minutes as 59 minutes. The hours term takes over at
    // exactly one hour, so the minutes stay below 60.
    if (left.TotalHours() >= 1)
        return StringTable::LocaliseWithInsertions(hoursTerm, static_cast<int>(left.TotalHours()));
    return StringTable::LocaliseWithInsertions(minutesTerm, static_cast<int>(left.TotalMinutes()));
}

}  // namespace

void DailyGiftData::Describe(Fields& fields) {
    fields("giftId", giftId);
    fields("sendingPlayer", sendingPlayer);
    fields("sendingPlayerName", sendingPlayerName);
    fields("claimedBy", claimedBy);
    fields("itemsGifted", itemsGifted);
    fields("usersThanked", usersThanked);
    fields("rewardCount", rewardCount);
    fields("dateSent", dateSent);
}

DateTime DailyGiftData::DateSent() const { return FromMillis(dateSent); }

// The pointer leads into the cached map and holds until a later call rebuilds that map. Null means
// that no item is recorded for this claimant.
const DailyGiftData::ClaimData* DailyGiftData::GetItemGiftedData(const std::string& claimant) const {
    // Comparing the whole list with the one the map was built from catches a server answer that
    // replaced it, so whoever assigns itemsGifted has no cache to reset.
    if (m_lookupBuiltFrom != itemsGifted || m_itemsGiftedLookup.empty() != itemsGifted.empty()) {
        m_itemsGiftedLookup.clear();
        for (const std::string& entry : itemsGifted) {
            const std::vector<std::string> parts = Split(entry, ':');
            // An entry reads claimant, item and an optional name: "u7:i3:Reef" is stored under
            // "u7", and "u7:i3" gets an empty name. Entries with fewer than two parts are skipped,
            // and a later entry for the same claimant replaces the earlier one.
            if (parts.size() < 2 || (parts[0].empty() && parts[1].empty())) continue;
            m_itemsGiftedLookup[parts[0]] = {parts[0], parts[1], parts.size() > 2 ? parts[2] : ""};
        }
        m_lookupBuiltFrom = itemsGifted;
    }
    const auto found = m_itemsGiftedLookup.find(claimant);
    return found == m_itemsGiftedLookup.end() ? nullptr : &found->second;
}

void ClaimedGift::Describe(Fields& fields) {
    fields("giftId", giftId);
    fields("sendingPlayer", sendingPlayer);
    fields("sendingPlayerName", sendingPlayerName);
    fields("dateGiftClaimed", dateGiftClaimed);
}

void GiftState::Describe(Fields& fields) {
    fields("m_giftsReceived", m_giftsReceived);
    fields("m_historicalGiftsReceived", m_historicalGiftsReceived);
    fields("m_giftsSent", m_giftsSent);
    fields("m_pendingReceivedGift", m_pendingReceivedGift);
    fields("dateGiftPanelLastOpened", dateGiftPanelLastOpened);
    fields("m_totalGiftsReceived", m_totalGiftsReceived);
    fields("m_totalGiftsSent", m_totalGiftsSent);
    // The set is derived from m_historicalGiftsReceived, which this call may have filled anew.
    // Dropping it makes HistoryLookup() build it again from the current list.
    m_historicalGiftsLookup.reset();
}

// Built on first use from the saved list, then kept in step by ValidateGiftStates(). Code that
// changes m_historicalGiftsReceived has to update or reset the set too, or IsInHistory() answers
// from old data.
std::set<std::string>& GiftState::HistoryLookup() {
    if (!m_historicalGiftsLookup) {
        m_historicalGiftsLookup.emplace();
        for (const ClaimedGift& gift : m_historicalGiftsReceived) m_historicalGiftsLookup->insert(gift.giftId);
    }
    return *m_historicalGiftsLookup;
}

bool GiftState::IsInHistory(const std::string& giftId) { return HistoryLookup().contains(giftId); }

// Moves the gifts through their time limits and reports whether anything changed, which
// OnSecondUpdate() uses to decide on saving. The sent gift is dropped after a day. An opened gift
// goes to the history after a day and leaves it seven days after its opening, since the move does
// not renew its date. Pending gifts have no time limit here.
bool GiftState::ValidateGiftStates(DateTime now) {
    bool changed = false;
    // A date after now was taken by a clock since set back: the day counts from now, as the clam's and the missions'
    // timers do, rather than waiting for that date to come round again.
    const int64_t nowMillis = Millis(now);
    const auto fromNow = [&](int64_t& date) {
        if (date <= nowMillis) return;
        date = nowMillis;
        changed = true;
    };
    // Dates are corrected before the limits are tested, so a gift dated in the future counts as
    // brand new below.
    if (HasOwnGift()) fromNow(m_giftsSent.dateSent);
    for (ClaimedGift& gift : m_giftsReceived) fromNow(gift.dateGiftClaimed);
    const int64_t dayAgo = Millis(now.AddDays(-1));
    // A gift sent exactly 24 hours ago still counts; a millisecond later it is replaced by an
    // empty record. Its claimants, thanks and reward count go with it, and the player may send
    // again.
    if (HasOwnGift() && m_giftsSent.dateSent < dayAgo) {
        m_giftsSent = DailyGiftData();
        changed = true;
    }
    // Counts down, so that erasing an entry does not shift the ones still to be looked at.
    for (size_t at = m_giftsReceived.size(); at-- > 0;) {
        if (m_giftsReceived[at].dateGiftClaimed >= dayAgo) continue;
        // After a long absence the gift may pass straight through: opened eight days ago, it
        // enters the history here and is removed by the loop below in the same call.
        m_historicalGiftsReceived.push_back(m_giftsReceived[at]);
        // If the set did not exist yet, HistoryLookup() builds it from the list that already holds
        // this gift, and the insert changes nothing.
        HistoryLookup().insert(m_giftsReceived[at].giftId);
        m_giftsReceived.erase(m_giftsReceived.begin() + static_cast<std::ptrdiff_t>(at));
        changed = true;
    }
    const int64_t weekAgo = Millis(now.AddDays(-7));
    for (size_t at = 0; at < m_historicalGiftsReceived.size();) {
        if (m_historicalGiftsReceived[at].dateGiftClaimed >= weekAgo) {
            ++at;
            continue;
        }
        HistoryLookup().erase(m_historicalGiftsReceived[at].giftId);
        // Overwrites the entry with the last one instead of shifting the rest, so the history
        // keeps no order. The index stays where it is, because the moved entry has yet to be
        // checked.
        m_historicalGiftsReceived[at] = m_historicalGiftsReceived.back();
        m_historicalGiftsReceived.pop_back();
        changed = true;
    }
    return changed;
}

GiftManager::GiftManager() = default;

GiftManager::~GiftManager() {
    // The flag is set in Init(), so a manager that was not initialised has nothing to detach.
    if (m_listeningToLinks) {
        DeepLinkHelper::ReceiveHandedLinks(false);
        DeepLinkHelper::DeepLinkActivated() -= Action<const std::string&>{this, &GiftManager::OnDeepLinkActivated};
    }
}

DateTime GiftManager::Now() { return WallClock::UtcNow(); }

std::string GiftManager::OwnUserId() { return GameOrvex::UserInfo().GetUserId(); }

// Needs the container that Init() creates. Methods that can be asked earlier, such as
// GetTotalGiftsSent(), test m_giftStateContainer first.
GiftState& GiftManager::State() { return m_giftStateContainer->State(); }

void GiftManager::SaveState() { m_giftStateContainer->SaveState(); }

void GiftManager::SaveStateToDisk() {
    SaveState();
    // The server gives a gift out only once: a claim or a prize held in memory alone would be lost for good to a game
    // killed before its next save.
    if (GameOrvex* host = GameOrvex::InstanceOrvex()) host->SaveGame(true);
}

void GiftManager::Init() {
    Logging::LogAlways("Gifting : Init gifting system");
    m_giftStateContainer =
        StateSaveContainer<GiftState>::CreateWithKey(GiftState::SAVE_KEY, GameOrvex::FeatureManager());
    m_giftStateContainer->LoadState();
    // Done before links are let in, so that CheckLinkErrors() does not count expired gifts against
    // the player.
    State().ValidateGiftStates(Now());
    // The handler is attached before ReceiveHandedLinks(true), so a link delivered during that
    // call finds its listener, and the state it needs is already loaded.
    DeepLinkHelper::DeepLinkActivated() += Action<const std::string&>{this, &GiftManager::OnDeepLinkActivated};
    m_listeningToLinks = true;
    DeepLinkHelper::ReceiveHandedLinks(true);

    // The link that started the game may already have come in through the handler above, so it is
    // queued just when the list does not hold it. Checking it is left to
    // ProcessReceivedDeepLinks().
    const std::string& startUrl = DeepLinkHelper::StartUrl();
    if (!SupportsGiftLinks()) {
        Logging::LogAlways("Gifting : Platform does not support gift links");
    } else if (startUrl.empty()) {
        Logging::LogAlways("Gifting : The game was not started with a link");
    } else if (std::ranges::find(m_deepLinksReceived, startUrl) != m_deepLinksReceived.end()) {
        Logging::LogAlways("Gifting : URL already exists in deepLinksReceived list");
    } else {
        m_deepLinksReceived.push_back(startUrl);
        Logging::LogAlways("Gifting : Received a deep link from a cold start");
    }
    // Has to be set before the status request, because OnStatusAnswer() skips the whole evaluation
    // while it is false.
    m_isInitialized = true;
    // The ticks start once the first status check is over, or at once if no request is made, for
    // instance offline or with no gift sent.
    UpdateGiftsStatus(Action<>{this, &GiftManager::ReadyForUpdates}, false);
    SetupLocalNotification();
}

bool GiftManager::SupportsGiftLinks() const { return GameOrvex::PlayerOptions().GetCustomOption("GIFTING_ENABLED"); }

void GiftManager::ReadyForUpdates() {
    // UpdateGiftsStatus() may run this callback again if it is passed in again; the flag keeps it
    // to one registration.
    if (m_listeningToSeconds) return;
    m_listeningToSeconds = true;
    GameOrvex::TimeManager().RegisterOnSecondSynced(Action<>{this, &GiftManager::OnSecondUpdate});
}

void GiftManager::OnSecondUpdate() {
    // Expiry waits while a status request runs, so the gift that was asked about is not wiped by a
    // tick before the answer is written onto it.
    if (m_statusInFlight || !m_giftStateContainer) return;
    if (State().ValidateGiftStates(Now())) SaveState();
}

void GiftManager::SetupLocalNotification() {
    if (NotificationFeature* notifications = GameOrvex::GetFeature<NotificationFeature>()) {
        // A callback is registered, not a finished message, so the text and the delay come from
        // the state at the time it is asked.
        notifications->RegisterNotification(NOTIFICATION_ID, NOTIFICATION_PRIORITY,
                                            {this, &GiftManager::OnSetNotificationGiftReady});
    }
}

std::optional<NotificationFeature::NotificationInfo> GiftManager::OnSetNotificationGiftReady() {
    Logging::LogIfDebug("Gifting - OnSetnotificationGiftReady");
    // No value means no notification: with no gift out, the player can send one already and there
    // is nothing to wait for.
    if (!HasSentGiftToday()) {
        Logging::LogIfDebug("Gifting - Has not sent gift today, not setting up push");
        return std::nullopt;
    }
    const TimeSpan fireIn = GetTimeTillCanSendGift();
    static constexpr const char* MESSAGES[] = {"GAME/GIFT_PUSH_MESSAGE_1", "GAME/GIFT_PUSH_MESSAGE_2",
                                               "GAME/GIFT_PUSH_MESSAGE_3"};
    // Relies on Random::Range leaving out its upper bound: three messages give the indices 0 to 2.
    const char* message = MESSAGES[Random::Range(0, static_cast<int>(std::size(MESSAGES)))];
    Logging::LogIfDebug("Gifting - Push Message scheduled for : {} hours time", fireIn.TotalHours());
    return NotificationFeature::NotificationInfo(StringTable::Localise(message),
                                                 StringTable::Localise("GAME/GIFT_PUSH_TITLE"), fireIn);
}

// Sending.

bool GiftManager::HasSentGiftToday() { return State().HasOwnGift(); }

// A gift that is already out can be shared further while claims are left: the same key goes to
// more friends until MAX_GIFTS_SENT of them have claimed it.
bool GiftManager::CanSendGift() { return !HasSentGiftToday() || State().m_giftsSent.ClaimedCount() < MAX_GIFTS_SENT; }

int GiftManager::GiftsClaimedByUsers() { return HasSentGiftToday() ? State().m_giftsSent.ClaimedCount() : 0; }

TimeSpan GiftManager::GetTimeTillCanSendGift() {
    if (!HasSentGiftToday()) return {};
    // For a gift sent 20 hours ago the answer is 4 hours. The floor at zero covers the moment
    // between the end of the day and the tick that drops the gift.
    const TimeSpan left = State().m_giftsSent.DateSent().AddDays(1) - Now();
    return left.ticks < 0 ? TimeSpan{} : left;
}

int GiftManager::GetCachedRewardsToClaim() const {
    if (!m_giftStateContainer || m_cachedGiftRewardsToClaim.empty()) return 0;
    // Goes through the container because State() is not const. A queued key that no longer matches
    // the day's gift adds nothing to the total.
    const DailyGiftData& own = m_giftStateContainer->State().m_giftsSent;
    int total = 0;
    for (const std::string& key : m_cachedGiftRewardsToClaim) {
        if (key == own.giftId) total += own.RewardsRemaining();
    }
    return total;
}

int GiftManager::GetRewardsAlreadyClaimedForCurrentGift() {
    return HasSentGiftToday() ? State().m_giftsSent.rewardCount : 0;
}

// Hands out one kickback per call and names the friend it is for; an empty string means that none
// is left. The new counts are changed in memory, without a save here.
std::string GiftManager::ClaimNext() {
    while (!m_cachedGiftRewardsToClaim.empty()) {
        DailyGiftData& own = State().m_giftsSent;
        // Only the day's own gift waits here; one dropped since has nothing left to pay.
        if (m_cachedGiftRewardsToClaim.front() != own.giftId || own.RewardsRemaining() <= 0) {
            m_cachedGiftRewardsToClaim.erase(m_cachedGiftRewardsToClaim.begin());
            continue;
        }
        // rewardCount doubles as the index of the next claimant to pay for. With three claimants
        // and a count of 1, this returns the second, raises the count to 2 and leaves the key
        // queued for the third.
        const std::string claimant = own.claimedBy[static_cast<size_t>(own.rewardCount)];
        ++own.rewardCount;
        // The key leaves the queue together with its last claimant, so the next call does not find
        // a gift that is paid in full.
        if (own.rewardCount >= own.ClaimedCount()) m_cachedGiftRewardsToClaim.erase(m_cachedGiftRewardsToClaim.begin());
        ++State().m_totalGiftsSent;
        return claimant;
    }
    return "";
}

// Each path reports once through onComplete: false when the claims are used up or the server gives
// no key, true when a gift is ready to share. A gift already out is reused, so asking again within
// the day does not request a second key.
void GiftManager::SendGift(Action<bool> onComplete) {
    if (!CanSendGift()) {
        onComplete(false);
        return;
    }
    if (HasSentGiftToday()) {
        onComplete(true);
        return;
    }
    GameOrvex::ZarnowCentral().RequestGiftKey(GamesServiceName(),
                                              {this, [this, onComplete](ERROR_TYPE error, const std::string& key) {
                                                   if (error != ERROR_TYPE::NONE || key.empty()) {
                                                       onComplete(false);
                                                       return;
                                                   }
                                                   // Starting from a fresh record leaves the claimants,
                                                   // the thanks and the reward count empty, so nothing
                                                   // of an earlier gift is carried over.
                                                   DailyGiftData gift;
                                                   gift.giftId = key;
                                                   gift.sendingPlayer = OwnUserId();
                                                   gift.dateSent = Millis(Now());
                                                   State().m_giftsSent = std::move(gift);
                                                   // Saved before the caller hears of success, so a key
                                                   // is on record by the time its link can be shared.
                                                   SaveState();
                                                   onComplete(true);
                                               }});
}

// Two IDs of 36 characters with four dashes each shrink to 72 - 8 = 64, the length
// TryParseGiftString() expects. The key comes first; changing the order would break links that are
// already shared.
std::string GiftManager::GetGiftString(const std::string& giftKey, const std::string& userId) {
    std::string joined = giftKey + userId;
    std::erase(joined, '-');
    return joined;
}

std::string GiftManager::CreateShareLink(const std::string& giftKey) {
    return SHARE_LINK_BASE_URL + GetGiftString(giftKey, OwnUserId());
}

void GiftManager::SendShareLink() {
    // Without a gift there is no key to put into a link, so SendGift() has to have succeeded
    // first.
    if (!HasSentGiftToday()) return;
    const std::string link = CreateShareLink(State().m_giftsSent.giftId);
    if (SocialSharingFeature* sharing = GameOrvex::GetFeature<SocialSharingFeature>()) {
        const std::string message = StringTable::Localise("GAME/GIFT_MESSAGE");
        sharing->ShareText(message, message, link);
    }
}

// The reverse of GetGiftString(): characters 0 to 31 are the gift key, 32 to 63 the sender. Any
// other length gives no value, which also keeps both halves long enough for ToGuid().
std::optional<GiftManager::ParsedGift> GiftManager::TryParseGiftString(const std::string& text) {
    if (text.size() != GIFT_STRING_LENGTH) return std::nullopt;
    return ParsedGift{ToGuid(text.substr(0, 32)), ToGuid(text.substr(32))};
}

// Status and kickbacks.

void GiftManager::UpdateGiftsStatus(Action<> onComplete, bool showBlocker) {
    // A further caller joins the running request: its callback waits in the list, and its
    // showBlocker has no effect.
    if (m_statusInFlight) {
        m_onSyncingComplete.push_back(std::move(onComplete));
        return;
    }
    const bool recentlySynced = (Now() - m_lastStatusUpdate).TotalSeconds() < RECENTLY_SYNCED_THRESHOLD;
    // Without a request the callback runs at once, before this method returns. Callers must
    // therefore be ready for it to come either immediately or with the server's answer.
    if (!GameOrvex::IsOnline() || !HasSentGiftToday() || recentlySynced) {
        if (onComplete) onComplete();
        return;
    }
    // Remembered so that OnStatusAnswer() hides the blocker just when this request put it up.
    m_statusBlockerShown = showBlocker && GameOrvex::OrvexUI();
    if (m_statusBlockerShown) GameOrvex::OrvexUI()->ShowWaitingBlocker();
    m_onSyncingComplete.push_back(std::move(onComplete));
    // Set before the request goes out, so that an answer arriving during the call would clear the
    // flag after it was set and not before.
    m_statusInFlight = true;
    GameOrvex::ZarnowCentral().UpdateDailyGiftStatus(
        State().m_giftsSent.giftId, Action<ERROR_TYPE, const std::string&>{this, &GiftManager::OnStatusAnswer});
}

// Whatever the outcome, the sync time is renewed and the waiting callbacks run. A failed request
// therefore also holds off the next one for RECENTLY_SYNCED_THRESHOLD seconds, and callers are not
// told of the error.
void GiftManager::OnStatusAnswer(ERROR_TYPE error, const std::string& result) {
    if (m_isInitialized) {
        if (m_statusBlockerShown && GameOrvex::OrvexUI()) GameOrvex::OrvexUI()->HideWaitingBlocker();
        m_statusBlockerShown = false;
        if (error == ERROR_TYPE::SERVER_ERROR) {
            // Offline, a server error is just the lost connection, so no dialog is shown for it.
            if (GameOrvex::IsOnline()) ShowGiftError(error, "");
        } else if (error != ERROR_TYPE::NONE) {
            ShowGiftError(error, "");
        } else {
            DailyGiftData& own = State().m_giftsSent;
            const std::optional<DailyGiftData> server = Records::FromJson<DailyGiftData>(result);
            if (!server) {
                Logging::LogWarning("Gifting : The gift status could not be read, keeping the local record");
            } else if (server->sendingPlayer == OwnUserId()) {
                // Takes over the two lists that change on the server; rewardCount, usersThanked
                // and dateSent stay local. As rewardCount is an index into claimedBy, the
                // kickbacks rely on the server keeping that list in order and adding at its end.
                own.claimedBy = server->claimedBy;
                own.itemsGifted = server->itemsGifted;
            }
            // The key is queued once however many claimants wait, because ClaimNext() works
            // through them by count.
            if (own.RewardsRemaining() > 0 &&
                std::ranges::find(m_cachedGiftRewardsToClaim, own.giftId) == m_cachedGiftRewardsToClaim.end()) {
                m_cachedGiftRewardsToClaim.push_back(own.giftId);
            }
            CheckForThankYous();
        }
    }
    m_lastStatusUpdate = Now();
    // The list is moved out and the flag cleared before any callback runs. A callback may then
    // call UpdateGiftsStatus() itself without changing the vector being walked or joining a
    // request that is already over.
    std::vector<Action<>> waiting = std::move(m_onSyncingComplete);
    m_onSyncingComplete.clear();
    m_statusInFlight = false;
    for (const Action<>& action : waiting) {
        if (action) action();
    }
}

// Thank-you letters.

void GiftManager::CheckForThankYous() {
    if (!HasSentGiftToday()) return;
    const DailyGiftData& own = State().m_giftsSent;
    const Ref<InventoryPelluna> inventory = Game::Inventory();
    // Queues each claimant whose prize is a fish or an aquarium decoration; currency and power-ups
    // earn no letter. A claimant without a recorded item is passed over and gets another chance at
    // the next status answer.
    for (const std::string& claimant : own.claimedBy) {
        const DailyGiftData::ClaimData* claim = own.GetItemGiftedData(claimant);
        if (!claim) continue;
        const CatalogItemDefinition* item = inventory ? inventory->GetCatalogItemById(claim->itemGifted) : nullptr;
        if (!item) {
            Logging::LogAlways("GiftManager : Item is null, can't show thank you");
            continue;
        }
        if (item->ItemClass != "fish" && item->ItemClass != "aquariumDeco") continue;
        // Both lists are needed: usersThanked holds the letters already dealt with,
        // m_pendingUsersToThank those still to be shown. Without the tests each status answer
        // would queue the same friends again.
        if (std::ranges::find(own.usersThanked, claimant) != own.usersThanked.end()) continue;
        if (std::ranges::find(m_pendingUsersToThank, claimant) != m_pendingUsersToThank.end()) continue;
        m_pendingUsersToThank.push_back(claimant);
    }
}

bool GiftManager::ShouldShowThankYouMail() {
    if (m_pendingUsersToThank.empty()) return false;
    // Looks at the front of the queue, and wants this player's own inventory to hold the item the
    // friend received. Once the day's gift is dropped the product ID comes back empty, and no
    // letter is shown.
    const std::string item = GetRecipientPlayerProductID(m_pendingUsersToThank.front());
    return !item.empty() && Game::Inventory() && Game::Inventory()->HasItem(item);
}

std::string GiftManager::PeekRecipientUserID() const {
    return m_pendingUsersToThank.empty() ? "" : m_pendingUsersToThank.front();
}

std::string GiftManager::GetRecipientPlayerProductID(const std::string& userId) {
    const DailyGiftData::ClaimData* claim = State().m_giftsSent.GetItemGiftedData(userId);
    return claim ? claim->itemGifted : "";
}

std::string GiftManager::GetRecipientPlayerName(const std::string& userId) {
    const DailyGiftData::ClaimData* claim = State().m_giftsSent.GetItemGiftedData(userId);
    // The games service's placeholder is treated like no name at all, so callers have just the
    // empty string to handle.
    if (!claim || claim->claimingPlayerName == PLACEHOLDER_USER_NAME) return "";
    return claim->claimingPlayerName;
}

std::string GiftManager::GetCurrentPlayerName() const {
    const std::string name = GamesServiceName();
    return name == PLACEHOLDER_USER_NAME ? "" : name;
}

void GiftManager::AcknowledgePlayerThankYou(const std::string& userId) {
    const auto found = std::ranges::find(m_pendingUsersToThank, userId);
    // Users who are not waiting are ignored, so a repeated call does not enter the same name
    // twice.
    if (found == m_pendingUsersToThank.end()) return;
    // The thanks are recorded with the gift, which is what keeps CheckForThankYous() from queuing
    // this friend again.
    State().m_giftsSent.usersThanked.push_back(userId);
    m_pendingUsersToThank.erase(found);
}

// Receiving.

bool GiftManager::CanReceiveGift() { return static_cast<int>(State().m_giftsReceived.size()) < MAX_GIFTS_RECEIVED; }

int GiftManager::GiftsReceivedCount() { return static_cast<int>(State().m_giftsReceived.size()); }

TimeSpan GiftManager::GetTimeTillCanReceiveGift() {
    const std::vector<ClaimedGift>& received = State().m_giftsReceived;
    if (received.empty()) return {};
    // The oldest opening frees the first slot. With gifts opened 3 and 20 hours ago, the answer is
    // 4 hours.
    const int64_t earliest = std::ranges::min(received, {}, &ClaimedGift::dateGiftClaimed).dateGiftClaimed;
    return FromMillis(earliest).AddDays(1) - Now();
}

TimeSpan GiftManager::GetTimeTillNextGiftFromUser(const std::string& userId) {
    for (const ClaimedGift& gift : State().m_giftsReceived) {
        // Counts from the time the gift was opened, as ProcessPendingGifts() renews the date. Zero
        // is returned when the day's list holds nothing from this sender.
        if (gift.sendingPlayer == userId) return FromMillis(gift.dateGiftClaimed).AddDays(1) - Now();
    }
    return {};
}

bool GiftManager::HasPendingGifts() { return !State().m_pendingReceivedGift.empty(); }

std::optional<ClaimedGift> GiftManager::PeekPendingGifts() {
    if (!HasPendingGifts()) return std::nullopt;
    // A copy, so it stays usable after ProcessPendingGifts() has removed the entry.
    return State().m_pendingReceivedGift.front();
}

std::optional<std::string> GiftManager::GetUserNameOfLastGiftReceived() {
    if (!HasPendingGifts()) return std::nullopt;
    // Reads the front of the queue, which is the gift that ProcessPendingGifts() opens next. The
    // name is empty if the server sent none.
    return State().m_pendingReceivedGift.front().sendingPlayerName;
}

void GiftManager::OnDeepLinkActivated(const std::string& url) {
    Logging::LogAlways("Gifting : onDeepLinkActivated Called");
    if (!SupportsGiftLinks()) {
        Logging::LogAlways("Gifting : Gift links are not supported, ignoring deep link");
        return;
    }
    // The link is just queued; checks and dialogs wait until ProcessReceivedDeepLinks() is called.
    // A link already in the queue is not added twice.
    if (std::ranges::find(m_deepLinksReceived, url) == m_deepLinksReceived.end()) m_deepLinksReceived.push_back(url);
}

void GiftManager::ProcessReceivedDeepLinks() {
    if (m_deepLinksReceived.empty()) return;
    Logging::LogAlways("Gifting : Processing deep links received from cold start");
    // The queue is emptied before the links are checked, so a link that arrives meanwhile goes
    // into a fresh list and does not disturb the loop.
    const std::vector<std::string> links = std::move(m_deepLinksReceived);
    m_deepLinksReceived.clear();
    for (const std::string& url : links) CheckLinksWithServer(url);
}

void GiftManager::CheckLinksWithServer(const std::string& url) {
    if (CheckLinkErrors(url)) ProcessLinkWithServer(url);
}

std::string GiftManager::LinkAuthority(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    const size_t start = scheme + 3;
    // The authority ends at the first slash, question mark or hash. A link without any of them is
    // taken to its end.
    const size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // User details go before the port, because they may contain a colon themselves: "a:b@name:80"
    // becomes "name:80" and then "name". Cutting at the colon first would leave "a".
    if (const size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (const size_t colon = authority.find(':'); colon != std::string::npos) authority.erase(colon);
    return authority;
}

namespace {

/// The link's query with every "?gift=" taken out.
std::string GiftQuery(const std::string& url) {
    // Takes the part from the question mark up to the fragment, so "?gift=abc#x" ends as "abc".
    // Further parameters stay in the text and make it too long for TryParseGiftString().
    const size_t start = url.find('?');
    if (start == std::string::npos) return "";
    std::string query =
        url.substr(start, url.find('#', start) == std::string::npos ? std::string::npos : url.find('#', start) - start);
    // 6 is the length of "?gift=". The loop also copes with a prefix that appears twice, as when
    // it was added to a link that had one.
    for (size_t at; (at = query.find("?gift=")) != std::string::npos;) query.erase(at, 6);
    return query;
}

}  // namespace

// Tests a link against what is known locally before the server is asked, because claiming uses up
// the key. The first failed test decides which message the player sees.
bool GiftManager::CheckLinkErrors(const std::string& url) {
    const std::string authority = LinkAuthority(url);
    // Links meant for something else end here without a dialog. DEEP_LINK_AUTHORITY is compared as
    // it stands, so that constant has to be in lower case.
    if (Lower(authority) != Lower(UNIVERSAL_LINK_AUTHORITY) && Lower(authority) != DEEP_LINK_AUTHORITY) {
        Logging::LogAlways("Gifting : Not a valid gifting deep link");
        Logging::LogWarning("Gifting : uri authority {} does not match the authority gift or {}, ignoring as gift link",
                            authority, UNIVERSAL_LINK_AUTHORITY);
        return false;
    }
    // Tested before the claim, so a player at the limit does not use up the key and can open the
    // link again later.
    if (!CanReceiveGift()) {
        Logging::LogAlways("Gifting - Can't receive gift as you've already received max amount today");
        ShowGiftError(ERROR_TYPE::MAX_GIFTS_RECEIVED, "");
        return false;
    }
    const std::optional<ParsedGift> parsed = TryParseGiftString(GiftQuery(url));
    if (!parsed) {
        ShowGiftError(ERROR_TYPE::INVALID_LINK, "");
        return false;
    }
    // Works without the server because the link itself carries the sender's ID.
    if (parsed->senderId == OwnUserId()) {
        Logging::LogAlways("Gifting - Can't receive gift from yourself!");
        ShowGiftError(ERROR_TYPE::OWN_GIFT, "");
        return false;
    }
    const std::vector<ClaimedGift>& received = State().m_giftsReceived;
    const bool claimed = std::ranges::any_of(
        received, [&](const ClaimedGift& gift) { return Lower(gift.giftId) == Lower(parsed->giftKey); });
    // Comes before the test for the sender: a gift opened today matches both, and this message is
    // the more exact one. The history extends the test beyond the day's list.
    if (claimed || State().IsInHistory(parsed->giftKey)) {
        Logging::LogAlways("Gifting - Can't receive the same giftID you've already claimed");
        ShowGiftError(ERROR_TYPE::GIFT_ALREADY_CLAIMED, parsed->senderId);
        return false;
    }
    // One gift per sender and day. The sender's ID goes along so that the dialog can tell how long
    // to wait.
    if (std::ranges::any_of(received,
                            [&](const ClaimedGift& gift) { return gift.sendingPlayer == parsed->senderId; })) {
        Logging::LogAlways("Gifting - Can't receive gift from user as we've already received one today");
        ShowGiftError(ERROR_TYPE::CLAIMED_FROM_USER_TODAY, parsed->senderId);
        return false;
    }
    return true;
}

void GiftManager::ProcessLinkWithServer(const std::string& url) {
    if (!m_isInitialized) return;
    const std::optional<ParsedGift> parsed = TryParseGiftString(GiftQuery(url));
    if (!parsed) return;
    // The date is provisional; it is set again when the server answers and once more when the gift
    // is opened. The lambda takes the gift by value, since this local is gone by the time of a
    // later answer.
    ClaimedGift gift{parsed->giftKey, parsed->senderId, "", Millis(Now())};
    GameOrvex::ZarnowCentral().ConsumeGiftKey(
        gift.giftId, {this, [this, gift](ERROR_TYPE error, const std::string& result) mutable {
                          if (GameOrvex::OrvexUI()) GameOrvex::OrvexUI()->HideWaitingBlocker();
                          if (error != ERROR_TYPE::NONE) {
                              Logging::LogAlways("GiftManager: Failed to request gift key, server returned {} {}",
                                                 EnumName(error), result);
                              // A key the server never made is a link that does not work. Said nothing of, the
                              // player who opened it would be left wondering where the gift went.
                              ShowGiftError(error == ERROR_TYPE::NO_GIFT_FOUND ? ERROR_TYPE::INVALID_LINK : error,
                                            gift.sendingPlayer);
                              return;
                          }
                          std::string sender = result;
                          std::string name;
                          // The answer is the sender's ID, optionally followed by a colon and a
                          // name. The ID fills positions 0 to 35, so the colon is looked for at 36
                          // and the name starts at 37.
                          if (result.size() > GUID_LENGTH && result[GUID_LENGTH] == ':') {
                              sender = result.substr(0, GUID_LENGTH);
                              name = result.substr(GUID_LENGTH + 1);
                          }
                          // The sender named by the server has to be the one in the link, or the
                          // gift is not stored.
                          if (sender != gift.sendingPlayer) {
                              ShowGiftError(ERROR_TYPE::INVALID_LINK, "");
                              return;
                          }
                          gift.dateGiftClaimed = Millis(Now());
                          gift.sendingPlayerName = name;
                          Logging::LogAlways("Gifting - Deep Link Gift Received from User ID : {} on {}", sender,
                                             gift.dateGiftClaimed);
                          // The gift is stored unopened; the prize is drawn later, in
                          // ProcessPendingGifts().
                          State().m_pendingReceivedGift.push_back(std::move(gift));
                          SaveStateToDisk();
                      }});
}

// Opening.

bool GiftManager::ProcessPendingGifts(bool freshInstall) {
    if (!HasPendingGifts()) {
        Logging::LogAlways("GiftManager: Gift failed to process!");
        return false;
    }
    std::vector<ClaimedGift>& pending = State().m_pendingReceivedGift;
    // Copied before the erase, which would leave a reference pointing at another entry or past the
    // end.
    ClaimedGift gift = pending.front();
    pending.erase(pending.begin());
    // The day's limits and the wait for this sender count from the opening, not from the time the
    // link was claimed.
    gift.dateGiftClaimed = Millis(Now());
    AwardPrize(gift.giftId, freshInstall);
    State().m_giftsReceived.push_back(std::move(gift));
    ++State().m_totalGiftsReceived;
    // One save covers the removed entry, the prize and the new count, so a restart finds either
    // the waiting gift or its result.
    SaveStateToDisk();
    Logging::LogAlways("GiftManager: About to Award Prize");
    return true;
}

bool GiftManager::CanAwardItem(const std::string& itemClass, int rarity) {
    const Ref<InventoryPelluna> inventory = Game::Inventory();
    // Asks for the same choice that AwardPrize() makes later, so a rarity of which the player owns
    // all items does not enter the draw.
    return inventory && inventory->ChooseRandomNotOwnedItem(static_cast<ItemDistribution>(rarity), itemClass);
}

GiftManager::PRIZE_OPTION GiftManager::PickRandomPrize() {
    const int common = static_cast<int>(ItemDistribution::COMMON);
    const int rare = static_cast<int>(ItemDistribution::RARE);
    // The chances add up to 100, so with all rows available they read as percentages. Without the
    // two fish rows the total is 94, and shells rise from 37 to about 39 in a hundred.
    const std::vector<PrizeOption> table = {
        {PRIZE_OPTION::SHELLS, 37, true},
        {PRIZE_OPTION::MOONSTONES, 15, true},
        {PRIZE_OPTION::POWERUP, 36, true},
        {PRIZE_OPTION::DECO_COMMON, 5, CanAwardItem("aquariumDeco", common)},
        {PRIZE_OPTION::DECO_RARE, 1, CanAwardItem("aquariumDeco", rare)},
        {PRIZE_OPTION::FISH_COMMON, 5, CanAwardItem("fish", common)},
        {PRIZE_OPTION::FISH_RARE, 1, CanAwardItem("fish", rare)},
    };
    std::vector<PrizeOption> kept;
    float total = 0;
    for (const PrizeOption& row : table) {
        if (!row.isAvailable || row.chance <= 0) continue;
        kept.push_back(row);
        total += row.chance;
    }
    if (kept.empty()) {
        Logging::LogWarning("No available prizes to pick from.");
        return PRIZE_OPTION::NONE;
    }
    // Walks the running sum until it reaches the draw. With all rows available a draw of 60 passes
    // 37 and 52 and stops at 88, which is the power-up.
    const float draw = Random::Range(0.0f, total);
    float sum = 0;
    for (const PrizeOption& row : kept) {
        sum += row.chance;
        if (draw <= sum) return row.prizeType;
    }
    // Catches a draw that no row accepted, so that a gift still yields a prize.
    return kept.front().prizeType;
}

void GiftManager::AwardPrize(const std::string& giftKey, bool freshInstall) {
    // On a fresh install the prize is fixed to shells and no draw takes place.
    const PRIZE_OPTION prize = freshInstall ? PRIZE_OPTION::SHELLS : PickRandomPrize();
    if (prize == PRIZE_OPTION::NONE) return;
    Logging::LogAlways("GIFTING: Awarding prize : {}", EnumName(prize));
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>()) {
        AnalyticsExtensions::PostGiftReceived(*analytics);
    }
    const Ref<InventoryPelluna> inventory = Game::Inventory();
    const Ref<GameStateHome> home = Home();
    std::optional<AwardRecord> award;
    auto item = [&](ItemDistribution rarity, const char* itemClass) -> std::optional<AwardRecord> {
        // A new random choice, made after the availability test in PickRandomPrize(), so it may
        // name another item of the same class and rarity. If none is found, the default below
        // steps in.
        const CatalogItemDefinition* chosen = inventory->ChooseRandomNotOwnedItem(rarity, itemClass);
        if (!chosen) return std::nullopt;
        return AwardRecord(chosen->ItemId, 1, AwardType::ITEM);
    };
    switch (prize) {
        case PRIZE_OPTION::SHELLS: award = AwardRecord("ST", 50, AwardType::CURRENCY); break;
        case PRIZE_OPTION::MOONSTONES: award = AwardRecord("GM", 5, AwardType::CURRENCY); break;
        case PRIZE_OPTION::POWERUP:
            if (const CatalogItemDefinition* powerup = inventory->Catalog().GetRandomItemInClass("powerup")) {
                // With the upper bound left out, as for the push messages, this is one or two
                // pieces.
                award = AwardRecord(powerup->ItemId, Random::Range(1, 3), AwardType::ITEM);
            }
            break;
        case PRIZE_OPTION::DECO_COMMON: award = item(ItemDistribution::COMMON, "aquariumDeco"); break;
        case PRIZE_OPTION::DECO_RARE: award = item(ItemDistribution::RARE, "aquariumDeco"); break;
        case PRIZE_OPTION::FISH_COMMON: award = item(ItemDistribution::COMMON, "fish"); break;
        case PRIZE_OPTION::FISH_RARE: award = item(ItemDistribution::RARE, "fish"); break;
        default: break;
    }
    if (!award) {
        Logging::LogError("Gifting : Prize not found, gifting shells as default");
        // Pays the same 50 as the shells row, directly into the inventory. The return skips the
        // session reward, the report to the server and the achievement.
        inventory->CoinsWon(50);
        if (home && home->UiHome()) home->UiHome()->UpdateCurrency("ST");
        return;
    }
    if (home) home->AddSessionReward(*award);
    inventory->ApplyReward(*award);
    // The prize is already applied at this point and the answer is ignored, so a failed report
    // does not take anything from the player.
    GameOrvex::ZarnowCentral().ReportItemGifted(giftKey, GamesServiceName(), award->identifier,
                                                [](ERROR_TYPE, const std::string&) {});
    if (award->awardType == AwardType::ITEM) {
        const CatalogItemDefinition* definition = inventory->GetCatalogItemById(award->identifier);
        const OwnedItemPtr owned = inventory->GetOwnedItem(award->identifier);
        // Raises the level just from NONE, so a power-up the player has acknowledged further is
        // not set back to SEEN.
        if (definition && definition->ItemClass == "powerup" && owned && owned->ackLevel == AcknowledgeLevel::NONE) {
            owned->Acknowledge(AcknowledgeLevel::SEEN);
        }
    }
    Logging::LogAlways("Gifting - Should be awarding player the following gift : {}", award->identifier);
    if (const Ref<AchievementManager> achievements = Game::Achievements()) {
        achievements->OnCustomUnlock(AchievementManager::ACHIEVEMENT_TYPE::GIFTING_RECEIVED, 1);
    }
}

// Errors.

void GiftManager::ShowGiftError(ERROR_TYPE error, const std::string& userId) {
    // Silent for a status request whose gift the server does not know. ProcessLinkWithServer()
    // turns this error into INVALID_LINK first, since there the player is waiting for a reply.
    if (error == ERROR_TYPE::NO_GIFT_FOUND) return;
    Logging::LogAlways("Gifting - About to show error screen");
    if (!GameOrvex::OrvexUI()) return;
    UIDialogSetup setup;
    setup.resourceId = "dialogGiftPanelError";
    setup.title = "GAME/GIFT_ERROR_TITLE";
    switch (error) {
        case ERROR_TYPE::MAX_GIFTS_RECEIVED:
            // The two time-based messages are localised here because the time has to be put into
            // them; the other cases pass the bare term. The userId parameter matters just for
            // CLAIMED_FROM_USER_TODAY.
            setup.body = TimeBody(GetTimeTillCanReceiveGift(), "GAME/GIFT_ERROR_3", "GAME/GIFT_ERROR_3B");
            break;
        case ERROR_TYPE::GIFT_ALREADY_CLAIMED:
        case ERROR_TYPE::SERVER_ERROR: setup.body = "GAME/GIFT_ERROR_6"; break;
        case ERROR_TYPE::OWN_GIFT: setup.body = "GAME/GIFT_ERROR_2"; break;
        case ERROR_TYPE::INVALID_LINK: setup.body = "GAME/GIFT_ERROR_4"; break;
        case ERROR_TYPE::MAX_USERS_CLAIMED: setup.body = "GAME/GIFT_ERROR_5"; break;
        case ERROR_TYPE::CLAIMED_FROM_USER_TODAY:
            setup.body = TimeBody(GetTimeTillNextGiftFromUser(userId), "GAME/GIFT_ERROR_1", "GAME/GIFT_ERROR_1B");
            break;
        default: break;
    }
    setup.SetupButton(DialogResult::OK, "GAME/OK");
    Logging::LogAlways("Gifting - About to queue error message:");
    GameOrvex::OrvexUI()->DialogManager().QueueDialog(std::move(setup));
    Logging::LogAlways("Gifting - After queue error message");
}

// Dates, totals and the cloud.

DateTime GiftManager::GetDateGiftPanelLastOpened() {
    // Zero stands for a panel that was not opened yet and is reported as DateTime::Min(), as is a
    // manager without its container.
    if (!m_giftStateContainer || State().dateGiftPanelLastOpened == 0) return DateTime::Min();
    return FromMillis(State().dateGiftPanelLastOpened);
}

// Changes the state in memory; the date reaches storage with the next save.
void GiftManager::SetDateGiftPanelLastOpened() { State().dateGiftPanelLastOpened = Millis(Now()); }

int GiftManager::GetTotalGiftsSent() { return m_giftStateContainer ? State().m_totalGiftsSent : 0; }

int GiftManager::GetTotalGiftsReceived() { return m_giftStateContainer ? State().m_totalGiftsReceived : 0; }

GiftState& GiftManager::GetCloudSaveState() {
    // Forgets the last sync, so the next UpdateGiftsStatus() is not held off by the threshold. The
    // reference returned is the live state, not a copy.
    m_lastStatusUpdate = DateTime::Min();
    return State();
}

void GiftManager::MergeStateFromCloud(const GiftState* cloudState, MergeType) {
    // The cloud's state replaces the local one whatever the merge type, apart from the waiting
    // gifts collected below.
    if (!cloudState || !m_giftStateContainer) return;
    // A friend's present consumed on the server since the cloud copy was made lives only here, and the server will
    // not hand its key over again: it stays waiting to be opened, unless the cloud's game already knows it.
    std::vector<ClaimedGift> arrivedSince;
    for (const ClaimedGift& gift : State().m_pendingReceivedGift) {
        const auto same = [&](const ClaimedGift& known) { return Lower(known.giftId) == Lower(gift.giftId); };
        // All three lists of the cloud state count as knowing a gift. One that was opened in the
        // cloud's game sits in its received list or history, and keeping it here as well would pay
        // its prize twice.
        if (std::ranges::none_of(cloudState->m_pendingReceivedGift, same) &&
            std::ranges::none_of(cloudState->m_giftsReceived, same) &&
            std::ranges::none_of(cloudState->m_historicalGiftsReceived, same)) {
            arrivedSince.push_back(gift);
        }
    }
    // The waiting gifts have to be copied before this, as it discards the local lists.
    m_giftStateContainer->ReplaceState(*cloudState);
    if (arrivedSince.empty()) return;
    std::vector<ClaimedGift>& pending = State().m_pendingReceivedGift;
    // Added at the end, so the gifts waiting in the cloud state are opened first.
    pending.insert(pending.end(), arrivedSince.begin(), arrivedSince.end());
    SaveState();
}

// Debug controls.

void GiftManager::TestClearGiftLists() {
    // Resets the limits on both sides. The history and the waiting gifts stay, so keys in the
    // history are still refused.
    State().m_giftsReceived.clear();
    State().m_giftsSent = DailyGiftData();
    SaveState();
}

void GiftManager::DebugAddPending(const std::string& senderName) {
    // Key and sender are random IDs, so a test gift does not clash with one already received or
    // with another sender.
    State().m_pendingReceivedGift.push_back({Platform::NewUuid(), Platform::NewUuid(), senderName, Millis(Now())});
}

void GiftManager::DebugPopPending() {
    // Drops the gift at the front without opening it, so it gives no prize and does not count as
    // received.
    if (HasPendingGifts()) State().m_pendingReceivedGift.erase(State().m_pendingReceivedGift.begin());
}
