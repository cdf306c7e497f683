/*
 * Holds the table of the game's onboarding points and hands it, row by row, to the onboarding
 * manager. Each row pairs an id with whether the home may show it by itself and with a condition
 * that reads the game's state at the moment it is asked. Several helpers turn a service that is
 * not there into a value that fails the conditions using it. Some conditions ask the manager about
 * other points, which makes chains: one hint waits until another has triggered.
 */
#include "aquarium/Aquarium.h"
#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/states/GameStateMachine.h"
#include "leagues/LeagueManagerFeature.h"
#include "live/events/LiveEventPelluna.h"
#include "services/gameservices/GameServicesFeature.h"
#include "services/notifications/NotificationFeature.h"
#include "services/rating/AppRatingFeature.h"

namespace {

using namespace StatDefines;
using namespace OnboardingTriggers;

// Counters come back as float, which holds whole numbers exactly up to 16,777,216, so tests such
// as == 1 below are exact for ordinary counts.
float Stat(const char* name) { return Game::Stats().GetStatPersistent(name); }
// The inventory is used without a null test here and in the rows below, so these conditions may be
// asked only once it exists.
int Owned(const char* itemClass) { return Game::Inventory()->GetNumOwnedInClass(itemClass); }
int Fish() { return Game::Inventory()->GetNumOwnedPelluna(); }
// The id must be one of the registered ones: for an unknown id the manager reports an error and
// answers false, and the point that depends on it would never come due.
bool Done(const char* point) { return Game::Onboarding().HasTriggered(point); }
/// -1 while no aquarium is made, so that no expansion point holds then.
int ExpansionLevel() {
    // The aquarium is asked for only when there is a game instance; otherwise the pointer is null
    // and the level is -1.
    const Ref<::Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr;
    return aquarium ? aquarium->GetExpansionLevel() : -1;
}
// An exact match, not "at least": a point tied to level 2 is no longer due at level 3, even if it
// was never shown.
bool ExpansionAt(int level) { return ExpansionLevel() == level; }
bool ClamReady() {
    const Ref<OfferManager> offers = Game::Offers();
    return offers && offers->GetClamPrize().IsReadyToOpen();
}
/// -1 without a league profile of the player's.
int LeagueRankBest() {
    // User info is read only for a registered player. The fallback of -1 fails even the lowest
    // test in the table, > 0.
    LeagueManagerFeature* league = Game::WeeklyLeague();
    return league && league->HasRegistered() ? league->GetUserInfo().RankBest() : -1;
}
bool StoreRefreshedWithNews() {
    const Ref<OfferManager> offers = Game::Offers();
    // New offers alone are not enough; at least one refresh must have been recorded too.
    return static_cast<int>(Stat(STORE_REFRESH_COUNT)) > 0 && offers && offers->HasNewStoreOffers();
}
// Rows that go on to use Game::LiveEvents() call this first, because && then stops before a null
// pointer is used. It also stands in the table itself as a condition, so it must keep the
// signature bool().
bool EventActive() {
    const LiveEventPelluna* events = Game::LiveEvents();
    return events && events->IsEventActive();
}
bool GamesServiceSignedIn() {
    GameServicesFeature* games = Game::GetFeature<GameServicesFeature>();
    return games && games->IsLoggedIn();
}
bool AfterAGoodRun() {
    const Ref<GameStateMachine> states = Game::State();
    // Holds only while the state directly before the current one is RESULTS. A score of 200 is
    // enough, 199 is not.
    return states && states->PrevStateID() == "RESULTS" && states->Score() >= 200;
}

// MANUAL points are left to code that asks about them by id.
constexpr bool AUTO = true, MANUAL = false;

/// When several automatic points are due, the home shows the earliest.
constexpr struct {
    const char* id;
    bool autoTrigger;
    // A plain function pointer, so the lambdas below can capture nothing and must fetch what they
    // need through Game. This also lets the whole table be constexpr.
    bool (*test)();
} POINTS[] = {
    {PRESS_GO, AUTO, [] { return Stat(CLAMS_OPENED) < 1; }},
    {SHELLS, AUTO, [] { return Stat(MISSIONS_COMPLETED) > 0; }},
    {VOLCANO, AUTO, [] { return Stat(CLAMS_OPENED) > 0 && ExpansionAt(0); }},
    {PRIZE_SCREEN, AUTO, [] { return ExpansionLevel() > 0; }},
    {EXPANSION1, AUTO, [] { return ExpansionAt(2); }},
    {EXPANSION2, AUTO, [] { return ExpansionAt(4); }},
    {EXPANSION3, AUTO, [] { return ExpansionAt(6); }},
    {EXPANSION4, AUTO, [] { return ExpansionAt(8); }},
    {EXPANSION5, AUTO, [] { return ExpansionAt(10); }},
    {EXPANSION6, AUTO,
     [] {
         // The last level is asked of the aquarium instead of being written here, so this point
         // follows the final level if more levels are added.
         const Ref<::Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr;
         return aquarium && aquarium->GetExpansionLevel() == aquarium->GetFinalExpansionLevel();
     }},
    {FISH_PANEL_AVAILABLE, AUTO, [] { return Fish() > 1; }},
    {DECO_PANEL_AVAILABLE, AUTO, [] { return Game::Inventory()->HasDecoBundle(); }},
    {QUESTS, AUTO, [] { return Stat(MISSIONS_COMPLETED) > 1; }},
    {PROFILE_SCREEN, AUTO, [] { return Owned("zone") > 0; }},
    {PREMIUM, AUTO, [] { return Game::Inventory()->GetCurrency("GM") > 0 && Stat(MISSIONS_COMPLETED) > 2; }},
    {LARGE_DECO, AUTO, [] { return Game::Inventory()->GetNumLargeDecos() > 0 && Owned("decoSlot") == 0; }},
    {SHOP_AVAILABLE, AUTO, [] { return Stat(PLAYS_PRIZEMACHINE) > 1; }},
    {RATE_GAME, AUTO,
     [] {
         // The rating feature decides when it is time, given the number of sessions; without that
         // feature the point is never due.
         AppRatingFeature* rating = Game::GetFeature<AppRatingFeature>();
         return rating && rating->IsTimeForRatingReminder(Stat("sessionsTotal"));
     }},
    {PEARLS, AUTO, [] { return Stat(CLAMS_OPENED) == 1 && ClamReady() && Stat(PLAYS_PRIZEMACHINE) > 0; }},
    {GROWER, AUTO, [] { return Game::Inventory()->IsGrowerOwned(); }},
    {ROCKS, AUTO, [] { return Owned("decoSlot") > 0; }},
    {LEAGUES, AUTO, [] { return Game::IsOnline() && Owned("zone") > 1; }},
    {MAILBOX_APPEAR, AUTO, [] { return Game::IsOnline() && Fish() > 2 && Done(DECO_PANEL_AVAILABLE); }},
    {MAILBOX_TUTORIAL, AUTO, [] { return Done(MAILBOX_APPEAR); }},
    {LEAGUE_FISH1, AUTO, [] { return LeagueRankBest() > 0; }},
    {LEAGUE_FISH2, AUTO, [] { return LeagueRankBest() > 3; }},
    {LEAGUE_FISH3, AUTO, [] { return LeagueRankBest() > 7; }},
    {LEAGUES_INFO, MANUAL, [] { return Done(LEAGUES); }},
    {LEAGUE_PROFILE, MANUAL, [] { return Done(LEAGUES); }},
    {LEAGUE_CHAMP, AUTO, [] { return Stat("leagueChamp") > 0; }},
    {EVOLVE, AUTO, [] { return Game::Inventory()->HasDecoReadyForEvolveOnboarding(); }},
    {NOTIFICATIONS, AUTO,
     [] {
         // Holds from the second opened clam on, and stops holding once notifications have been
         // requested, whether or not this hint led to it.
         const NotificationFeature* notifications = Game::GetFeature<NotificationFeature>();
         return notifications && Stat(CLAMS_OPENED) > 1 && !notifications->HaveNotificationsBeenRequested();
     }},
    {OPTIONS_HINT, AUTO, [] { return Game::IsOnline() && AfterAGoodRun() && Fish() > 2 && GamesServiceSignedIn(); }},
    {EVENTS, AUTO, [] { return EventActive() && Game::LiveEvents()->HasEventcano(); }},
    {EVENT_CALENDAR, AUTO, [] { return Fish() > 3; }},
    {EVENT_CALENDAR_REMINDER, MANUAL, [] { return Fish() > 3; }},
    {EVENT_MACHINE, AUTO, EventActive},
    {MORE_PRIZES, AUTO, [] { return true; }},
    {REFRESH, AUTO,
     [] {
         const Ref<OfferManager> offers = Game::Offers();
         return offers && offers->GetPrizes().GetNumAvailable(OfferManager::PrizeSet::NORMAL) == 0;
     }},
    {FIRST_STARTUP, MANUAL, [] { return Stat(SESSIONS_TOTAL) < 1; }},
    {FISH_SETS, MANUAL,
     [] {
         return Game::Inventory()->GetNumUnlockedSets("fish") > 1 &&
                Game::Inventory()->GetLowestItemAck("fish") != AcknowledgeLevel::USED;
     }},
    {FISH_NICKNAME, MANUAL, [] { return Fish() > 4; }},
    {FISH_CHANGEE, MANUAL, [] { return Game::Inventory()->IsUnlocked("magicRandom"); }},
    {DECO_SETS, MANUAL, [] { return Game::Inventory()->GetNumUnlockedSets("aquariumDeco") > 1; }},
    {THREE_FISH_EARNED, MANUAL, [] { return Fish() > 2; }},
    {READY_FOR_ADVERTS, MANUAL, [] { return Stat(CLAMS_OPENED) >= 1; }},
    {GAME_SERVICE_AVAILABLE, MANUAL, [] { return Done(OPTIONS_HINT) && GamesServiceSignedIn() && Game::IsOnline(); }},
    {EVENT_GO, MANUAL, [] { return EventActive() && Game::LiveEvents()->CanAffordEventcano(); }},
    {DISABLE_INTERSTITIALS, MANUAL,
     [] {
         // The limit is the larger of the stored value and the constant: a stored 0 leaves the
         // constant in force, and a stored value above it puts the hint off. max<float> names the
         // type because the two arguments need not share one.
         return Stat(TOTAL_INTERSTITIALS) > std::max<float>(Stat(NEXT_INTERSTITIALS_HINT), FIRST_INTERSTITIALS_HINT);
     }},
    {MINIGAME_GIVE_FIRST, MANUAL,
     [] {
         // SHOP_SPECIAL_MINIGAME asks whether this point is due, so a change here also changes
         // when that special appears.
         return Game::Inventory()->GetAquariumUpgradeLevel() > 0 && Done(DECO_PANEL_AVAILABLE) &&
                Game::Inventory()->GetNumLargeDecos() > 0;
     }},
    {MINIGAME_WON, AUTO, [] { return Game::Inventory()->IsUnlocked("decoSetMG0"); }},
    {MINIGAME_PLAYED, AUTO, [] { return Stat("Stack") >= 11 && Game::Inventory()->GetNumNotOwnedMinigames() > 0; }},
    {MINIGAME_PLAYED_NO_IAP, AUTO, [] { return false; }},
    {CLAM_LONG_TIME_REWARD, AUTO,
     [] {
         const Ref<OfferManager> offers = Game::Offers();
         return offers && offers->GetClamPrize().IsReadyToGiveLongtimeReward();
     }},
    {CLAIM_ACHIEVEMENT, MANUAL, [] { return Stat(ACHIEVEMENT_TOAST_SEEN) >= 1; }},
    {SHOP_SPECIAL_LARGE_DECO, AUTO,
     [] { return StoreRefreshedWithNews() && !Done(LARGE_DECO) && Game::Inventory()->GetNumLargeDecos() == 0; }},
    {SHOP_SPECIAL_MINIGAME, AUTO,
     [] {
         // ShouldTrigger, unlike Done, wants the other point due and not yet acknowledged, so
         // acknowledging it ends this special too. LARGE_DECO must be done here and not done in
         // the row above, so the two specials are never due together.
         return StoreRefreshedWithNews() && Done(LARGE_DECO) && Game::Onboarding().ShouldTrigger(MINIGAME_GIVE_FIRST) &&
                !Game::Inventory()->IsUnlocked("decoSetMG0");
     }},
    {DISCORD_OFFER_NO_STATE, MANUAL, [] { return Stat(DISCORD_OFFER_NO) >= 2; }},
    {DISCORD_OFFER_YES_STATE, MANUAL, [] { return Stat(DISCORD_OFFER_YES) >= 1; }},
    {MAILBOX_PRESSED_SEND, MANUAL, [] { return true; }},
};

}  // namespace

// m_onboarding must exist by now. Init comes last because it expects the points to be registered.
void Game::InitOnboarding() {
    // The call takes the test before the flag, the reverse of a row's order. The answer is not
    // looked at, so a repeated id is refused without notice.
    for (const auto& point : POINTS) m_onboarding->RegisterOnboardingPoint(point.id, point.test, point.autoTrigger);
    m_onboarding->Init();
}
