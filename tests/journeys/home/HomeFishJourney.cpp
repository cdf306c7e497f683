#include <algorithm>
#include <cmath>
#include <set>

#include "aquarium/Aquarium.h"
#include "aquarium/constellations/Constellation.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "home/FishNewBadge.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/fish/FishSetFormation.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "level/entities/LevelEntFood.h"
#include "level/entities/LevelEntPickup.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/missions/MissionInstance.h"
#include "minigames/missions/MissionManager.h"
#include "ui/localisation/StringTable.h"
#include "world/entities/EntityExtensions.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"

namespace {

using Control = GameStateHome::FishMovementControl;

const char* const SPECIES[] = {"koiGold", "crabRed", "pufferSun", "jellyRose", "mantaTeal", "squidViolet"};

class HomeFishJourney : public Journey {
protected:
    void SetUp() override {
        LaunchReturning();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && Current() == "HOME"; });
        WaitFor("homeScreen/go");
    }
    static std::string Current() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static Control& Fishes() { return *Game::State()->StateHome()->FishFormation(); }
    /// Every species, several copies' worth of placeholders, spread over the aquarium.
    static void OwnEverySpecies() {
        for (const char* id : SPECIES) Game::Inventory()->AwardItem(id);
        Fishes().InitPlaceholders(Game::State()->StateHome()->GetAquarium());
        Fishes().EnterFromMenu();
    }
    /// Three fish, of which the first has a mission the player has seen and the second one not yet; the first, once
    /// it is in view.
    Ref<Fish> ThreeFishTwoWithMissions() {
        // Few enough fish that each one in view has room to swim: a mission fish just beyond the screen's edge stays
        // where it is, and swims only if the others leave it a place.
        for (const char* id : {"koiGold", "crabRed", "pufferSun"}) Game::Inventory()->AwardItem(id);
        MissionManager& missions = *Game::Missions();
        EXPECT_FALSE(missions.RandomDefinitions().empty());
        if (missions.RandomDefinitions().empty()) return nullptr;
        const std::string missionId = missions.RandomDefinitions().front().Id();
        // A newly won fish may bring its first mission with it.
        for (const char* id : {"koiGold", "crabRed"})
            if (!missions.GetMissionByFish(id)) missions.ForceMission(id, missionId);
        if (!missions.GetMissionByFish("koiGold") || !missions.GetMissionByFish("crabRed")) {
            ADD_FAILURE() << "the two fish were given no missions";
            return nullptr;
        }
        missions.GetMissionByFish("koiGold")->Acknowledge(MissionAck::SEEN);
        missions.GetMissionByFish("crabRed")->UnAck();
        Fishes().InitPlaceholders(Game::State()->StateHome()->GetAquarium());
        Fishes().EnterFromMenu();
        RunSeconds(1);
        return FishOf("koiGold");
    }
    /// The player follows the fish with the view until it swims within that many units of the middle: a fish
    /// meanders where it likes, and may keep out of the first view for good.
    void FollowWithTheView(const Ref<Fish>& fish, float within) {
        WaitUntil(
            [&] {
                const float off = fish->Owner()->Position().x - Game::Camera()->Position().x;
                if (std::abs(off) >= within)
                    Game::State()->StateHome()->SetCameraTarget(
                        {fish->Owner()->Position().x, Game::Camera()->Position().y}, true);
                return std::abs(off) < within;
            },
            15);
    }
    static Ref<Fish> FishOf(const std::string& id) {
        for (const auto& placeholder : Fishes().Placeholders())
            if (placeholder.Item() && placeholder.Item()->ItemId == id) return placeholder.SpawnedFish();
        return nullptr;
    }
    static int LiveFish() {
        int live = 0;
        for (const Ref<Fish>& fish : Fishes().ActiveFish()) live += EntityExtensions::NotNullOrDespawned(fish);
        return live;
    }
};

TEST_F(HomeFishJourney, EveryOwnedFishHasAPlaceAndOnlyAFewSwimNearTheCamera) {
    OwnEverySpecies();
    EXPECT_EQ(Fishes().Placeholders().size(), Game::Inventory()->GetOwnedItemsByClass("fish").size());
    for (int second = 0; second < 10; ++second) {
        RunSeconds(1);
        EXPECT_LE(LiveFish(), Control::MAX_ACTIVE);
    }
    EXPECT_GT(LiveFish(), 0);
    Screenshot("home/fish");
}

