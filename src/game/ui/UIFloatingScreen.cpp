/*
 * Opens and closes a pop-up in two halves of 0.25 s each. Opening darkens the backdrop first and
 * then grows the panel; closing shrinks the panel first and then clears the backdrop. Tween
 * completions carry control from one half to the next and call the subclass's hooks. Input is
 * blocked from the start of either transition until something calls SetInteractive(true).
 */
#include "game/ui/UIFloatingScreen.h"
#include "aquarium/AquariumBackground.h"
#include "game/Game.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/tween/Tween.h"
#include "ui/audio/Sound.h"

void UIFloatingScreen::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    fields("m_canvasGroup", m_canvasGroup);
    fields("m_darkness", m_darkness);
    fields("m_darknessCenter", m_darknessCenter);
    fields("m_screen", m_screen);
}

void UIFloatingScreen::OnCreated() {
    // Fields that the template filled are kept. A missing one is looked up by name, so the
    // children "darkness", "darkness/center" and "screen" must exist where their fields are left
    // out.
    if (!m_canvasGroup) m_canvasGroup = GetComponent<CanvasGroup>();
    if (!m_darkness) m_darkness = Owner()->Find("darkness")->GetComponent<CanvasGroup>();
    if (!m_darknessCenter) m_darknessCenter = Owner()->Find("darkness/center");
    if (!m_screen) m_screen = RectTransform::Of(Owner()->Find("screen"));
    UiScreenLegacy::OnCreated();
}

// The canvas group's own flag is the only record of this state, so the two cannot disagree.
bool UIFloatingScreen::IsInteractive() const { return m_canvasGroup->BlocksRaycasts(); }

void UIFloatingScreen::SetInteractive(bool interactive) { m_canvasGroup->SetBlocksRaycasts(interactive); }

void UIFloatingScreen::BeginTransition() {
    // Closing may begin while opening still runs, or the reverse. A leftover completion would then
    // fire in the wrong phase: OnPanelGrown, for one, would call OnShowComplete on a closing
    // screen.
    Tween::CancelAll(m_darkness->Owner());
    Tween::CancelAll(m_screen->Owner());
    SetInteractive(false);
    m_darknessCenter->SetActive(true);
}

// The interface runs on unscaled time, so that a screen opened while the game stands still still opens.
void UIFloatingScreen::Show() {
    BeginTransition();
    UiScreenLegacy::Show();
    m_darkness->SetAlpha(0);
    // The panel stays off until OnDarkened, or it would stand at half size over the backdrop while
    // that fades in. The scale tween's delay equals the backdrop's fade, so growth starts as the
    // panel appears.
    m_screen->Owner()->SetActive(false);
    m_screen->Owner()->SetLocalScale(0.5f);
    Tween::Alpha(m_darkness, 1, TRANSITION_HALF_TIME).Unscaled().OnComplete({this, &UIFloatingScreen::OnDarkened});
    Tween::Scale(m_screen, Vec3(1), TRANSITION_HALF_TIME)
        .Ease(EaseType::OUT_QUART)
        .Unscaled()
        .Delay(TRANSITION_HALF_TIME)
        .OnComplete({this, &UIFloatingScreen::OnPanelGrown});
}

void UIFloatingScreen::OnDarkened() {
    m_screen->Owner()->SetActive(true);
    Sound::Play("uiWhoosh");
}

void UIFloatingScreen::OnPanelGrown() {
    OnShowComplete();
    m_darknessCenter->SetActive(false);
}

// The base Hide waits for the backdrop's tween, because it switches off the canvas on which the
// closing is drawn. The canvas therefore stays on for about 0.5 s after this call.
void UIFloatingScreen::Hide() {
    BeginTransition();
    if (Game::Instance() && Game::AquariumBackground()) Game::AquariumBackground()->Show();
    Sound::Play("uiWhoosh");
    Tween::Alpha(m_darkness, 0, TRANSITION_HALF_TIME)
        .Delay(TRANSITION_HALF_TIME)
        .Unscaled()
        .OnComplete({this, [this] { UiScreenLegacy::Hide(); }});
    Tween::Scale(m_screen, Vec3(0.5f, 0.5f, 1), TRANSITION_HALF_TIME)
        .Ease(EaseType::IN_QUART)
        .Unscaled()
        .OnComplete({this, &UIFloatingScreen::OnPanelShrunk});
}

void UIFloatingScreen::OnPanelShrunk() {
    // The hook runs while the panel is still active, and before the base Hide.
    OnHideComplete();
    m_screen->Owner()->SetActive(false);
}
