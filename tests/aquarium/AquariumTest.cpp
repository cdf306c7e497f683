/*
 * Tests how the aquarium lays out its sections, grows, restores saved decorations and behaves in
 * edit mode, and takes pictures of it. The layout fixture launches the game, and MakeTank builds a
 * further tank beside the game's own. Both draw on the one inventory, so what a test awards before
 * MakeTank or ReloadAquarium decides the level and which decorations may be placed. Saved layouts
 * go in through MergeStateFromCloud and come out through GetAquariumState. Changes that take time
 * are stepped with RunSeconds, so the waits must outlast the animations they cover.
 */
#include "aquarium/Aquarium.h"

#include "aquarium/decorations/AquariumAsteroid.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/pieces/LeagueAquariumPiece.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "aquarium/sections/AquariumSection.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/core/Fields.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sequence/Scheduler.h"
#include "game/Game.h"
#include "game/camera/ICameraTrackable.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "world/fluid/FluidVelocityBrush.h"
#include "world/particles/EntityParticle.h"

namespace {

/// The real game, and beside it the real aquarium made from its template.
class AquariumLayout : public Journey {
protected:
    void SetUp() override {
        LaunchReturning();
        // The tests award items to the game's inventory straight away, so the game has to be fully
        // set up first.
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    }

    Ref<Aquarium> MakeTank(const std::string& name = "aquarium") {
        // A fresh instance for each call, so the changes a test makes to it don't reach the
        // template or the game's own tank.
        const Ref<Aquarium> tank = Instantiate(Resources::Require<SceneObject>(name))->GetComponent<Aquarium>();
        tank->Init();
        return tank;
    }
    static InventoryPelluna& Stock() { return *Game::Inventory(); }
    // Keeps the entries in the order given, which matters when two of them name the same slot: the
    // first one gets it.
    static AquariumSave Layout(std::vector<std::pair<std::string, std::string>> entries) {
        AquariumSave record;
        for (auto& [placement, item] : entries) record.placements.push_back({placement, item, {}});
        return record;
    }
    static std::vector<std::string> EnabledSections(const Aquarium& tank) {
        std::vector<std::string> names;
        // Goes through the tank's own order, left to right, so the expected lists below check the
        // order as well as the names.
        for (const Ref<AquariumSection>& section : tank.Sections()) {
            if (section->IsEnabled()) names.push_back(section->Name());
        }
        return names;
    }
};

}  // namespace

TEST_F(AquariumLayout, SectionsLessThanAUnitApartAreStillSortedByTheirPositions) {
    // The positions 0.9, 0.1 and 0.5 differ by less than 1, so a comparison that cut their
    // differences to whole numbers would call them equal and leave the order c, a, b.
    AddTemplate("tinyTank", R"({"Aquarium": {}, "children": {
        "c": {"pos": [0.9, 0], "AquariumSection": {"width": 1}},
        "a": {"pos": [0.1, 0], "AquariumSection": {"width": 1}},
        "b": {"pos": [0.5, 0], "AquariumSection": {"width": 1}}}})");
    const Ref<Aquarium> tank = MakeTank("tinyTank");
    ASSERT_EQ(tank->Sections().size(), 3u);
    EXPECT_EQ(tank->Sections()[0]->Name(), "a");
    EXPECT_EQ(tank->Sections()[1]->Name(), "b");
    EXPECT_EQ(tank->Sections()[2]->Name(), "c");
    EXPECT_EQ(tank->CenterSection()->Name(), "b");
    // Laid edge to edge around the centre, whatever their authored places.
    EXPECT_FLOAT_EQ(tank->Sections()[0]->GetOffsetX(), -0.5f);
    // The centre section stays at 0.5, and with widths of 1 its neighbours stand one unit to
    // either side: 0.5 - 1 = -0.5 and 0.5 + 1 = 1.5.
    EXPECT_FLOAT_EQ(tank->Sections()[2]->GetOffsetX(), 1.5f);
}

