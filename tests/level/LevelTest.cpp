/*
 * Tests the level itself: how it spaces and times its spawns, mirrors and switches zones, reveals
 * locked ones and raises its difficulty. The fixture writes a small catalogue of plain entities,
 * zones and one level, with fixed durations so that results can be worked out by hand. Start has
 * to come first in each fixture test, since it launches the game, installs the fish and
 * initialises the level; InitSession then opens a run. After that, Play advances fish and level
 * together, while some tests call single level methods to look at one step. The last two tests
 * need no game and check the placement and velocity arithmetic alone.
 */
#include "level/Level.h"

#include <cmath>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/files/FileManager.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "level/EntityTemplated.h"
#include "level/GameStateNormalGame.h"
#include "level/generator/TemplateHazard.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"

namespace {

/// Kinds as plain as the level needs: they move, cull, and take their template.
class PlainHazard : public EntityTemplated<TemplateHazard> {
public:
    void UpdateEntity() override {
        LevelEntBase::UpdateEntity();
        DoLevelCulling();
    }
    // Keeps the side the level passed in, which the mirroring test compares with the mirrored
    // target.
    void SetSide(bool onLeft) override { left = onLeft; }
    bool left = false;

protected:
    bool InitTemplate() override { return true; }
};
REGISTER_TYPE(PlainHazard);

class PlainPickup : public EntityTemplated<TemplatePickup> {
public:
    void UpdateEntity() override {
        LevelEntBase::UpdateEntity();
        DoLevelCulling();
    }

protected:
    bool InitTemplate() override { return true; }
};
REGISTER_TYPE(PlainPickup);

/// A circle of fixed size and speed, so that where it goes can be worked out.
std::string Definition(const std::string& entity, const std::string& extra = "") {
    // The extra text is pasted in just before the closing brace, so it has to begin with its own
    // comma, as in , "isPickup": true.
    return R"({"type": "LevelEntityDefinition", "entity": "@)" + entity +
           R"(", "scale": 0.5, "gap": 1, "yVelocity": 1, "xVelocity": 0.5)" + extra + "}";
}

