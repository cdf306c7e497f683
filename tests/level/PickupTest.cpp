/*
 * Spawns pickups through a level fixture, collects or alters them, and checks the amounts recorded
 * in m_paid along with collider, scale, colour and state. CollectTwice is the route for single
 * pickups: it clears the record, spawns, collects and returns the amounts. The record grows until
 * something clears it, so a test that builds two scenes has to empty it in between. Chain and
 * cluster tests also walk the active entities, to find pickups that the code under test has
 * changed or created.
 */
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelEntitiesFixture.h"
#include "level/entities/LevelEntFood.h"

REGISTER_TYPE(PayRecordingState);

namespace {

using Type = TemplatePickup::PickupType;
using Payment = PayRecordingState::Payment;

class Pickups : public LevelEntitiesFixture {
protected:
    /// Collects a fresh spawn twice, and gives what was paid.
    std::vector<int> CollectTwice(const std::string& tpl, bool doubled = false) {
        // The table test calls this once per row on the same fixture, so without the clear a row
        // would also see the amounts of the rows before it.
        m_paid->payments.clear();
        // Holding the Ref past the first Collect lets the second one reach the same object after
        // it has despawned.
        const Ref<LevelEntPickup> pickup = SpawnPickup(tpl);
        // Doubling has to come before Collect, which is where the payment is made.
        if (doubled) pickup->SetMultiplied();
        pickup->Collect();
        EXPECT_FALSE(pickup->IsSpawned()) << tpl;
        pickup->Collect();
        std::vector<int> amounts;
        for (const Payment& paid : m_paid->payments) amounts.push_back(paid.amount);
        return amounts;
    }
};

}  // namespace

TEST_F(Pickups, EachPaysItsWorthOnceAndTheDeflectorPaysNothing) {
    struct Case {
        const char* tpl;
        bool doubled;
        std::vector<int> paid;
    };
    // An empty list means that no payment was recorded at all, not a payment of zero. Since each
    // pickup is collected twice, {2} for a plain currency also shows that the second take added
    // nothing; {2, 2} would fail.
    for (const Case& c : std::vector<Case>{{"basicStar", false, {1}},
                                           {"basicStar", true, {2}},
                                           {"bigStar", false, {10}},
                                           {"currency", false, {2}},
                                           {"currency", true, {4}},
                                           {"premium", false, {1}},
                                           {"eventCurrency", true, {2}},
                                           {"zonePhoto", false, {1}},
                                           {"powerupShield", false, {1}},
                                           {"powerupMultiplier", false, {1}},
                                           {"powerupFrenzy", false, {1}},
                                           {"powerupMagnet", false, {1}},
                                           {"missionStar", false, {1}},
                                           {"missionStarlingSlow", false, {1}},
                                           {"missionStarlingMed", false, {1}},
                                           {"missionStarlingFast", false, {1}},
                                           {"shapeHeart", false, {1}},
                                           {"deflector", false, {}}}) {
        // The trace names the template but not the doubled flag, so the two basicStar rows are
        // told apart in a failure only by their amounts.
        SCOPED_TRACE(c.tpl);
        EXPECT_EQ(CollectTwice(c.tpl, c.doubled), c.paid);
    }
}

TEST_F(Pickups, OnlyTheDeflectorIsSolid) {
    for (const char* tpl : {"basicStar", "currency", "premium", "powerupShield", "missionChain", "deflector"}) {
        SCOPED_TRACE(tpl);
        const Ref<LevelEntPickup> pickup = SpawnPickup(tpl);
        // The std::string makes this a comparison of text; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(pickup->Collider()->IsTrigger(), std::string(tpl) != "deflector");
        EXPECT_TRUE(pickup->Collider()->Enabled());
        pickup->Despawn();
    }
}

TEST_F(Pickups, AStarKeepsItsSpawnScaleAndOthersTakeTheirTemplates) {
    // Both spawns ask for 0.4: the star stays at 0.4, while the currency ends at 0.8.
    EXPECT_EQ(SpawnPickup("basicStar", {}, 0.4f)->Owner()->LocalScale().x, 0.4f);
    EXPECT_EQ(SpawnPickup("currency", {}, 0.4f)->Owner()->LocalScale().x, 0.8f);
}