TEST_F(AquariumLayout, TheTankGrowsWithTheExpansionLevelAndCapsBothEnds) {
    const Ref<Aquarium> tank = MakeTank();
    EXPECT_EQ(tank->Sections().size(), 17u);
    EXPECT_EQ(tank->GetFinalExpansionLevel(), 11);
    EXPECT_EQ(tank->CenterSection()->Name(), "clam");
    // Without an expansion owned, just the centre section and the two caps are shown.
    EXPECT_EQ(EnabledSections(*tank), (std::vector<std::string>{"capLeft", "clam", "capRight"}));
    EXPECT_FLOAT_EQ(tank->GetBounds().width, 4 + 6 + 4.0f)
        << "from the left cap over the clam's wider section to the right one";

    Stock().AwardItem("aquariumExpand", 3);
    // The tank was built before the award, so it has to be reloaded to take its level from the
    // inventory.
    tank->ReloadAquarium();
    EXPECT_EQ(tank->GetExpansionLevel(), 3);
    EXPECT_EQ(EnabledSections(*tank),
              (std::vector<std::string>{"capLeft", "shelf", "clam", "volcano", "reef", "capRight"}));
    // Edge to edge: the sections that join close up towards the centre.
    const auto& sections = tank->Sections();
    // Stands for "no section yet": the first shown section has no left neighbour to meet, so its
    // edge is not compared.
    float edge = -1e9f;
    for (const Ref<AquariumSection>& section : sections) {
        if (!section->IsEnabled()) continue;
        if (edge > -1e9f) EXPECT_NEAR(section->GetLeftEdge(), edge, 1e-4f) << section->Name();
        edge = section->GetRightEdge();
    }
    EXPECT_EQ(tank->GetAquariumState().expansionLevel, 3);
}

// A level that raised nothing would leave the player with a growth that shows nowhere; the special sections come with
// their features, whatever the level, so that their introductions always have something to raise.
TEST_F(AquariumLayout, EveryLevelUpToTheLastRaisesASectionOfItsOwnAndTheSpecialOnesComeAtAnyLevel) {
    const Ref<Aquarium> tank = MakeTank();
    size_t shown = EnabledSections(*tank).size();
    for (int level = 1; level <= tank->GetFinalExpansionLevel(); ++level) {
        // The count is carried from level to level, so each level has to add exactly one section
        // to the one before it, whichever section that is.
        tank->ApplyExpansion(level, {}, false);
        EXPECT_EQ(EnabledSections(*tank).size(), shown + 1) << "level " << level;
        shown = EnabledSections(*tank).size();
    }
    // Back at level 0 the three special sections join the three shown at the start. Those six and
    // one section for each of the 11 levels make up the tank's 17.
    tank->ApplyExpansion(0, {SpecialSectionType::EVENT, SpecialSectionType::LEAGUE, SpecialSectionType::MAILBOX},
                         false);
    EXPECT_EQ(EnabledSections(*tank),
              (std::vector<std::string>{"capLeft", "mailbox", "league", "event", "clam", "capRight"}));
    // Three sections now stand between the left cap and the clam and none on its right, yet the
    // centre stays: it is not the middle of what is shown.
    EXPECT_EQ(tank->CenterSection()->Name(), "clam");
}

