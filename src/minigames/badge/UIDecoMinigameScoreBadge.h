#pragma once

#include <optional>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

class WorldLabel;

/// The little sign beside a minigame decoration: the best score under its caption while nobody plays, the running
/// score during a game (which may pop up where the point was made and float away), and at the end either the new
/// best with a pop or the final score for two seconds before the best fades back.
class UIDecoMinigameScoreBadge : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(int bestScore);
    /// Run on the game's root when a game begins.
    Sequence StartGame();
    /// With a world point the score moves there; `animate` floats it up by `yTextAdd` as it fades.
    void SetScore(int score, std::optional<Vec3> point, bool animate, float yTextAdd);
    void GameOver(int score, bool newBest);

    void NewBest();
    void CancelAnimations();
    void SetBestAlpha(float alpha);
    void SetScoreAlpha(float alpha);
    void SetScoreColor(float progress);

    Ref<WorldLabel> ScoreText() const { return m_score; }
    Ref<WorldLabel> BestDigits() const { return m_bestScore; }
    Ref<SceneObject> BestHolder() const { return m_bestHolder; }

protected:
    void OnDestroyed() override { CancelAnimations(); }

private:
    Sequence CoGameOver();

    Ref<WorldLabel> m_score;
    Ref<WorldLabel> m_bestScore;
    Ref<SceneObject> m_bestHolder;
    Ref<WorldLabel> m_bestText;
    Color m_originalColor = Color::WHITE;
    SequenceHandle m_sequence;
    bool m_showZero = false;
    Vec3 m_scoreRestPos{0};
};
