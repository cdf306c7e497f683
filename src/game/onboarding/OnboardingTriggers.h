/*
 * Gives each onboarding id a named constant, so that the table of points and the code asking the
 * manager about them spell it the same way. The string is what the manager looks points up by and
 * what its saved list of acknowledged points holds. Changing a string therefore leaves old saves
 * without a match, and the point can come due again; renaming a constant has no such effect.
 */
#pragma once

/// The ids of the game's onboarding points, in the order the game registers them, and of three hints that the
/// interface shows by the same mechanism without their being points.
namespace OnboardingTriggers {

// These are plain pointers, so compare them as strings: == between two of them compares addresses.
inline constexpr const char* PRESS_GO = "pressGo";
inline constexpr const char* SHELLS = "shells";
inline constexpr const char* VOLCANO = "volcano";
inline constexpr const char* PRIZE_SCREEN = "prizeScreen";
// EXPANSION1 to EXPANSION5 are tied to twice their number, so EXPANSION3 is due at expansion level
// 6. EXPANSION6 is tied to the aquarium's final level instead.
inline constexpr const char* EXPANSION1 = "expansion1";
inline constexpr const char* EXPANSION2 = "expansion2";
inline constexpr const char* EXPANSION3 = "expansion3";
inline constexpr const char* EXPANSION4 = "expansion4";
inline constexpr const char* EXPANSION5 = "expansion5";
inline constexpr const char* EXPANSION6 = "expansion6";
inline constexpr const char* FISH_PANEL_AVAILABLE = "fishPanelAvailable";
inline constexpr const char* DECO_PANEL_AVAILABLE = "decoPanelAvailable";
inline constexpr const char* QUESTS = "quests";
inline constexpr const char* PROFILE_SCREEN = "profileScreen";
inline constexpr const char* PREMIUM = "premium";
inline constexpr const char* LARGE_DECO = "largeDeco";
inline constexpr const char* SHOP_AVAILABLE = "shopAvailable";
inline constexpr const char* RATE_GAME = "rateGame";
inline constexpr const char* PEARLS = "pearls";
inline constexpr const char* GROWER = "grower";
inline constexpr const char* ROCKS = "rocks";
// LEAGUES_INFO and LEAGUE_PROFILE have this point's triggering as their whole condition.
inline constexpr const char* LEAGUES = "leagues";
// MAILBOX_TUTORIAL waits for this point to trigger, so the two come one after the other.
inline constexpr const char* MAILBOX_APPEAR = "mailboxAppear";
inline constexpr const char* MAILBOX_TUTORIAL = "mailboxTutorial";
// The three need a best rank above 0, 3 and 7: a rank of 4 meets the first two but not the third.
inline constexpr const char* LEAGUE_FISH1 = "leagueFish1";
inline constexpr const char* LEAGUE_FISH2 = "leagueFish2";
inline constexpr const char* LEAGUE_FISH3 = "leagueFish3";
inline constexpr const char* LEAGUES_INFO = "leaguesInfo";
inline constexpr const char* LEAGUE_PROFILE = "leagueProfile";
inline constexpr const char* LEAGUE_CHAMP = "leagueChamp";
inline constexpr const char* EVOLVE = "evolve";
inline constexpr const char* NOTIFICATIONS = "notifications";
// GAME_SERVICE_AVAILABLE cannot come due before this one has triggered.
inline constexpr const char* OPTIONS_HINT = "optionsHint";
inline constexpr const char* EVENTS = "events";
inline constexpr const char* EVENT_CALENDAR = "eventCalendar";
inline constexpr const char* EVENT_CALENDAR_REMINDER = "eventCalendarReminder";
inline constexpr const char* EVENT_MACHINE = "eventMachine";
inline constexpr const char* MORE_PRIZES = "morePrizes";
inline constexpr const char* REFRESH = "refresh";
inline constexpr const char* FIRST_STARTUP = "firstStartup";
inline constexpr const char* FISH_SETS = "fishSets";
inline constexpr const char* FISH_NICKNAME = "fishNickname";
inline constexpr const char* FISH_CHANGEE = "fishChangee";
inline constexpr const char* DECO_SETS = "decoSets";
inline constexpr const char* THREE_FISH_EARNED = "threeFishEarned";
inline constexpr const char* READY_FOR_ADVERTS = "readyForAdverts";
inline constexpr const char* GAME_SERVICE_AVAILABLE = "gameServiceAvailable";
inline constexpr const char* EVENT_GO = "eventGo";
inline constexpr const char* DISABLE_INTERSTITIALS = "disableInterstitials";
// The string is shorter than the constant's name, so search for both when tracing this id.
inline constexpr const char* MINIGAME_GIVE_FIRST = "minigameFirst";
inline constexpr const char* MINIGAME_WON = "minigameWon";
inline constexpr const char* MINIGAME_PLAYED = "minigamePlayed";
inline constexpr const char* MINIGAME_PLAYED_NO_IAP = "minigamePlayedNoIAP";
// Here too the string differs from the name, as it does for the two shop specials below.
inline constexpr const char* CLAM_LONG_TIME_REWARD = "longTimeReward";
inline constexpr const char* CLAIM_ACHIEVEMENT = "claimAchievement";
inline constexpr const char* SHOP_SPECIAL_LARGE_DECO = "largeDecoShopSpecial";
inline constexpr const char* SHOP_SPECIAL_MINIGAME = "minigameShopSpecial";
inline constexpr const char* DISCORD_OFFER_NO_STATE = "discordOfferNoState";
inline constexpr const char* DISCORD_OFFER_YES_STATE = "discordOfferYesState";
inline constexpr const char* MAILBOX_PRESSED_SEND = "mailboxPressedSend";

// The table has no rows for these, so they have no condition there.
inline constexpr const char* FISH_NICKNAME_HOME_PANEL = "fishNicknameHomePanel";
inline constexpr const char* FISH_CHANGEE_HOME_PANEL = "fishChangeeHomePanel";
inline constexpr const char* FISH_SELECT = "fishSelect";

/// How many clams a player opens before adverts may be shown.
inline constexpr int CLAM_OPENS_BEFORE_ADVERTS = 1;

}  // namespace OnboardingTriggers
