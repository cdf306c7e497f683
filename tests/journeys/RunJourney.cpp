#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "aquarium/AquariumBackground.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/ClamPearl.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/RewardList.h"
#include "economy/offers/OfferManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/files/FileManager.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateResults.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "journeys/run/RunPilot.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/entities/LevelEntPickup.h"
#include "level/generator/LevelZone.h"
#include "level/generator/TemplatePickup.h"
#include "level/results/UIResults.h"
#include "level/ui/MultiplierBar.h"
#include "level/ui/UICombo.h"
#include "level/ui/UIFrenzy.h"
#include "level/ui/UIInGame.h"
#include "level/ui/UIMission.h"
#include "level/ui/UIPopup.h"
#include "minigames/achievements/AchievementManager.h"
#include "support/LookFigures.h"
#include "ui/localisation/StringTable.h"
#include "world/entities/EntityManager.h"
#include "world/entities/EntityPool.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTemplate.h"
#include "world/particles/ParticleManager.h"

namespace {

/// A player who has had the first run.
const char* const RETURNING = R"({"points": ["firstStartup", "pressGo"]})";

class RunJourney : public Journey {
protected:
    static std::string State() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static Ref<GameStateNormalGame> Run() { return Game::State()->StateNormal(); }
    static Ref<UIInGame> Hud() { return Run()->UiInGame(); }
    static bool Paused() { return Time::Scale() == 0.0f; }
    static bool FishAlive() { return Game::Player() && Game::Player()->IsSpawned(); }

    RunPilot Pilot(RunPilot::Settings settings = {}) {
        return RunPilot([this](int frames) { RunFrames(frames); }, settings);
    }

    /// From the home of a returning player into a run, with the HUD up and pausing allowed.
    void StartNormalRun() {
        GoHome();
        EnterRun();
        WaitUntil([] { return Run()->CanPause(); });
    }
    void GoHome() {
        Launch({{"ONBOARDING", RETURNING}});
        WaitUntil([] { return State() == "HOME"; }, 60);
        RunSeconds(3);
    }
    /// GO, as the player presses it: the home launches its fish up out of the aquarium and the run takes it.
    void EnterRun() {
        SettleHome();
        Tap("go");
        WaitUntil([] { return State() == GameStateNormalGame::ID; });
    }
    /// The screen rectangle of the player fish's drawings, its ink and glow left out.
    static Rect FishOnScreen() {
        std::optional<Bounds> body;
        for (const Ref<SpriteRenderer>& sprite : Game::Player()->Owner()->GetComponentsInChildren<SpriteRenderer>()) {
            if (sprite->SortingLayerName() != "Player" || sprite->Owner()->Name() == "glow") continue;
            if (!body)
                body = sprite->WorldBounds();
            else
                body->Encapsulate(sprite->WorldBounds());
        }
        if (!body) return {};
        const Vec2 low = ScreenPointOf(body->Min()), high = ScreenPointOf(body->Max());
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    /// Ends the run that has begun at once, before it picks anything up, and waits on its results until they take a
    /// tap.
    void EndTheRunAtOnceOnItsResults() {
        WaitUntil([] { return Run()->CanPause(); });
        Game::Player()->Die();
        WaitUntil([] { return CanTap("resultsScreen/continue"); });
        RunSeconds(1);
    }
    /// The share of the pixels over a star's points, between its heart of light and its tips, that are gold: a warm
    /// hue, rich and bright. The star's centre and its radius to the points are in pixels from the top left.
    static float GoldShare(const Bitmap& shot, Vec2 centre, float radius) {
        int gold = 0, all = 0;
        const int r = static_cast<int>(std::ceil(radius));
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy)) / radius;
                const int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
                if (d < 0.5f || d > 0.8f || x < 0 || y < 0 || x >= shot.Width() || y >= shot.Height()) continue;
                const Color c = shot.Pixel(x, y);
                const float high = std::max({c.r, c.g, c.b}), low = std::min({c.r, c.g, c.b});
                const float hue = high - low < 1e-3f ? 0 : 60 * (c.g - c.b) / (high - low);
                ++all;
                gold += c.r >= high && hue >= 25 && hue <= 60 && (high - low) / high >= 0.4f && high >= 0.75f;
            }
        }
        return all > 0 ? static_cast<float>(gold) / static_cast<float>(all) : 0.0f;
    }
    /// Flies until the fish dies, steering into whatever kills.
    void Crash() {
        RunPilot kamikaze = Pilot({.clearance = 0.3f, .pickupPull = 0, .seekHazards = true});
        kamikaze.Fly(60);
        kamikaze.Lift();
    }
};

}  // namespace

TEST_F(RunJourney, TheFirstRunTeachesSteeringFreezesWithoutAFingerAndEndsAtHomeWithoutResults) {
    Launch();
    WaitUntil([] { return State() == "IN_GAME"; }, 60);
    ASSERT_TRUE(Run()->DoingFirstPlay());
    // The lesson starts after a second; from then on, no finger means a frozen game and the steering hint.
    WaitUntil([] { return Paused() && Hud()->ShowingControlTutorial(); }, 5);
    RunSeconds(0.5);
    const float frozenAt = Game::Player()->GetCenteredPos().y;
    RunSeconds(1);
    EXPECT_EQ(Game::Player()->GetCenteredPos().y, frozenAt) << "The world stands still while the hint shows.";
    SimulateWater();
    Screenshot("run/firstPlayFrozen");
    const Rect words = RectTransform::Of(Hud()->ControlsInfo()->Owner()->Find("text"))->ScreenRect();
    EXPECT_FALSE(words.Overlaps(FishOnScreen())) << "The steering hint's words leave the fish in sight.";

    // A finger in the control zone lets the run go on; held for 0.75 s, it ends the lesson's first step.
    Press({Screen::Width() * 0.5f, Screen::Height() * 0.1f});
    RunSeconds(1);
    EXPECT_FALSE(Paused());
    EXPECT_GT(Game::Player()->GetCenteredPos().y, frozenAt);
    Release();
    RunFrames(2);
    EXPECT_TRUE(Paused()) << "Lifting the finger before the lesson is passed freezes the run again.";

    RunPilot pilot = Pilot();
    pilot.Fly(8, [] { return Hud()->Objective()->Owner()->ActiveInHierarchy(); });
    RunSeconds(1);
    Screenshot("run/firstPlayBanner");
    // The lesson's last banner follows 40 points.
    pilot.Fly(90, [] { return Run()->PassedFirstControls(); });
    ASSERT_TRUE(Run()->PassedFirstControls());
    EXPECT_GE(Run()->Score().Points(), GameStateNormalGame::TUTORIAL_TARGET_SCORE);
    pilot.Lift();
    EXPECT_FALSE(Paused()) << "Once the lesson is passed, a lifted finger no longer freezes the run.";

    std::set<std::string> states;
    Crash();
    ASSERT_FALSE(FishAlive());
    Screenshot("run/firstPlayDeath");
    WaitUntil([&states] {
        states.insert(State());
        return State() == "HOME";
    });
    EXPECT_EQ(states.count("RESULTS"), 0u) << "The first run ends without results.";
    EXPECT_FALSE(Game::Onboarding().ShouldTrigger("firstStartup"));
    EXPECT_EQ(Game::Stats().GetStatPersistent("sessionsTotal"), 1.0f);
}

