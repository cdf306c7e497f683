/*
 * Plays two sets of named effects, one set after the other, photographs each shortly after it
 * spawns, and checks that every effect has despawned by itself about four seconds later.
 */
#include "journeys/harness/Journey.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

namespace {

using ParticleJourney = Journey;

}  // namespace

TEST_F(ParticleJourney, EffectsPlayOnTheWaterAndGoBackToTheirPools) {
    LaunchScene("particleWater");
    const Ref<ParticleManager> particles = Resources::Require<ParticleManager>("particles");
    particles->Init(SceneObject::Create("particles"));

    const std::vector<std::vector<std::string>> sets = {
        {"pickupSmall", "pickupMilestone", "currencyCollect", "shieldUp", "shieldExplode", "sideBounce", "laserFire",
         "velocityBreakUp", "wormholeOpen"},
        {"aquariumTap", "decoPlaceLarge", "clamOpen", "pearlOpen", "secretShell", "prizeWin", "evolveCombineAura",
         "volcanoExplode", "mgHighScore"},
    };
    const char* names[] = {"particles/run", "particles/home"};
    for (size_t set = 0; set < sets.size(); ++set) {
        std::vector<Ref<EntityParticle>> spawned;
        for (size_t i = 0; i < sets[set].size(); ++i) {
            const size_t column = i % 3, row = i / 3;
            // Nine names fill a grid three wide, from the top left: i = 5 gives column 2, row 1,
            // so (3, 0).
            const Vec3 at(-3.0f + 3.0f * float(column), 5.0f - 5.0f * float(row), 0);
            spawned.push_back(particles->Spawn(sets[set][i], at));
            // A failed spawn ends the test here, before the loop below calls through the null
            // reference.
            ASSERT_TRUE(spawned.back()) << sets[set][i];
        }
        RunSeconds(0.3);
        Screenshot(names[set]);
        // With the 0.3 seconds above, an effect has 4.3 seconds to end; a longer or looping one
        // fails.
        RunSeconds(4);
        for (const Ref<EntityParticle>& particle : spawned) EXPECT_FALSE(particle->IsSpawned()) << particle->Name();
    }
}
