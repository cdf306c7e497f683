/*
 * Checks rules of a normal run by calling GameStateNormalGame directly, with no level spawned. The
 * offer test keeps one run and switches its active flags step by step, so each expectation rests
 * on the flags set before it.
 */
#include <gtest/gtest.h>

#include <set>

#include "level/GameStateNormalGame.h"

namespace {

TEST(RunRules, AFinishedComboPaysItsCountTimesAMultiplierThatStopsAtFive) {
    struct Case {
        int count, multiplier;
    };
    // The pairs sit on both sides of a step: 19 gives 2 and 20 gives 3, 39 gives 4 and 40 gives 5.
    for (const Case c : {Case{10, 2}, {19, 2}, {20, 3}, {25, 3}, {39, 4}, {40, 5}, {49, 5}, {50, 5}, {60, 5}}) {
        EXPECT_EQ(GameStateNormalGame::ComboMultiplier(c.count), c.multiplier) << c.count << " stars";
    }
    EXPECT_EQ(GameStateNormalGame::ComboMultiplier(25) * 25, 75);
}

TEST(RunRules, TheLevelIsOfferedOnlyPowerupsThatAreNotRunning) {
    GameStateNormalGame run;
    auto offers = [&run] {
        std::set<PowerupDefinition> seen;
        // One call yields one powerup, so the full offer is gathered over 200 calls.
        for (int i = 0; i < 200; ++i) seen.insert(run.GetValidPowerup());
        return seen;
    };
    using P = PowerupDefinition;
    EXPECT_EQ(offers(), (std::set{P::MULTIPLIER, P::FRENZY, P::SHIELD})) << "Nothing running: never the magnet.";
    run.m_shieldPowerupActive = true;
    EXPECT_EQ(offers(), (std::set{P::MULTIPLIER, P::FRENZY, P::MAGNET})) << "Only the shield: the magnet too.";
    // The shield is still on here, and the multiplier is withheld although it was never started.
    run.m_frenzyPowerupActive = true;
    EXPECT_EQ(offers(), std::set{P::MAGNET});
    run.m_magnetPowerupActive = true;
    EXPECT_EQ(offers(), std::set{P::NONE});
    run.m_shieldPowerupActive = run.m_frenzyPowerupActive = false;
    EXPECT_EQ(offers(), std::set{P::SHIELD}) << "Only the magnet: the shield alone.";
}

TEST(RunRules, OnlyTheFourPowerupsWithUsesLeftCountAsOwned) {
    EXPECT_FALSE(GameStateNormalGame::IsPowerupOwnedAndEnabled("powerupShield", 0));
    EXPECT_FALSE(GameStateNormalGame::IsPowerupOwnedAndEnabled("powerupBanana", 3));
    EXPECT_EQ(GameStateNormalGame::PowerupPickupType("powerupMagnet"), TemplatePickup::PickupType::MAGNET);
    // An unknown name maps to TOTAL.
    EXPECT_EQ(GameStateNormalGame::PowerupPickupType("powerupBanana"), TemplatePickup::PickupType::TOTAL);
    EXPECT_EQ(GameStateNormalGame::PowerupOption("powerupFrenzy"), "POWERUP_ENABLED_FRENZY");
}

}  // namespace