TEST_F(HomeFishJourney, FishFarFromTheCameraGoBackToTheirPlacesAndAreRemembered) {
    OwnEverySpecies();
    RunSeconds(1);
    ASSERT_GT(LiveFish(), 0);
    const float w = Fishes().CameraWidth();
    // Far off to one side, beyond the band where fish may stay.
    const Vec2 far = Game::Camera()->Position() + Vec2(20 * w, 0);
    Fishes().ScatterAll(far.x, Control::FishScatterType::HORIZONTAL);
    Fishes().ClearActiveFishMoveTargets();
    const std::vector<Ref<Fish>> moved = Fishes().ActiveFish();
    for (const Ref<Fish>& fish : moved) fish->SetPosition(far);
    Fishes().UpdateFormation();
    // Pooled fish may come straight back for placeholders near the camera, but none stays out there.
    for (const Ref<Fish>& fish : Fishes().ActiveFish())
        EXPECT_GT(glm::distance(fish->Position(), far), 1) << fish->GetItem()->ItemId << " outside camera x ± (w + 2)";
    int atFar = 0;
    for (const auto& placeholder : Fishes().Placeholders()) atFar += glm::distance(placeholder.Pos(), far) < 0.01f;
    EXPECT_GT(atFar, 0) << "a despawned fish's placeholder takes its last position";
}

TEST_F(HomeFishJourney, ANewlyWonFishGrowsOutOfNothing) {
    const OwnedItemPtr won = Game::Inventory()->AwardItem("mantaTeal");
    const Ref<Fish> fish = Fishes().SpawnNewlyWonFish(won, Game::Camera()->Position());
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->ScaleMultiplier(), 0);
    RunSeconds(1.1);
    EXPECT_NEAR(fish->ScaleMultiplier(), fish->Template()->AquariumScale(), 1e-3);
}

// Wide, the whole tank is in sight: a fish called out of its place, as the home's missions call theirs, grows in the
// tank's water even where it was last left out beyond the walls, and so never swims back in one straight line.
TEST_F(HomeFishJourney, InSightOfTheWholeTankAFishCalledOutGrowsInTheWaterNotBeyondTheWalls) {
    Resize(1280, 720);
    RunSeconds(1);
    const OwnedItemPtr koi = Game::Inventory()->AwardItem("koiGold");
    const Rect tank = Game::State()->StateHome()->GetAquarium()->FishBounds();
    const float view = Game::Camera()->GetWorldSize().x / 2, c = Game::Camera()->Position().x;
    ASSERT_TRUE(tank.x > c - view && tank.Max().x < c + view) << "the whole tank is not in sight";
    // Left of the tank and right of it, still in sight of the view.
    for (const float x : {std::max(tank.x - 2, c - view + 0.5f), std::min(tank.Max().x + 2, c + view - 0.5f)}) {
        const Vec2 beyond(x, tank.y + tank.height / 2);
        ASSERT_FALSE(tank.Contains(beyond));
        // None of the tank's fish in the water yet, as after a save brought back.
        Fishes().OnCloudRestore();
        const Ref<Fish> fish = Fishes().GetFish(koi, beyond, true);
        ASSERT_TRUE(fish);
        EXPECT_TRUE(tank.Contains(fish->Position()))
            << "grew at x " << fish->Position().x << ", the tank spans " << tank.x << " to " << tank.Max().x;
    }
}

TEST_F(HomeFishJourney, LeavingTheHomeKeepsOnlyTheRunFish) {
    OwnEverySpecies();
    const Ref<Fish> selected = Fishes().GetSelectedFish();
    ASSERT_TRUE(selected);
    RunSeconds(0.5);
    std::vector<Ref<Fish>> others;
    for (const Ref<Fish>& fish : Fishes().ActiveFish())
        if (fish.Get() != selected.Get()) others.push_back(fish);
    Fishes().OnExit(selected);
    EXPECT_TRUE(EntityExtensions::NotNullOrDespawned(selected));
    for (const Ref<Fish>& fish : others) EXPECT_FALSE(EntityExtensions::NotNullOrDespawned(fish));
    EXPECT_TRUE(Fishes().ActiveFish().empty());
    EXPECT_EQ(Fishes().State(), Control::FormationState::NONE);
}

}  // namespace