TEST_F(RunJourney, AFirstRunThatEndsUnderItsLastBannerLeavesNoBannerInTheNextRun) {
    Launch();
    WaitUntil([] { return State() == "IN_GAME"; }, 60);
    RunPilot pilot = Pilot();
    pilot.Fly(120, [] { return Run()->PassedFirstControls(); });
    ASSERT_TRUE(Run()->PassedFirstControls());
    pilot.Fly(5, [] { return Hud()->Objective()->Owner()->ActiveInHierarchy(); });
    pilot.Lift();
    ASSERT_TRUE(Hud()->Objective()->Owner()->ActiveInHierarchy()) << "\"Now see how far you can go!\" is up.";
    // The first hazard of the open water catches the fish before the banner has gone.
    RunSeconds(1.5);
    Game::Player()->Die();
    WaitUntil([] { return State() == "HOME"; });

    EnterRun();
    WaitUntil([] { return Run()->CanPause(); });
    RunSeconds(1);
    EXPECT_FALSE(Hud()->Objective()->Owner()->ActiveInHierarchy()) << "The first run's banner stays up in this one.";
    Screenshot("run/secondRunOpening");
}

TEST_F(RunJourney, ANormalRunCrossesZonesGetsHarderAndAHazardEndsItWithResults) {
    // A player who has found two zones besides the first, photos and all, so that the run has several to choose from.
    GoHome();
    for (const char* zone : {"zoneIce", "zoneTrench"}) {
        Game::Inventory()->AwardItem(zone, 1);
        ASSERT_TRUE(Game::GameFileManager().WriteZoneScreenshot(zone, Texture::White()));
    }
    EnterRun();
    WaitUntil([] { return Run()->CanPause(); });
    EXPECT_FALSE(Run()->DoingFirstPlay());
    RunPilot pilot = Pilot();
    std::set<std::string> zones;
    const float startDifficulty = Run()->Level()->DifficultyModifier();
    // Each zone is cut short after six seconds, so that three come while the run is young, whichever hazards are drawn.
    std::string current;
    int frames = 0;
    pilot.Fly(90, [&] {
        const Ref<LevelZone> zone = Run()->Level()->GetCurrentZone();
        if (zone && zone->Id() != current) current = zone->Id(), frames = 0, zones.insert(current);
        if (++frames > 6 * 60 && !Run()->Level()->Transitioning()) Run()->Level()->EndCurrentZone();
        return zones.size() >= 3;
    });
    ASSERT_TRUE(FishAlive()) << "The pilot keeps clear through three zones.";
    EXPECT_GE(zones.size(), 3u);
    ASSERT_GT(Game::Camera()->Position().y, 60);
    EXPECT_FALSE(Game::AquariumBackground()->Owner()->ActiveSelf()) << "High above the tank its backdrop is put away.";
    EXPECT_GT(Run()->Level()->DifficultyModifier(), startDifficulty);
    EXPECT_GT(Run()->Score().Points(), 0);
    // The pilot goes on steering while the water fills in, since a fish left alone soon meets a hazard.
    SimulateWater();
    pilot.Fly(1);
    pilot.Lift();
    ASSERT_TRUE(FishAlive());
    Screenshot("run/normalRun");

    const int score = Run()->Score().Points();
    // The fish goes out in its spray of bubbles where it was caught.
    const auto sprays = [] {
        for (const SimpleEntityClass& pool : Game::Particles()->ParticlePools()) {
            if (pool.EntityId() == "fishDeath") return pool.GetPool().GetNumActive();
        }
        return -1;
    };
    ASSERT_EQ(sprays(), 0);
    Crash();
    ASSERT_FALSE(FishAlive());
    EXPECT_EQ(sprays(), 1);
    RunSeconds(0.15);
    Screenshot("run/caught");
    WaitUntil([] { return State() == "RESULTS"; }, 3);
    EXPECT_GE(Game::Stats().GetStatPersistent("best"), static_cast<float>(score));
    EXPECT_FALSE(Run()->Score().IsNewBest()) << "A first score is not announced as a new best.";
}

TEST_F(RunJourney, TheBackKeyResumesAPausedRun) {
    GoHome();
    EnterRun();
    WaitUntil([] { return Run()->CanPause(); });
    Tap("HUD/pauseButton");
    WaitFor("pauseScreen/resume");
    PressBack();
    WaitUntilGone("pauseScreen/resume");
    WaitFor("HUD/pauseButton");
}

TEST_F(RunJourney, OwnedPowerupsStartTheRunAndEachStartsAndEnds) {
    GoHome();
    for (const char* id : {"powerupShield", "powerupFrenzy", "powerupMultiplier", "powerupMagnet"}) {
        Game::Inventory()->AwardItem(id, 1);
    }
    EnterRun();
    // The opening spends them one after another while the fish already swims: the pilot steers from the start, and
    // swims for the four pickups above it.
    RunPilot pilot = Pilot({.pickupPull = 6.0f});
    pilot.Fly(3, [] { return Hud()->PowerupInventoryBar()->ActiveInHierarchy(); });
    ASSERT_TRUE(Hud()->PowerupInventoryBar()->ActiveInHierarchy());
    pilot.Fly(0.9);
    SimulateWater();
    Screenshot("run/powerupBar");
    pilot.Fly(30, [] { return Run()->CanPause(); });
    ASSERT_TRUE(Run()->CanPause());
    for (const char* id : {"powerupShield", "powerupFrenzy", "powerupMultiplier", "powerupMagnet"}) {
        EXPECT_EQ(Game::Inventory()->GetOwnedItemById(id)->RemainingUses, 0) << id << " is spent at the start.";
    }

    bool frenzy = false, multiplier = false, magnet = false, shield = false;
    pilot.Fly(20, [&] {
        frenzy = frenzy || Run()->m_frenzyPowerupActive;
        multiplier = multiplier || Run()->m_multiplierPowerupActive;
        magnet = magnet || Run()->m_magnetPowerupActive;
        shield = shield || Run()->m_shieldPowerupActive;
        return frenzy && multiplier && magnet && shield;
    });
    EXPECT_TRUE(frenzy && multiplier && magnet && shield);
    // Steered while they show for the picture: a fish left to itself for a second drifts into whatever comes.
    pilot.Fly(1);
    Screenshot("run/powerupsRunning");
    EXPECT_TRUE(Hud()->FrenzyBar()->Owner()->ActiveInHierarchy() ||
                Hud()->MultiplierBar()->Trigger()->ActiveInHierarchy());
    // The timed ones end with the level's one timer; the shield lasts until it is hit, and the pilot now only keeps
    // clear.
    pilot.Lift();
    RunPilot keepingClear = Pilot();
    keepingClear.Fly(20, [] {
        return !Run()->m_frenzyPowerupActive && !Run()->m_multiplierPowerupActive && !Run()->m_magnetPowerupActive;
    });
    EXPECT_FALSE(Run()->m_frenzyPowerupActive || Run()->m_multiplierPowerupActive || Run()->m_magnetPowerupActive);
    EXPECT_TRUE(Run()->m_shieldPowerupActive);
    EXPECT_GE(Game::Stats().GetStatPersistent("totalPowerups"), 4.0f);
}

