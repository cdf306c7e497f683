/*
 * Switches a world-space badge between the best score at rest and the running score during a game.
 * Init comes first, since it records the colour and rest position that later calls return to.
 * StartGame then fades the best score out, SetScore shows each new number, and GameOver brings the
 * best score back, at once for a new record or after holding the final score.
 */
#include "minigames/badge/UIDecoMinigameScoreBadge.h"

#include <algorithm>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/text/WorldLabel.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"

REGISTER_TYPE(UIDecoMinigameScoreBadge);

namespace {
constexpr float FADE_TIME = 0.15f;
constexpr float COLOR_TIME = 1;
constexpr float FINAL_SCORE_HOLD = 2;
}  // namespace

void UIDecoMinigameScoreBadge::Describe(Fields& fields) {
    fields.Required("m_score", m_score);
    fields.Required("m_bestScore", m_bestScore);
    fields.Required("m_bestHolder", m_bestHolder);
    fields.Required("m_bestText", m_bestText);
    fields("m_showZero", m_showZero);
}

void UIDecoMinigameScoreBadge::Init(int bestScore) {
    m_originalColor = m_score->GetColor();
    m_scoreRestPos = m_score->Owner()->LocalPosition();
    m_bestHolder->SetActive(true);
    m_score->Owner()->SetActive(false);
    m_bestScore->SetText(std::to_string(bestScore));
    SetBestAlpha(1);
    SetScoreAlpha(0);
}

Sequence UIDecoMinigameScoreBadge::StartGame() {
    CancelAnimations();
    SetScoreAlpha(0);
    m_score->SetText("0");
    m_score->Owner()->SetLocalPosition(m_scoreRestPos);
    Tween::Value(m_bestHolder, 1.0f, 0.0f, FADE_TIME, {this, &UIDecoMinigameScoreBadge::SetBestAlpha});
    // Slightly longer than FADE_TIME (0.2 against 0.15), so the fade is over before its object is
    // switched off.
    co_await Seconds(0.2f);
    m_bestHolder->SetActive(false);
    m_score->Owner()->SetActive(true);
    // Without m_showZero the "0" is active but transparent, and the first SetScore makes it
    // visible.
    if (m_showZero) Tween::Value(m_score, 0.0f, 1.0f, FADE_TIME, {this, &UIDecoMinigameScoreBadge::SetScoreAlpha});
}

void UIDecoMinigameScoreBadge::SetScore(int score, std::optional<Vec3> point, bool animate, float yTextAdd) {
    m_score->SetText(std::to_string(score));
    // Ends the rise, fade or colour change of the previous score, which would otherwise go on
    // altering the new one.
    Tween::CancelAll(m_score);
    m_score->Owner()->SetActive(true);
    if (point && animate) {
        m_score->Owner()->SetPosition(*point);
        Tween::MoveY(m_score, point->y + yTextAdd, 0.5f).Ease(EaseType::OUT_CUBIC);
        // Above 1 it shows solid, so the number holds for half a second before it fades.
        Tween::Value(m_score, 2.0f, 0.0f, 1.0f, {this, &UIDecoMinigameScoreBadge::SetScoreAlpha});
        return;
    }
    if (point) m_score->Owner()->SetPosition(*point);
    SetScoreAlpha(1);
    // Flashes the number white and lets it settle to its own colour over COLOR_TIME.
    Tween::Value(m_score, 0.0f, 1.0f, COLOR_TIME, {this, &UIDecoMinigameScoreBadge::SetScoreColor});
}

// Progress 0 is white and 1 is the colour saved by Init. If that has a red of 0.2, halfway gives 1
// + (0.2 - 1) * 0.5 = 0.6.
void UIDecoMinigameScoreBadge::SetScoreColor(float progress) {
    const float t = std::clamp(progress, 0.0f, 1.0f);
    const Color white = Color::WHITE;
    m_score->SetColor(Color(white.r + (m_originalColor.r - white.r) * t, white.g + (m_originalColor.g - white.g) * t,
                            white.b + (m_originalColor.b - white.b) * t, white.a + (m_originalColor.a - white.a) * t));
}

void UIDecoMinigameScoreBadge::SetBestAlpha(float alpha) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    m_bestText->SetAlpha(a);
    m_bestScore->SetAlpha(a);
}

void UIDecoMinigameScoreBadge::SetScoreAlpha(float alpha) { m_score->SetAlpha(std::clamp(alpha, 0.0f, 1.0f)); }

void UIDecoMinigameScoreBadge::GameOver(int score, bool newBest) {
    CancelAnimations();
    if (newBest) {
        m_bestScore->SetText(std::to_string(score));
        NewBest();
        return;
    }
    // Runs on the game object when there is one, so the return to the best score does not depend
    // on the badge being active.
    m_sequence = Game::Instance() ? Game::Instance()->StartSequence(CoGameOver()) : StartSequence(CoGameOver());
}

void UIDecoMinigameScoreBadge::NewBest() {
    SetBestAlpha(1);
    m_bestHolder->SetLocalScale(0.8f);
    Tween::Scale(m_bestHolder, Vec3(1), 1).Ease(EaseType::OUT_ELASTIC).Overshoot(10);
    m_bestHolder->SetActive(true);
    m_score->Owner()->SetActive(false);
    // SetScore may have left the label at a point in the world, so it goes back to its rest
    // position for the next game.
    m_score->Owner()->SetLocalPosition(m_scoreRestPos);
}

Sequence UIDecoMinigameScoreBadge::CoGameOver() {
    SetBestAlpha(0);
    m_score->Owner()->SetLocalScale(0.8f);
    Tween::Scale(m_score, Vec3(1), 1).Ease(EaseType::OUT_ELASTIC).Overshoot(10);
    // The final score stands for two seconds, the first of which is the elastic growth from 0.8 to
    // full size.
    co_await Seconds(FINAL_SCORE_HOLD);
    Tween::Value(m_score, 1.0f, 0.0f, FADE_TIME, {this, &UIDecoMinigameScoreBadge::SetScoreAlpha});
    co_await Seconds(0.2f);
    m_bestHolder->SetActive(true);
    m_score->Owner()->SetActive(false);
    m_score->Owner()->SetLocalPosition(m_scoreRestPos);
    Tween::Value(m_bestHolder, 0.0f, 1.0f, FADE_TIME, {this, &UIDecoMinigameScoreBadge::SetBestAlpha});
}

void UIDecoMinigameScoreBadge::CancelAnimations() {
    if (!Game::Instance()) return;
    // The sequence is stopped before the tweens are cancelled, so it cannot start new ones
    // afterwards. m_sequence holds just the CoGameOver run; StartGame's sequence belongs to its
    // caller.
    m_sequence.Stop();
    m_sequence = {};
    for (const Ref<SceneObject>& object : {Ref<SceneObject>(m_bestText ? m_bestText->Owner() : nullptr),
                                           Ref<SceneObject>(m_score ? m_score->Owner() : nullptr), m_bestHolder}) {
        if (object) Tween::CancelAll(object);
    }
}