namespace {

TEST_F(HomeFishJourney, AFishWithANewMissionWearsABadgeThatPopsUp) {
    const Ref<Fish> fish = Fishes().GetSelectedFish(Game::Camera()->Position() + Vec2(0, 1));
    ASSERT_TRUE(fish);
    const Ref<FishNewBadge> badge = Instantiate(Resources::Require<FishNewBadge>("parts/newBadge"), fish->Owner());
    badge->SetSprite(Resources::Require<Sprite>("ui/icon/star"), 0.6f, true, true, 2);
    RunSeconds(0.6);
    Screenshot("home/badge");
    RunSeconds(8);
    EXPECT_TRUE(badge->IsShowingGemAmount());
    Screenshot("home/badgeGems");
}

TEST_F(HomeFishJourney, ABadgeHangsBelowItsFishWhereTheTopBarWouldHideItAndGoesBackUpAfter) {
    const Ref<RectTransform> bar = RectTransform::Of(Find("homeScreen/topBar"));
    WaitUntil([&] { return std::abs(bar->ScreenRect().y + bar->ScreenRect().height - Screen::Height()) < 1; });
    const float barEdge = Game::Camera()->GetWorldPosFromScreen({0, bar->ScreenRect().y}).y;
    // A stand-in for a fish that holds still just under the bar, where a swimming one comes and goes.
    const Ref<SceneObject> fish = SceneObject::Create("stillFish");
    fish->SetPosition({Game::Camera()->Position().x, barEdge - 0.8f, 0});
    const Ref<FishNewBadge> badge = Instantiate(Resources::Require<FishNewBadge>("parts/newBadge"), fish);
    badge->SetSprite(Resources::Require<Sprite>("ui/icon/star"), 0.6f, true, false, 0);
    const auto discTop = [&] {
        return badge->Owner()->Find("backing")->GetComponent<SpriteRenderer>()->WorldBounds().Max().y;
    };
    RunSeconds(1);
    Screenshot("home/badgeUnderTheBar");
    EXPECT_LT(discTop(), barEdge) << "The bar hides no part of the badge.";
    EXPECT_LT(badge->Owner()->Position().y, fish->Position().y) << "It hangs below its fish.";

    // A fish up among the counters, as one in a wide window swims: its badge is put away, and back once it is down.
    const Ref<SceneObject> backing = badge->Owner()->Find("backing");
    fish->SetPosition({fish->Position().x, barEdge + 1.2f, 0});
    RunSeconds(1);
    EXPECT_FALSE(backing->ActiveInHierarchy()) << "Not over the bar's counters.";
    fish->SetPosition({fish->Position().x, barEdge - 0.8f, 0});
    RunSeconds(1);
    EXPECT_TRUE(backing->ActiveInHierarchy());
    EXPECT_LT(discTop(), barEdge);

    fish->SetPosition({fish->Position().x, Game::Camera()->Position().y, 0});
    RunSeconds(1);
    EXPECT_GT(badge->Owner()->Position().y, fish->Position().y) << "Clear of the bar, it stands above it again.";
    Destroy(fish);
}

}  // namespace

// The badge belongs to the tank: the fish that GO sends up out of it leaves it there, and does not carry it up
// through the water above the tank and into the run's first seconds.
TEST_F(HomeFishJourney, TheFishSentOffOnARunLeavesItsMissionBadgeBehindAsItSetsOff) {
    MissionManager& missions = *Game::Missions();
    ASSERT_FALSE(missions.RandomDefinitions().empty());
    const Ref<Fish> fish = Fishes().GetSelectedFish();
    ASSERT_TRUE(fish && fish->GetItem());
    const std::string id = fish->GetItem()->ItemId;
    if (!missions.GetMissionByFish(id)) missions.ForceMission(id, missions.RandomDefinitions().front().Id());
    ASSERT_TRUE(missions.GetMissionByFish(id));
    missions.GetMissionByFish(id)->Acknowledge(MissionAck::SEEN);
    fish->SetMissionBadge(missions.GetMissionByFish(id).get(), false);
    ASSERT_TRUE(fish->HasMissionBadge());
    Tap("homeScreen/go");
    WaitUntil([&] { return fish->TransitioningToGame(); }, 5);
    for (int step = 0; step < 4 && Current() == "HOME"; ++step) {
        RunSeconds(0.25);
        EXPECT_FALSE(fish->HasMissionBadge())
            << "the badge rides up with the fish " << (step + 1) * 0.25 << " s after it set off";
    }
    Screenshot("home/launchWithoutBadge");
    WaitUntil([] { return Current() == "IN_GAME"; }, 10);
    EXPECT_FALSE(fish->HasMissionBadge());
}

