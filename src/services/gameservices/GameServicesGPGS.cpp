/*
 * Connects the social games-service feature to the platform's local games service. InitPlatform
 * stores that service in the inherited pointer and gives it two presenters, so the screens it asks
 * for open as dialogs of this program. The access code is fetched by a scheduled sequence that
 * sends the request, waits for the answer under a time limit, and then hands the callback whatever
 * info has arrived.
 */
#include "services/gameservices/GameServicesGPGS.h"

#include "engine/core/Log.h"
#include "engine/sequence/Scheduler.h"
#include "framework/async/TaskUtils.h"
#include "platform/Platform.h"
#include "platform/games/LocalGamesService.h"
#include "services/gameservices/UIDialogGamesService.h"

GameServicesGPGS::GameServicesGPGS(::FeatureManager& featureManager)
    : GameServicesSocial(featureManager, GameServiceDefines::Provider::GOOGLE_PLAY) {
    Log::Info("GameServicesGPGS : Constructor()");
}

void GameServicesGPGS::InitPlatform() {
    Log::Info("GameServicesGPGS: Init GPGS");
    LocalGamesService& service = Platform::Games();
    // The inherited sign-in check tests this pointer, so the player counts as signed out until it
    // is set.
    m_platform = &service;
    service.SetScreenPresenter([](LocalGamesService::Screen screen, const std::string& board) {
        UIDialogGamesService::Show(screen == LocalGamesService::Screen::ACHIEVEMENTS
                                       ? UIDialogGamesService::Screen::ACHIEVEMENTS
                                       : UIDialogGamesService::Screen::LEADERBOARDS,
                                   board);
    });
    service.SetPickerPresenter([](const GamesService::SavedGamesPicker& picker,
                                  std::vector<GamesService::SavedGame> games,
                                  std::function<void(std::optional<GamesService::SavedGame>)> onChosen) {
        UIDialogGamesService::ShowPicker(picker, std::move(games), std::move(onChosen));
    });
}

void GameServicesGPGS::ShowNativeLeaderboardUI(const std::string& boardId) {
    // A true result also proves that m_platform is not null, which the next call relies on.
    if (!IsLoggedIn()) return;
    m_platform->ShowLeaderboards(boardId);
}

void GameServicesGPGS::PlatformGetAuthTokenInfo(AuthTokenInfoCallback callback) {
    Scheduler::Run(CoGetAuthTokenInfo(std::move(callback)), Segment::REAL_TIME);
}

Sequence GameServicesGPGS::CoGetAuthTokenInfo(AuthTokenInfoCallback callback) {
    struct Request {
        bool complete = false;
        AuthTokenInfo info;
    };
    // The sequence and the answer's lambda share ownership, so an answer that comes after the wait
    // has ended still writes to a live object.
    auto request = std::make_shared<Request>();
    if (m_platform) {
        m_platform->RequestServerSideAccess(false, [request](std::string code) {
            if (!code.empty()) {
                request->info = std::make_shared<const std::map<std::string, std::string>>(
                    std::map<std::string, std::string>{{"token", code}});
            }
            // Set for an empty code too, so a refusal ends the wait early and leaves info unset.
            request->complete = true;
        });
    }
    co_await TaskUtils::WaitUntil([request] { return request->complete; }, 25, AUTH_TOKEN_TIMEOUT_MS,
                                  "GetAuthTokenInfo");
    callback(request->info);
}
