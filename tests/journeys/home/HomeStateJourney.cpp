#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/decorations/AquariumCeiling.h"
#include "aquarium/wormhole/Wormhole.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/offers/OfferManager.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/Fish.h"
#include "world/particles/ParticleManager.h"

namespace {

using HomeState = GameStateHome::HomeState;

class HomeStateJourney : public Journey {
protected:
    /// A player who has started before and has pressed GO once, so the home opens without its first-time scene.
    static Preferences ReturningPlayer() {
        return {{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup"]})"}};
    }

    static Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
    static std::string State() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    /// How many of the effects of that name play.
    static int Playing(const std::string& particle) {
        for (const SimpleEntityClass& pool : Game::Particles()->ParticlePools()) {
            if (pool.EntityId() == particle) return static_cast<int>(pool.ActiveEntities().size());
        }
        return -1;
    }
    static std::string SubState() { return Home() ? Home()->GetCurrentHomeState() : ""; }

    /// The player may act: the home is in normal play with nothing scripted running.
    static bool IsPlayable() {
        return State() == "HOME" && SubState() == HomeState::NORMAL && !Home()->IsInTransition();
    }

    void LaunchHome(const Preferences& prepared = ReturningPlayer()) {
        Launch(prepared);
        WaitUntil(IsPlayable);
    }

    void PressGo() { Tap("go"); }

    /// What a tap in normal play finds first at a point of the screen, if anything.
    static IAquariumTappable* FirstTappableAt(Vec2 screen) {
        using L = Layers::LayerIds;
        const std::vector<L> everything{L::Pickup, L::LeagueButton, L::Decoration,
                                        L::Player, L::Terrain,      L::TerrainClick};
        return Home()->TapTest(Game::Camera()->GetWorldPosFromScreen(screen), everything);
    }

    /// A point of the screen's middle band where a tap finds nothing of the aquarium: no fish, decoration or surface.
    static std::optional<Vec2> OpenWater() {
        for (float y = 0.6f; y >= 0.4f; y -= 0.05f) {
            for (float x = 0.2f; x <= 0.8f; x += 0.1f) {
                if (!FirstTappableAt(At(x, y))) return At(x, y);
            }
        }
        return std::nullopt;
    }

    /// A point of the water's surface along the top where the surface is the first thing a tap finds: no fish swims
    /// there, and no badge that a fish wears above it hangs there.
    static std::optional<Vec2> SurfaceClearOfFish() {
        for (float x = 0.5f; x <= 0.9f; x += 0.1f) {
            for (const float side : {x, 1.0f - x}) {
                if (dynamic_cast<AquariumCeiling*>(FirstTappableAt(At(side, 0.85f)))) return At(side, 0.85f);
            }
        }
        return std::nullopt;
    }

    /// Taps on through each award that the home presents, until the player has the home back.
    void TapThroughTheAwards(const std::string& shot = "") {
        int shown = 0;
        for (int taps = 0; taps < 20; ++taps) {
            WaitUntil([] { return IsPlayable() || IsVisible("tapToContinue"); });
            if (IsPlayable()) break;
            if (!shot.empty() && shown++ == 0) Screenshot(shot);
            TapAt(At(0.5f, 0.3f));
            WaitUntilGone("tapToContinue");
        }
        WaitUntil("the home to be the player's again after twenty awards", IsPlayable);
    }

    /// The fish that GO launched goes up and out of the aquarium, and the run takes it.
    void GoAndLeaveTheAquarium() {
        PressGo();
        EXPECT_EQ(SubState(), HomeState::STARTING_NORMALGAME);
        WaitUntil([] { return State() == "IN_GAME"; });
    }
};

}  // namespace