class LevelTest : public Journey {
protected:
    LevelTest() {
        AddTemplate("plainHazard", R"({"PlainHazard": {}})");
        AddTemplate("plainPickup", R"({"PlainPickup": {}})");
        AddTemplate("testRock", R"({"TemplateHazard": {}})");
        AddTemplate("testGap", R"({"TemplateHazard": {"behaviour": "GAP"}})");
        AddTemplate("testStar", R"({"TemplatePickup": {"type": "STAR"}})");
        AddTemplate("testPhoto", R"({"TemplatePickup": {"type": "SCREEN_SHOT"}})");
        // The real fish come first, as in the game, for the home that a returning player reaches.
        AddData("entities", R"({"type": "EntityManager", "entityClasses": [
            {"pool": {"entityBlueprint": "@fish", "PreAlloc": 2}, "templates": ["@fish/koiBlue", "@fish/koiGold"]},
            {"pool": {"entityBlueprint": "@plainHazard"}, "templates": ["@testRock", "@testGap"]},
            {"pool": {"entityBlueprint": "@plainPickup"}, "templates": ["@testStar", "@testPhoto"]}]})");
        AddData("testRockDef", Definition("testRock"));
        AddData("testBoulderDef", Definition("testRock", R"(, "randomXFlip": false)"));
        AddData("testGapDef", Definition("testGap"));
        AddData("testStarDef", Definition("testStar", R"(, "isPickup": true)"));
        AddData("testPhotoDef", Definition("testPhoto", R"(, "isPickup": true)"));
        // Equal minimum and maximum make the drawn length exact, and a pickup chance of 0 keeps
        // stars from slipping into the expected sequences.
        AddData("zoneStart", R"({"type": "LevelZone", "minSeconds": 4, "maxSeconds": 4, "pickupChance": 0,
            "objects": ["testRockDef"]})");
        AddData("zoneReef", R"({"type": "LevelZone", "minSeconds": 6, "maxSeconds": 6, "pickupChance": 0,
            "selector": {"type": "ZarnSelector", "selectionParams": [
                {"item": "testBoulderDef"}, {"item": "testRockDef"}]}})");
        // The first definition comes again at the end, so a test can tell that the list is walked
        // by position and not by distinct entry.
        AddData("zoneTrench", R"({"type": "LevelZone", "minSeconds": 30, "maxSeconds": 30, "pickupChance": 0,
            "sequential": true, "objects": ["testRockDef", "testBoulderDef", "testRockDef"]})");
        // The order of the zone rows matters: the tests read row 0 as the reef and row 1 as the
        // trench. The starting zone is deliberately in neither row.
        AddTemplate("testLevel", R"({"Level": {
            "pickupSelector": {"type": "ZarnSelector", "selectionParams": [{"item": "testStarDef"}]},
            "zoneSelector": {"type": "ZarnSelector", "selectionParams": [
                {"item": "zoneReef"}, {"item": "zoneTrench"}]},
            "startingZone": "zoneStart", "homeZone": "zoneReef", "zoneTransitionSeconds": [1, 1],
            "gap": "testGapDef", "basicPickup": "testStarDef", "screenshotEntity": "testPhotoDef"}})");
    }

    /// The game, a fish at the origin, and the level as the run would hold it.
    void Start(Preferences prepared = {}) {
        // A returning player, so that no first-start intro swims its own fish into the level.
        LaunchReturning(prepared);
        // The inventory, the stats and the state machine used below belong to the game, so nothing
        // else may be touched until it is initialised.
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        m_fish = SceneObject::Create("fish")->AddComponent<Fish>();
        m_fish->Init(nullptr, Vec3(0), glm::identity<Quat>(), Vec3(1));  // spawned, with no species
        Game::Instance()->SetPlayer(m_fish);
        m_level = Spawn(R"({"extends": "testLevel"})")->GetComponent<Level>();
        // The run state gets the level before Init, so that code looking the level up through that
        // state finds this one.
        Game::State()->GetState<GameStateNormalGame>()->m_level = m_level;
        m_level->Init();
    }

    /// Frames of the run: the fish rises at the level speed and the level updates.
    void Play(double seconds) {
        // Rounding matters: 4.1 * 60 comes out a hair under 246 in floating point, and truncating
        // it would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames();
            // At the level speed of 6 the fish rises 0.1 a frame. It is moved before the level
            // updates, so the look-ahead starts from the new height. Its x stays at 0, whatever
            // centre line the session was given.
            m_fish->Owner()->SetPosition({0, m_fish->Owner()->Position().y + Level::BASE_SPEED / 60.0f, 0});
            m_level->UpdateLevel();
        }
    }

    // Gives an empty string while there is no current zone, so a comparison fails cleanly instead
    // of following a null.
    std::string ZoneId() const { return m_level->GetCurrentZone() ? m_level->GetCurrentZone()->Id() : ""; }

    Ref<Fish> m_fish;
    Ref<Level> m_level;
};

}  // namespace

TEST_F(LevelTest, ItSpawnsOneEntityAFrameUntilTheNewestLiesFiveSecondsAhead) {
    Start();
    m_level->InitSession(0);
    EXPECT_EQ(ZoneId(), "zoneStart");
    EXPECT_TRUE(m_level->Transitioning());

    int frames = 0;
    // The fish stands still in this loop, so the height to reach stays at 5 * 6 = 30. The limit of
    // 100 frames ends the loop if the spawns ever stop climbing.
    while (m_level->PreviousEntities()[0].TargetPos.y < m_level->GetPlayerPosAfterBufferTime() && frames < 100) {
        const float before = m_level->PreviousEntities()[0].TargetPos.y;
        m_level->UpdateLevel();
        ++frames;
        EXPECT_GT(m_level->PreviousEntities()[0].TargetPos.y, before) << "one new entity in frame " << frames;
    }
    EXPECT_LT(frames, 100);
    EXPECT_GE(m_level->PreviousEntities()[0].TargetPos.y, 30) << "five seconds of rising at 6 a second";
    EXPECT_EQ(m_level->PreviousEntities()[0].Definition()->Name(), "testRockDef")
        << "the first update ends the opening transition at once";

    const float before = m_level->PreviousEntities()[0].TargetPos.y;
    m_level->UpdateLevel();
    EXPECT_EQ(m_level->PreviousEntities()[0].TargetPos.y, before) << "nothing more until the fish has risen";

    m_fish->MarkDespawned();
    EXPECT_EQ(m_level->GetPlayerPosAfterBufferTime(), 0) << "no look-ahead without a spawned fish";
}

