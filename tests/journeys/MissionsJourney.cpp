#include <functional>
#include <map>
#include <optional>
#include <set>

#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/assets/Resources.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "framework/host/GameOrvex.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/InterfaceSight.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/entities/LevelEntPickup.h"
#include "level/generator/LevelEntityDefinition.h"
#include "level/ui/UIInGame.h"
#include "minigames/missions/MissionManager.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/particles/EntityParticle.h"

namespace {

/// A player who has been here before and has had the clam's first pearl, so that the clam's first words do not wait
/// at home after the first mission.
const char* const RETURNING = R"({"points": ["firstStartup", "pressGo", "shells"]})";
using PickupType = TemplatePickup::PickupType;

class MissionsJourney : public Journey {
protected:
    static std::string State() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static Ref<GameStateNormalGame> Run() { return Game::State()->StateNormal(); }
    static MissionManager& Missions() { return *Game::Missions(); }
    static std::string Starter() { return Game::Inventory()->GetStartingFish()->ItemId; }
    static MissionManager::MissionPtr Current() { return Missions().CurrentMission(); }

    void GoHome() {
        LaunchReturning({{"ONBOARDING", RETURNING}});
        WaitUntil([] { return State() == "HOME"; }, 60);
        RunSeconds(3);
    }
    /// The starting fish's only mission becomes the one named.
    static void GiveStarter(const std::string& missionId) {
        Missions().MissionsState().missions.clear();
        Missions().ForceMission(Starter(), missionId);
    }
    static bool HomeIsFree() {
        const Ref<GameStateHome> home = Game::State()->StateHome();
        return home && home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition();
    }
    void EnterRun() {
        // A first mission done, the clam has a word about it: its lines go by with taps on the water. Its prize may
        // come due on the way, even as GO is tapped, and is opened before GO is tried again.
        const auto clamReady = [] {
            return State() == "HOME" &&
                   Game::State()->StateHome()->GetCurrentHomeState() == GameStateHome::HomeState::CLAM_READY;
        };
        for (int tries = 0; tries < 3; ++tries) {
            for (int taps = 0; taps < 12; ++taps) {
                WaitUntil([&] { return HomeIsFree() || IsVisible("homeScreen/clamPanel/chat/bubble") || clamReady(); });
                if (HomeIsFree()) break;
                if (clamReady()) {
                    OpenTheClam();
                    continue;
                }
                RunSeconds(0.5);
                TapAt(At(0.5f, 0.2f));
                RunSeconds(0.6);
            }
            WaitUntil(HomeIsFree);
            Tap("go");
            WaitUntil([&] { return (State() == GameStateNormalGame::ID && Run()->CanPause()) || clamReady(); });
            if (!clamReady()) return;
        }
        FAIL() << "GO never led to a run";
    }
    static void Collect(PickupType type, int amount) { Run()->CollectPickup({.type = type, .value = amount}, amount); }
    /// Twelve quick stars, then the combo is finished.
    static void Combo() {
        for (int i = 0; i < 12; ++i) Collect(PickupType::STAR, 1);
        Run()->FinalizeCombo();
    }
    static float Ring() { return Run()->UiInGame()->MissionRingTarget(); }
    /// The card at home waits for a tap, on the aquarium behind it or on the card itself, though not on its prompt's
    /// words only. Until then its counter never says "0": a mission done in this run counts up from its first step.
    void TapTheCard(bool onTheCard = false) {
        WaitFor("mission/card");
        for (int frame = 0; frame < 1200 && !IsVisible("mission/tapToContinue"); ++frame, RunFrames())
            EXPECT_NE(TextOf("mission/ring/count"), "0") << "under the reward";
        WaitFor("mission/tapToContinue");
        RunSeconds(0.5);
        Screenshot("home/missionCard");
        Press(onTheCard ? MiddleOf("mission/card") : Vec2(Screen::Width() * 0.5f, Screen::Height() * 0.3f));
        RunFrames(2);
        Release();
        WaitUntilGone("mission/card");
    }
    /// Dies, and goes from the results back home.
    void LeaveRun() {
        Game::Player()->Die();
        WaitUntil([] { return CanTap("resultsScreen/continue"); });
        Tap("resultsScreen/continue");
        WaitUntil([] { return State() == "HOME"; });
        // The run's shells and gems are presented first, each waiting for a tap.
        for (int shown = 0; shown < 4; ++shown) {
            WaitUntil(
                [] { return IsVisible("awardPanel/tapToContinue") || IsVisible("mission/card") || HomeIsFree(); });
            if (!IsVisible("awardPanel/tapToContinue")) break;
            RunSeconds(0.5);
            TapAt(At(0.5f, 0.5f));
            WaitUntilGone("awardPanel/tapToContinue");
        }
    }
};

struct Kind {
    const char* mission;
    std::function<void()> step;  ///< One step of progress, as the run makes it.
};

}  // namespace

