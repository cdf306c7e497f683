#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/sequence/Sequence.h"
#include "game/ui/UiScreenLegacy.h"

class CanvasGroup;
class GameStateResults;
class Label;
class RawImage;
class Texture;
class UILeagueMini;
class UiLeagueIcon;
class UIResultsScreenshot;

/// After a run: the death photo pops in tilted like a snapshot, a new best bursts in, the share button slides up, a
/// player of the league sees the table (or why it cannot be shown), then a pulsing tap-to-continue shows and a tap
/// anywhere goes home.
class UIResults : public UiScreenLegacy {
public:
    void Describe(Fields& fields) override;

    using UiScreenLegacy::Init;
    void Init(GameStateResults& state, Ref<UIResultsScreenshot> screenshot);
    void OnEnter() override;
    /// `onShowComplete` runs at the continue tap, before the switch home.
    void Show(Action<> onShowComplete);
    void Show() override;
    void Hide() override;
    void SetResultsScreenshot(const Texture& texture);

    void OnTapContinue();
    void ShareResultsScreenie();
    void OnClickChallenges();

    bool CanContinue() const;
    /// The outline of the results' texts: the run's last zone's inks B and C at their start, added, and opaque; black
    /// without a zone.
    static Color ZoneOutlineColor();
    /// What a run that took these brings home, in words: the shells, then the gems when there were any.
    static std::string HaulText(int shells, int gems);
    /// The "new best" badge, grown when the run beat an earlier best.
    Ref<SceneObject> NewBestBadge() const { return m_newBest; }

private:
    Sequence DoResults();
    void ShowNewBest();
    void UnblockInput();
    /// Pops the league's table, or the message that stands in its place, in.
    static void PopIn(Ref<SceneObject> holder);
    void ShowLeagueMessage(std::string term);

    GameStateResults* m_parent = nullptr;
    Ref<UIResultsScreenshot> m_screenshot;
    Ref<CanvasGroup> m_tapToContinue;
    Ref<Label> m_tapToContinueText;
    Ref<SceneObject> m_continueButton;
    Ref<SceneObject> m_newBest;
    Ref<Label> m_newBestText;
    Ref<SceneObject> m_photoHolder;
    Ref<RawImage> m_deathScreenshot;
    Ref<Label> m_bestText;
    Ref<Label> m_shellsText;
    Ref<Label> m_haulText;  ///< What the run brings home, said in a sentence.
    Ref<SceneObject> m_shareHolderNormal;
    Ref<SceneObject> m_shareHolderChallenges;
    Ref<UILeagueMini> m_leagueMini;
    Ref<SceneObject> m_error;  ///< Says why there is no league table.
    Ref<Label> m_errorText;
    Ref<UiLeagueIcon> m_leagueIcon;
    float m_shareHolderNormalOriginalPos = 0;
    float m_shareHolderChallengeOriginalPos = 0;
    Action<> m_onShowComplete;
    SequenceHandle m_results;
};