TEST_F(LevelTest, EachEntityReachesItsTargetAsTheFishReachesItsHeight) {
    Start();
    m_level->InitSession(1.5f);
    Play(4);  // into the starting zone proper
    ASSERT_EQ(ZoneId(), "zoneStart");
    ASSERT_FALSE(m_level->Transitioning());
    // Copied, because later spawns push this record away from the front of the list while the test
    // is still waiting for its entity.
    const Level::LevelEntity record = m_level->PreviousEntities()[0];
    ASSERT_EQ(record.Definition()->Name(), "testRockDef");
    const int mirror = m_level->GetCurrentZone()->Mirror();
    // The record holds the position before mirroring. About a centre line of 1.5, a target at 2.5
    // with mirror -1 ends up at 1.5 - 1 = 0.5; the height is not changed.
    const Vec2 target(1.5f + (record.TargetPos.x - 1.5f) * mirror, record.TargetPos.y);

    const float fishY = m_fish->Owner()->Position().y;
    // The fish covers the remaining height at constant speed, so this is the time at which both
    // should meet.
    const float wait = (target.y - fishY) / Level::BASE_SPEED;
    ASSERT_GT(wait, 5) << "placed beyond the look-ahead";
    Play(wait);
    // One frame's rise is 0.1, so the tolerance allows for the wait being rounded to whole frames.
    EXPECT_NEAR(m_fish->Owner()->Position().y, target.y, 0.11f);
    ASSERT_TRUE(record.Entity->IsSpawned());
    EXPECT_NEAR(record.Entity->Position().x, target.x, 0.1f);
    EXPECT_NEAR(record.Entity->Position().y, target.y, 0.15f);
    EXPECT_EQ(record.Entity->ZoneId(), "zoneStart");
}

TEST_F(LevelTest, AZoneLastsItsDrawnTimeAndTheNextComesAfterATransition) {
    Start();
    m_level->InitSession(0);
    Play(0.1);
    EXPECT_EQ(ZoneId(), "zoneStart");
    EXPECT_FALSE(m_level->Transitioning()) << "the first update draws the starting zone's length";
    // Six frames take off 0.1 seconds; the tolerance of 0.02 is a little more than one frame.
    EXPECT_NEAR(m_level->ZoneTimer(), 4 - 0.1, 0.02);

    Play(4);
    const std::string next = ZoneId();
    // Both rows of the selector can be drawn here, so the test accepts either and afterwards
    // checks that the choice holds through the transition.
    EXPECT_TRUE(next == "zoneReef" || next == "zoneTrench") << next;
    EXPECT_TRUE(m_level->Transitioning());
    Play(1);
    EXPECT_FALSE(m_level->Transitioning());
    EXPECT_EQ(ZoneId(), next);
}

TEST_F(LevelTest, ASequentialZoneSpawnsItsListInOrderThenEndsItself) {
    Start();
    m_level->InitSession(0);
    Play(0.1);
    const Ref<LevelZone> trench = m_level->GetZone("zoneTrench");
    ASSERT_TRUE(trench);
    // A transition shorter than one frame is over within the following Play, so the zone proper
    // starts at once.
    m_level->SwitchZone(trench, 0.01f, 0);
    Play(0.1);
    ASSERT_FALSE(m_level->Transitioning());
    // With more than 20 seconds left, time cannot be what ends the zone below; it has to be the
    // end of its list.
    ASSERT_GT(m_level->ZoneTimer(), 20);

    std::vector<std::string> spawned;
    for (int i = 0; i < 3; ++i) {
        m_level->SpawnNext();
        spawned.push_back(m_level->PreviousEntities()[0].Definition()->Name());
    }
    EXPECT_EQ(spawned, (std::vector<std::string>{"testRockDef", "testBoulderDef", "testRockDef"}));
    EXPECT_GT(m_level->ZoneTimer(), 0);
    m_level->SpawnNext();
    EXPECT_LE(m_level->ZoneTimer(), 0) << "the request after its last object ends it";
    EXPECT_EQ(m_level->PreviousEntities()[0].Definition()->Name(), "testRockDef") << "and nothing is spawned";
}

