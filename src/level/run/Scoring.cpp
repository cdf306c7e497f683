/*
 * Adds up the points of a run, shows each change on the HUD's counter, and turns the total into a
 * stored best and a leaderboard entry.
 */
#include "level/run/Scoring.h"

#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "level/GameStateNormalGame.h"
#include "level/ui/UIInGame.h"
#include "services/gameservices/GameServicesFeature.h"

void Scoring::InitSession() {
    m_score = 0;
    m_isNewBest = false;
}

void Scoring::AddScore(int points, bool instant, Action<> onComplete) {
    m_score += points;
    if (const Ref<UIInGame> hud = UIInGame::OfRun()) {
        hud->SetScore(m_score, instant, onComplete);
    } else if (!instant && onComplete) {
        // Without a HUD no counter can catch up, so a counted addition completes at once.
        onComplete();
    }
}

void Scoring::Submit() {
    // Read before SetStat overwrites it: 40 stored and 50 scored is a new best.
    const int best = GetBestScore();
    if (best < m_score) {
        m_isNewBest = best > 0;
        Game::Stats().SetStat(BEST_STAT, static_cast<float>(m_score), true);
    }
    if (auto* games = Game::GetFeature<GameServicesFeature>()) games->SubmitScore(m_score, "scorenormal");
}

int Scoring::GetBestScore() { return static_cast<int>(Game::Stats().GetStatPersistent(BEST_STAT)); }