TEST_F(MissionsJourney, EachKindOfMissionAdvancesItsRingInTheRunAndPaysAtHome) {
    const std::vector<Kind> kinds = {
        {"shells", [] { Collect(PickupType::COIN, 1); }},
        {"stars100", [] { Collect(PickupType::BIG_STAR, 3); }},  // a big star counts for a star mission
        {"starPoints150", [] { Collect(PickupType::STAR, 40); }},
        {"combos3", [] { Combo(); }},
        {"comboPoints400", [] { Combo(); }},
        {"zones3", [] { Run()->Level()->OnZoneComplete(); }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.mission);
        GoHome();
        GiveStarter(kind.mission);
        const int target = Missions().GetMissionByFish(Starter())->Definition().TargetProgress();
        const bool picture = kind.mission == std::string("shells");
        if (picture) SimulateWater();
        EnterRun();
        ASSERT_TRUE(Missions().IsMissionActive());
        // The card presents the mission, then shrinks into the HUD's badge.
        WaitUntil([] { return Run()->UiInGame()->MissionBacking()->ActiveInHierarchy(); }, 5);
        // It lands with a burst in the mission's colour; a noisy mission bursts again at each step, and every one as
        // the circle closes.
        const Ref<ParticleSystem> attract = Run()->UiInGame()->MissionAttract()->Particle();
        EXPECT_TRUE(attract->IsEmitting());
        EXPECT_EQ(attract->Emitter().startColor, Current()->Definition().GetColor());
        if (picture) {
            RunFrames(8);
            Screenshot("run/missionAttract");
            SimulateWater(false);
        }

        attract->Stop(true);
        kind.step();
        EXPECT_EQ(attract->IsEmitting(), Current()->Definition().NoisyProgress());
        EXPECT_GT(Current()->GetSessionProgress(), 0);
        EXPECT_GT(Ring(), 0.0f);
        EXPECT_LT(Ring(), 1.0f);
        if (kind.mission == std::string("zones3")) RunSeconds(1), Screenshot("run/missionBadge");
        // Whatever the step is worth, the mission never goes past its target.
        for (int i = 0; i < target && !Missions().IsCompletedMission(); ++i) {
            attract->Stop(true);
            kind.step();
        }
        ASSERT_TRUE(Missions().IsCompletedMission());
        EXPECT_TRUE(attract->IsEmitting());
        EXPECT_EQ(Current()->GetProgress(), target);
        EXPECT_FLOAT_EQ(Ring(), 1.0f);

        const MissionDefinition& def = Current()->Definition();
        const bool shells = def.Reward() == MissionDefinition::RewardType::SOFT;
        const char* currency = shells ? "ST" : "GM";
        // The shells picked up in the run are banked as well.
        const int before = Game::Inventory()->GetCurrency(currency) + (shells ? Game::Inventory()->SessionCoins() : 0);
        const int reward = def.RewardValue();
        LeaveRun();
        WaitUntil([] { return !Missions().MissionsState().IsFishAssigned(Starter()); });
        TapTheCard(picture);
        EXPECT_EQ(Game::Inventory()->GetCurrency(currency), before + reward);
        Quit();
    }
}

// A shell is worth two, and the run's counter and its results say so: a shell mission is done when the shells they show
// reach the number that it names, not when that many shells have been touched.
TEST_F(MissionsJourney, AShellMissionIsDoneWhenTheShellsTheRunShowsReachItsNumber) {
    for (const char* mission : {"shells", "shellHoard30"}) {
        SCOPED_TRACE(mission);
        GoHome();
        GiveStarter(mission);
        const int target = Missions().GetMissionByFish(Starter())->Definition().TargetProgress();
        EnterRun();
        ASSERT_TRUE(Missions().IsMissionActive());
        const Vec3 aside = Game::Player()->Owner()->Position() + Vec3(0, 40, 0);
        int shells = 0, worth = 0;
        while (!Missions().IsCompletedMission()) {
            ASSERT_LT(shells, target) << "the mission is still open with as many shells as it names";
            const Ref<LevelEntPickup> shell = Game::Entities()->Spawn<LevelEntPickup>("pickup", "currency", aside);
            ASSERT_TRUE(shell);
            shell->Collect();
            worth = Game::Inventory()->SessionCoins() - shells;
            shells = Game::Inventory()->SessionCoins();
        }
        EXPECT_GE(shells, target);
        EXPECT_LT(shells - worth, target) << "done only after the shell that reached its number";
        Quit();
    }
}

