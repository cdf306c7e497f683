/*
 * Explains gifting in one of two forms, chosen by whether the onboarding point has triggered. Init
 * hides the pictures and buttons ahead of a first viewing; Show then either lays everything out at
 * once or starts TutorialSequence, which brings the pictures in between taps and uncovers OK at
 * the end. Both buttons lead back to the gifting panel's state, but only OK acknowledges the
 * point.
 */
#include "live/gifts/ui/GiftingPanelInfo.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateGiftingPanel.h"
#include "game/states/GameStateGiftingPanelInfo.h"
#include "ui/audio/Sound.h"

REGISTER_TYPE(GiftingPanelInfo);

void GiftingPanelInfo::Describe(Fields& fields) {
    UIFloatingScreen::Describe(fields);
    fields.Required("m_backButton", m_backButton);
    fields.Required("m_okButton", m_okButton);
    fields.Required("m_firstStep", m_firstStep);
    fields.Required("m_secondStep", m_secondStep);
    fields.Required("m_thirdStep", m_thirdStep);
    fields.Required("m_tapToContinue", m_tapToContinue);
    fields.Required("m_chanceText", m_chanceText);
    fields.Callable("OnClickBackButton", this, &GiftingPanelInfo::OnClickBackButton);
    fields.Callable("OnClickOkButton", this, &GiftingPanelInfo::OnClickOkButton);
}

void GiftingPanelInfo::Init(Ref<GameStateGiftingPanelInfo> state) {
    m_parent = state;
    // Nothing needs hiding once the point has triggered, because Show then sets each of these
    // objects itself.
    if (Game::Onboarding().HasTriggered(TUTORIAL_POINT)) return;
    for (const Ref<SceneObject>& step : {m_firstStep, m_secondStep, m_thirdStep}) {
        step->SetActive(false);
        step->SetLocalScale(Vec3(0));
    }
    m_okButton->SetActive(false);
    m_backButton->SetActive(false);
    m_tapToContinue->Owner()->SetActive(false);
}

void GiftingPanelInfo::SetChanceAlpha(float alpha) {
    Color color = m_chanceText->GetColor();
    color.a = alpha;
    m_chanceText->SetColor(color);
}

void GiftingPanelInfo::Show() {
    if (Game::Onboarding().HasTriggered(TUTORIAL_POINT)) {
        for (const Ref<SceneObject>& step : {m_firstStep, m_secondStep, m_thirdStep}) {
            step->SetActive(true);
            step->SetLocalScale(Vec3(1));
        }
        SetChanceAlpha(1);
        m_backButton->SetActive(true);
        m_okButton->SetActive(false);
        m_tapToContinue->Owner()->SetActive(false);
    } else {
        m_backButton->SetActive(false);
        SetChanceAlpha(0);
        // A run left from an earlier Show would otherwise work the same pictures alongside the new
        // one.
        m_tutorial.Stop();
        m_tutorial = Game::Instance()->StartSequence(TutorialSequence());
    }
    UIFloatingScreen::Show();
}

void GiftingPanelInfo::Hide() {
    // The screen can hide before the second tap, when TutorialSequence has not yet cancelled the
    // pulse.
    m_promptPulse.Cancel();
    UIFloatingScreen::Hide();
}

// A tap is a press followed by a release, so one long hold cannot skip two steps. A pointer
// already down at the call passes the first wait, and its release completes the tap.
Sequence GiftingPanelInfo::WaitForTap() {
    co_await Until([] { return Input::IsPointerHeld(); });
    co_await Until([] { return !Input::IsPointerHeld(); });
}

Sequence GiftingPanelInfo::ShowStep(Ref<SceneObject> step) {
    // Shrunk before it is activated, so the picture never appears at full size ahead of its
    // growth.
    step->SetLocalScale(Vec3(0));
    step->SetActive(true);
    // The tween is not awaited: ShowStep returns while the picture still grows, and the caller can
    // take a tap meanwhile.
    Tween::Scale(step, Vec3(1), STEP_TIME).Ease(EaseType::OUT_BACK);
    Sound::Play("uiWhoosh");
    co_return;
}

Sequence GiftingPanelInfo::TutorialSequence() {
    co_await Seconds(STEP_DELAY);
    co_await ShowStep(m_firstStep);
    m_tapToContinue->Owner()->SetActive(true);
    m_tapToContinue->SetColor(Color::WHITE.WithAlpha(0));
    m_promptPulse = Tween::Alpha(m_tapToContinue, 1, PROMPT_PULSE_TIME).PingPong();
    co_await WaitForTap();
    co_await ShowStep(m_secondStep);
    co_await WaitForTap();
    m_promptPulse.Cancel();
    m_tapToContinue->Owner()->SetActive(false);
    co_await ShowStep(m_thirdStep);
    // The third picture asks for no tap. It grows for 0.25 of this second and rests for the other
    // 0.75 before OK appears.
    co_await Seconds(1);
    SetChanceAlpha(1);
    m_okButton->SetActive(true);
}

void GiftingPanelInfo::OnClickBackButton() {
    if (m_parent) m_parent->SwitchState(GameStateGiftingPanel::ID);
}

void GiftingPanelInfo::OnClickOkButton() {
    Game::Onboarding().AcknowledgePoint(TUTORIAL_POINT);
    if (m_parent) m_parent->SwitchState(GameStateGiftingPanel::ID);
}