TEST_F(RunJourney, AShieldTakesOneHitAndTheNextKills) {
    StartNormalRun();
    Run()->ActivatePowerup(TemplatePickup::PickupType::SHIELD);
    RunSeconds(1);
    ASSERT_TRUE(Run()->m_shieldPowerupActive);
    RunPilot kamikaze = Pilot({.pickupPull = 0, .seekHazards = true});
    kamikaze.Fly(60, [] { return !Run()->m_shieldPowerupActive; });
    EXPECT_FALSE(Run()->m_shieldPowerupActive);
    EXPECT_TRUE(FishAlive()) << "The shield broke instead of the fish.";
    EXPECT_FALSE(Run()->ShieldObject()->ActiveSelf());
    RunSeconds(0.3);
    Screenshot("run/shieldBroken");
    kamikaze.Fly(60);
    EXPECT_FALSE(FishAlive());
}

TEST_F(RunJourney, QuickStarsBuildAComboThatPays) {
    StartNormalRun();
    // A frenzy rains stars: enough, quickly enough, for a combo.
    Run()->ActivatePowerup(TemplatePickup::PickupType::FRENZY);
    RunPilot pilot = Pilot({.pickupPull = 4.0f});
    bool shown = false;
    Rect combo{};
    pilot.Fly(10, [&] {
        if (!shown && Run()->Combo()->Canvas()->Enabled() && Run()->ComboCount() >= 14) {
            SimulateWater();
            Screenshot("run/combo");
            // What the combo draws, from its crown down to its bar.
            const std::string shows = Run()->Combo()->Owner()->Path();
            const Rect crown = Sight::ScreenBox(*Find(shows + "/crown"));
            const Rect bar = Sight::ScreenBox(*Find(shows + "/barObject"));
            combo = Rect::FromMinMax(glm::min(crown.Min(), bar.Min()), glm::max(crown.Max(), bar.Max()));
            shown = true;
        }
        return false;
    });
    // The combo stands small over the fish's head, where it hides little of the water ahead: an eighth of the screen's
    // height at most, from its crown to its bar.
    EXPECT_LE(combo.height, float(Screen::Height()) / 8) << "the combo " << combo.height << " px high";
    // Then the pilot keeps off whatever pays, so that a second without a catch ends the combo and pays it. Stars lie so
    // thick in places that a few seconds can pass without such a second.
    pilot.Lift();
    RunPilot lapsing = Pilot({.pickupPull = -2.0f});
    lapsing.Fly(20, [] { return Game::Stats().GetStatPersistent("bestCombo") > 0; });
    lapsing.Lift();
    EXPECT_TRUE(shown);
    EXPECT_GE(Game::Stats().GetStatPersistent("bestComboMultiplier"), 2.0f);
    EXPECT_GE(Game::Stats().GetStatPersistent("bestCombo"), 20.0f) << "Ten stars or more, at least doubled.";
    if (Game::Stats().GetStatPersistent("bestComboMultiplier") < 5.0f) {
        EXPECT_EQ(Game::Achievements()->GetAchievementInstance("combo5")->GetProgress(), 0)
            << "Only a combo paid five times over earns the 5x combo.";
    }

    // The loop closes: the score is shown on the results, and continuing goes home with the shells banked.
    const int shells = Game::Inventory()->SessionCoins();
    const int banked = Game::Inventory()->TotalCoins();
    Crash();
    WaitUntil([] { return State() == "RESULTS"; }, 3);
    EXPECT_GT(GameStateResults::RunScore(), 0);
    EXPECT_EQ(GameStateResults::RunScore(), Run()->Score().Points());
    WaitUntil([&] { return CanTap("resultsScreen/continue"); });
    RunSeconds(1);
    Screenshot("run/results");
    Tap("resultsScreen/continue");
    WaitUntil([] { return State() == "HOME"; }, 3);
    EXPECT_GE(Game::Inventory()->TotalCoins(), banked + shells);
}

TEST_F(RunJourney, PauseStopsTheWorldAndQuittingEndsTheRunWithResults) {
    StartNormalRun();
    // The fish swishes as it swims, and falls silent while the run is paused.
    const Ref<AudioSource> swim = Game::Player()->MovementLoop();
    ASSERT_TRUE(swim);
    EXPECT_TRUE(swim->IsPlaying());
    EXPECT_GT(swim->Volume(), 0);
    Tap("pauseButton");
    EXPECT_TRUE(Run()->ShowingPauseScreen());
    EXPECT_FALSE(swim->IsPlaying());
    const float y = Game::Player()->GetCenteredPos().y;
    RunSeconds(2);
    EXPECT_EQ(Game::Player()->GetCenteredPos().y, y);
    SimulateWater();
    Screenshot("run/pause");
    Tap("resume");
    RunSeconds(1);
    EXPECT_GT(Game::Player()->GetCenteredPos().y, y);
    EXPECT_TRUE(swim->IsPlaying());
    Tap("pauseButton");
    Tap("quit");
    EXPECT_FALSE(FishAlive());
    WaitUntil([] { return State() == "RESULTS"; }, 3);
}

// A shell is worth more than one, so that a catch is counted up to the run's total rather than set at once; the
// counter at the top counts it, and the gems' and the event tokens' counters theirs.
TEST_F(RunJourney, TheCountersAtTheTopCountUpWhatTheRunPicksUp) {
    StartNormalRun();
    // Clear of the pickups, so that only these catches come.
    RunPilot pilot = Pilot({.pickupPull = -2.0f});
    const auto shows = [](const char* counter, int value) {
        return TextOf(std::string("infoBar/") + counter + "/amount") == std::to_string(value);
    };
    Game::Inventory()->AddSessionCurrency(2);
    pilot.Fly(0.5);
    Game::Inventory()->AddSessionCurrency(2);
    const int shells = Game::Inventory()->SessionCoins();
    EXPECT_GE(shells, 4);
    pilot.Fly(3, [&] { return shows("currency", shells); });
    EXPECT_TRUE(shows("currency", shells)) << TextOf("infoBar/currency/amount") << " shells shown of " << shells;
    Hud()->UpdateCurrency(CurrencyCodes::PREMIUM, 3);
    Hud()->UpdateCurrency("EV", 5);
    // On some draws a shell drifts into the fish all the same, and a caught shell takes the shared counter back.
    const auto shellCaught = [&] { return Game::Inventory()->SessionCoins() != shells; };
    pilot.Fly(3, [&] { return (shows("currency", 3) || shellCaught()) && shows("currencyEvent", 5); });
    if (!shellCaught()) EXPECT_TRUE(shows("currency", 3)) << TextOf("infoBar/currency/amount") << " gems shown of 3";
    EXPECT_TRUE(shows("currencyEvent", 5)) << TextOf("infoBar/currencyEvent/amount") << " tokens shown of 5";
    EXPECT_TRUE(FishAlive());
    pilot.Lift();
}

