#pragma once

#include "engine/sequence/Sequence.h"
#include "services/gameservices/GameServicesSocial.h"

/// The registered games-service feature: it makes the platform's games service the active one, opens its leaderboard
/// screen, and asks it for the access code that the league server checks.
class GameServicesGPGS : public GameServicesSocial {
public:
    /// Real milliseconds that an access code may take.
    static constexpr int AUTH_TOKEN_TIMEOUT_MS = 20'000;

    explicit GameServicesGPGS(::FeatureManager& featureManager);

    bool AllowsInGameLogin() override { return false; }
    void InitPlatform() override;
    using GameServicesSocial::ShowNativeLeaderboardUI;
    void ShowNativeLeaderboardUI(const std::string& boardId) override;
    void PlatformGetAuthTokenInfo(AuthTokenInfoCallback callback) override;

private:
    Sequence CoGetAuthTokenInfo(AuthTokenInfoCallback callback);
};