// A new player's first runs are short, and few shells are met in each: the first mission, which wakes the clam for its
// first pearls, counts the shells of every run until it is done.
TEST_F(MissionsJourney, TheFirstMissionCountsTheShellsOfEveryRunUntilItIsDone) {
    GoHome();
    GiveStarter(MissionManager::SHELLS_MISSION);
    const int target = Missions().GetMissionByFish(Starter())->Definition().TargetProgress();
    int shown = 0;
    for (int run = 0; run < 2; ++run) {
        EnterRun();
        ASSERT_TRUE(Missions().IsMissionActive()) << "run " << run;
        const Vec3 aside = Game::Player()->Owner()->Position() + Vec3(0, 40, 0);
        // Half the shells it names in each run, as the run's counter shows them.
        const int start = Game::Inventory()->SessionCoins();
        while (Game::Inventory()->SessionCoins() - start < target / 2) {
            const Ref<LevelEntPickup> shell = Game::Entities()->Spawn<LevelEntPickup>("pickup", "currency", aside);
            ASSERT_TRUE(shell);
            shell->Collect();
        }
        shown += Game::Inventory()->SessionCoins() - start;
        if (run == 0) {
            EXPECT_FALSE(Missions().IsCompletedMission()) << "half done in the first run";
            LeaveRun();
            TapTheCard();
            RunSeconds(1);
            EXPECT_EQ(Missions().GetMissionByFish(Starter())->GetSavedProgress(), shown) << "kept for the next run";
        }
    }
    EXPECT_TRUE(Missions().IsCompletedMission()) << shown << " shells over two runs, of " << target;
    Quit();
}

TEST_F(MissionsJourney, AtARunsStartTheMissionCardLeavesTheWaterAheadInSightInAnyWindow) {
    for (const auto& [width, height] : {std::pair(540, 960), std::pair(1280, 720)}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Resize(width, height);
        GoHome();
        GiveStarter("shells");
        // The card as it stands once it has come in, and what it shows then.
        int frames = 0;
        std::optional<Rect> card;
        std::vector<std::string> spills;
        EveryFrame([&] {
            if (card || !IsVisible("mission/card") || ++frames < 36) return;
            card = Sight::ScreenBox(*Find("mission/card"));
            spills = InterfaceSight::SpillingLabels();
        });
        EnterRun();
        RunSeconds(1);
        EveryFrame({});
        ASSERT_TRUE(card) << "the card came in";
        // It takes a strip at the top, not a quarter of the window, and its words still fit.
        EXPECT_LT(card->height, 0.15f * float(height)) << "the card is " << card->height << " high";
        EXPECT_GT(card->y, 0.7f * float(height)) << "and stands at the top";
        EXPECT_EQ(spills, std::vector<std::string>{});
        Quit();
    }
}

TEST_F(MissionsJourney, AnUnlimitedMissionKeepsItsProgressOverRunsAndRelaunches) {
    GoHome();
    GiveStarter("stars100");
    EnterRun();
    for (int i = 0; i < 30; ++i) Collect(PickupType::STAR, 1);
    LeaveRun();
    TapTheCard();
    RunSeconds(1);
    Relaunch();
    WaitUntil([] { return State() == "HOME"; }, 60);
    const MissionManager::MissionPtr mission = Missions().GetMissionByFish(Starter());
    ASSERT_TRUE(mission);
    EXPECT_EQ(mission->definition, "stars100");
    EXPECT_EQ(mission->GetSavedProgress(), 30);
}

TEST_F(MissionsJourney, AOneRunMissionStartsAgainInEachRun) {
    GoHome();
    GiveStarter("combos3");
    EnterRun();
    Combo();
    EXPECT_EQ(Current()->GetProgress(), 1);
    LeaveRun();
    EnterRun();
    EXPECT_EQ(Current()->GetProgress(), 0);
}