// The shells and the gems share one counter. When a gem takes it over, it counts the run's gems and not down from
// the shells; when a shell takes it back, it counts on from the shells and not up from the gems.
TEST_F(RunJourney, TheSharedCounterNeverShowsTheShellsAsGemsNorTheGemsAsShells) {
    StartNormalRun();
    RunPilot pilot = Pilot({.pickupPull = -2.0f});
    const auto shown = [] { return std::stoi("0" + TextOf("infoBar/currency/amount")); };
    Game::Inventory()->AddSessionCurrency(12);
    const int shells = Game::Inventory()->SessionCoins();
    pilot.Fly(3, [&] { return shown() == shells; });
    ASSERT_EQ(shown(), shells);
    const Ref<SceneObject> iconObject = Find("infoBar/currency/icon");
    ASSERT_TRUE(iconObject);
    const Ref<Image> icon = iconObject->GetComponent<Image>();
    ASSERT_TRUE(icon);
    const Ref<Sprite> shellIcon = icon->Sprite();
    Hud()->UpdateCurrency(CurrencyCodes::PREMIUM, 1);
    const Ref<Sprite> gemIcon = icon->Sprite();
    ASSERT_NE(gemIcon, shellIcon);
    int mostGems = 0;
    pilot.Fly(1.5, [&] {
        if (icon->Sprite() == gemIcon) mostGems = std::max(mostGems, shown());
        return false;
    });
    EXPECT_EQ(mostGems, 1) << "the counter showed " << mostGems << " beside the gem, of 1";
    if (Game::Inventory()->SessionCoins() != shells) GTEST_SKIP() << "a shell drifted into the fish";
    Game::Inventory()->AddSessionCurrency(2);
    int fewestShells = Game::Inventory()->SessionCoins();
    pilot.Fly(3, [&] {
        if (icon->Sprite() == shellIcon) fewestShells = std::min(fewestShells, shown());
        return false;
    });
    EXPECT_GE(fewestShells, shells) << "the counter showed " << fewestShells << " beside the shell, of " << shells;
    pilot.Lift();
}

// A slow machine draws a few frames a second, and now and then stalls for one much longer: the results still come,
// offer the tap, and a tap goes home.
TEST_F(RunJourney, OnASlowMachineTheResultsStillLetThePlayerGoHome) {
    const struct {
        const char* machine;
        double frame, stall;  // seconds
        bool steering;        // the finger stays down from the crash until the results are up
    } machines[] = {{"nine frames a second", 1.0 / 9, 1.0 / 9, false},
                    {"a frame of two seconds as the run ends", 1.0 / 9, 2, false},
                    {"still steering as the results come", 1.0 / 9, 1.0 / 9, true}};
    GoHome();
    for (const auto& m : machines) {
        SCOPED_TRACE(m.machine);
        EnterRun();
        WaitUntil([] { return Run()->CanPause(); });
        SetFrameSeconds(m.frame);
        Crash();
        ASSERT_FALSE(FishAlive());
        if (m.steering) Press(At(0.5f, 0.2f));
        SetFrameSeconds(m.stall);
        RunFrames(2);
        SetFrameSeconds(m.frame);
        WaitUntil([] { return State() == "RESULTS" && CanTap("resultsScreen/continue"); }, 20);
        if (m.steering) Release();
        Tap("resultsScreen/continue");
        RunFrames(3);
        EXPECT_EQ(State(), "HOME");
        SetFrameSeconds(1.0 / 60);
    }
}

TEST_F(RunJourney, ADeathDuringTheOpeningStopsItSoThatTheHudNeverReturnsAfterTheRun) {
    GoHome();
    Game::Inventory()->AwardItem("powerupShield", 2);
    EnterRun();
    // The opening spends the shields one after the other; the fish dies while it does.
    WaitUntil([] { return Hud()->PowerupInventoryBar()->ActiveInHierarchy(); }, 3);
    ASSERT_TRUE(Run()->IntroSequenceRunning());
    Game::Player()->Die();
    EXPECT_FALSE(Run()->IntroSequenceRunning());
    bool hudShown = false;
    WaitUntil(
        [&hudShown] {
            hudShown = hudShown || (State() == "IN_GAME" && Run()->CanPause());
            return State() == "RESULTS";
        },
        5);
    EXPECT_FALSE(hudShown) << "The opening went on after the death and let the dead run pause.";
}

TEST_F(RunJourney, GoPressedAsSoonAsTheHomeOpensStillTakesTheCameraWithTheFish) {
    // Straight from the splash: GO is pressed the moment it can be, while the camera may still be settling.
    LaunchReturning({{"ONBOARDING", RETURNING}});
    WaitUntil([] { return State() == "HOME" && CanTap("go"); }, 60);
    Tap("go");
    WaitUntil([] { return State() == GameStateNormalGame::ID && Run()->CanPause(); });
    RunSeconds(2);
    ASSERT_TRUE(FishAlive());
    EXPECT_NEAR(Game::Camera()->Position().y, Game::Player()->GetCenteredPos().y + 3.0f, 4.0f)
        << "The camera follows the fish up, wherever the home left it.";
}

// After a run, the results' tap to continue and the awards' after it stand at the foot of the screen, where GO comes
// up. A run that brings nothing home has no awards: the taps a player gives there as the home comes back, meant for
// the next screen, start no run, and GO takes the player's tap once the home has settled.
TEST_F(RunJourney, TapsGivenForTheNextScreenAsTheHomeComesBackStartNoRun) {
    GoHome();
    EnterRun();
    EndTheRunAtOnceOnItsResults();
    ASSERT_EQ(Game::Inventory()->SessionCoins(), 0) << "a run that brings nothing home";
    const Vec2 foot = At(0.5f, 0.08f);
    TapAt(foot);
    // As quickly as a finger taps again, and on for as long as a run that brings shells home takes to ask for a tap.
    const double left = Time::Now();
    while (Time::Now() - left < 3.0) {
        RunSeconds(0.2);
        TapAt(foot);
        ASSERT_NE(Game::State()->StateHome()->GetCurrentHomeState(), GameStateHome::HomeState::STARTING_NORMALGAME)
            << "a run started at " << Time::Now() - left << " s";
    }
    WaitUntil(AtHome);
    Tap("go");
    WaitUntil([] { return State() == GameStateNormalGame::ID; });
}