TEST_F(LevelTest, AMirroredZoneFlipsPositionsAndSidewaysSpeedsAboutTheCentreLine) {
    Start();
    m_level->InitSession(2);
    Play(1);
    ASSERT_EQ(ZoneId(), "zoneStart");
    // Slot 0 counts the zones drawn with mirror -1 and slot 1 those with mirror 1; the loop runs
    // until both have come up or 40 turns are used.
    int seen[2] = {0, 0};
    for (int turn = 0; turn < 40 && (!seen[0] || !seen[1]); ++turn) {
        // Initialising the zone again draws its mirror afresh, without waiting for a zone change.
        m_level->GetCurrentZone()->InitZone(false);
        const int mirror = m_level->GetCurrentZone()->Mirror();
        seen[mirror > 0] += 1;
        const Ref<LevelEntBase> entity =
            m_level->SpawnLevelEntity(m_level->GetZone("zoneReef")->GetBasicEntity(), false, mirror);
        ASSERT_TRUE(entity);
        const Level::LevelEntity& record = m_level->PreviousEntities()[0];
        // Position and velocity are recorded unmirrored, and an entity starts where its velocity
        // will carry it to the target within the buffer time. With a target 1 to the right of the
        // centre and a speed of -0.5, it starts 1 + 0.5 * buffer to the right; mirror -1 puts it
        // just as far to the left.
        const float start = record.TargetPos.x - 2 - Level::ENTITY_TIME_BUFFER * record.Velocity.x;
        EXPECT_NEAR(entity->Position().x, 2 + start * mirror, 1e-3);
        // The side is judged after mirroring: a target to the right of the centre counts as left
        // when the mirror is -1.
        EXPECT_EQ(entity.As<PlainHazard>()->left, (record.TargetPos.x - 2) * mirror < 0);
        // Unmirrored, a definition without a random flip drifts to -x, unless it was turned so as not to come at the
        // fish from behind the edge, which only happens out on the +x side.
        EXPECT_TRUE(record.Velocity.x < 0 || record.TargetPos.x - 2 > 0)
            << record.Velocity.x << " at " << record.TargetPos.x;
    }
    EXPECT_TRUE(seen[0] && seen[1]) << "both mirrors come up";
}

TEST_F(LevelTest, TheZoneSelectorsBasicEntityIsItsFirstRowAndLockedZonesAreMasked) {
    Start();
    m_level->InitSession(0);
    EXPECT_EQ(m_level->GetZone("zoneReef")->GetBasicEntity()->Name(), "testBoulderDef");
    EXPECT_EQ(m_level->GetZone("zoneTrench")->GetBasicEntity()->Name(), "testRockDef");
    // The lookup goes through the selector's rows, so even the zone now being played is not found
    // unless it is one of them.
    EXPECT_FALSE(m_level->GetZone("zoneStart")) << "not an entry of the selector";
    EXPECT_FALSE(m_level->GetZone("zoneNowhere"));

    // Only the reef is owned: the trench, in the catalogue and locked, is never drawn.
    Game::Inventory()->AwardItem("zoneReef");
    // The masks are worked out when a session starts, so the award has to come before this call to
    // show in them.
    m_level->InitSession(0);
    const ZarnSelector& zones = m_level->ZoneSelector();
    EXPECT_FALSE(zones.GetSelectionTopLevel(0).ManualMasked());
    EXPECT_TRUE(zones.GetSelectionTopLevel(1).ManualMasked());
    // Twelve draws in a row give the trench many chances to turn up, should its mask not hold.
    for (int draw = 0; draw < 12; ++draw) {
        Play(4.2);
        m_level->EndCurrentZone();
        Play(1.1);
        EXPECT_EQ(ZoneId(), "zoneReef");
    }
}

