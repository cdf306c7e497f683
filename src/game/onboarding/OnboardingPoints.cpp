#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "live/events/LiveEventPelluna.h"
#include "services/gameservices/GameServicesFeature.h"
#include "services/rating/AppRatingFeature.h"

namespace {

using namespace StatDefines;
using namespace OnboardingTriggers;

float Stat(const char* name) { return Game::Stats().GetStatPersistent(name); }
int Owned(const char* itemClass) { return Game::Inventory()->GetNumOwnedInClass(itemClass); }
int Fish() { return Game::Inventory()->GetNumOwnedPelluna(); }
bool Done(const char* point) { return Game::Onboarding().HasTriggered(point); }
// PENDING: the automatic points that hold never below have neither a clam dialogue nor a hint of the home yet. Their
// conditions ask the aquarium's expansion, the clam, the prize and shop offers, the league's best rank, the services
// and live events; one that held with nothing to show for it would keep every later point from its turn at home.
bool NotYet() { return false; }
bool EventActive() {
    const LiveEventPelluna* events = Game::LiveEvents();
    return events && events->IsEventActive();
}
bool GamesServiceSignedIn() {
    GameServicesFeature* games = Game::GetFeature<GameServicesFeature>();
    return games && games->IsLoggedIn();
}

constexpr bool AUTO = true, MANUAL = false;

/// When several automatic points are due, the home shows the earliest.
constexpr struct {
    const char* id;
    bool autoTrigger;
    bool (*test)();
} POINTS[] = {
    {PRESS_GO, AUTO, [] { return Stat(CLAMS_OPENED) < 1; }},
    {SHELLS, AUTO, [] { return Stat(MISSIONS_COMPLETED) > 0; }},
    {VOLCANO, AUTO, NotYet},
    {PRIZE_SCREEN, AUTO, NotYet},
    {EXPANSION1, AUTO, NotYet},
    {EXPANSION2, AUTO, NotYet},
    {EXPANSION3, AUTO, NotYet},
    {EXPANSION4, AUTO, NotYet},
    {EXPANSION5, AUTO, NotYet},
    {EXPANSION6, AUTO, NotYet},
    {FISH_PANEL_AVAILABLE, AUTO, [] { return Fish() > 1; }},
    {DECO_PANEL_AVAILABLE, AUTO, [] { return Game::Inventory()->HasDecoBundle(); }},
    {QUESTS, AUTO, [] { return Stat(MISSIONS_COMPLETED) > 1; }},
    {PROFILE_SCREEN, AUTO, [] { return Owned("zone") > 0; }},
    {PREMIUM, AUTO, [] { return Game::Inventory()->GetCurrency("GM") > 0 && Stat(MISSIONS_COMPLETED) > 2; }},
    {LARGE_DECO, AUTO, [] { return Game::Inventory()->GetNumLargeDecos() > 0 && Owned("decoSlot") == 0; }},
    {SHOP_AVAILABLE, AUTO, [] { return Stat(PLAYS_PRIZEMACHINE) > 1; }},
    {RATE_GAME, AUTO, [] {
         AppRatingFeature* rating = Game::GetFeature<AppRatingFeature>();
         return rating && rating->IsTimeForRatingReminder(Stat("sessionsTotal"));
     }},
    {PEARLS, AUTO, NotYet},
    {GROWER, AUTO, [] { return Game::Inventory()->IsGrowerOwned(); }},
    {ROCKS, AUTO, [] { return Owned("decoSlot") > 0; }},
    {LEAGUES, AUTO, [] { return Game::IsOnline() && Owned("zone") > 1; }},
    {MAILBOX_APPEAR, AUTO, [] { return Game::IsOnline() && Fish() > 2 && Done(DECO_PANEL_AVAILABLE); }},
    {MAILBOX_TUTORIAL, AUTO, [] { return Done(MAILBOX_APPEAR); }},
    {LEAGUE_FISH1, AUTO, NotYet},
    {LEAGUE_FISH2, AUTO, NotYet},
    {LEAGUE_FISH3, AUTO, NotYet},
    {LEAGUES_INFO, MANUAL, [] { return Done(LEAGUES); }},
    {LEAGUE_PROFILE, MANUAL, [] { return Done(LEAGUES); }},
    {LEAGUE_CHAMP, AUTO, [] { return Stat("leagueChamp") > 0; }},
    {EVOLVE, AUTO, [] { return Game::Inventory()->HasDecoReadyForEvolveOnboarding(); }},
    {NOTIFICATIONS, AUTO, NotYet},
    {OPTIONS_HINT, AUTO, NotYet},
    {EVENTS, AUTO, NotYet},
    {EVENT_CALENDAR, AUTO, [] { return Fish() > 3; }},
    {EVENT_CALENDAR_REMINDER, MANUAL, [] { return Fish() > 3; }},
    {EVENT_MACHINE, AUTO, NotYet},
    {MORE_PRIZES, AUTO, [] { return true; }},
    {REFRESH, AUTO, NotYet},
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
    {GAME_SERVICE_AVAILABLE, MANUAL,
     [] { return Done(OPTIONS_HINT) && GamesServiceSignedIn() && Game::IsOnline(); }},
    {EVENT_GO, MANUAL, [] { return EventActive() && Game::LiveEvents()->CanAffordEventcano(); }},
    {DISABLE_INTERSTITIALS, MANUAL,
     [] {
         return Stat(TOTAL_INTERSTITIALS) > std::max<float>(Stat(NEXT_INTERSTITIALS_HINT), FIRST_INTERSTITIALS_HINT);
     }},
    {MINIGAME_GIVE_FIRST, MANUAL,
     [] {
         return Game::Inventory()->GetAquariumUpgradeLevel() > 0 && Done(DECO_PANEL_AVAILABLE) &&
                Game::Inventory()->GetNumLargeDecos() > 0;
     }},
    {MINIGAME_WON, AUTO, [] { return Game::Inventory()->IsUnlocked("decoSetMG0"); }},
    {MINIGAME_PLAYED, AUTO, [] { return Stat("Stack") >= 11 && Game::Inventory()->GetNumNotOwnedMinigames() > 0; }},
    {MINIGAME_PLAYED_NO_IAP, AUTO, [] { return false; }},
    {CLAM_LONG_TIME_REWARD, AUTO, NotYet},
    {CLAIM_ACHIEVEMENT, MANUAL, [] { return Stat(ACHIEVEMENT_TOAST_SEEN) >= 1; }},
    {SHOP_SPECIAL_LARGE_DECO, AUTO, NotYet},
    {SHOP_SPECIAL_MINIGAME, AUTO, NotYet},
    {DISCORD_OFFER_NO_STATE, MANUAL, [] { return Stat(DISCORD_OFFER_NO) >= 2; }},
    {DISCORD_OFFER_YES_STATE, MANUAL, [] { return Stat(DISCORD_OFFER_YES) >= 1; }},
    {MAILBOX_PRESSED_SEND, MANUAL, [] { return true; }},
};

}  // namespace

void Game::InitOnboarding() {
    for (const auto& point : POINTS) m_onboarding->RegisterOnboardingPoint(point.id, point.test, point.autoTrigger);
    m_onboarding->Init();
}
