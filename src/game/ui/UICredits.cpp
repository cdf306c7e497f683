/*
 * Fades credit terms in and out and dims the back button on request. ShowCredit and PopCredit are
 * sequences meant to run one after the other, both fading the same canvas group. The back button
 * has its own group and fades independently, and a click on it ends the parent state, if one was
 * set.
 */
#include "game/ui/UICredits.h"

#include "engine/audio/AudioSource.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/tween/Tween.h"
#include "game/states/GameStateCredits.h"

REGISTER_TYPE(UICredits);

void UICredits::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    fields.Required("m_credit", m_credit);
    fields.Required("m_canvasGroup", m_canvasGroup);
    fields.Required("m_backButtonCanvas", m_backButtonCanvas);
    fields.Required("m_backButton", m_backButton);
    fields("m_movementLoop", m_movementLoop);
    fields("m_backAlpha", m_backAlpha);
    fields.Callable("OnClickedBack", this, &UICredits::OnClickedBack);
}

void UICredits::Show() {
    UiScreenLegacy::Show();
    // Cleared so that the ShowBackButton(true) below is not dropped as a repeat of the last
    // request.
    m_fading = false;
    m_backButtonCanvas->SetAlpha(m_backAlpha);
    ShowBackButton(true);
}

void UICredits::ShowBackButton(bool visible) {
    if (std::exchange(m_fading, visible) == visible) return;
    Tween::CancelAll(m_backButton);
    // A button at rest waits a second before it fades; one caught midway, say at 0.4 between 0 and
    // 0.8, turns round at once.
    const bool atRest = m_backButtonCanvas->Alpha() == 0 || m_backButtonCanvas->Alpha() == m_backAlpha;
    Tween::Alpha(m_backButtonCanvas, visible ? m_backAlpha : 0, 1).Delay(atRest ? 1 : 0);
}

// The term is taken by value, since a coroutine can outlive the caller's string. The sequence ends
// a frame after the fade starts, not when the fade is done.
Sequence UICredits::ShowCredit(std::string term) {
    m_credit->SetTerm(term);
    // The alpha goes to 0 before the label is turned on, or the new term would appear at once
    // instead of fading in.
    HideCredits();
    m_credit->Owner()->SetActive(true);
    Tween::Alpha(m_canvasGroup, 1, 1);
    co_await NextFrame();
}

Sequence UICredits::PopCredit() {
    Tween::Alpha(m_canvasGroup, 0, 1);
    // Matches the fade's length: a shorter wait would cut the line off while it is still visible.
    co_await Seconds(1);
    m_credit->Owner()->SetActive(false);
    co_await NextFrame();
}

void UICredits::HideCredits() { m_canvasGroup->SetAlpha(0); }

void UICredits::OnClickedBack() {
    if (m_parent) m_parent->Finish();
}