TEST_F(HomeFishJourney, AFishWhoseMissionThePlayerHasSeenWearsItsBadgeInViewAndAnUnseenOneDoesNot) {
    const Ref<Fish> seen = ThreeFishTwoWithMissions();
    ASSERT_TRUE(seen) << "A fish with a mission is brought into view.";
    EXPECT_TRUE(seen->HasMissionBadge());
    if (const Ref<Fish> unseen = FishOf("crabRed")) EXPECT_FALSE(unseen->HasMissionBadge());
    if (const Ref<Fish> none = FishOf("pufferSun")) EXPECT_FALSE(none->HasMissionBadge());
    // In view, it wears the badge.
    FollowWithTheView(seen, 2.5f);
    EXPECT_TRUE(seen->HasMissionBadge());
    Screenshot("home/missionBadge");
}

TEST_F(HomeFishJourney, ATapOnAFishsBadgeSaysWhatItsMissionAsksOverTheBadgeForAMoment) {
    const Ref<Fish> fish = ThreeFishTwoWithMissions();
    ASSERT_TRUE(fish && fish->HasMissionBadge());
    FollowWithTheView(fish, 2.0f);
    const std::string says = StringTable::LocaliseWithInsertions(
        "GAME/FISH_MISSION_TIP", Game::Missions()->GetMissionByFish("koiGold")->Definition().LocalisedObjective());
    // The badge floats above the fish, clear of the fish's own outline.
    // A tap while a lesson speaks only puts the lesson away; a player's first one would have.
    Game::State()->StateHome()->UiHome()->HideAllHints();
    // With the lesson away, the home goes on with what it held back: the toast of the achievement that the third fish
    // completed comes and goes first.
    if (Game::Achievements()->NeedsCompletionAck()) {
        const Ref<UIHome> home = Game::State()->StateHome()->UiHome();
        WaitUntil([&] { return home->IsAchievementToastShowing(); }, 3);
        WaitUntil([&] { return !home->IsAchievementToastShowing(); }, 10);
        FollowWithTheView(fish, 2.0f);
    }
    TapAt(ScreenPointOf(fish->MissionBadge()->Position()));
    const Ref<SceneObject> tip = WaitFor("homeScreen/missionTip/bubble", 1);
    EXPECT_EQ(TextOf("homeScreen/missionTip/bubble"), says);
    RunSeconds(0.4);
    const Rect box = RectTransform::Of(tip)->ScreenRect();
    EXPECT_GT(Sight::PaleShare(Screenshot("home/missionTip"), box), 0.4f) << "seen, over the aquarium";
    const Vec2 badge = ScreenPointOf(fish->MissionBadge()->Position());
    EXPECT_NEAR(box.x + box.width / 2, std::clamp(badge.x, box.width / 2, float(Screen::Width()) - box.width / 2), 8)
        << "over the badge, as it swims";
    EXPECT_EQ(Game::State()->StateHome()->GetCurrentHomeState(), GameStateHome::HomeState::NORMAL);
    WaitUntilGone("homeScreen/missionTip/bubble", 5);
}

TEST_F(HomeFishJourney, BrowsingAFishSetLinesItsFishUpOnTheSetsConstellation) {
    OwnEverySpecies();
    const Ref<GameStateHome> home = Game::State()->StateHome();
    WaitUntil(
        [&] { return home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition(); });
    home->UIToFishSelect();
    ASSERT_EQ(home->GetCurrentHomeState(), GameStateHome::HomeState::FISH_SELECT);
    const Ref<FishSetFormation> formation = home->SetFormation();
    ASSERT_TRUE(formation);
    EXPECT_TRUE(formation->Owner()->ActiveInHierarchy()) << "The stars come out for the browsed set.";
    EXPECT_EQ(Fishes().State(), Control::FormationState::SET_BROWSING);
    const ItemSet* set = home->LastBrowsedSet();
    ASSERT_TRUE(set);
    int shown = 0;
    for (const Ref<Constellation>& constellation : formation->Constellations()) {
        shown += constellation->Owner()->ActiveSelf();
        if (constellation->Owner()->ActiveSelf()) EXPECT_EQ(constellation->Owner()->Name(), set->Id());
    }
    EXPECT_EQ(shown, 1) << "Only the browsed set's constellation shows.";
    RunSeconds(3);
    Screenshot("home/fishSetFormation");

    home->UICloseFishSelect();
    RunFrames(2);
    EXPECT_FALSE(formation->Owner()->ActiveSelf()) << "Leaving the fish page puts the stars away.";
    EXPECT_NE(Fishes().State(), Control::FormationState::SET_BROWSING);
}