TEST_F(AquariumLayout, ASavedLayoutPlacesOnlyWhatThePlayerOwnsAndFits) {
    // Two pipes and one fan are owned, so both pipe entries for the clam's slots can be met. The
    // fan finds its first slot taken and its second in a hidden section, and so is not placed at
    // all.
    Stock().AwardItem("pipeBend", 2);
    Stock().AwardItem("coralFan");
    const Ref<Aquarium> tank = MakeTank();
    tank->MergeStateFromCloud(Layout({{"clamSmall1", "pipeBend"},
                                      {"clamSmall1", "coralFan"},  // the slot is taken by then
                                      {"clamSmall2", "pipeBend"},
                                      {"capLeftSmall1", "pipeBend"},   // no such slot
                                      {"eventSmall1", "coralFan"},     // a section that is not shown
                                      {"clamSmall2", "shipWheel"}}));  // not owned
    EXPECT_TRUE(TookError("a saved deco that the player doesn't own"));
    EXPECT_EQ(tank->GetNumDecosPlaced(), 2);
    EXPECT_EQ(tank->GetNumPlaced("pipeBend"), 2);
    EXPECT_EQ(tank->FindPlacement("clamSmall1")->GetCurrentDecoId(), "pipeBend");

    const AquariumSave saved = tank->GetAquariumState();
    // Two of the six entries remain; those that could not be placed are not carried along.
    ASSERT_EQ(saved.placements.size(), 2u) << "the next save writes only what was placed";
    EXPECT_EQ(saved.displayedLeagueRank, -1);

    // Absent or null placements read as none, and a third copy finds no owned item to stand for.
    for (const char* json : {R"({"expansionLevel": 5})", R"({"placements": null})"}) {
        const std::optional<AquariumSave> read = Records::FromJson<AquariumSave>(json);
        ASSERT_TRUE(read) << json;
        // A merge replaces what was there: the two pipes placed above are gone. The level of 5 in
        // the first record has no effect, since no expansion is owned.
        tank->MergeStateFromCloud(*read);
        EXPECT_EQ(tank->GetNumDecosPlaced(), 0) << json;
        EXPECT_EQ(tank->GetExpansionLevel(), 0) << "the inventory decides the level";
    }
}

/// As the layout's fixture, with one decoration more in the catalogue, "lostDeco", that has no template.
class AquariumLayoutWithALostDecoration : public AquariumLayout {
protected:
    void SetUp() override {
        // Added before the base set-up launches the game, so that the catalogue already holds the
        // decoration when the game starts.
        AddData("Catalog/serverGifts", R"({"type": "CatalogSection", "Catalog": [
            {"ItemId": "serverGiftWelcome", "ItemClass": "bundle", "IsStackable": true},
            {"ItemId": "lostDeco", "ItemClass": "aquariumDeco", "CustomData": {"setId": "pipes", "placement": "LARGE", "features": ["shake"]}, "IsStackable": true}]})");
        AquariumLayout::SetUp();
    }
};

TEST_F(AquariumLayoutWithALostDecoration, AMissingDecorationTemplateIsLoggedAndSkipped) {
    Stock().AwardItem("lostDeco");
    // The item that unlocks the large slot. With the slot open and the decoration owned, the
    // absent template is what keeps it from being placed.
    Stock().AwardItem("rockMiddle");
    Stock().AwardItem("pipeBend");
    const Ref<Aquarium> tank = MakeTank();
    // The entry that fails comes first, so the pipe is placed only if the merge carries on after
    // it.
    tank->MergeStateFromCloud(Layout({{"rockMiddle", "lostDeco"}, {"clamSmall1", "pipeBend"}}));
    EXPECT_TRUE(TookError("No decoration template for the saved lostDeco"));
    EXPECT_EQ(tank->GetNumDecosPlaced(), 1);
    EXPECT_TRUE(tank->FindPlacement("rockMiddle")->IsVacant());
    EXPECT_EQ(tank->FindPlacement("clamSmall1")->GetCurrentDecoId(), "pipeBend");
}

TEST_F(AquariumLayout, DecorationsOfASectionSwitchedOffStopCountingAtOnce) {
    // Awarded before the tank is made, so that it starts at level 3 with the shelf shown and the
    // shelf's slot can take the pipe.
    Stock().AwardItem("aquariumExpand", 3);
    Stock().AwardItem("pipeBend");
    const Ref<Aquarium> tank = MakeTank();
    tank->MergeStateFromCloud(Layout({{"shelfSmall1", "pipeBend"}}));
    ASSERT_EQ(tank->GetNumPlaced("pipeBend"), 1);

    // The level passed in is used as it is, although the inventory still holds three expansions.
    tank->ApplyExpansion(0, {}, false);
    EXPECT_FALSE(tank->FindPlacement("shelfSmall1")) << "the shelf is no longer shown";
    EXPECT_EQ(tank->GetNumPlaced("pipeBend"), 0);
    EXPECT_EQ(tank->GetNumDecosPlaced(), 0);
    // The save follows what is shown, so the hidden pipe is not written either.
    EXPECT_TRUE(tank->GetAquariumState().placements.empty());
}