TEST_F(RunJourney, TheResultsCallItANewBestOnlyOverAnEarlierBest) {
    struct Case {
        int earlierBest, score;
        bool newBest;
    };
    for (const Case& c : {Case{0, 120, false}, Case{100, 120, true}, Case{200, 120, false}}) {
        SCOPED_TRACE(c.earlierBest);
        GoHome();
        Game::Stats().SetStat("best", static_cast<float>(c.earlierBest), true);
        EnterRun();
        WaitUntil([] { return Run()->CanPause(); });
        Run()->Score().AddScore(c.score - Run()->Score().Points(), true);
        Game::Player()->Die();
        WaitUntil([] { return CanTap("resultsScreen/continue"); });
        EXPECT_EQ(GameStateResults::RunIsNewBest(), c.newBest);
        RunSeconds(1);
        const Ref<SceneObject> badge = Game::State()->StateResults()->Screen()->NewBestBadge();
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->LocalScale().x > 0.5f, c.newBest);
        EXPECT_EQ(Game::Stats().GetStatPersistent("best"), static_cast<float>(std::max(c.earlierBest, c.score)));
        Quit();
    }
}

TEST_F(RunJourney, AZonesPhotoIsKeptAndAwardsTheZone) {
    GoHome();
    EnterRun();
    WaitUntil([] { return Run()->CanPause(); });
    ASSERT_FALSE(Game::Inventory()->IsUnlocked("zoneIce"));
    // The shield's bubble keeps out of the picture, and comes back once it is taken.
    Run()->CollectPickup({.type = TemplatePickup::PickupType::SHIELD, .value = 1}, 1);
    RunSeconds(0.5);
    ASSERT_TRUE(Run()->ShieldObject()->ActiveSelf());
    Run()->CollectZoneScreenShot("zoneIce");
    EXPECT_FALSE(Run()->ShieldObject()->ActiveSelf());
    RunFrames(3);
    EXPECT_TRUE(Run()->ShieldObject()->ActiveSelf());
    EXPECT_TRUE(Game::State()->StateHome()->GetScreenShot()) << "kept for sharing";
    Game::Player()->Die();
    WaitUntil([] { return CanTap("resultsScreen/continue"); });
    EXPECT_FALSE(Game::Inventory()->IsUnlocked("zoneIce")) << "the zone comes as the results are left";
    Tap("resultsScreen/continue");
    WaitUntil([] { return State() == "HOME"; });
    EXPECT_TRUE(Game::Inventory()->IsUnlocked("zoneIce")) << "the photo brings the zone";
    EXPECT_TRUE(Game::GameFileManager().HasZoneSceenshot("zoneIce"));
    EXPECT_FALSE(Game::Inventory()->IsZoneNeedingNewPic("zoneIce"));
    const OwnedItemPtr zone = Game::Inventory()->GetOwnedItem("zoneIce");
    ASSERT_TRUE(zone);
    const std::shared_ptr<Texture> photo = Game::GameFileManager().GetZoneScreenshot(*zone);
    ASSERT_TRUE(photo);
    EXPECT_GT(photo->Width(), 100) << "the photo is of the game's view";
}

TEST_F(RunJourney, AStarThatCrossesAHundredRisesAsAPopupOfTheNextHundred) {
    StartNormalRun();
    Run()->Score().AddScore(98 - Run()->Score().Points(), true);
    const Vec3 above(Game::Player()->GetCenteredPos() + Vec2(0, 0.6f), 0);
    ASSERT_TRUE(
        Game::Entities()->Spawn<LevelEntPickup>("pickup", "basicStar", above, glm::identity<Quat>(), Vec3(0.6f)));
    const auto risingWith = [](const std::string& text) {
        for (const Ref<UIPopup>& popup : Hud()->PopupManager()->Popups())
            if (popup->Canvas()->Enabled() && popup->Text()->Text() == text) return true;
        return false;
    };
    WaitUntil([&] { return risingWith("100"); }, 5);
    Screenshot("run/popupHundred");
    RunSeconds(2);
    EXPECT_FALSE(risingWith("100")) << "it fades away once it has risen";
}

TEST_F(RunJourney, AZoneMetForTheFirstTimeIsAnnouncedByName) {
    // Two fish, the home zone with its photo, and time enough played for the level to reveal another zone.
    const Preferences player = {
        {"ONBOARDING", RETURNING},
        {"OWNED_ITEMS", R"({"Items": [
            {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
            {"ItemId": "koiGold", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
            {"ItemId": "zoneReef", "ItemClass": "zone", "RemainingUses": 1, "ackLevel": 2}]})"},
        {"stats", R"({"m_keys": ["sessionsTotal", "achievementToastSeen", "sessionMins"], "m_values": [3, 1, 5000]})"}};
    Launch(player);
    WaitUntil([] { return State() == "HOME"; }, 60);
    const std::filesystem::path photo = Game::GameFileManager().GetPathZoneShot("zoneReef");
    std::filesystem::create_directories(photo.parent_path());
    ASSERT_TRUE(Bitmap(8, 8).SavePng(photo));
    Relaunch();
    WaitUntil([] { return State() == "HOME"; }, 60);
    RunSeconds(3);
    EnterRun();
    WaitUntil([] { return Run()->CanPause(); });

    const Ref<Level> level = Game::Level();
    const Ref<LevelZone> reveal = level->NewZoneReveal();
    ASSERT_TRUE(reveal) << "the level has a zone to reveal";
    ASSERT_NE(reveal->Id(), "zoneReef");
    EXPECT_FALSE(IsVisible("HUD/newZone"));
    level->SwitchZone(reveal, 1.0f, 0.0f);
    WaitFor("HUD/newZone/name", 4);
    const CatalogItemDefinition* item = Game::Inventory()->GetCatalogItemById(reveal->Id());
    ASSERT_TRUE(item);
    EXPECT_EQ(TextOf("HUD/newZone/name"), StringTable::Localise(item->DisplayName));
    RunSeconds(1);
    Screenshot("run/newZone");
    WaitUntilGone("HUD/newZone", 6);
}