TEST_F(HomeStateJourney, GoLaunchesTheSelectedFishUpOutOfTheAquariumIntoARun) {
    LaunchHome();
    const Ref<Fish> homeFish = Home()->GetSelectedFish();
    ASSERT_TRUE(homeFish) << "The selected fish swims in the home.";
    Screenshot("home/normal");
    const float aquariumTop = Game::Camera()->GetWorldTop();

    PressGo();
    EXPECT_EQ(SubState(), HomeState::STARTING_NORMALGAME);
    EXPECT_EQ(Game::Player().Get(), homeFish.Get()) << "The home fish itself becomes the run's fish.";
    RunSeconds(0.5);
    Screenshot("home/launch");
    EXPECT_EQ(State(), "HOME") << "The run waits until the camera has left the aquarium.";
    WaitUntil([] { return State() == "IN_GAME"; });
    EXPECT_GE(Game::Camera()->GetScreenBounds().y, aquariumTop - 0.5f);
    EXPECT_EQ(Game::Player().Get(), homeFish.Get());
    EXPECT_TRUE(homeFish->IsMovementTypeInGame());
}

TEST_F(HomeStateJourney, GoOnlyActsInNormalPlay) {
    LaunchHome();
    Home()->UIToFishSelect();
    ASSERT_EQ(SubState(), HomeState::FISH_SELECT);
    RunSeconds(1);
    EXPECT_FALSE(CanTap("go")) << "Fish selection puts GO away.";
    Home()->UIStartGame();
    EXPECT_EQ(SubState(), HomeState::FISH_SELECT) << "A late press of GO does nothing.";
    Home()->UICloseFishSelect();
    RunFrames(1);
    WaitUntil(IsPlayable);
    GoAndLeaveTheAquarium();
}

TEST_F(HomeStateJourney, BackFromARunTheRewardsArePresentedAndTheFishPopsOutBeforeGoWorksAgain) {
    LaunchHome();
    GoAndLeaveTheAquarium();
    Home()->AddSessionReward({"ST", 12, AwardType::CURRENCY});
    Home()->AddSessionReward({"GM", 0, AwardType::CURRENCY});
    EXPECT_EQ(Home()->SessionRewards().GetNumRewards(), 1) << "A reward of nothing is not presented.";
    Game::State()->SwitchState("RESULTS");
    RunFrames(2);
    Game::State()->SwitchState("HOME");
    EXPECT_EQ(SubState(), HomeState::ENTRY_SEQUENCE);
    EXPECT_TRUE(Home()->IsInTransition());
    TapThroughTheAwards("home/entryAward");
    Screenshot("home/entry");
    EXPECT_FALSE(Home()->HasRewards());
    const Ref<Fish> back = Home()->GetSelectedFish();
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->IsMovementTypeInGame()) << "The played fish swims in the aquarium again.";
    GoAndLeaveTheAquarium();
}

// The portal opens where the camera looks, which at home is mostly the clam: it must open in the water over the clam,
// not behind it, and still in view.
TEST_F(HomeStateJourney, TheWormholeOpensInTheWaterOverTheClamAndInView) {
    LaunchHome();
    const Ref<AquariumClam> clam = Game::Aquarium()->Clam();
    Home()->SetCameraTarget(clam->Owner()->Position2D(), true);
    RunSeconds(2);
    Game::Aquarium()->ShowAquariumWormhole(Game::Camera()->Position().x);
    RunSeconds(1);
    const auto extent = [](const Ref<SceneObject>& object) {
        std::optional<Bounds> all;
        for (const Ref<SpriteRenderer>& sprite : object->GetComponentsInChildren<SpriteRenderer>()) {
            if (!sprite->Owner()->ActiveInHierarchy() || !sprite->Sprite()) continue;
            if (all)
                all->Encapsulate(sprite->WorldBounds());
            else
                all = sprite->WorldBounds();
        }
        return all.value_or(Bounds{});
    };
    const Bounds portal = extent(Game::Aquarium()->Wormhole()->Owner()->Find("scaler/outerBase"));
    const Bounds shell = extent(clam->Owner());
    EXPECT_GT(portal.size.x, 0.5f) << "open";
    EXPECT_GT(portal.Min().y, shell.Max().y) << "over the clam, not behind it";
    const Vec2 top = ScreenPointOf(portal.Max()), bottom = ScreenPointOf(portal.Min());
    EXPECT_LT(top.y, Screen::Size().y);
    EXPECT_GT(bottom.y, 0);
    Screenshot("home/wormholeOverTheClam");
}

