/*
 * Holds the one current minigame and times its start and its close with delayed calls. `Begin`
 * claims the place, points the camera and tells listeners, and the game itself starts later. `End`
 * stores and submits the score at once, but frees the place only in `FinishCurrent`, after the
 * listeners of `OnEnd` have run. Between the two, `m_closing` turns further closes away.
 */
#include "minigames/MinigameManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/camera/ICameraTrackable.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "minigames/Minigame.h"
#include "minigames/achievements/AchievementManager.h"
#include "services/gameservices/GameServicesFeature.h"

REGISTER_TYPE(MinigameManager);

void MinigameManager::Begin(Minigame& minigame) {
    if (m_currentGame) return;
    m_currentGame = &minigame;
    m_closing = false;
    // Null for a game that is not trackable, which selects the plain camera move below.
    m_currentTrackable = dynamic_cast<ICameraTrackable*>(&minigame);
    Tween::DelayedCall(Owner(), BEGIN_DELAY, {this, &MinigameManager::BeginCurrent});
    minigame.Owner()->SetAsLastSibling();
    Log::Info("Minigame Begin: {}", minigame.ID());

    const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
    const Ref<GameCamera> camera = Game::Camera();
    const Vec2 at = minigame.Owner()->Position2D();
    if (home && camera) {
        if (m_currentTrackable) {
            camera->SetTargetOffset(0, false);
            camera->SetScrollLockVertical(m_currentTrackable->Position().x);
            // Only the horizontal target comes from the game; the camera keeps its present height.
            // The other branch targets both coordinates.
            home->SetCameraTarget({at.x, camera->Position().y}, true);
        } else {
            home->SetCameraTarget(at, true);
        }
    }
    // Listeners hear of the game at the tap, before its own `Begin` has run.
    OnBegin(minigame);
}

void MinigameManager::BeginCurrent() {
    // The game may have been closed during the delay, and must not start then.
    if (m_currentGame && !m_closing) m_currentGame->Begin();
}

void MinigameManager::End() {
    if (!m_currentGame || m_closing) return;
    m_closing = true;
    Minigame& game = *m_currentGame;
    const std::string id = game.ID();
    const int score = game.Score();
    // Stored before `SaveGame`, so that the save includes a new best; a lower score leaves the
    // statistic unchanged.
    GameOrvex::Stats().SetStatIfHigher(id, static_cast<float>(score), true);
    Logging::LogIfDebug("GameServicesFeature: Submitting score {} to leaderboard : {}", score, game.LeaderboardId());
    if (auto* services = GameOrvex::GetFeature<GameServicesFeature>())
        services->SubmitScore(score, game.LeaderboardId());
    Game::Instance()->SaveGame(true);
    Tween::DelayedCall(Owner(), END_DELAY, {this, &MinigameManager::FinishCurrent});
    if (const Ref<AchievementManager> achievements = Game::Achievements()) achievements->OnMinigameScore(id, score);
}

void MinigameManager::FinishCurrent() {
    const Ref<Minigame> game = m_currentGame;
    // The game is still current while the listeners run, so they can query it, but a `Begin` from
    // one of them would be ignored.
    if (game) OnEnd(*game);
    m_currentGame = nullptr;
    m_currentTrackable = nullptr;
    m_closing = false;
}

int MinigameManager::GetBestScore(const std::string& minigameId) {
    return static_cast<int>(GameOrvex::Stats().GetStatPersistent(minigameId));
}

int MinigameManager::GetBestScore(const Minigame& minigame) { return GetBestScore(minigame.ID()); }

// The raw pointer is handed out only while the reference to the game holds.
ICameraTrackable* MinigameManager::CurrentTrackable() const { return m_currentGame ? m_currentTrackable : nullptr; }