TEST_F(RunJourney, BackHomeTheRunsShellsGemsAndTheZoneItsPhotoFoundArePresented) {
    StartNormalRun();
    Game::Inventory()->AddSessionCurrency(23);
    const Vec3 above(Game::Player()->GetCenteredPos() + Vec2(0, 0.6f), 0);
    ASSERT_TRUE(Game::Entities()->Spawn<LevelEntPickup>("pickup", "premium", above));
    WaitUntil([] { return Run()->SessionGems() > 0; }, 5);
    Run()->CollectZoneScreenShot("zoneIce");
    RunFrames(3);
    Game::Player()->Die();
    WaitUntil([] { return CanTap("resultsScreen/continue"); });
    const int shells = Game::Inventory()->SessionCoins();
    const int gems = Run()->SessionGems();
    Tap("resultsScreen/continue");
    // The zone's card is still to come, so its award is only seen waiting among the home's rewards.
    bool zoneWaits = false;
    RewardList& rewards = Game::State()->StateHome()->SessionRewards();
    for (int i = 0; i < rewards.GetNumRewards(); ++i) {
        const AwardRecord& award = rewards.GetByIndex(i);
        zoneWaits |= award.identifier == "zoneIce" && award.amount == 1 && award.awardType == AwardType::ITEM;
    }
    EXPECT_TRUE(zoneWaits) << "the zone that the photo found";

    std::map<std::string, std::string> presented;  // name, amount
    bool toldOfTheAlbum = false;
    for (int shown = 0; shown < 4; ++shown) {
        WaitUntil([] {
            return IsVisible("awardPanel/tapToContinue") || (AtHome() && !IsVisible("awardPanel")) ||
                   IsVisible("homeScreen/clamPanel/chat/bubble");
        });
        if (IsVisible("homeScreen/clamPanel/chat/bubble")) {
            toldOfTheAlbum = Game::State()->StateHome()->CurrentOnboardingPoint() == "profileScreen";
            HearOutTheClam();
            break;
        }
        if (!IsVisible("awardPanel/tapToContinue")) break;
        RunSeconds(0.5);
        presented[TextOf("awardPanel/award/name")] = TextOf("awardPanel/award/amount");
        if (shown == 0) Screenshot("home/runShellsPresented");
        TapAt(At(0.5f, 0.5f));
        WaitUntilGone("awardPanel/tapToContinue");
    }
    EXPECT_EQ(presented["Shells"], std::to_string(shells));
    EXPECT_EQ(presented["Gems"], std::to_string(gems));
    EXPECT_EQ(presented.size(), 3u) << "shells, gems and the zone; no event tokens were gathered, so none show";
    EXPECT_TRUE(toldOfTheAlbum) << "the first zone's photo, and the clam tells of the album it went into";
}

TEST_F(RunJourney, TheResultsAreOutlinedInTheInksOfTheZoneWhereTheRunEnded) {
    StartNormalRun();
    const Ref<LevelZone> zone = Game::Level()->GetCurrentZone();
    ASSERT_TRUE(zone);
    // Our zones' ramps begin clear, as ink does where none lies; this one's begin coloured, and half seen.
    FluidParams& water = const_cast<FluidParams&>(zone->FluidParams());
    water.m_inkB = Gradient({{0, Color(0.2f, 0.1f, 0.0f, 0.5f)}, {1, Color::WHITE}});
    water.m_inkC = Gradient({{0, Color(0.1f, 0.0f, 0.3f, 0.25f)}, {1, Color::WHITE}});
    const Color inks(0.3f, 0.1f, 0.3f, 1.0f);
    Game::Player()->Die();
    WaitUntil([] { return CanTap("resultsScreen/continue"); });
    RunSeconds(1);
    const Ref<SceneObject> text = WaitFor("resultsScreen/tapToContinue/text");
    const Color outline = text->GetComponent<Label>()->OutlineColor();
    EXPECT_NEAR(outline.r, inks.r, 1e-4f);
    EXPECT_NEAR(outline.g, inks.g, 1e-4f);
    EXPECT_NEAR(outline.b, inks.b, 1e-4f);
    EXPECT_NEAR(outline.a, inks.a, 1e-4f);
    // What of the run still drifts behind the results passes under the prompt's own pill, not under its words.
    const Ref<SceneObject> pill = Find("resultsScreen/tapToContinue/pill");
    ASSERT_TRUE(pill) << "the prompt stands on a pill";
    const Rect words = Sight::ScreenBox(*text), backing = Sight::ScreenBox(*pill);
    EXPECT_TRUE(words.x >= backing.x && words.y >= backing.y && words.x + words.width <= backing.x + backing.width &&
                words.y + words.height <= backing.y + backing.height);
    EXPECT_GE(pill->GetComponent<Image>()->GetColor().a, 0.9f);
    Screenshot("results/zoneOutline");
}

TEST_F(RunJourney, NowAndThenARunStartRemindsThePlayerOfAPrizeMachineTheyCanAfford) {
    struct Case {
        float prizePlays, runsInARow;
        bool affordable, reminded;
    };
    // Every p + 3 runs, on the (p + 2)th, for a player with 1 to 9 plays of the machine.
    for (const Case& c : {Case{2, 4, true, true}, Case{2, 3, true, false}, Case{2, 4, false, false},
                          Case{0, 2, true, false}, Case{9, 23, true, true}, Case{10, 25, true, false}}) {
        SCOPED_TRACE(fmt::format("{} plays, {} runs", c.prizePlays, c.runsInARow));
        GoHome();
        Game::Stats().SetStat("pachinkoSessions", c.prizePlays, true);
        Game::Stats().SetStat("sessionsContiguous", c.runsInARow, true);
        const int cost = Game::Offers()->GetPrizeMachineCost();
        const int shells = Game::Inventory()->GetCurrency("ST");
        if (c.affordable)
            Game::Inventory()->CoinsWon(std::max(cost - shells, 0));
        else if (shells > 0)
            Game::Inventory()->SpendCurrency({"ST", shells});
        Game::Onboarding().AcknowledgePoint("morePrizes");
        EnterRun();
        EXPECT_EQ(!Game::Onboarding().HasTriggered("morePrizes"), c.reminded);
        EXPECT_TRUE(Game::Onboarding().HasTriggered("eventMachine")) << "no event runs";
        Quit();
    }
}