TEST_F(HomeStateJourney, AnOverlayReturnsToAPlayableHomeAndPresentsWhatItGave) {
    LaunchHome();
    Game::State()->SwitchState("OPTIONS");
    EXPECT_EQ(SubState(), HomeState::LOST_FOCUS);
    Game::State()->PopCurrentState();
    EXPECT_EQ(SubState(), HomeState::NORMAL) << "Nothing waits, so the home goes straight back to normal play.";
    WaitUntil(IsPlayable);

    Game::State()->SwitchState("SHOP");
    Home()->AddSessionReward({"GM", 5, AwardType::CURRENCY});
    Game::State()->PopCurrentState();
    EXPECT_EQ(SubState(), HomeState::ENTRY_SEQUENCE);
    TapThroughTheAwards();
    EXPECT_FALSE(Home()->HasRewards());
    GoAndLeaveTheAquarium();
}

TEST_F(HomeStateJourney, TheBackKeyWhileTheOptionsOpenLeavesTheHomeBeneathAloneAndGoIsThereOnTheWayBack) {
    // A player who may buy the prize machine a new set of prizes: three fish, the machine seen, gems to spend.
    Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "shells", "volcano", "prizeScreen"]})"},
            {"OWNED_ITEMS", R"({"Items": [
                {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                {"ItemId": "koiGold", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                {"ItemId": "crabRed", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}]})"},
            {"currencies", R"({"currencies": [{"m_code": "GM", "localBal": 60}]})"}});
    SettleHome();
    Tap("mainPanel/prizes");
    Tap("prizePanel/mainButtons/refresh");
    WaitFor("unblockPanel/close");
    RunSeconds(2);

    // The band goes down as the options come over it; a back key before their own close button is there finds the
    // band's close button still on its way out.
    Tap("topBar/options");
    RunFrames(12);
    PressBack();
    RunFrames(1);
    EXPECT_EQ(SubState(), HomeState::LOST_FOCUS) << "The back key reached the home under the options.";
    RunSeconds(1);
    EXPECT_FALSE(IsVisible("lowerBand/prizePanel"));

    Tap("optionsScreen/credits");
    Tap("creditsScreen/back");
    SettleHome();
    RunSeconds(1);
    EXPECT_FALSE(IsVisible("lowerBand/prizePanel")) << "The prize machine's buttons stay over the home's.";
    EXPECT_TRUE(CanTap("mainPanel/go"));
    // A lesson that came up on the way back and goes with any tap takes a tap of its own: one on GO would only close
    // it. One that waits for the player to take a way goes with GO.
    if (const Ref<UIHint> lesson = Home()->UiHome()->ShowingHint(); lesson && lesson->TapToContinue()) {
        TapAt(OpenWater().value_or(At(0.5f, 0.5f)));
        WaitUntil([] { return !Game::Ui()->ShowingHint(); });
    }
    GoAndLeaveTheAquarium();
}

TEST_F(HomeStateJourney, AMenuStateHandsBackToTheHomeWithOrWithoutRewards) {
    LaunchHome();
    Game::State()->SwitchState("CREDITS");
    Game::State()->SwitchState("HOME");
    EXPECT_EQ(SubState(), HomeState::NORMAL);
    WaitUntil(IsPlayable);
    Game::State()->SwitchState("CREDITS");
    Home()->AddSessionReward({"ST", 3, AwardType::CURRENCY});
    Game::State()->SwitchState("HOME");
    EXPECT_EQ(SubState(), HomeState::ENTRY_SEQUENCE);
    TapThroughTheAwards();
    EXPECT_FALSE(Home()->HasRewards());
}

TEST_F(HomeStateJourney, EditModeWithNothingToBrowseFallsBackToAPlayableHome) {
    // Past the decoration panel's lessons, and owning no decoration at all.
    Preferences prepared = ReturningPlayer();
    prepared["ONBOARDING"] = R"({"points": ["pressGo", "firstStartup", "decoPanelAvailable", "decoSets"]})";
    LaunchHome(prepared);
    Home()->UIToEditMode();
    EXPECT_TRUE(TookError("Nothing to see!"));
    EXPECT_EQ(SubState(), HomeState::NORMAL) << "Without an edit screen there would be no way out of EDIT.";
    WaitUntil(IsPlayable);
    GoAndLeaveTheAquarium();
}

