#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class AquariumDecorationBase;
class Collider2D;
class Texture;
class UIDecoMinigameScoreBadge;
class UIMinigameChallenge;
class UIResultsMinigame;
class UIResultsScreenshotMinigame;

/// A short one-button game played in place on its aquarium decoration. A tap on the decoration asks
/// `MinigameManager` to begin it; the game then runs until the player fails, shows its score on the decoration's
/// badge and, above 0, a results screen with a photo of the play area, and hands back to the home.
///
/// Each concrete game sets up its own pieces in `OnBegin` and, when lost, runs its own end sequence, which calls
/// `TakeScreenshot` and then `DoGameOver` once each. The best score is a persistent statistic named by `ID`.
class Minigame : public Component {
public:
    /// The score card sits this far behind the photo point; the capture camera stands at this depth.
    static constexpr float SCREEN_Z_POS = 1.75f;
    static constexpr float CAM_Z_POS = -8;

    void Describe(Fields& fields) override;

    virtual std::string ID() const { return m_id; }
    virtual std::string LeaderboardId() const { return m_leaderboardId; }
    virtual int Score() const = 0;

    /// The decoration was tapped and nothing else took the tap.
    void Activate();
    /// 0.4 s after the tap, from the manager.
    void Begin();
    void EnableTappableColliders(bool enable);
    /// A photo of the play area for the results screen; nothing with no score.
    void TakeScreenshot();
    /// The game-over presentation, then the results screen (or straight to `End` with no score).
    void DoGameOver();
    /// Closes the game and gives the home back. The results screen calls it when the player taps on.
    virtual void End();

    const std::string& GameId() const { return m_gameId; }
    Ref<AquariumDecorationBase> Decoration() const { return m_decoration; }
    Ref<UIDecoMinigameScoreBadge> Badge() const { return m_badge; }
    Ref<UIResultsMinigame> Results() const { return m_resultsMinigame; }
    Ref<UIMinigameChallenge> Challenge() const { return m_minigameChallenge; }
    const Texture* LastScreenshot() const { return m_screenShotResult; }

protected:
    void OnCreated() override;
    /// The results screen and the banner stand apart from the decoration, so they go with it here.
    void OnDestroyed() override;
    virtual void OnBegin();
    virtual void DoHighScore();
    virtual void DoFail();
    /// The jolt of a lost game.
    static void ShakeCamera();
    /// The sounds of a lost game: a falling tune, a drop and a sparkle.
    static void PlayLoseSounds();
    /// The decoration draws over its neighbours while it plays, and goes back among them afterwards.
    void LiftDecoration();
    void LowerDecoration();
    /// Stops and starts the decoration's own update: a decoration with a game updates only while it plays.
    void SetProcessing(bool on) { SetEnabled(on); }

    std::string m_gameId;
    std::string m_startGameSound = "fishTap";
    std::string m_failSound = "bonusEnd";
    std::string m_highscoreSound = "crowdHappy";
    std::string m_id;
    std::string m_leaderboardId;
    Ref<AquariumDecorationBase> m_decoration;
    Ref<UIDecoMinigameScoreBadge> m_badge;
    std::vector<Ref<Collider2D>> m_tappableColliders;
    std::string m_resultsMinigameTemplate = "resultsMinigame";
    std::string m_resultsScreenshotTemplate = "resultsScreenshotMinigame";
    std::string m_minigameChallengeTemplate = "minigameChallenge";
    Ref<UIResultsMinigame> m_resultsMinigame;
    Ref<UIResultsScreenshotMinigame> m_resultsScreenshotMinigame;
    Ref<UIMinigameChallenge> m_minigameChallenge;
    Ref<SceneObject> m_screenshotCameraTarget;
    const Texture* m_screenShotResult = nullptr;  ///< One of the capture camera's two textures.

private:
    void OnScreenshot(const Texture& texture);
    /// The prize volcano's orbs, hidden for the photo and back after it.
    static void ShowPrizeVolcanoIcons(bool show);
    bool m_screenshotNewBest = false;
};