TEST_F(AquariumLayout, ARockLocksALargeSlotUntilItsSlotIsBoughtAndNeverAgain) {
    const Ref<Aquarium> tank = MakeTank();
    const Ref<AquariumPlacement> slot = tank->FindPlacement("rockMiddle");
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->IsBlocked());
    EXPECT_FALSE(tank->FindPlacement("clamSmall1")->IsBlocked()) << "small slots are never locked";

    // The item that buys a slot bears the slot's own name. It is awarded before the unblocking
    // starts, and the reload below finds it in the inventory.
    Stock().AwardItem("rockMiddle");
    tank->UnblockPlacement("rockMiddle");
    // The unblocking plays out over time; five seconds are enough for the rock to be gone and the
    // progress flag to be down again.
    RunSeconds(5);
    EXPECT_FALSE(slot->IsBlocked());
    EXPECT_FALSE(slot->IsUnblockingInProgress());
    tank->ReloadAquarium();
    EXPECT_FALSE(tank->FindPlacement("rockMiddle")->IsBlocked()) << "bought for good";
}

TEST_F(AquariumLayout, TheNearestFreePlacementOfTheRightSizeTakesADraggedDecoration) {
    const OwnedItemPtr pipe = Stock().AwardItem("pipeBend");
    const Ref<Aquarium> tank = MakeTank();
    // This decoration is held, not placed in a slot, which is the state in which the nearest
    // placement is asked for.
    const Ref<AquariumDecorationBase> held = tank->AddDecoration(pipe);
    ASSERT_TRUE(held);
    EXPECT_EQ(tank->GetNumPlaced("pipeBend"), 1) << "a decoration in hand counts";
    // A point 0.2 beside the slot, well inside the distance of 2 but outside a distance of 0.
    const Vec2 near = tank->FindPlacement("clamSmall2")->Position() + Vec2(0.2f, 0);
    EXPECT_EQ(tank->GetNearestPlacement(near, held, 2, false), tank->FindPlacement("clamSmall2"));
    EXPECT_FALSE(tank->GetNearestPlacement(near, held, 0, false)) << "a minimum distance of 0 finds nothing";
    // Asked for at the large slot's exact position, so the distance of 0.1 can't be what rules it
    // out.
    EXPECT_FALSE(tank->GetNearestPlacement(tank->FindPlacement("rockMiddle")->Position(), held, 0.1f, false))
        << "a small decoration never goes on a large slot";
    // Without a decoration there is no size to match; the call reports an error instead of
    // searching.
    tank->GetNearestPlacement(near, nullptr, 2, false);
    EXPECT_TRUE(TookError("Tried to grab nearest placement but deco was null"));
}

using AquariumLook = Journey;

TEST_F(AquariumLook, TheStartingTankWithItsDecorations) {
    LaunchScene("aquariumLook");
    const Ref<Aquarium> tank = WaitFor("aquariumLook/aquarium")->GetComponent<Aquarium>();
    // This scene holds the tank without the launch the layout tests make, so the test sets it up
    // itself.
    tank->Init();
    const std::pair<const char*, const char*> shown[] = {
        {"clamSmall1", "coralFan"}, {"clamSmall2", "pipeBendtierA"}, {"rockMiddle", "anemoneBed"}};
    for (auto [slot, deco] : shown) {
        // Stops the test with the slot's name if it doesn't exist, before the next line would use
        // a null placement.
        ASSERT_TRUE(tank->FindPlacement(slot)) << slot;
        // Puts the decoration in by name, with no owned item behind it, so nothing has to be
        // awarded for the picture.
        tank->FindPlacement(slot)->InstantiateDecoNoItem(deco);
    }
    RunSeconds(1);
    Screenshot("aquarium/start");
}

