#pragma once

#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/ui/UIFloatingScreen.h"

class CanvasGroup;
class GameStateGiftingPanelInfo;
class Label;

/// How daily gifts work, in three pictures. The first time, the pictures come one tap at a time and the screen closes
/// only through its OK, which ends the mailbox tutorial; after that it opens whole, with a back button.
class GiftingPanelInfo : public UIFloatingScreen {
public:
    static constexpr float STEP_DELAY = 0.75f;
    static constexpr float STEP_TIME = 0.25f;
    static constexpr float PROMPT_PULSE_TIME = 2.0f;
    static constexpr const char* TUTORIAL_POINT = "mailboxTutorial";

    void Describe(Fields& fields) override;
    using UIFloatingScreen::Init;
    void Init(Ref<GameStateGiftingPanelInfo> state);
    void Show() override;
    void Hide() override;
    void OnEnter() override { UIFloatingScreen::OnEnter(); }
    void OnClickBackButton();
    void OnClickOkButton();
    bool IsTutorialRunning() const { return m_tutorial.IsRunning(); }

protected:
    void OnShowComplete() override { SetInteractive(true); }

private:
    Sequence TutorialSequence();
    Sequence ShowStep(Ref<SceneObject> step);
    static Sequence WaitForTap();
    void SetChanceAlpha(float alpha);

    Ref<SceneObject> m_backButton;
    Ref<SceneObject> m_okButton;
    Ref<SceneObject> m_firstStep;
    Ref<SceneObject> m_secondStep;
    Ref<SceneObject> m_thirdStep;
    Ref<CanvasGroup> m_tapToContinue;
    Ref<Label> m_chanceText;

    Ref<GameStateGiftingPanelInfo> m_parent;
    SequenceHandle m_tutorial;
    Tween m_promptPulse;
};
