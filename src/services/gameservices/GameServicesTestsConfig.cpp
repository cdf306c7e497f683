/*
 * Ties the simulated sign-in's settings to named fields and settles its result.
 */
#include "services/gameservices/GameServicesTestsConfig.h"

#include "engine/core/Random.h"

REGISTER_TYPE(GameServicesTestsConfig);

void GameServicesTestsConfig::Describe(Fields& fields) {
    fields("testUserId", testUserId);
    fields("loginDelayTime", loginDelayTime);
    fields("loginResultTest", loginResultTest);
}

GameServicesTestsConfig::TestMode GameServicesTestsConfig::RuntimeLoginResult() const {
    if (loginResultTest != TestMode::RANDOM) return loginResultTest;
    // Drawn anew on each call, so a caller that needs one steady result must keep it.
    return Random::Value() < 0.5f ? TestMode::SUCCESS : TestMode::FAIL;
}