TEST_F(LevelTest, ANewPlayerWithAPanelOpenIsShownTheHomeZoneWhichCanThenBeDrawn) {
    Start();
    Game::Inventory()->AwardItem("koiGold");  // a second fish opens the fish panel
    m_level->InitSession(0);
    ASSERT_EQ(m_level->NewZoneReveal(), m_level->HomeZone());
    EXPECT_FALSE(m_level->ZoneSelector().GetSelectionTopLevel(0).ManualMasked())
        << "the home zone is revealed, so its mask is lifted";
    EXPECT_TRUE(m_level->ZoneSelector().GetSelectionTopLevel(1).ManualMasked());

    // The starting zone lasts 4 seconds, so this ends just inside the transition to the revealed
    // zone.
    Play(4.1);
    EXPECT_EQ(ZoneId(), "zoneReef");
    EXPECT_TRUE(m_level->GetCurrentZone()->IsSpawningPhoto()) << "the reveal brings its photo";

    // Its photo sequence: a basic entity, the photo, two more, then the zone ends.
    Play(1.1);
    // Cutting the time left to two seconds makes the photo sequence start with the next spawn.
    m_level->SetZoneDuration(2);
    std::vector<std::string> spawned;
    while (spawned.size() < 4) {
        m_level->SpawnNext();
        spawned.push_back(m_level->PreviousEntities()[0].Definition()->Name());
        EXPECT_TRUE(m_level->GetCurrentZone()->DoingScreenshotSpawns());
    }
    EXPECT_EQ(spawned,
              (std::vector<std::string>{"testBoulderDef", "testPhotoDef", "testBoulderDef", "testBoulderDef"}));
    // Neither the photo nor the entities around it move the pickup counter.
    EXPECT_EQ(m_level->PickupCounter(), 0);
    // The fifth request finds the sequence finished and ends the zone, though time was left on its
    // timer.
    m_level->SpawnNext();
    EXPECT_FALSE(m_level->GetCurrentZone()->DoingScreenshotSpawns());
    EXPECT_LE(m_level->ZoneTimer(), 0);

    m_level->OnNewZoneCollected();
    EXPECT_FALSE(m_level->NewZoneReveal());
    EXPECT_TRUE(m_level->ZonePhotoCollected());
}

TEST_F(LevelTest, ALockedZoneIsRevealedOnceTheIntervalSinceTheLastDiscoveryHasPassed) {
    Start();
    Game::Inventory()->AwardItem("koiGold");
    // The ice zone is no row of this level's selector, yet it counts as owned and so takes part in
    // the interval.
    for (const char* zone : {"zoneReef", "zoneIce"}) {
        Game::Inventory()->AwardItem(zone);
        ASSERT_TRUE(Game::GameFileManager().WriteZoneScreenshot(zone, Texture::White()));
    }
    // Two zones owned, both with their photos: the interval is trunc(1 x 1.5) = 1 minute. The trench is locked, and so
    // the one candidate.
    StatsFeature& stats = Game::Stats();
    stats.SetStat("sessionMins", 10, true);
    struct Case {
        float lastDiscovery;
        bool revealed;
    };
    // With 10 minutes played, the gaps are 0.5, 1 and 1.1 minutes. The middle case shows that the
    // interval must be exceeded, not just reached.
    for (const Case& c : {Case{9.5f, false}, Case{9.0f, false}, Case{8.9f, true}}) {
        stats.SetStat("sessionMinsLastZoneDisc", c.lastDiscovery, true);
        m_level->InitSession(0);
        const Ref<LevelZone> reveal = m_level->NewZoneReveal();
        EXPECT_EQ(reveal ? reveal->Id() : "", c.revealed ? "zoneTrench" : "") << c.lastDiscovery;
        // A revealed zone loses its mask in the same step, since it could not be drawn otherwise.
        EXPECT_EQ(m_level->ZoneSelector().GetSelectionTopLevel(1).ManualMasked(), !c.revealed) << c.lastDiscovery;
    }
}

TEST_F(LevelTest, NoZoneIsRevealedInTheFirstPlayLevel) {
    AddTemplate("testFirstPlay", R"({"extends": "testLevel", "Level": {"isTutorial": true}})");
    Start();
    // The same award reveals the home zone in the normal level, so the tutorial flag is what makes
    // the difference here.
    Game::Inventory()->AwardItem("koiGold");
    const Ref<Level> firstPlay = Spawn(R"({"extends": "testFirstPlay"})")->GetComponent<Level>();
    firstPlay->Init();
    firstPlay->InitSession(0);
    EXPECT_FALSE(firstPlay->NewZoneReveal());
}