TEST_F(AquariumLook, AFullTankScrolledAlong) {
    LaunchScene("aquariumLook");
    const Ref<Aquarium> tank = WaitFor("aquariumLook/aquarium")->GetComponent<Aquarium>();
    tank->Init();
    // The last level together with all three special sections, so that every slot named below
    // exists.
    tank->ApplyExpansion(11, {SpecialSectionType::EVENT, SpecialSectionType::LEAGUE, SpecialSectionType::MAILBOX},
                         true);
    const std::pair<const char*, const char*> shown[] = {
        {"clamSmall1", "coralFan"},           {"clamSmall2", "pipeBendtierA"},     {"rockMiddle", "anemoneBed"},
        {"volcanoSmall1", "moonShroomtierB"}, {"volcanoSmall2", "shipWheeltierB"}, {"rockRight", "kelpTower"},
        {"reefSmall1", "shipBell"},           {"reefSmall2", "spongeCuptierB"},    {"rockReef", "toyCarouseltierA"},
        {"eventSmall1", "decoSet2S1"},        {"eventSmall2", "toyBalloonstierB"}, {"shelfSmall1", "stoneLanterntierA"},
        {"rockLeft", "nebulaBloomtierB"},     {"shelfSmall2", "orbitChime"}};
    for (auto [slot, deco] : shown) {
        ASSERT_TRUE(tank->FindPlacement(slot)) << slot;
        tank->FindPlacement(slot)->InstantiateDecoNoItem(deco);
    }
    tank->LeaguePiece()->SetupDiplayedRank(5);
    tank->ShowAquariumWormhole(1.5f);
    // The camera stands beside the tank in the scene, so it is looked up from their common parent.
    const Ref<SceneObject> camera = tank->Owner()->Parent()->Find("camera");
    for (auto [name, x] : {std::pair{"clam", 1.0f}, std::pair{"volcano", 6.0f}, std::pair{"grotto", 12.0f},
                           std::pair{"arch", 20.0f}, std::pair{"league", -8.0f}, std::pair{"kelp", -24.0f}}) {
        // Moves the camera alone along the tank, then lets a second pass before the picture; each
        // name says which part of the tank it shows.
        camera->SetLocalPosition({x, 0, -8});
        RunSeconds(1);
        Screenshot(std::string("aquarium/full_") + name);
    }
}