TEST_F(MissionsJourney, TheRightShapeCountsAndAWrongOneResetsTheSequence) {
    GoHome();
    GiveStarter("shapes4");
    EnterRun();
    WaitUntil([] { return Run()->UiInGame()->MissionBacking()->ActiveInHierarchy(); }, 5);
    SequenceMissionManager& shapes = Missions().SequenceMissions();
    const Ref<LevelEntityDefinition> needed = shapes.NextNeededShape();
    ASSERT_TRUE(needed);
    ASSERT_FALSE(shapes.DecoysToSpawn().empty());
    for (const Ref<LevelEntityDefinition>& decoy : shapes.DecoysToSpawn()) EXPECT_NE(decoy, needed);

    const Vec3 ahead(0, Game::Player()->GetCenteredPos().y + 3, 0);
    const auto take = [&](Ref<LevelEntityDefinition> shape) {
        const Ref<LevelEntPickup> pickup = Game::Entities()->Spawn(shape->Entity(), ahead).As<LevelEntPickup>();
        ASSERT_TRUE(pickup);
        pickup->Collect();
        RunFrames(2);
    };
    take(needed);
    EXPECT_EQ(Current()->GetProgress(), 1);
    // The badge spins through the shapes like a slot machine, and calls the eye with a burst when it comes to rest.
    const Ref<ParticleSystem> attract = Run()->UiInGame()->MissionAttract()->Particle();
    attract->Stop(true);
    WaitUntil([&attract] { return attract->IsEmitting(); }, 4);
    const Ref<LevelEntityDefinition> nowNeeded = shapes.NextNeededShape();
    ASSERT_TRUE(nowNeeded) << "The next shape is picked at once.";
    const Ref<LevelEntityDefinition> wrong = shapes.DecoysToSpawn().empty() ? nullptr : shapes.DecoysToSpawn().front();
    ASSERT_TRUE(wrong);
    const float waitBefore = shapes.TimeUntilNextSpawn();
    take(wrong);
    EXPECT_EQ(Current()->GetProgress(), 0) << "A wrong shape starts the sequence again.";
    EXPECT_FLOAT_EQ(Run()->UiInGame()->MissionRingTarget(), 0.0f);
    EXPECT_FLOAT_EQ(shapes.TimeUntilNextSpawn(), waitBefore + SequenceMissionManager::WRONG_SHAPE_DELAY);
    EXPECT_EQ(shapes.NextNeededShape(), nowNeeded);
}

TEST_F(MissionsJourney, TheTimerDeliversMissionsToFishWithoutOne) {
    GoHome();
    for (const char* fish : {"koiGold", "crabRed"}) Game::Inventory()->AwardItem(fish, 1);
    MissionManager::MissionManagerState& state = Missions().MissionsState();
    // A new record: the first refresh delivers at once, from the opening sequence, one fish each.
    state.missions.clear();
    state.numCreated = 0;
    state.m_deliveryTime = DateTime::Epoch();
    EXPECT_EQ(Missions().RefreshMissions(), 3);
    ASSERT_EQ(state.NumMissions(), 3);
    EXPECT_EQ(state.missions[0]->definition, "stars100");
    EXPECT_EQ(state.missions[1]->definition, "combos3");
    EXPECT_EQ(state.missions[2]->definition, "zones3");
    EXPECT_NE(state.missions[0]->fish, state.missions[1]->fish);
    EXPECT_NE(state.missions[1]->fish, state.missions[2]->fish);
    EXPECT_NE(state.missions[0]->fish, state.missions[2]->fish);
    EXPECT_EQ(Missions().RefreshMissions(), 0) << "Three is the most at once.";

    // With intervals of 8, 12 and 24 hours and one mission held, 30 hours bring two more; the delivery time then moves
    // on in whole steps of the first interval.
    state.missions.resize(1);
    const DateTime now = GameOrvex::TimeManager().Now();
    state.m_deliveryTime = now - TimeSpan::FromHours(30);
    EXPECT_EQ(Missions().RefreshMissions(), 2);
    EXPECT_NEAR((state.m_deliveryTime - (now - TimeSpan::FromHours(30))).TotalHours(), 24.0, 0.01);
    for (const MissionManager::MissionPtr& m : state.missions) {
        if (m->definition != "stars100") EXPECT_EQ(m->Definition().Reward(), MissionDefinition::RewardType::PREMIUM);
    }
}

TEST_F(MissionsJourney, ADeliveryTimedByAClockSinceSetBackCountsFromNow) {
    GoHome();
    for (const char* fish : {"koiGold", "crabRed"}) Game::Inventory()->AwardItem(fish, 1);
    MissionManager::MissionManagerState& state = Missions().MissionsState();
    state.missions.clear();
    const DateTime now = GameOrvex::TimeManager().Now();
    for (const int days : {1, 365 * 70}) {
        SCOPED_TRACE(days);
        state.deliveryTime = OfferTime::ToMillis(now + TimeSpan::FromDays(days));
        state.Init(Missions());
        EXPECT_LE(state.m_deliveryTime, GameOrvex::TimeManager().Now());
        EXPECT_EQ(state.deliveryTime, OfferTime::ToMillis(state.m_deliveryTime)) << "kept so in the save";
    }
    MoveCalendar(TimeSpan::FromHours(9));
    EXPECT_EQ(Missions().RefreshMissions(), 1) << "the first interval after now, not after the day the clock showed";
}

