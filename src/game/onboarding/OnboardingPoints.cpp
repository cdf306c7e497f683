#include "economy/defines/StatDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"

namespace {

using namespace StatDefines;

float Stat(const char* name) { return Game::Stats().GetStatPersistent(name); }
int Owned(const char* itemClass) { return Game::Inventory()->GetNumOwnedInClass(itemClass); }
int Fish() { return Game::Inventory()->GetNumOwnedPelluna(); }
bool Done(const char* point) { return Game::Onboarding().HasTriggered(point); }
// PENDING: the conditions that ask the aquarium, the offers, the state machine, live events, leagues or a service.
bool NotYet() { return false; }

constexpr bool AUTO = true, MANUAL = false;

/// When several automatic points are due, the home shows the earliest.
constexpr struct {
    const char* id;
    bool autoTrigger;
    bool (*test)();
} POINTS[] = {
    {"pressGo", AUTO, [] { return Stat(CLAMS_OPENED) < 1; }},
    {"shells", AUTO, [] { return Stat(MISSIONS_COMPLETED) > 0; }},
    {"volcano", AUTO, NotYet},
    {"prizeScreen", AUTO, NotYet},
    {"expansion1", AUTO, NotYet},
    {"expansion2", AUTO, NotYet},
    {"expansion3", AUTO, NotYet},
    {"expansion4", AUTO, NotYet},
    {"expansion5", AUTO, NotYet},
    {"expansion6", AUTO, NotYet},
    {"fishPanelAvailable", AUTO, [] { return Fish() > 1; }},
    {"decoPanelAvailable", AUTO, [] { return Game::Inventory()->HasDecoBundle(); }},
    {"quests", AUTO, [] { return Stat(MISSIONS_COMPLETED) > 1; }},
    {"profileScreen", AUTO, [] { return Owned("zone") > 0; }},
    {"premium", AUTO, [] { return Game::Inventory()->GetCurrency("GM") > 0 && Stat(MISSIONS_COMPLETED) > 2; }},
    {"largeDeco", AUTO, [] { return Game::Inventory()->GetNumLargeDecos() > 0 && Owned("decoSlot") == 0; }},
    {"shopAvailable", AUTO, [] { return Stat(PLAYS_PRIZEMACHINE) > 1; }},
    {"rateGame", AUTO, NotYet},
    {"pearls", AUTO, NotYet},
    {"grower", AUTO, [] { return Game::Inventory()->IsGrowerOwned(); }},
    {"rocks", AUTO, [] { return Owned("decoSlot") > 0; }},
    {"leagues", AUTO, [] { return Game::IsOnline() && Owned("zone") > 1; }},
    {"mailboxAppear", AUTO, [] { return Game::IsOnline() && Fish() > 2 && Done("decoPanelAvailable"); }},
    {"mailboxTutorial", AUTO, [] { return Done("mailboxAppear"); }},
    {"leagueFish1", AUTO, NotYet},
    {"leagueFish2", AUTO, NotYet},
    {"leagueFish3", AUTO, NotYet},
    {"leaguesInfo", MANUAL, [] { return Done("leagues"); }},
    {"leagueProfile", MANUAL, [] { return Done("leagues"); }},
    {"leagueChamp", AUTO, [] { return Stat("leagueChamp") > 0; }},
    {"evolve", AUTO, [] { return Game::Inventory()->HasDecoReadyForEvolveOnboarding(); }},
    {"notifications", AUTO, NotYet},
    {"optionsHint", AUTO, NotYet},
    {"events", AUTO, NotYet},
    {"eventCalendar", AUTO, [] { return Fish() > 3; }},
    {"eventCalendarReminder", MANUAL, [] { return Fish() > 3; }},
    {"eventMachine", AUTO, NotYet},
    {"morePrizes", AUTO, [] { return true; }},
    {"refresh", AUTO, NotYet},
    {"firstStartup", MANUAL, [] { return Stat(SESSIONS_TOTAL) < 1; }},
    {"fishSets", MANUAL,
     [] {
         return Game::Inventory()->GetNumUnlockedSets("fish") > 1 &&
                Game::Inventory()->GetLowestItemAck("fish") != AcknowledgeLevel::USED;
     }},
    {"fishNickname", MANUAL, [] { return Fish() > 4; }},
    {"fishChangee", MANUAL, [] { return Game::Inventory()->IsUnlocked("magicRandom"); }},
    {"decoSets", MANUAL, [] { return Game::Inventory()->GetNumUnlockedSets("aquariumDeco") > 1; }},
    {"threeFishEarned", MANUAL, [] { return Fish() > 2; }},
    {"readyForAdverts", MANUAL, [] { return Stat(CLAMS_OPENED) >= 1; }},
    {"gameServiceAvailable", MANUAL, NotYet},
    {"eventGo", MANUAL, NotYet},
    {"disableInterstitials", MANUAL,
     [] {
         return Stat(TOTAL_INTERSTITIALS) > std::max<float>(Stat(NEXT_INTERSTITIALS_HINT), FIRST_INTERSTITIALS_HINT);
     }},
    {"minigameFirst", MANUAL,
     [] {
         return Game::Inventory()->GetAquariumUpgradeLevel() > 0 && Done("decoPanelAvailable") &&
                Game::Inventory()->GetNumLargeDecos() > 0;
     }},
    {"minigameWon", AUTO, [] { return Game::Inventory()->IsUnlocked("decoSetMG0"); }},
    {"minigamePlayed", AUTO, [] { return Stat("Stack") >= 11 && Game::Inventory()->GetNumNotOwnedMinigames() > 0; }},
    {"minigamePlayedNoIAP", AUTO, [] { return false; }},
    {"longTimeReward", AUTO, NotYet},
    {"claimAchievement", MANUAL, [] { return Stat(ACHIEVEMENT_TOAST_SEEN) >= 1; }},
    {"largeDecoShopSpecial", AUTO, NotYet},
    {"minigameShopSpecial", AUTO, NotYet},
    {"discordOfferNoState", MANUAL, [] { return Stat(DISCORD_OFFER_NO) >= 2; }},
    {"discordOfferYesState", MANUAL, [] { return Stat(DISCORD_OFFER_YES) >= 1; }},
    {"mailboxPressedSend", MANUAL, [] { return true; }},
};

}  // namespace

void Game::InitOnboarding() {
    for (const auto& point : POINTS) m_onboarding->RegisterOnboardingPoint(point.id, point.test, point.autoTrigger);
    m_onboarding->Init();
}