// A pool may grow in a later run only to what that run had spawned at once: a zone that shows one gate more at a time
// than the earlier runs did is a busier draw, while a pool that grows past the most it ever had out is a leak.
TEST_F(RunJourney, AfterTenRunsThePoolsHaveStoppedGrowingAndNothingOfARunIsLeft) {
    const std::vector<std::string> runKinds = {"basicHazard", "pickup",     "binaryHazard", "orbitalHazard", "gate",
                                               "egg",         "levelBoost", "laser",        "supernova",     "food"};
    const auto poolSizes = [] {
        std::map<std::string, int> sizes;
        for (const EntityManager::EntityClass& kind : Game::Entities()->Classes()) {
            sizes[kind.EntityId()] = kind.GetPool().GetNumActive() + kind.GetPool().GetNumParked();
        }
        return sizes;
    };
    // The most of each kind out at once in the later runs.
    std::map<std::string, int> busiest;
    const auto countOut = [&busiest] {
        for (const EntityManager::EntityClass& kind : Game::Entities()->Classes()) {
            int& most = busiest[kind.EntityId()];
            most = std::max(most, kind.GetPool().GetNumActive());
        }
        return false;
    };
    // The stars of ten runs finish a mission; the clam's word on the first one is taken as heard.
    Launch({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "shells"]})"}});
    WaitUntil([] { return State() == "HOME"; }, 60);
    RunSeconds(3);
    std::map<std::string, int> afterFive;
    for (int run = 1; run <= 10; ++run) {
        SCOPED_TRACE(run);
        EnterRun();
        WaitUntil([] { return Run()->CanPause(); });
        const bool later = run > 5;
        Pilot().Fly(12, [&] { return later && countOut(); });
        Crash();
        WaitUntil([&] { return (later && countOut()) || CanTap("resultsScreen/continue"); });
        Tap("resultsScreen/continue");
        WaitUntil([] { return State() == "HOME"; });
        RunSeconds(1);
        for (const std::string& kind : runKinds) {
            const std::vector<Ref<EntityBase>>* active = nullptr;
            ASSERT_TRUE(Game::Entities()->GetActiveEntities(kind, active)) << kind;
            EXPECT_TRUE(active->empty()) << kind << " left over";
        }
        if (run == 5) afterFive = poolSizes();
        RunSeconds(2);
    }
    ASSERT_FALSE(afterFive.empty());
    for (const EntityManager::EntityClass& entityClass : Game::Entities()->Classes()) {
        const std::string& kind = entityClass.EntityId();
        const int size = poolSizes()[kind];
        const int before = afterFive.count(kind) ? afterFive.at(kind) : 0;
        if (size <= before) continue;
        // A pool grows a block at a time, so it may hold a few more than were ever out together.
        EXPECT_LT(size, busiest[kind] + std::max(entityClass.GetPool().AllocBlock, 1))
            << "The " << kind << " pool grew from " << before << " to " << size
            << " after the fifth run, though no more than " << busiest[kind] << " were out at once.";
    }
}

TEST_F(RunJourney, AFishOfANewBuildFliesTheRunAndLeavesItsOwnInk) {
    Launch({{"ONBOARDING", RETURNING},
            {"OWNED_ITEMS", R"({"Items": [{"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                {"ItemId": "anglerEmber", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}]})"},
            {"gameSave", R"({"selectedCharacter": "anglerEmber"})"}});
    WaitUntil([] { return State() == "HOME"; }, 60);
    RunSeconds(3);
    EnterRun();
    ASSERT_TRUE(FishAlive());
    EXPECT_EQ(Game::Player()->GetItem()->ItemId, "anglerEmber");
    EXPECT_EQ(Game::Player()->Template()->Owner()->Name(), "anglerEmber");
    SimulateWater();
    RunPilot pilot = Pilot();
    pilot.Fly(4);
    pilot.Lift();
    Screenshot("run/anglerEmber");
}

TEST_F(RunJourney, AStarryFishShedsStardustAsItRisesAndAGlowingOneHasItsMotesAtHome) {
    Launch({{"ONBOARDING", RETURNING},
            {"OWNED_ITEMS", R"({"Items": [{"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                {"ItemId": "turtleStar", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                {"ItemId": "squidFirefly", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}]})"},
            {"gameSave", R"({"selectedCharacter": "turtleStar"})"}});
    WaitUntil([] { return State() == "HOME"; }, 60);
    RunSeconds(3);
    const auto playing = [](const std::string& particle) {
        for (const SimpleEntityClass& pool : Game::Particles()->ParticlePools()) {
            if (pool.EntityId() == particle) return static_cast<int>(pool.ActiveEntities().size());
        }
        return -1;
    };
    int motes = 0;
    Game::Entities()->DoOnActiveEntities<Fish>("fish", [&](Ref<Fish> fish) {
        if (fish->Template()->Owner()->Name() == "squidFirefly" && fish->PersistentParticle()) ++motes;
    });
    EXPECT_EQ(motes, 1) << "the firefly squid glows in the tank";
    EXPECT_EQ(playing("fishStardust"), 0) << "no stardust at home";
    EnterRun();
    ASSERT_TRUE(FishAlive());
    EXPECT_EQ(playing("fishStardust"), 1) << "the star turtle sheds it as it rises";
    SimulateWater();
    RunPilot pilot = Pilot();
    pilot.Fly(3);
    pilot.Lift();
    Screenshot("run/stardust");
}

TEST_F(RunJourney, LeavingTheAppDuringTheOpeningAfterTheAdvertOfferPausesNothingThatCannotBeResumed) {
    Launch({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "readyForAdverts"]})"}});
    WaitUntil([] { return State() == "HOME"; }, 60);
    SettleHome();
    // The advert offer before a run is due half a minute into the session.
    RunSeconds(31);
    SettleHome();
    Tap("go");
    WaitUntil([] { return State() == GameStateNormalGame::ID; });
    WaitFor("advertPowerup/card/watch");
    ASSERT_TRUE(IsVisible("mission")) << "The mission card comes up beside the offer, before the run's screen.";
    EXPECT_FALSE(Run()->CanPause());

    LeaveApp();
    ReturnToApp(TimeSpan::FromSeconds(90));
    RunFrames(1);
    EXPECT_TRUE(!Paused() || CanTap("pauseScreen/resume")) << "A paused run shows the way back into it.";
    WaitUntilGone("advertPowerup/card/watch");
    if (Paused()) Tap("pauseScreen/resume");
    {
        RunPilot pilot = Pilot();
        pilot.Fly(10, [] { return CanTap("HUD/pauseButton"); });
    }
    ASSERT_TRUE(CanTap("HUD/pauseButton")) << "The opening ends and the run's screen comes up.";
    LeaveApp();
    ReturnToApp(TimeSpan::FromSeconds(90));
    Tap("pauseScreen/resume");
    EXPECT_FALSE(Paused());
}

// The frenzy's and the multiplier's rims go round the whole window in every shape, just beyond its edges: not round
// the upright play column in the middle of a wide one, where their outer edges would stand as two bands in the water.
TEST_F(RunJourney, ThePowerupsRimsGoRoundTheWholeWindowInEveryShape) {
    for (const Vec2Int& size : {Vec2Int(540, 960), Vec2Int(1280, 720), Vec2Int(540, 1200)}) {
        SCOPED_TRACE(fmt::format("{} x {}", size.x, size.y));
        MoveToNewDevice();
        PlayInTheWindow(size.x, size.y);
        GoHome();
        EnterRun();
        RunPilot pilot = Pilot({});
        pilot.Fly(30, [] { return Run()->CanPause(); });
        for (const Ref<SceneObject>& rim : {Game::Camera()->FrenzyEffect(), Game::Camera()->MultiplierEffect()}) {
            rim->SetActive(true);
            const Rect box = Sight::ScreenBox(*rim);
            const std::string seen = fmt::format("{} at ({:.0f}..{:.0f}, {:.0f}..{:.0f})", rim->Name(), box.x,
                                                 box.x + box.width, box.y, box.y + box.height);
            const Vec2 window(Screen::Size());
            // A fifth of a unit beyond each edge at most: the glow is at its brightest on the edge.
            const float beyond = 0.25f * window.y / Game::Camera()->GetWorldSize().y;
            EXPECT_LE(box.x, 0.0f) << seen;
            EXPECT_LE(box.y, 0.0f) << seen;
            EXPECT_GE(box.x + box.width, window.x) << seen;
            EXPECT_GE(box.y + box.height, window.y) << seen;
            EXPECT_GT(box.x, -beyond) << seen;
            EXPECT_GT(box.y, -beyond) << seen;
        }
        pilot.Fly(0.5);
        Screenshot(fmt::format("run/powerRims{}x{}", size.x, size.y));
        for (const Ref<SceneObject>& rim : {Game::Camera()->FrenzyEffect(), Game::Camera()->MultiplierEffect()}) {
            rim->SetActive(false);
        }
        Quit();
    }
}