TEST_F(HomeFishJourney, TheWholeCollectionSwimsAtHomeAndEachSetLinesUpOnItsOwnConstellation) {
    for (const CatalogItemDefinition* item : Game::Inventory()->GetCatalogItemsByClass("fish")) {
        if (!ItemExtensions::GetSetId(item).empty()) Game::Inventory()->AwardItem(item);
    }
    Fishes().InitPlaceholders(Game::State()->StateHome()->GetAquarium());
    Fishes().EnterFromMenu();
    RunSeconds(6);
    EXPECT_GT(LiveFish(), 0);
    SimulateWater();
    RunSeconds(1);
    Screenshot("home/wholeCollection");

    const Ref<GameStateHome> home = Game::State()->StateHome();
    WaitUntil(
        [&] { return home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition(); });
    home->UIToFishSelect();
    const Ref<FishSetFormation> formation = home->SetFormation();
    ASSERT_TRUE(formation);
    std::set<std::string> seen;
    const int sets = Game::Inventory()->GetNumUnlockedSets("fish");
    EXPECT_EQ(sets, 8);
    for (int browsed = 0; browsed < sets; ++browsed) {
        const ItemSet* set = home->LastBrowsedSet();
        ASSERT_TRUE(set);
        RunSeconds(2.5);
        for (const Ref<Constellation>& constellation : formation->Constellations()) {
            if (!constellation->Owner()->ActiveSelf()) continue;
            EXPECT_EQ(constellation->Owner()->Name(), set->Id());
            EXPECT_EQ(std::ssize(constellation->Stars()), set->GetNumItemsInSet()) << set->Id();
        }
        Screenshot("home/fishSet_" + set->Id());
        seen.insert(set->Id());
        home->UINextSet("fish", true);
    }
    EXPECT_EQ(std::ssize(seen), sets) << "Browsing forward visits every set once.";
}

TEST_F(HomeFishJourney, PelletsAndFallenPickupsBounceOnTheTankFloorAndSettleThere) {
    const Ref<Aquarium> aquarium = Game::State()->StateHome()->GetAquarium();
    const float ground = aquarium->GroundLevel();
    const Vec3 above(Game::Camera()->Position().x, ground + 3, 0);
    const Ref<LevelEntFood> pellet = Game::Entities()->Spawn<LevelEntFood>("food", "foodPellet", above);
    ASSERT_TRUE(pellet);
    pellet->Init(0, -12);
    const Ref<LevelEntPickup> shell = Game::Entities()->Spawn<LevelEntPickup>(
        "pickup", "currency", above + Vec3(1, 0, 0), Quat(1, 0, 0, 0), Vec3(0.5f));
    ASSERT_TRUE(shell);
    shell->InitAsAquariumPickup(0, -12);
    EXPECT_EQ(shell->Owner()->Parent(), aquarium->Owner()) << "it falls in the aquarium's own space";

    float lowest = above.y;
    for (int frame = 0; frame < 240; ++frame) {
        RunFrames();
        if (EntityExtensions::NotNullOrDespawned(pellet.Get()))
            lowest = std::min(lowest, pellet->Owner()->Position().y);
    }
    EXPECT_GT(lowest, ground - 0.5f) << "a fast pellet bounces off the floor, no deeper than a frame's fall";
    if (EntityExtensions::NotNullOrDespawned(pellet.Get())) {
        const float settled = pellet->Owner()->Position().y;
        RunSeconds(1);
        EXPECT_NEAR(pellet->Owner()->Position().y, settled, 0.02f) << "and then lies still";
    }
    ASSERT_TRUE(shell->IsSpawned());
    EXPECT_TRUE(shell->IsAquariumAtRest());
    EXPECT_GT(shell->Owner()->Position().y, ground - 0.5f);
    EXPECT_NE(shell->Owner()->Parent(), aquarium->Owner()) << "it lies in the section below it";
}