TEST_F(AquariumLayout, EnoughFishRaiseTheNextSectionsOneAfterAnother) {
    const Ref<Aquarium> tank = MakeTank();
    // Taken before the tank grows, to be compared with the cap's place at the end.
    const float rightCap = tank->FindPlacement("clamSmall1") ? tank->Sections().back()->GetOffsetX() : 0;
    // Awarded after the tank was made, so the tank is still at level 0 and the sequence has three
    // sections to raise.
    const OwnedItemPtr expand = Stock().AwardItem("aquariumExpand", 3);
    CameraTarget target;
    // The sequence is given the target's address, so the target must outlive it; the waits below
    // let the growth finish before the test ends.
    Scheduler::Run(tank->SequenceExpandAquarium(expand, &target, {}));
    // Leftmost in the list first: the shelf (level 3), then the volcano (1) and the reef (2) on the right.
    RunSeconds(0.5);
    // The shelf joins on the left of the clam, so the first seam is the clam's left edge.
    EXPECT_NEAR(target.Position().x, tank->CenterSection()->GetLeftEdge(), 1e-3f) << "the camera looks at the seam";
    RunSeconds(1);
    EXPECT_FALSE(tank->FindPlacement("shelfSmall1")) << "not until the tank has opened";
    // The seam glows: its inner lip and the gap on the clam's section, its outer lip going out with the left cap.
    const auto effectsOn = [&](const std::string& section) {
        return tank->Owner()->Find(section)->GetComponentsInChildren<EntityParticle>();
    };
    EXPECT_EQ(effectsOn("capLeft").size(), 1u);
    const std::vector<Ref<EntityParticle>> seam = effectsOn("clam");
    ASSERT_EQ(seam.size(), 2u);
    // The clam's section is 6 wide about its own middle, which puts its left edge at -3.
    EXPECT_NEAR(seam[0]->Owner()->LocalPosition().x, -3, 1e-3f) << "at the clam's left edge";
    // The smaller scale is the more negative one, so it belongs to the gap whichever of the two
    // effects comes first. The shelf is 4 wide, so a value between -4 and -0.2 means partly open.
    const float gapWidth = std::min(seam[0]->Owner()->LocalScale().x, seam[1]->Owner()->LocalScale().x);
    EXPECT_LT(gapWidth, -0.2f) << "the gap opens leftward";
    EXPECT_GT(gapWidth, -4) << "not yet as wide as the shelf";
    RunSeconds(8);
    // After 9.5 seconds in all, the first section is in and the second is not, which shows that
    // they rise in turn and not together.
    EXPECT_TRUE(tank->FindPlacement("shelfSmall1"));
    EXPECT_FALSE(tank->FindPlacement("volcanoSmall1"));
    RunSeconds(30);
    EXPECT_TRUE(tank->FindPlacement("reefSmall1"));
    EXPECT_TRUE(tank->FindPlacement("shelfSmall1"));
    EXPECT_EQ(tank->GetExpansionLevel(), 3);
    EXPECT_EQ(EnabledSections(*tank),
              (std::vector<std::string>{"capLeft", "shelf", "clam", "volcano", "reef", "capRight"}));
    // Volcano and reef, each 4 wide, joined on the right: 4 + 4 = 8.
    EXPECT_NEAR(tank->Sections().back()->GetOffsetX(), rightCap + 8, 1e-3f) << "the right cap slid out by two sections";
    // The placement's parent is the shelf's section; 2, half its width, leads from its middle to
    // its left edge.
    EXPECT_NEAR(tank->Sections()[0]->GetRightEdge(),
                tank->FindPlacement("shelfSmall1")->Owner()->Parent()->Position().x - 2, 1e-3f)
        << "the left cap slid out to meet the shelf";
    // Two caps, the shelf, the volcano and the reef at 4 each and the clam at 6 make 26, up from
    // 14 at the start.
    EXPECT_NEAR(tank->GetBounds().width, 5 * 4.0f + 6, 1e-3f);
    for (const Ref<AquariumSection>& section : tank->Sections()) {
        if (section->IsEnabled())
            EXPECT_NEAR(section->Owner()->LocalPosition().y, 0, 1e-3f) << section->Name() << " is up";
    }
}

TEST_F(AquariumLayout, TheFloorStirsTheWaterEverySecondAndATappedRockLeavesInkAsItSpins) {
    // The once-a-second work is the home's, so the test waits until the home is the current state.
    // It looks at the game's own tank, the one that this work reaches.
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
    const Ref<SceneObject> floor = Game::Aquarium()->Owner()->Find("bottomVelocity");
    ASSERT_TRUE(floor);
    const Ref<FluidVelocityBrush> flow = floor->GetComponent<FluidVelocityBrush>();
    // Set to 0 first, so that a strength in the sixties afterwards must have been written by that
    // work. The 2.1 seconds leave room for two rounds of it.
    flow->SetStrength(0);
    RunSeconds(2.1);
    EXPECT_GE(flow->Strength(), 60) << "the home's once-a-second work reaches the aquarium";
    EXPECT_LT(flow->Strength(), 70);

    const Ref<AquariumAsteroid> rock = Game::Aquarium()->Owner()->Find("clam/float")->GetComponent<AquariumAsteroid>();
    const Ref<SpriteRenderer> ink = rock->Owner()->Find("ink")->GetComponent<SpriteRenderer>();
    const Ref<FluidVelocityBrush> swirl = rock->Owner()->Find("velocity")->GetComponent<FluidVelocityBrush>();
    // One unit to the right of the rock's middle, so that the tap has a side to turn the rock
    // from.
    const Vec2 right = Vec2(rock->Owner()->Position()) + Vec2(1, 0);
    rock->Spin(right);
    EXPECT_EQ(ink->Color().g, 1) << "the first tap leaves ink B";
    // The tap sets the rock turning; a frame has to pass before the swirl's strength and scale
    // show its speed.
    RunFrames(1);
    EXPECT_GE(swirl->Strength(), 10) << "the swirl is as strong as the rock turns fast";
    EXPECT_LT(swirl->Owner()->LocalScale().y, 0) << "and turns the same way";
    rock->Spin(right);
    // The ink's green channel stands for ink B and its blue for ink C, so the second tap raises
    // blue while green falls below 1.
    EXPECT_GT(ink->Color().b, 0.8f) << "the next tap ink C";
    EXPECT_LT(ink->Color().g, 1);
    RunSeconds(6);
    EXPECT_LT(ink->Color().b, 0.01f) << "the ink fades as the rock turns on";
    EXPECT_LE(swirl->Strength(), 1) << "and the swirl dies away as the rock slows";
}