TEST_F(MissionsJourney, EveryRandomMissionHasAKnownKindAndPaysOneToThreeGems) {
    GoHome();
    const std::vector<MissionDefinition>& missions = Missions().RandomDefinitions();
    EXPECT_GE(missions.size(), 24u);
    std::set<MissionDefinition::ProgressType> counted;
    for (const MissionDefinition& mission : missions) {
        ASSERT_TRUE(mission.ClassDefinition()) << mission.Id() << ": no class " << mission.ClassId();
        counted.insert(mission.ProgressTrigger());
        // The picker compares rewards only among gems; a mission paying shells here would stop it.
        EXPECT_EQ(mission.Reward(), MissionDefinition::RewardType::PREMIUM) << mission.Id();
        EXPECT_GE(mission.RewardValue(), 1) << mission.Id();
        EXPECT_LE(mission.RewardValue(), 3) << mission.Id();
        EXPECT_GT(mission.TargetProgress(), 0) << mission.Id();
    }
    EXPECT_EQ(counted.size(), 5u) << "pickups, combos, combo points, score and zones all have missions";
}

TEST_F(MissionsJourney, ASwapGivesAMissionOfAnotherClassAndAFailedSwapKeepsTheOldOne) {
    GoHome();
    GiveStarter("combos3");
    const MissionManager::MissionPtr swapped = Missions().ReplaceMissionForFish(Starter());
    ASSERT_TRUE(swapped);
    EXPECT_NE(swapped->Definition().ClassId(), "combos");
    EXPECT_TRUE(swapped->HasBeenReplaced());
    EXPECT_TRUE(swapped->HasBeenAcknowledged(MissionAck::SEEN)) << "A swapped mission needs no introduction.";
    EXPECT_EQ(Missions().MissionsState().NumMissions(), 1);

    // With nothing to swap to, the fish keeps what it had.
    const Ref<MissionManager> noSwaps = Resources::Require<MissionManager>("missionsWithoutSwaps");
    noSwaps->Init();
    noSwaps->MissionsState().missions.clear();
    noSwaps->ForceMission(Starter(), "onlyStars");
    EXPECT_FALSE(noSwaps->ReplaceMissionForFish(Starter()));
    EXPECT_TRUE(TookError("new mission created null"));
    const MissionManager::MissionPtr kept = noSwaps->GetMissionByFish(Starter());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->definition, "onlyStars");
}

TEST_F(MissionsJourney, BackHomeTheGoButtonWearsTheSelectedFishsUnfinishedMission) {
    GoHome();
    GiveStarter("stars100");
    EnterRun();
    LeaveRun();
    WaitUntil([] {
        const Ref<GameStateHome> home = Game::State()->StateHome();
        return home && home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition();
    });
    ASSERT_FALSE(Missions().IsCompletedMission());
    EXPECT_TRUE(IsVisible("homeScreen/go/missionBacking/missionIcon"));
    Screenshot("home/goMission");
}

TEST_F(MissionsJourney, ARandomFishIsAMissionFishWithTheChanceAsked) {
    GoHome();
    for (const char* fish : {"koiGold", "crabRed", "pufferSun"}) Game::Inventory()->AwardItem(fish);
    Missions().MissionsState().missions.clear();
    Missions().ForceMission("crabRed", Missions().RandomDefinitions().front().Id());
    std::map<std::string, int> drawn;
    for (int i = 0; i < 200; ++i) drawn[Game::Inventory()->GetRandomOwnedPellunaWithMissions(1)->ItemId]++;
    EXPECT_EQ(drawn["crabRed"], 200) << "always the fish with a mission";
    drawn.clear();
    for (int i = 0; i < 200; ++i) drawn[Game::Inventory()->GetRandomOwnedPellunaWithMissions(0)->ItemId]++;
    EXPECT_EQ(drawn.size(), 4u) << "any fish at all";
    Missions().MissionsState().missions.clear();
    EXPECT_TRUE(Game::Inventory()->GetRandomOwnedPellunaWithMissions(1)) << "without a mission fish, any fish";
}