TEST_F(Pickups, APooledPickupForgetsItWasDoubled) {
    const Ref<LevelEntPickup> coin = SpawnPickup("currency");
    const Color plain = coin->Sprite()->Color();
    coin->SetMultiplied();
    EXPECT_EQ(coin->Modification(), LevelEntPickup::ModificationType::MULTIPLIER);
    coin->Despawn();
    Ref<LevelEntPickup> again;
    // The pool may hand out other objects first, so spawning goes on until the same one returns,
    // at most 100 times. The assert after it matters, because a different object would pass the
    // checks without ever having been doubled.
    for (int i = 0; i < 100 && again != coin; ++i) again = SpawnPickup("currency");
    ASSERT_EQ(again, coin);
    EXPECT_EQ(again->Modification(), LevelEntPickup::ModificationType::NONE);
    EXPECT_EQ(again->Sprite()->Color(), plain);
}

TEST_F(Pickups, AChainPaysInOrderAndATakeOutOfOrderTurnsTheRestIntoStars) {
    // Builds links 2 units apart in y, each tied to the one before it and numbered from 0. A
    // length of 3 gives y 0, 2, 4 and sequence numbers 0, 1, 2.
    const auto buildChain = [&](int length) {
        std::vector<Ref<LevelEntPickup>> chain;
        for (int i = 0; i < length; ++i) {
            chain.push_back(SpawnPickup("missionChain", {0, 2.0f * i, 0}));
            if (i > 0) chain[i - 1]->ChainToChildPickup(chain[i]);
            chain[i]->SetSequenceNum(i);
        }
        return chain;
    };
    std::vector<Ref<LevelEntPickup>> chain = buildChain(5);
    // The second link starts out of sequence and still pays below, because the link before it is
    // collected first.
    EXPECT_EQ(chain[1]->SpecialState(), LevelEntPickup::SpecialStateType::CHAIN_OUT_OF_SEQUENCE);
    for (const Ref<LevelEntPickup>& link : chain) link->Collect();
    std::vector<int> amounts;
    for (const Payment& paid : m_paid->payments) amounts.push_back(paid.amount);
    EXPECT_EQ(amounts, (std::vector<int>{1, 1, 1, 1, 1}));

    // The five payments of the first chain must go, or the check for an empty record below would
    // fail.
    m_paid->payments.clear();
    chain = buildChain(3);
    const auto count = [&](const std::string& tpl) {
        int n = 0;
        m_entities->DoOnActiveEntities<LevelEntPickup>("pickup",
                                                       [&](Ref<LevelEntPickup> p) { n += p->Template()->Id() == tpl; });
        return n;
    };
    // Stars are measured as a difference, so any already active do not matter. Taking link 2 of 3
    // first leaves links 0 and 1 to turn, hence two more.
    const int stars = count("basicStar");
    chain[2]->Collect();
    EXPECT_TRUE(m_paid->payments.empty()) << "a take out of order pays nothing";
    EXPECT_EQ(count("missionChain"), 0);
    EXPECT_EQ(count("basicStar"), stars + 2) << "the other two are stars now";
}

TEST_F(Pickups, ACollectedClusterBurstsAndItsLastShardCollectsIt) {
    const Ref<LevelEntPickup> cluster = SpawnPickup("missionCluster");
    cluster->SequenceClusterExplode();
    // The burst takes a number of frames. The cap of 200 keeps a cluster that never becomes
    // ghosted from hanging the test, and the assert below reports it.
    for (int frame = 0; frame < 200 && !cluster->IsGhosted(); ++frame) {
        RunFrames();
        m_entities->UpdateEntities();
    }
    ASSERT_TRUE(cluster->IsGhosted());
    EXPECT_FALSE(cluster->Collider()->Enabled());
    EXPECT_EQ(cluster->GetNumChildren(), 6);

    std::vector<Ref<LevelEntPickup>> shards;
    // Shards are gathered first and collected afterwards, since Collect despawns pickups and would
    // change the active set during the walk.
    m_entities->DoOnActiveEntities<LevelEntPickup>("pickup", [&](Ref<LevelEntPickup> p) {
        if (p && p->ParentPickup() == cluster) shards.push_back(p);
    });
    ASSERT_EQ(shards.size(), 6u);
    for (const Ref<LevelEntPickup>& shard : shards) shard->Collect();
    EXPECT_FALSE(cluster->IsSpawned());
    ASSERT_EQ(m_paid->payments.size(), 7u) << "six shards, then the cluster";
    EXPECT_EQ(m_paid->payments.back().amount, 1);
}

TEST_F(Pickups, APelletIsEatenOnce) {
    const Ref<LevelEntFood> pellet = SpawnKind<LevelEntFood>("food", "foodPellet");
    pellet->Init(1, 2);
    EXPECT_FALSE(pellet->IsConsumed());
    // Consume tells whether this very call ate the pellet, so a caller can act on true without
    // asking IsConsumed first.
    EXPECT_TRUE(pellet->Consume());
    EXPECT_TRUE(pellet->IsConsumed());
    EXPECT_FALSE(pellet->Consume());
}
