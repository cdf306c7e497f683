/*
 * Drives a minigame from a prepared save through play and back to the home screen, for the
 * journeys built on it. LaunchWith() writes the save and remembers the decoration's name, by which
 * Game() and StartGame() later find it. StartGame(), Play() and FinishGame() run in that order,
 * and each waits on what the manager, the results or the home report. Relaunched() must follow a
 * launch, because it attaches the listener that counts the ends.
 */
#include "journeys/minigames/MinigameJourney.h"
#include "economy/offers/OfferManager.h"

#include <fmt/format.h>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/WorldLabel.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "level/results/UIResultsMinigame.h"
#include "minigames/Minigame.h"
#include "minigames/MinigameManager.h"
#include "minigames/badge/UIDecoMinigameScoreBadge.h"
#include "platform/Platform.h"
#include "platform/games/LocalGamesService.h"
#include "services/gameservices/GameServicesFeature.h"

namespace {
using HomeState = GameStateHome::HomeState;
}  // namespace

void MinigameJourney::LaunchWith(const std::string& decoration, const std::string& second) {
    m_decoration = decoration;
    // Doubled braces come out of fmt as single ones, and the lone pair takes the decoration's
    // name. The list has no trailing comma, so whatever is appended to it, here or from
    // m_moreItems, starts with one.
    std::string items = fmt::format(R"({{"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}},
        {{"ItemId": "rockMiddle", "ItemClass": "decoSlot", "RemainingUses": 1, "ackLevel": 2}},
        {{"ItemId": "{}", "ItemClass": "aquariumDeco", "RemainingUses": 1, "ackLevel": 2}})",
                                    decoration);
    std::string placements = fmt::format(R"({{"id": "rockMiddle", "itemId": "{}", "iStates": []}})", decoration);
    if (!second.empty()) {
        // The section to the right of the clam's opens at the first expansion.
        items += fmt::format(
            R"(, {{"ItemId": "aquariumExpand", "ItemClass": "aquariumExpand", "RemainingUses": 1, "ackLevel": 2}},
            {{"ItemId": "rockRight", "ItemClass": "decoSlot", "RemainingUses": 1, "ackLevel": 2}},
            {{"ItemId": "{}", "ItemClass": "aquariumDeco", "RemainingUses": 1, "ackLevel": 2}})",
            second);
        placements += fmt::format(R"(, {{"id": "rockRight", "itemId": "{}", "iStates": []}})", second);
    }
    // A player who has opened the clam a few times, whose next pearl is hours away.
    Launch({{"stats", R"({"m_keys": ["sessionsTotal", "luckySessions"], "m_values": [3, 3]})"},
            {"ONBOARDING", fmt::format(R"({{"points": ["pressGo", "firstStartup", "prizeScreen"{}]}})", m_morePoints)},
            {"OWNED_ITEMS", fmt::format(R"({{"Items": [{}{}]}})", items, m_moreItems)},
            {"AQUARIUM_LAYOUT", fmt::format(R"({{"placements": [{}]}})", placements)}});
    Relaunched();
}

// Waits for the game object first, since the offers are reached through it. The count of ends
// restarts at zero with a new listener on this launch's manager, so a test that relaunches must
// call this again before it relies on Ends().
void MinigameJourney::Relaunched() {
    // On every visit the clam's next pearl is hours away, so that it does not call the player over.
    WaitUntil([] { return ::Game::Instance() && ::Game::Instance()->IsInited(); });
    ::Game::Offers()->GetClamPrize().StartHatching();
    WaitUntil(IsPlayable);
    m_ends = 0;
    ::Game::MinigameManager()->OnEnd += Action<Minigame&>(&m_scope, [this](Minigame&) { ++m_ends; });
}

Ref<GameStateHome> MinigameJourney::Home() { return ::Game::State() ? ::Game::State()->StateHome() : nullptr; }
std::string MinigameJourney::SubState() { return Home() ? Home()->GetCurrentHomeState() : ""; }
// Checks the state machine before reading through it, so it can be polled while the game is still
// loading.
bool MinigameJourney::IsPlayable() {
    return ::Game::State() && ::Game::State()->CurrentStateID() == "HOME" && SubState() == HomeState::NORMAL &&
           !Home()->IsInTransition();
}

