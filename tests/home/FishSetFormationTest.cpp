/*
 * Checks that a formation built from its prefab gives, for a set's name, the positions of that
 * set's stars, and reports a name it has no constellation for.
 */
#include "home/fish/FishSetFormation.h"

#include "aquarium/constellations/Constellation.h"
#include "engine/assets/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {

class FishSetFormationTest : public EngineTest {
protected:
    FishSetFormationTest() {
        m_formation = Instantiate(Resources::Require<FishSetFormation>("fishSetFormation"));
        m_formation->Init();
    }
    Ref<FishSetFormation> m_formation;
};

TEST_F(FishSetFormationTest, EachSetHasItsStarsInSlotOrderAndAllStartHidden) {
    // Without this, an empty formation would pass, as the loop would check nothing.
    ASSERT_FALSE(m_formation->Constellations().empty());
    for (const Ref<Constellation>& constellation : m_formation->Constellations()) {
        EXPECT_FALSE(constellation->Owner()->ActiveSelf()) << constellation->Owner()->Name();
        // The constellation's object name doubles as the set's name, so renaming the object breaks
        // the lookup.
        const auto positions = m_formation->GetSetPositions(constellation->Owner()->Name());
        ASSERT_TRUE(positions);
        // Stops here on a mismatch, since the loop indexes both lists by the same slot.
        ASSERT_EQ(positions->size(), constellation->Stars().size());
        for (size_t star = 0; star < positions->size(); ++star)
            EXPECT_EQ((*positions)[star], constellation->Stars()[star]->Owner()->Position2D());
    }
}

TEST_F(FishSetFormationTest, ASetWithoutAConstellationIsReported) {
    EXPECT_FALSE(m_formation->GetSetPositions("noSuchSet"));
    EXPECT_TRUE(TookError("Missing constellation for set: noSuchSet"));
}

}  // namespace
