#pragma once

#include <string>

#include "engine/core/Delegate.h"
#include "engine/sequence/Sequence.h"
#include "game/ui/UiScreenLegacy.h"

class CanvasGroup;
class Label;
class RawImage;
class RectTransform;
class Texture;
class UIButton;
class UIResultsScreenshotMinigame;

/// After a minigame with a score: the photo of its last moment pops in with the score card on it, a new best bursts
/// in, the share button slides up, a pulsing tap-to-continue shows, and the next tap off the buttons (or the back key)
/// hands back to the minigame, which closes.
class UIResultsMinigame : public UiScreenLegacy {
public:
    /// The challenge and percentage statistics of the minigames that can be challenged; empty for another id.
    struct ChallengeStats {
        const char* issued = nullptr;
        const char* percentage = nullptr;
    };
    static ChallengeStats ChallengeStatsOf(const std::string& minigameId);
    static constexpr float DEFAULT_PERCENTAGE = 0.9f;

    void Describe(Fields& fields) override;

    using UiScreenLegacy::Init;
    void Init(Ref<UIResultsScreenshotMinigame> screenshot);
    void SetResultsInfo(const Texture& screenshot, int score, bool newBest, const std::string& minigameName);
    /// `onShowComplete` runs when the player taps on.
    void Show(Action<> onShowComplete);
    void Show() override;
    void Hide() override;

    void ShareResultsScreenie();
    void OnClickChallenges();
    float GetCurrentPercentageCheck();

    bool IsInputBlocked() const { return m_blockInput; }
    bool IsNewBest() const { return m_isNewBest; }
    const std::string& ScoreText() const { return m_score; }
    const std::string& MinigameName() const { return m_minigameName; }

private:
    Sequence DoResults();
    void ShowNewBest();
    void UnblockInput();
    /// The id of the game now being played; empty when none.
    static std::string CurrentGameId();

    Ref<UIResultsScreenshotMinigame> m_screenshot;
    Ref<CanvasGroup> m_tapToContinue;
    Ref<RectTransform> m_newBest;
    Ref<SceneObject> m_photoHolder;
    Ref<RawImage> m_deathScreenshot;
    Ref<Label> m_title;
    Ref<Label> m_scoreLabel;
    Ref<SceneObject> m_shareHolderNormal;
    Ref<SceneObject> m_shareHolderChallenges;
    float m_shareHolderNormalOriginalPos = 0;
    float m_shareHolderChallengeOriginalPos = 0;
    Ref<UIButton> m_shareButton;
    bool m_blockInput = true;
    std::string m_score;
    std::string m_minigameName;
    bool m_isNewBest = false;
    const Texture* m_screenshotCopy = nullptr;  ///< The capture camera's; kept for sharing.
    Action<> m_onShowComplete;
    SequenceHandle m_results;
};
