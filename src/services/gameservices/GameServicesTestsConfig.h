#pragma once

#include <string>

#include "engine/assets/Asset.h"

/// How a stand-in for the games service should sign in, for trying the game without one.
class GameServicesTestsConfig : public Asset {
public:
    enum class TestMode { FAIL = 0, SUCCESS = 1, RANDOM = 2 };

    void Describe(Fields& fields) override;
    /// RANDOM becomes SUCCESS or FAIL with equal chance.
    TestMode RuntimeLoginResult() const;

    std::string testUserId = "TEST_USER";
    float loginDelayTime = 2;  ///< Seconds.
    TestMode loginResultTest = TestMode::SUCCESS;
};
