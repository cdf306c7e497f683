#include <algorithm>
#include <string>
#include <vector>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "level/EntityTemplated.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/entities/LevelEntPickup.h"
#include "level/generator/TemplateHazard.h"
#include "level/generator/TemplatePickup.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"

namespace {

/// The shipped normal level, played by a fish that rises straight up the centre line, with the camera on it.
class LevelZonesJourney : public Journey {
protected:
    void Start(const std::string& levelName = "levelNormal") {
        Launch();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        // A fresh profile's intro ends in the run.
        WaitUntil([] { return Game::State()->CurrentStateID() == GameStateNormalGame::ID; });
        // A steered fish, so that the hazards that watch it know its height.
        m_fish = Game::Entities()->Spawn<Fish>("fish", "koiBlue", Vec3(0));
        m_fish->SetMovementType(Fish::MovementType::IN_GAME, true);
        Game::Instance()->SetPlayer(m_fish);
        m_level = Instantiate(Resources::Require<SceneObject>(levelName))->GetComponent<Level>();
        Game::State()->GetState<GameStateNormalGame>()->m_level = m_level;
        m_level->Init();
        m_level->InitSession(0);
    }

    void Play(double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        for (int frame = 0; frame < frames; ++frame) {
            const float y = m_fish->Owner()->Position().y + Level::BASE_SPEED / 60.0f;
            m_fish->Owner()->SetPosition({0, y, 0});
            Game::Camera()->Owner()->SetPosition({0, y + 3, Game::Camera()->Owner()->Position().z});
            m_level->UpdateLevel();
            RunFrames();
        }
    }

    /// The widest stretch of the column, at the fish's height, that no round hazard covers.
    float WidestWayThrough() const {
        const float y = m_fish->Owner()->Position().y;
        std::vector<std::pair<float, float>> covered;
        const std::vector<Ref<EntityBase>>* hazards = nullptr;
        if (!Game::Entities()->GetActiveEntities("basicHazard", hazards)) return 0;
        for (const Ref<EntityBase>& entity : *hazards) {
            const Ref<SceneObject> object = entity->Owner();
            if (object->Parent() != nullptr) continue;  // part of a pair or a ring, which turns
            const Ref<TemplateHazard> tpl = entity.As<EntityTemplated<TemplateHazard>>()->Template();
            using B = TemplateHazard::BehaviourType;
            if (tpl->Behaviour() == B::BEAM || tpl->Behaviour() == B::LASER || tpl->Behaviour() == B::GAP) continue;
            const float r = object->LocalScale().x;
            const float dy = object->Position().y - y;
            if (std::abs(dy) >= r) continue;
            const float half = std::sqrt(r * r - dy * dy);
            covered.emplace_back(object->Position().x - half, object->Position().x + half);
        }
        std::ranges::sort(covered);
        float widest = 0, from = -Level::GAME_HALF_WIDTH;
        for (const auto& [left, right] : covered) {
            widest = std::max(widest, left - from);
            from = std::max(from, right);
        }
        return std::max(widest, Level::GAME_HALF_WIDTH - from);
    }

    /// Every zone that the catalogue knows.
    static std::vector<std::string> ZoneIds() {
        std::vector<std::string> ids;
        for (const CatalogItemDefinition* item : Game::Inventory()->GetCatalogItemsByClass("zone"))
            ids.push_back(item->ItemId);
        return ids;
    }

    Ref<Fish> m_fish;
    Ref<Level> m_level;
};

}  // namespace

TEST_F(LevelZonesJourney, EachZoneSpawnsItsOwnThingsInItsOwnWater) {
    Start();
    SimulateWater();
    Play(2);
    for (const std::string& id : ZoneIds()) {
        const Ref<LevelZone> zone = m_level->GetZone(id);
        ASSERT_TRUE(zone) << id;
        m_level->SwitchZone(zone, 1, 0);
        Play(6);
        Screenshot(std::string("level/") + id + "Early");
        Play(4);
        ASSERT_EQ(m_level->GetCurrentZone(), zone);
        int spawned = 0;
        for (const Level::LevelEntity& record : m_level->PreviousEntities()) spawned += record.Counts();
        EXPECT_GT(spawned, 0) << id;
        Screenshot(std::string("level/") + id);
    }
}

TEST_F(LevelZonesJourney, ThereIsAlwaysAWayThroughTheRoundHazardsOfEveryZoneEarlyAndLate) {
    Start();
    Play(2);
    for (const bool late : {false, true}) {
        // Late in a run: the difficulty of some four hundred basic stars, where things fall faster and sit closer.
        if (late) {
            for (int star = 0; star < 400; ++star) m_level->UpdateDifficulty();
        }
        for (const std::string& id : ZoneIds()) {
            ASSERT_TRUE(m_level->GetZone(id)) << id;
            m_level->SwitchZone(m_level->GetZone(id), 1, 0);
            float narrowest = 99;
            for (int step = 0; step < 20 * 30; ++step) {
                Play(1.0 / 30);
                narrowest = std::min(narrowest, WidestWayThrough());
            }
            EXPECT_GE(narrowest, 1.2f) << id << (late ? " late" : " early") << ": the fish needs room to pass";
        }
    }
}

TEST_F(LevelZonesJourney, TheFirstPlayOpensWithNothingButStarsUntilTheLessonEndsItsZone) {
    Start("levelFirstPlay");
    SimulateWater();
    int stars = 0, others = 0;
    Ref<LevelEntBase> newest;
    // Longer than any lesson takes: a player who is slow to learn meets nothing that can hurt.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Play(1.0 / 60);
        const Level::LevelEntity& record = m_level->PreviousEntities()[0];
        if (!record.Entity || record.Entity == newest) continue;
        newest = record.Entity;
        (record.Definition() == m_level->BasicPickup() ? stars : others) += 1;
        if (stars == 36 && others == 0) Screenshot("level/firstSwim");
    }
    EXPECT_EQ(m_level->GetCurrentZone()->Id(), "firstSwim");
    EXPECT_GT(stars, 2 * GameStateNormalGame::TUTORIAL_TARGET_SCORE);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(m_level->DifficultyModifier(), 0) << "stars do not count in the first play";

    m_level->EndCurrentZone();
    Play(1.0 / 60);
    const std::string next = m_level->GetCurrentZone()->Id();
    EXPECT_TRUE(next == "firstRocks" || next == "firstDrift") << next;
}

// A run's fish is steered, not pushed, so nothing solid can turn it: every pickup that a run puts in the water must be
// one that the fish takes when it swims through it.
TEST_F(LevelZonesJourney, EveryPickupARunOffersIsTakenWhenTheFishSwimsThroughIt) {
    Start();
    std::vector<std::string> solid;
    for (int step = 0; step < 90 * 10; ++step) {
        Play(0.1);
        const std::vector<Ref<EntityBase>>* pickups = nullptr;
        if (!Game::Entities()->GetActiveEntities("pickup", pickups)) continue;
        for (const Ref<EntityBase>& entity : *pickups) {
            const Ref<LevelEntPickup> pickup = entity.As<LevelEntPickup>();
            if (pickup && pickup->IsSpawned() && !pickup->Collider()->IsTrigger())
                solid.push_back(pickup->Template()->Id());
        }
    }
    EXPECT_TRUE(solid.empty()) << solid.size() << " solid pickups met, the first "
                               << (solid.empty() ? "" : solid.front());
}