TEST_F(HomeStateJourney, RestartingTheReturnToNormalPlayFromInsideItFinishesOnce) {
    LaunchHome();
    Home()->ResetNormalState();
    EXPECT_TRUE(Home()->IsInTransition());
    RunFrames(1);
    Home()->ResetNormalState();
    WaitUntil(IsPlayable);
    RunSeconds(1);
    EXPECT_TRUE(IsPlayable()) << "A stopped chain never resumes to take control again.";
    GoAndLeaveTheAquarium();
}

TEST_F(HomeStateJourney, DraggingDriftsTheViewWhichDiesAwayAndStopsAtTheAquariumsEnd) {
    LaunchHome();
    const float start = Home()->GetCameraTarget()->Position().x;
    Press(At(0.8f, 0.5f));
    MoveTo(At(0.2f, 0.5f), 0.2);
    EXPECT_GT(Home()->GetCameraVelocity().x, 0.01f) << "Dragging to the left drifts the view to the right.";
    Release();
    RunSeconds(3);
    EXPECT_FLOAT_EQ(Home()->GetCameraVelocity().x, 0) << "The drift dies away.";
    const float drifted = Home()->GetCameraTarget()->Position().x;
    EXPECT_GT(drifted, start + 1);
    Screenshot("home/drifted");

    const Rect bounds = Game::Aquarium()->GetBounds();
    const float farthest = bounds.Max().x - Game::Camera()->GetWorldSize().x * 0.5f;
    for (int i = 0; i < 12; ++i) Swipe(At(0.9f, 0.5f), At(0.1f, 0.5f), 0.1);
    RunSeconds(3);
    EXPECT_NEAR(Home()->GetCameraTarget()->Position().x, farthest, 1e-3f) << "The view stops at the aquarium's end.";
}

TEST(HomeSubStates, OnlyTheLeaguesAchievementsAndProfileCoverTheScreen) {
    for (const char* id : {HomeState::LEAGUES, HomeState::ACHIEVEMENT, HomeState::PROFILE}) {
        EXPECT_TRUE(GameStateHome::IsFullScreenCollection(id)) << id;
    }
    for (const char* id : {HomeState::NORMAL, HomeState::EDIT, HomeState::FISH_SELECT, HomeState::EVOLVE, ""}) {
        EXPECT_FALSE(GameStateHome::IsFullScreenCollection(id)) << id;
    }
}

TEST_F(HomeStateJourney, TheFirstLookDescendsOntoASmallAquariumThatGrowsToItsSize) {
    Launch({{"ONBOARDING", R"({"points": ["firstStartup"]})"}});
    WaitUntil([] { return SubState() == HomeState::ENTRY_SEQUENCE_SPLASH; });
    const Ref<SceneObject> tank = Game::Aquarium()->Owner();
    ASSERT_TRUE(tank->Parent()) << "Until GO is pressed the home opens with its first look.";
    EXPECT_NEAR(tank->Parent()->LocalScale().x, GameStateHome::FirstEntryScale(Game::Camera()->GetAspect()), 1e-4f);
    RunSeconds(6.5);
    Screenshot("home/firstLook");
    WaitUntil([] { return IsPlayable(); });
    EXPECT_FALSE(tank->Parent()) << "The aquarium is back at the scene's root, at its own size.";
    EXPECT_EQ(tank->LocalScale(), Vec3(1));
    ASSERT_TRUE(Home()->GetSelectedFish());
    Screenshot("home/firstLookDone");
    GoAndLeaveTheAquarium();
}

TEST(HomeFirstLook, TheAquariumStartsAtAboutHalfItsSizeAndLargerOnWiderScreens) {
    EXPECT_NEAR(GameStateHome::FirstEntryScale(9.0f / 16.0f), 0.57f, 1e-4f);
    EXPECT_NEAR(GameStateHome::FirstEntryScale(3.0f / 4.0f), 0.76f, 1e-4f);
    EXPECT_NEAR(GameStateHome::FirstEntryScale(0.4f), 0.57f, 1e-4f) << "A narrower screen never shrinks it further.";
}

