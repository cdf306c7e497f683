#pragma once

#include <cstdint>
#include <string>

#include "framework/host/GameFeature.h"

/// The platform's game services: sign-in and leaderboards.
// PENDING: the game services, their settings of leaderboard ids and a desktop stand-in; until one is registered,
// `GetFeature` finds none and no score is sent.
class GameServicesFeature : public GameFeature {
public:
    using GameFeature::GameFeature;

    virtual bool IsLoggedIn() const = 0;
    /// An id that the settings do not know is logged as an error and nothing is sent.
    virtual void SubmitScore(int64_t score, const std::string& leaderboardId) = 0;
};