TEST_F(LevelTest, APhotoSequenceOfASequentialZoneEndsTheZoneWhenItsListRunsOut) {
    Start();
    m_level->InitSession(0);
    struct Case {
        int objects;
        bool photo;
        std::string expected;  // the photo pickup as P, nothing as -
    };
    // With a photo, all but the last three objects come first, though at least one, then the photo
    // and at most two more. Ten objects give 7, P, 2; three give 1, P, 2; one gives just itself
    // and P. An empty list ends at once, without a photo.
    const Case cases[] = {
        {10, true, "0 1 2 3 4 5 6 P 7 8 -"},  // the last is never spawned
        {10, false, "0 1 2 3 4 5 6 7 8 9 -"},
        {3, true, "0 P 1 2 -"},
        {2, true, "0 P 1 -"},
        {1, true, "0 P -"},
        {0, true, "-"},
    };
    for (const Case& c : cases) {
        std::string objects;
        for (int i = 0; i < c.objects; ++i) {
            const std::string name = "testObject" + std::to_string(i);
            AddData(name, Definition("testRock"));
            objects += (i ? ", \"" : "\"") + name + "\"";
        }
        // The suffix keeps the two zones of ten objects apart, which would otherwise share one
        // resource name.
        const std::string zoneName = "testSequence" + std::to_string(c.objects) + (c.photo ? "photo" : "");
        AddData(zoneName, R"({"type": "LevelZone", "sequential": true, "objects": [)" + objects + "]}");
        const Ref<LevelZone> zone = Resources::Require<LevelZone>(zoneName);
        zone->InitZone(c.photo);
        // Refilled for each case, so that a timer at or below 0 afterwards was brought there by
        // this zone.
        m_level->SetZoneDuration(30);
        std::string got;
        // The longest expected sequence has 11 entries, so 14 calls leave room to notice one that
        // runs on, and still stop.
        for (int call = 0; call < 14; ++call) {
            const Ref<LevelEntityDefinition> next = zone->SelectObject(30);
            // The prefix testObject is 10 letters long, so cutting it off leaves the object's
            // number: testObject7 is written as 7.
            got += std::string(got.empty() ? "" : " ") + (!next ? "-"
                                                          : next == m_level->GetScreenshotEntity()
                                                              ? "P"
                                                              : next->Name().substr(10));
            if (!next) break;
        }
        EXPECT_EQ(got, c.expected) << zoneName;
        EXPECT_LE(m_level->ZoneTimer(), 0) << zoneName << " ends the level's zone";
        EXPECT_FALSE(zone->DoingScreenshotSpawns()) << zoneName;
    }
}

TEST_F(LevelTest, TheDifficultyEasesOutToOneOverThreeHundredAndTwentyCountedSpawns) {
    Start();
    m_level->InitSession(0);
    EXPECT_EQ(m_level->DifficultyModifier(), 0);
    int p = 0;
    // The modifier after p spawns is p / 600 plus an ease-out 1 - (1 - p / 320)^2 that stays at 1
    // from 320 on. One spawn gives about 0.0017 + 0.0062 = 0.0079, 320 give 1.533 and 600 give 2.
    for (const auto& [steps, modifier] : std::vector<std::pair<int, float>>{
             {1, 1.0f / 600 + 1 - (319.0f / 320) * (319.0f / 320)}, {320, 1 + 320.0f / 600}, {600, 2}}) {
        // The counter carries on from row to row, so the steps are totals: the last row adds 280
        // spawns to the 320 before it.
        for (; p < steps; ++p) m_level->UpdateDifficulty();
        EXPECT_NEAR(m_level->DifficultyModifier(), modifier, 1e-4) << steps;
    }
}