TEST_F(HomeStateJourney, ATapInEmptyWaterRipplesATapOnTheSurfaceKnocksAndATapOnAFishSelectsIt) {
    LaunchHome();
    EXPECT_EQ(Playing("emptyTapDark"), 0);
    const std::optional<Vec2> water = OpenWater();
    ASSERT_TRUE(water) << "Somewhere on the screen the water is open.";
    TapAt(*water);
    EXPECT_EQ(Playing("emptyTapDark"), 1) << "The water is dark here, so the pale ripple shows.";
    EXPECT_EQ(Playing("fishSelect"), 0);

    // The water's surface along the top counts as the aquarium's terrain: a knock, and no ripple. The tap keeps to
    // where no fish, nor the badge a fish wears, lies over it.
    const int knocks = Playing("aquariumTap");
    const std::optional<Vec2> surface = SurfaceClearOfFish();
    ASSERT_TRUE(surface) << "Somewhere along the top the surface is clear.";
    TapAt(*surface);
    EXPECT_EQ(Playing("aquariumTap"), knocks + 1);
    EXPECT_EQ(Playing("emptyTapDark"), 1);

    const Ref<Fish> fish = Home()->GetSelectedFish();
    TapAt(ScreenPointOf(Vec3(fish->GetCenteredPos(), 0)));
    EXPECT_EQ(Playing("fishSelect"), 1) << "The fish lights up.";
    EXPECT_EQ(Playing("emptyTapDark"), 1) << "A tap that found the fish makes no ripple.";
}

TEST_F(HomeStateJourney, TheBackKeyOnTheWayHomeAsksToQuitBetweenAwardsAndGoesOnDuringOne) {
    LaunchHome();
    GoAndLeaveTheAquarium();
    Home()->AddSessionReward({"ST", 12, AwardType::CURRENCY});
    Home()->AddSessionReward({"GM", 3, AwardType::CURRENCY});
    Game::State()->SwitchState("RESULTS");
    RunFrames(2);
    Game::State()->SwitchState("HOME");
    // Before the awards the home may be left, as anywhere at home outside an award.
    PressBack();
    WaitFor("dialog/no");
    EXPECT_TRUE(Home()->IsInTransition());
    RunSeconds(0.6);
    Tap("dialog/no");
    WaitUntilGone("dialog/no");

    // During an award the back key is the tap that goes on.
    WaitFor("tapToContinue");
    PressBack();
    WaitUntilGone("tapToContinue");
    EXPECT_FALSE(Game::Ui()->DialogManager().IsDialogUp());
    TapThroughTheAwards();
    EXPECT_FALSE(Home()->HasRewards()) << "Every award is presented, the one the back key went past as well.";
    GoAndLeaveTheAquarium();
}

TEST_F(HomeStateJourney, ANewDaysPrizesDuringAnAwardTakeTheAwardAwayAndComeHome) {
    // A player who has played the prize machine, whose prizes change daily from then on.
    LaunchHome({{"stats", R"({"m_keys": ["sessionsTotal", "pachinkoSessions"], "m_values": [3, 1]})"},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "threeFishEarned"]})"}});
    Home()->AddSessionReward({"ST", 12, AwardType::CURRENCY});
    Home()->ResetNormalState();
    WaitFor("tapToContinue");
    // The return to play starts again for the new prizes, and the award it was in the middle of goes with it.
    MoveCalendar(TimeSpan::FromHours(25));
    WaitUntil(IsPlayable);
    EXPECT_TRUE(Game::Offers()->PrizesState().NeedsRolloverAck()) << "The day's prizes did change.";
    RunSeconds(1);
    EXPECT_FALSE(IsVisible("tapToContinue"));
    EXPECT_FALSE(Home()->UiHome()->IsAwardPanelShowing());
    GoAndLeaveTheAquarium();
}
