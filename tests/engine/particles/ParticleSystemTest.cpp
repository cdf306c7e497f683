/*
 * Runs particle systems spawned from JSON and checks how many particles live, where they move and
 * what is drawn. Counts and positions follow from the simulated time, so the tests add up seconds
 * and compare with the sums. The drawing tests start graphics first and use a camera over black,
 * so that a single pixel tells whether a particle is there.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/core/Random.h"
#include "support/EngineTest.h"
#include "support/Shots.h"

namespace {

class Particles : public EngineTest {
protected:
    static Ref<ParticleSystem> SpawnSystem(const std::string& json) {
        return Spawn(json)->GetComponent<ParticleSystem>();
    }
};

}  // namespace

TEST_F(Particles, RateAndBurstsRepeatWithEachLoopUpToTheLimit) {
    const Random::State untouched = Random::GetState();
    const auto system = SpawnSystem(R"({"ParticleSystem": {
        "delay": 0.5, "loop": true, "rate": 10, "bursts": [[0, 5], [0.5, 2]], "lifetime": 99, "maxParticles": 40}})");
    RunSeconds(0.4);
    EXPECT_EQ(system->Particles().size(), 0u);
    RunSeconds(1.35);
    // After 1.75 seconds, less the delay of 0.5, the system has run for 1.25. That makes 12
    // particles from the rate, bursts of 5 and 2 in the first loop, and another 5 as the second
    // loop begins at 1.
    EXPECT_EQ(system->Particles().size(), 12u + 5 + 2 + 5);
    RunSeconds(3);
    EXPECT_EQ(system->Particles().size(), 40u);
    // Particles must not draw from the shared generator; otherwise showing an effect would change
    // the random numbers that the rest of the program gets.
    EXPECT_EQ(Random::GetState(), untouched);
}

TEST_F(Particles, AnEffectLivesAsLongAsItsChildrenAndPlaysAgainWhenReused) {
    const auto system = SpawnSystem(R"({"ParticleSystem": {"duration": 0.1, "bursts": [[0, 3]], "lifetime": 0.2},
        "children": {"smoke": {"ParticleSystem": {"duration": 0.1, "bursts": [[0, 1]], "lifetime": 1}}}})");
    RunSeconds(0.5);
    // Passing false asks about the system alone, whose particles died after 0.2 seconds. Without
    // it the child counts too, and its smoke lasts for a full second.
    EXPECT_FALSE(system->IsAlive(false));
    EXPECT_TRUE(system->IsAlive());
    RunSeconds(0.6);
    EXPECT_FALSE(system->IsAlive());

    // Switching the object off and on starts the effect afresh, so the burst of 3 is there again.
    system->Owner()->SetActive(false);
    system->Owner()->SetActive(true);
    RunFrames();
    EXPECT_EQ(system->Particles().size(), 3u);
}

TEST_F(Particles, WorldSpaceOnesLeaveFromTheObjectsPoseAndCanBeSteered) {
    const auto system = SpawnSystem(R"({"pos": [3, 0], "rot": -90, "scale": 2,
        "ParticleSystem": {"worldSpace": true, "arc": 0, "speed": 1, "lifetime": 9, "gravity": [0, -1]}})");
    system->Emit(1);
    // The object moves away after the particle has left. A particle in world space must keep to
    // the pose at its emission.
    system->Owner()->SetPosition({50, 50, 0});
    RunSeconds(1);
    Particle& particle = system->Particles()[0];
    // Speed 1 at scale 2, turned by -90 degrees, carries the particle from x 3 to 5 in a second,
    // while gravity pulls it down by half a unit.
    EXPECT_LT(glm::distance(particle.position, Vec3(5, -0.5f, 0)), 0.02f);

    // The reference reaches into the live system, so the new velocity steers the particle itself:
    // at -2 it goes back from 5 to 3 within a second.
    particle.velocity.x = -2;
    RunSeconds(1);
    EXPECT_NEAR(particle.position.x, 3, 0.01f);
    Time::SetScale(0);
    RunSeconds(1);
    EXPECT_NEAR(particle.position.x, 3, 0.01f);
}

TEST_F(Particles, AreDrawnInTheWorldAndFadeWithTheirCanvas) {
    Shots::StartGraphics();
    Spawn(R"({"children": {
        "camera": {"pos": [0, 0, -10], "Camera": {"orthographic": true, "orthographicSize": 8, "backgroundColor": "#000"}},
        "world": {"pos": [0, 4], "ParticleSystem": {"bursts": [[0, 1]], "sprites": ["render/shapes/disc"], "startColor": "#f00"}},
        "screen": {"RectTransform": {}, "Canvas": {}, "CanvasGroup": {"alpha": 0.5}, "children": {"confetti": {
            "RectTransform": {}, "CanvasParticles": {},
            "ParticleSystem": {"bursts": [[0, 1]], "size": 60, "sprites": ["render/shapes/disc"], "startColor": "#0f0"}}}}}})");
    const Bitmap shot = Shots::Draw();
    // The camera shows 16 units from top to bottom, so y 4 lies a quarter of the height below the
    // upper edge.
    EXPECT_EQ(shot.Pixel(shot.Width() / 2, shot.Height() / 4).ToHex(), "FF0000FF");
    // The group's alpha of 0.5 lets half of the green through over black.
    EXPECT_NEAR(shot.Pixel(shot.Width() / 2, shot.Height() / 2).g, 0.5f, 0.02f);
}

// Whoever must know what a flash covers reads the quads that the draw lays: the red disc is inside the quad that the
// system reports, and the water just beyond its side is bare.
TEST_F(Particles, ReportTheQuadsThatTheyAreDrawnIn) {
    Shots::StartGraphics();
    Spawn(
        R"({"pos": [0, 0, -10], "Camera": {"orthographic": true, "orthographicSize": 8, "backgroundColor": "#000"}})");
    const auto system = SpawnSystem(R"({"pos": [2, 1], "rot": 30, "scale": 1.5, "ParticleSystem": {"bursts": [[0, 1]],
        "speed": 0, "size": 2, "sprites": ["render/shapes/disc"], "startColor": "#f00"}})");
    const Bitmap shot = Shots::Draw();
    const std::vector<ParticleSystem::DrawnQuad> quads = system->DrawnQuads();
    ASSERT_EQ(quads.size(), 1u);
    const ParticleSystem::DrawnQuad& quad = quads[0];
    // A quad is given by one corner and its two edges, so half of both edges leads to the centre.
    // Size 2 at scale 1.5 makes each edge 3 long.
    const Vec3 centre = quad.corner + 0.5f * (quad.across + quad.up);
    EXPECT_LT(glm::distance(centre, Vec3(2, 1, 0)), 0.01f);
    EXPECT_NEAR(glm::length(quad.across), 3, 0.01f);
    EXPECT_NEAR(glm::length(quad.up), 3, 0.01f);
    EXPECT_EQ(quad.color.ToHex(), "FF0000FF");
    // The view is twice the orthographic size of 8 high. Rows count downwards, which is why the
    // lambda below subtracts y.
    const float perUnit = static_cast<float>(shot.Height()) / 16;
    const auto pixel = [&](Vec3 world) {
        return shot.Pixel(static_cast<int>(static_cast<float>(shot.Width()) / 2 + world.x * perUnit),
                          static_cast<int>(static_cast<float>(shot.Height()) / 2 - world.y * perUnit));
    };
    EXPECT_EQ(pixel(centre).ToHex(), "FF0000FF");
    const Vec3 side = glm::normalize(quad.across);
    // The disc has a radius of 1.5, so 1.3 along the quad's own edge is still red and 1.8 is
    // background.
    EXPECT_EQ(pixel(centre + side * 1.3f).ToHex(), "FF0000FF");
    EXPECT_EQ(pixel(centre + side * 1.8f).ToHex(), "000000FF");
}