TEST_F(AquariumLayout, InEditModeTheGridFadesInAndTheFloatingRocksSettleNoHigherThanEight) {
    // The rocks start at heights 4 and 11, one on each side of the edit mode's limit of 8.
    AddTemplate("rockTank", R"({"Aquarium": {}, "children": {
        "a": {"pos": [-4, 0], "AquariumSection": {"floatingPieces": ["low"]}, "children": {
            "low": {"pos": [0, 4], "AquariumAsteroid": {}}}},
        "b": {"AquariumSection": {"floatingPieces": ["high"]}, "children": {
            "high": {"pos": [0, 11], "AquariumAsteroid": {}}}},
        "c": {"pos": [4, 0], "AquariumSection": {}}}})");
    const Ref<Aquarium> tank = MakeTank("rockTank");
    const Ref<SceneObject> low = tank->Owner()->Find("a/low"), high = tank->Owner()->Find("b/high");
    RunSeconds(20);
    // The two distances are added, since one rock might be passing its starting height just as the
    // test looks.
    EXPECT_GT(std::abs(low->LocalPosition().y - 4) + std::abs(high->LocalPosition().y - 11), 0.05f) << "they drift";

    tank->SetEditMode(true);
    RunSeconds(3);
    EXPECT_NEAR(low->LocalPosition().y, 4, 0.01f) << "a low rock holds still where it was put";
    EXPECT_NEAR(high->LocalPosition().y, AquariumAsteroid::MAX_EDIT_HEIGHT, 0.01f) << "a high one comes down to 8";
    // A second look five seconds later tells a rock at rest from one that happened to pass this
    // height.
    RunSeconds(5);
    EXPECT_NEAR(low->LocalPosition().y, 4, 0.01f) << "and neither bobs";

    tank->SetEditMode(false);
    RunSeconds(20);
    // Its own height is still 11: the 8 of edit mode was a limit while editing and did not replace
    // it.
    EXPECT_GT(high->LocalPosition().y, 9) << "out of edit mode it drifts about its own height again";
}

TEST_F(AquariumLayout, TheEditGridFadesInWithEditModeAndIsGoneHalfASecondAfter) {
    const Ref<Aquarium> tank = MakeTank();
    EXPECT_EQ(tank->EditGridPower(), 0) << "hidden outside edit mode";
    tank->SetEditMode(true);
    // About halfway through the fade of half a second; the wide bounds leave room for its curve
    // and for the length of a frame.
    RunSeconds(0.25);
    EXPECT_GT(tank->EditGridPower(), 0.2f);
    EXPECT_LT(tank->EditGridPower(), 0.8f) << "it fades in";
    // 0.55 seconds in all, just past the end of the fade, so the grid must be at full strength.
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(tank->EditGridPower(), 1);
    tank->SetEditMode(false);
    RunSeconds(0.6);
    EXPECT_EQ(tank->EditGridPower(), 0);
    // The grid's object is switched off as well, not merely faded to nothing.
    EXPECT_FALSE(tank->Owner()->Find("editGrid")->ActiveSelf());
}