TEST_F(LevelTest, OnlyTheBasicStarCountsForTheDifficultyOfTheNormalLevelAndEverythingElseInTheFirstPlay) {
    AddTemplate("testFirstPlay", R"({"extends": "testLevel", "Level": {"isTutorial": true}})");
    Start();
    const Ref<Level> firstPlay = Spawn(R"({"extends": "testFirstPlay"})")->GetComponent<Level>();
    firstPlay->Init();
    // Both levels get the same two spawns, a rock and then the basic star, so the checks can
    // compare which of them moved the modifier.
    for (const Ref<Level>& level : {m_level, firstPlay}) {
        level->InitSession(0);
        level->SpawnLevelEntity(Resources::Require<LevelEntityDefinition>("testRockDef"), false, 1);
        const float afterRock = level->DifficultyModifier();
        level->SpawnLevelEntity(level->BasicPickup(), false, 1);
        const float afterStar = level->DifficultyModifier();
        EXPECT_EQ(afterRock > 0, level->IsTutorial());
        // In the first play the star must leave the modifier exactly where the rock put it; in the
        // normal level it has to raise it.
        EXPECT_EQ(afterStar > afterRock, !level->IsTutorial());
    }
}

TEST(LevelPlacement, TwoCirclesMeetAtTheirHigherPointOrNowhere) {
    struct Case {
        Vec2 p1;
        float r1;
        Vec2 p2;
        float r2;
        Vec2 expected;
    };
    // In the first row the centres are 6 apart, so the crossing lies 3 along and sqrt(25 - 9) = 4
    // up. Circles that do not meet give (0, 0), which a caller cannot tell from a real crossing at
    // the origin.
    const Case cases[] = {
        {{0, 0}, 5, {6, 0}, 5, {3, 4}},                                    // the higher of (3, 4) and (3, -4)
        {{-3, 0}, 5, {3, 0}, 5, {0, 4}}, {{0, 0}, 1, {10, 0}, 1, {0, 0}},  // too far apart
        {{0, 0}, 5, {1, 0}, 1, {0, 0}},                                    // one inside the other
        {{0, 2}, 2, {0, 6}, 2, {0, 4}},                                    // touching
    };
    for (const Case& c : cases) {
        const Vec2 got = Level::FindIntersection(c.p1, c.r1, c.p2, c.r2);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4) << c.p1.x << "," << c.p2.x;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4) << c.p1.x << "," << c.p2.x;
    }
}

TEST(LevelEntityDefinitionDraws, TheDifficultyCrowdsDrawsAndAddsDownwardSpeedFromOneToThree) {
    // The curves give sideways speeds from 1 to 3 and downward speeds from 2 to 4, before any
    // addition for difficulty.
    LevelEntityDefinition definition;
    definition.m_xVelocity = Curve::Linear(0, 1, 1, 3);
    definition.m_yVelocity = Curve::Linear(0, 2, 1, 4);
    definition.m_randomXFlip = false;
    // A fixed seed makes the draws the same on each run.
    Random::Seed(7);
    // The addition is 6 for each unit of difficulty above 1 and stops growing at 3: difficulty 2
    // adds 6, while 3 and 5 both add 12.
    for (const auto& [difficulty, extraMin, extraMax] :
         std::vector<std::tuple<float, float, float>>{{0, 0, 0}, {1, 0, 0}, {2, 6, 6}, {3, 12, 12}, {5, 12, 12}}) {
        for (int draw = 0; draw < 20; ++draw) {
            const Vec3 v = definition.GetRandomVelocity(difficulty);
            EXPECT_LT(v.x, 0) << "no random flip: always to -x";
            // Taking away 4 can leave no more than the addition, and taking away 2 no less,
            // whatever the curve gave. At difficulty 2 the downward speed lies between 8 and 10,
            // which leaves 4 to 6 here and 6 to 8 in the lower check.
            const float extra = -v.y - 4;  // beyond the slowest the curve gives
            EXPECT_LE(extra, extraMax + 1e-4) << difficulty;
            EXPECT_GE(-v.y - 2, extraMin - 1e-4) << difficulty;
        }
    }
    EXPECT_FLOAT_EQ(LevelEntityDefinition::BiasedPoint(0.5f, 0), 0.5f);
    // A higher difficulty pulls the point towards the low end of the curve, here from 0.5 down to
    // 0.25.
    EXPECT_FLOAT_EQ(LevelEntityDefinition::BiasedPoint(0.5f, 1), 0.25f);
    EXPECT_FLOAT_EQ(LevelEntityDefinition::BiasedPoint(0.5f, 7), 0.25f) << "clamped";
    definition.m_gap = Curve::Linear(0, 1, 1, 3);
    EXPECT_FLOAT_EQ(definition.GetExactGap(1.5f), 1) << "below the keys, the curve stays level";
}