Ref<Minigame> MinigameJourney::Game() const {
    for (const Ref<AquariumDecorationBase>& deco : ::Game::Aquarium()->Decorations()) {
        // Null entries are skipped. The search runs on each call, so the result follows the
        // aquarium after a relaunch.
        if (deco && deco->Name() == m_decoration) return deco->Minigame();
    }
    return nullptr;
}

std::string MinigameJourney::BadgeBest() const {
    const Ref<UIDecoMinigameScoreBadge> badge = Game() ? Game()->Badge() : nullptr;
    return badge && badge->BestHolder()->ActiveInHierarchy() ? badge->BestDigits()->Text() : "";
}

void MinigameJourney::SignInToGames() {
    Platform::Games().SetAnswers(LocalGamesService::Answers::NORMALLY, LocalGamesService::Operation::SIGN_IN);
    GameServicesFeature& games = *::Game::GetFeature<GameServicesFeature>();
    if (!games.IsLoggedIn()) {
        games.InitPlatform();
        games.Authenticate();
    }
    WaitUntil([&] { return games.IsLoggedIn(); });
    // Being signed in is not enough: scores are taken once the minimum login time has passed, with
    // half a second to spare.
    RunSeconds(GameServicesFeature::MIN_TIME_LOGIN_SECONDS + 0.5);
}

int64_t MinigameJourney::BoardBest(const std::string& board) {
    const auto scores = Platform::Games().BoardNow(board);
    return scores.empty() ? -1 : scores.front().value;
}

void MinigameJourney::StartGame(double settle) {
    Tap(m_decoration + "/body");
    // A shell or gem drifting down over the decoration takes the tap for itself, as it would a player's.
    for (int tries = 0; tries < 3 && !::Game::MinigameManager()->IsMinigameRunning(); ++tries) {
        RunSeconds(1.0);
        Tap(m_decoration + "/body");
    }
    // A failed ASSERT returns from this method alone; the calling test goes on.
    ASSERT_TRUE(::Game::MinigameManager()->IsMinigameRunning()) << "The tap on the decoration begins its game.";
    EXPECT_EQ(SubState(), HomeState::MINIGAME);
    // The game's own start comes 0.4 s after the tap.
    RunSeconds(settle);
}

void MinigameJourney::Play(const std::function<void()>& pilot, double seconds) {
    const Ref<MinigameManager> manager = ::Game::MinigameManager();
    bool over = false;
    // The game is over once its results show or the home has it back.
    for (int frame = 0; frame < seconds * 60 && !over; ++frame) {
        // The pilot acts before the frame, and the ending is checked after it. The limit counts
        // turns of this loop, 7200 for 120 s, so a pilot that runs frames of its own gets more
        // game time than `seconds` says.
        pilot();
        RunFrames();
        const Ref<Minigame> game = Game();
        over = (game->Results() && game->Results()->IsShowing()) || !manager->IsMinigameRunning();
    }
    ASSERT_TRUE(over) << "The game ended within " << seconds << " s.";
}

void MinigameJourney::FinishGame(const std::string& shot) {
    const Ref<MinigameManager> manager = ::Game::MinigameManager();
    const Ref<Minigame> game = Game();
    // A game without a score shows no results, so waiting for them would fail; only the return to
    // the home is awaited then.
    if (game->Score() > 0) {
        WaitFor("resultsMinigame/tapToContinue");
        RunSeconds(0.5);
        Screenshot(shot);
        TapAt(At(0.5f, 0.9f));
    }
    WaitUntil([&] { return !manager->IsMinigameRunning(); });
    WaitUntil(IsPlayable);
}

void MinigameJourney::ShotOnce(bool when, const std::string& name) {
    // The name is stored only when the condition holds, so earlier frames do not use up the one
    // picture.
    if (when && m_shots.insert(name).second) Screenshot(name);
}
