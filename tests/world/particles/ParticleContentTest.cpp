/*
 * Plays the effects in a fixed list of names through a particle manager and looks at them in two
 * ways. One test spawns them one at a time and checks that particles appear and that the effect
 * ends, or keeps running, as expected. The other lays most of them out in a grid and saves
 * pictures, with no expectations of its own. Both share the fixture's manager and move time
 * forward only through RunSeconds, so what they see depends on the order of spawning, running and
 * looking.
 */
#include "engine/particles/ParticleSystem.h"
#include "support/EngineTest.h"
#include "support/Shots.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

namespace {

// The effects that the game spawns by their fixed names.
const std::vector<std::string> FIXED_NAMES = {"aquariumTap",
                                              "aquariumUnblock",
                                              "artifactActivate",
                                              "beamFire",
                                              "clamLand",
                                              "clamOpen",
                                              "clamReady",
                                              "clamSelect",
                                              "currencyCollect",
                                              "decoDisappearLarge",
                                              "decoDisappearSmall",
                                              "decoPlaceLarge",
                                              "decoPlaceSmall",
                                              "decoToCard",
                                              "disappear",
                                              "eventConfetti",
                                              "evolveCombineAura",
                                              "fadeToWhite",
                                              "fishSelect",
                                              "fishStart",
                                              "laserFire",
                                              "lightActivate",
                                              "logoParticles",
                                              "mg0Fail",
                                              "mg1Tap",
                                              "mg2Fail",
                                              "mg2Pulse",
                                              "mg2Ready",
                                              "mg3Eat",
                                              "mg3Fail",
                                              "mg3Flip",
                                              "mgHighScore",
                                              "pearlChoose",
                                              "pearlOpen",
                                              "pearlRejected",
                                              "pickupMilestone",
                                              "pickupSmall",
                                              "powerupAppear",
                                              "prizeCollect",
                                              "prizeRefresh",
                                              "prizeWin",
                                              "screenFlash",
                                              "screenFlashBlack",
                                              "secretShell",
                                              "shieldExplode",
                                              "shieldUp",
                                              "sideBounce",
                                              "sunburstNonLoop",
                                              "thoughtBubblePop",
                                              "uiBling",
                                              "velocityBreakUp",
                                              "volcanoAbsorb",
                                              "volcanoExplode",
                                              "volcanoRumble",
                                              "volcanoRumbleFollow",
                                              "whiteFlash",
                                              "wormholeOpen"};
// Held by their owners, who end them.
const std::vector<std::string> HELD = {"volcanoRumble", "volcanoRumbleFollow"};

class ParticleContent : public EngineTest {
protected:
    // GoogleTest builds a new fixture for each test, so this loads and initialises the manager
    // under a new scene object before either test body spawns anything.
    ParticleContent() {
        m_manager = Resources::Require<ParticleManager>("particles");
        m_manager->Init(SceneObject::Create("particles"));
    }

    Ref<ParticleManager> m_manager;
};

}  // namespace

TEST_F(ParticleContent, EveryNamedEffectPlaysAndTheOneShotsGoBackByThemselves) {
    // The trace adds the effect's name to any failure inside the loop. A null spawn ends the whole
    // test through ASSERT_TRUE, since the lines after it use the pointer, while the EXPECT checks
    // let the remaining names run.
    for (const std::string& name : FIXED_NAMES) {
        SCOPED_TRACE(name);
        const Ref<EntityParticle> particle = m_manager->Spawn(name, {0, 0, 0});
        ASSERT_TRUE(particle);
        RunSeconds(0.25);
        // Particles are summed over all the systems found, so an effect passes if any one of them
        // has a live particle at 0.25 seconds. One that starts later, or has already finished by
        // then, fails.
        size_t live = 0;
        for (const Ref<ParticleSystem>& system : particle->Owner()->GetComponentsInChildren<ParticleSystem>()) {
            live += system->Particles().size();
        }
        EXPECT_GT(live, 0u);
        // With the earlier 0.25, a one-shot has 6.25 seconds in total to return. A longer effect
        // must be in HELD or this check fails, and a name in HELD must still be spawned here.
        RunSeconds(6);
        const bool held = std::ranges::find(HELD, name) != HELD.end();
        EXPECT_EQ(particle->IsSpawned(), held);
        // Nothing else in the loop ends a held effect, so without this it would still be running
        // while the next names are tested.
        if (held) particle->Despawn();
    }
}

TEST_F(ParticleContent, LookTheirPartOnTheWater) {
    Shots::StartGraphics();
    Spawn(
        R"({"pos": [0, 0, -10], "Camera": {"orthographic": true, "orthographicSize": 8, "backgroundColor": "#0b0826"}})");
    std::vector<std::string> names;
    // The prefix drops both screenFlash and screenFlashBlack, while whiteFlash stays. That leaves
    // 54 of the 57 names for the grid.
    for (const std::string& name : FIXED_NAMES) {
        if (!name.starts_with("screenFlash") && name != "fadeToWhite") names.push_back(name);
    }
    constexpr int COLUMNS = 3, ROWS = 4;
    // Twelve cells fit on a page, so 54 names give pages 0 to 4, the last with 6 effects. The
    // strict comparison avoids an empty page when the count is an exact multiple of 12.
    for (size_t page = 0; page * COLUMNS * ROWS < names.size(); ++page) {
        std::vector<Ref<EntityParticle>> shown;
        for (size_t i = page * COLUMNS * ROWS; i < std::min(names.size(), (page + 1) * COLUMNS * ROWS); ++i) {
            // Cells fill left to right, then down. Index 17 is on page 1 as cell 5, which is
            // column 2, row 1, and lands at (3, 2, 0).
            const int cell = static_cast<int>(i % (COLUMNS * ROWS)), column = cell % COLUMNS, row = cell / COLUMNS;
            const Vec3 at(-3.0f + 3.0f * float(column), 6.0f - 4.0f * float(row), 0);
            shown.push_back(m_manager->Spawn(names[i], at));
        }
        RunSeconds(0.25);
        Shots::Save(Shots::Draw(), "particles/page" + std::to_string(page));
        for (const Ref<EntityParticle>& particle : shown) {
            // A short effect may already have gone back by itself, and a failed spawn is stored as
            // null, so both are skipped. Clearing the rest keeps them out of the next page's
            // picture.
            if (particle && particle->IsSpawned()) particle->Despawn();
        }
    }
    // Drawn by itself after the grid pages are cleared, and after only 0.05 seconds instead of
    // 0.25.
    m_manager->Spawn("screenFlash", {});
    RunSeconds(0.05);
    Shots::Save(Shots::Draw(), "particles/screenFlash");
}