// The README's picture of a run (docs/screenshots/run.png is a copy of build/shots/docs/run.png): a returning player's
// fish seven seconds up through the shallows' inks, among its shells and urchins, rather than bare dark water.
TEST_F(RunJourney, TheReadmesPictureOfARunShowsTheFishInTheShallowsInks) {
    SimulateWater();
    GoHome();
    EnterRun();
    WaitUntil([] { return Run()->CanPause(); });
    RunPilot pilot = Pilot();
    pilot.Fly(7);
    pilot.Lift();
    ASSERT_TRUE(FishAlive());
    const LookFigures figures = LookFigures::Of(Screenshot("docs/run"));
    std::printf("run picture: lit %.1f %%, colourfulness %.1f\n", figures.lit * 100, figures.colourfulness);
    EXPECT_GE(figures.lit, 0.4) << "the run's water is bare";
}

// The stars that a run strings up the column read at a glance, as the design's do: gold, and about a seventeenth of an
// upright window across (the mock-up's measure 5.7 % of its width). Drawn as wide as the outline that the fish touches,
// ours were 3.2 to 4 % and nearly white.
TEST_F(RunJourney, TheRunsStarsAreGoldAndAsLargeAsTheDesignsStars) {
    SimulateWater();
    GoHome();
    EnterRun();
    WaitUntil([] { return Run()->CanPause(); });
    // The star's points fill this much of the width of its drawing.
    constexpr float STAR_ACROSS = 0.86f;
    struct Star {
        Vec2 centre;
        float radius = 0;  ///< Pixels, to the points.
    };
    const auto starsInView = [] {
        std::vector<Star> stars;
        const std::vector<Ref<EntityBase>>* active = nullptr;
        if (!FishAlive() || !Game::Entities()->GetActiveEntities("pickup", active)) return stars;
        const Vec3 fish = Game::Player()->Owner()->Position();
        const Vec2 screen = Screen::Size();
        for (const Ref<EntityBase>& entity : *active) {
            const Ref<LevelEntPickup> pickup = entity.As<LevelEntPickup>();
            if (!pickup || !pickup->Template() || pickup->Template()->Id() != "basicStar") continue;
            const Ref<SpriteRenderer> sprite = pickup->Sprite();
            const Vec3 at = pickup->Owner()->Position();
            if (!sprite || !sprite->Sprite() || Math::Length(Vec2(at - fish)) < 2.0f) continue;
            const float half =
                0.5f * STAR_ACROSS * sprite->Sprite()->LocalBounds().size.x * std::abs(sprite->Owner()->LossyScale().x);
            const Vec2 p = ScreenPointOf(at);
            const float radius = std::abs(ScreenPointOf(at + Vec3(half, 0, 0)).x - p.x);
            // Clear of the top bar and the steering strip, and whole on the screen.
            if (p.y < 0.16f * screen.y || p.y > 0.84f * screen.y || p.x < radius || p.x > screen.x - radius) continue;
            stars.push_back({{p.x, screen.y - p.y}, radius});
        }
        return stars;
    };
    // A few pictures a second apart, each of the stars then in view, until three have been measured.
    RunPilot pilot = Pilot({.pickupPull = 0});
    std::vector<float> widths, golds;
    for (int picture = 0; picture < 6 && widths.size() < 3 && FishAlive(); ++picture) {
        pilot.Fly(picture == 0 ? 12 : 1, [&] { return starsInView().size() >= 2; });
        if (!FishAlive()) break;
        const Bitmap shot = Screenshot(fmt::format("level/stars/{}", picture));
        // Where the stars are as the picture shows them.
        for (const Star& star : starsInView()) {
            widths.push_back(2 * star.radius / static_cast<float>(shot.Width()));
            golds.push_back(GoldShare(shot, star.centre, star.radius));
            std::printf("star at (%.0f, %.0f): %.1f %% of the width across, %.0f %% of its points gold\n",
                        star.centre.x, star.centre.y, widths.back() * 100, golds.back() * 100);
        }
    }
    pilot.Lift();
    ASSERT_GE(widths.size(), 3u) << "the run strung up too few stars to judge";
    // Water shows between the points: nearly white, ours had 12 to 23 % of them gold there; gold, 29 to 33 %.
    std::ranges::sort(golds);
    EXPECT_GE(golds[golds.size() / 2], 0.24f) << "the run's stars are pale beside the design's";
    std::ranges::sort(widths);
    EXPECT_GE(widths[widths.size() / 2], 0.05f) << "the run's stars are small beside the design's";
}

// GO comes up from the foot a moment after a run that brought nothing home. A player taps it as soon as it shows, with
// a click of a tenth of a second, while it still rises: that tap starts the run, and the home it left comes back whole
// after the run.
TEST_F(RunJourney, GoTappedAsItRisesAfterARunThatBroughtNothingStartsTheRun) {
    GoHome();
    EnterRun();
    EndTheRunAtOnceOnItsResults();
    ASSERT_EQ(Game::Inventory()->SessionCoins(), 0) << "a run that brings nothing home";
    Tap("resultsScreen/continue");
    const auto goShown = [] {
        const Ref<SceneObject> go = Find("homeScreen/go");
        return go ? std::optional(RectTransform::Of(go)->ScreenRect()) : std::nullopt;
    };
    WaitUntil("GO to show a finger's breadth above the foot", [&] {
        const std::optional<Rect> go = goShown();
        return go && go->y + go->height > 20;
    });
    const Rect go = *goShown();
    ASSERT_LT(go.y, 0) << "GO is still rising";
    Press({go.x + go.width / 2, (go.y + go.height) / 2});
    RunSeconds(0.1);
    Release();
    RunFrames(2);
    EXPECT_EQ(Game::State()->StateHome()->GetCurrentHomeState(), GameStateHome::HomeState::STARTING_NORMALGAME)
        << "the tap on the rising GO was lost";
    WaitUntil([] { return State() == GameStateNormalGame::ID; });
    EndTheRunAtOnceOnItsResults();
    Tap("resultsScreen/continue");
    WaitUntil("the home to settle after the second run", AtHome);
    EXPECT_TRUE(CanTap("go"));
}
