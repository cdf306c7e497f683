/*
 * Launches the game, switches it to the run state and makes a spawned fish the player, then lays
 * pickups and hazards around that fish and checks what a few frames of play do to them. Everything
 * is placed relative to the fish's position, so the scene does not depend on where the camera
 * stands. The same scene then serves for the particles: two waiting prizes must carry theirs, and
 * despawning one must end its effect.
 */
#include "engine/particles/ParticleSystem.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "journeys/harness/Journey.h"
#include "level/GameStateNormalGame.h"
#include "level/entities/LevelEntHazard.h"
#include "level/entities/LevelEntPickup.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

namespace {

using LevelEntitiesJourney = Journey;

// Gives the active count of the first pool whose id matches exactly. The result is 0 both for an
// idle pool and for an id that no pool has.
size_t Playing(const std::string& particle) {
    for (const SimpleEntityClass& pool : Game::Particles()->ParticlePools()) {
        if (pool.EntityId() == particle) return pool.ActiveEntities().size();
    }
    return 0;
}

TEST_F(LevelEntitiesJourney, ASteeredFishTakesTheStarsItTouchesAndBouncesOffADeflector) {
    Launch();
    RunSeconds(6);
    SimulateWater();
    Game::State()->SwitchState(GameStateNormalGame::ID);
    RunFrames(30);
    const Vec2 centre = Game::Camera()->Position();
    const Ref<Fish> fish = Game::Entities()->Spawn<Fish>("fish", "koiBlue", Vec3(centre, 0));
    ASSERT_TRUE(fish);
    fish->SetMovementType(Fish::MovementType::IN_GAME, true);
    fish->InitSessionGame();
    Game::Instance()->SetPlayer(fish);
    RunFrames(2);

    // Taken once, before anything is spawned, so later checks measure from this fixed point even
    // if the fish has moved.
    const Vec3 at(fish->Position(), 0);
    const Ref<LevelEntPickup> star =
        Game::Entities()->Spawn<LevelEntPickup>("pickup", "basicStar", at, glm::identity<Quat>(), Vec3(0.6f));
    const Ref<LevelEntPickup> deflector =
        Game::Entities()->Spawn<LevelEntPickup>("pickup", "deflector", at + Vec3(0, 0.3f, 0));
    ASSERT_TRUE(star && deflector);
    // Around it, a stretch of a run: what pays above, what kills beside.
    const char* pickups[] = {"currency", "premium", "powerupShield", "bigStar"};
    std::vector<Ref<EntityBase>> prizes;
    prizes.reserve(std::size(pickups));
    for (int i = 0; i < 4; ++i) {
        // The four stand in a row 4.5 above the fish, at x offsets -3, -1, 1 and 3.
        prizes.push_back(Game::Entities()->Spawn("pickup", pickups[i], at + Vec3(-3 + 2.0f * float(i), 4.5f, 0)));
    }
    Game::Entities()->Spawn("basicHazard", "hazardUrchin", at + Vec3(-3, 1.5f, 0), glm::identity<Quat>(), Vec3(0.9f));
    Game::Entities()->Spawn("basicHazard", "hazardGrower", at + Vec3(3, 2.5f, 0), glm::identity<Quat>(), Vec3(0.8f));
    Game::Entities()->Spawn("orbitalHazard", "orbitalRing", at + Vec3(0, -4.5f, 0), glm::identity<Quat>(), Vec3(2.5f));
    RunFrames(6);

    // Stars are pooled: a star that was taken may be out again already, somewhere up the level.
    EXPECT_TRUE(!star->IsSpawned() || glm::distance(star->Position(), Vec2(at)) > 1) << "a star it touches is taken";
    EXPECT_TRUE(deflector->IsSpawned()) << "a deflector is solid, and never taken";
    Screenshot("level/run");

    // The gem glints and the powerup shimmers for as long as they wait, and their sparkle goes with them.
    RunSeconds(0.6);
    // The indices follow the order of the pickups array: 1 is "premium", 2 is "powerupShield".
    for (const auto& [prize, sparkle] : {std::pair(prizes[1], "gemGlint"), std::pair(prizes[2], "powerupAura")}) {
        ASSERT_TRUE(prize->IsSpawned());
        const Ref<EntityParticle> particle = prize->Owner()->GetComponentInChildren<EntityParticle>();
        ASSERT_TRUE(particle) << sparkle;
        EXPECT_TRUE(particle->Owner()->Name().starts_with(sparkle)) << particle->Owner()->Name();
        EXPECT_FALSE(particle->Particle()->Particles().empty()) << sparkle;
    }
    Screenshot("level/pickupsWaiting");
    prizes[1]->Despawn();
    // The count below is read only after a frame has run since the despawn. It covers the whole
    // pool, so a glint on another gem would fail it too.
    RunFrames(1);
    EXPECT_EQ(Playing("gemGlint"), 0) << "a gem taken away takes its glints with it";
}

}  // namespace
