/*
 * Drops a challenge banner in from above the screen, holds it and slides it out again. Show starts
 * a chain in which the end of the slide calls HideDelayed, whose timer calls Hide; Hide may also
 * be called sooner from outside. The timer is tied to m_mainWindow, so cancelling that object's
 * tweens breaks the chain, and m_isOffscreen makes a repeated Hide do nothing.
 */
#include "level/ui/UIMinigameChallenge.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/ui/UI.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIMinigameChallenge);

namespace {
constexpr float SHOW_TIME = 0.5f;
constexpr float HIDE_TIME = 0.25f;
constexpr float STAY_TIME = 3;
}  // namespace

void UIMinigameChallenge::Describe(Fields& fields) {
    fields.Required("m_mainWindow", m_mainWindow);
    fields.Required("m_mainWindowRect", m_mainWindowRect);
    fields.Required("m_descriptionText", m_descriptionText);
}

void UIMinigameChallenge::Init() {
    if (const Ref<Canvas> canvas = GetComponent<Canvas>(); canvas && Game::Instance()) ::UI::SetUpCanvas(canvas);
    m_mainWindowRect->SetAnchoredPosition(OFFSCREEN_POS);
    m_isOffscreen = true;
}

void UIMinigameChallenge::Show() {
    m_isOffscreen = false;
    // Also drops a hide still pending from an earlier Show, which would cut this one short.
    Tween::CancelAll(m_mainWindow);
    m_mainWindowRect->SetAnchoredPosition(OFFSCREEN_POS);
    m_mainWindowRect->TweenAnchoredPosition(ONSCREEN_POS, SHOW_TIME)
        .Ease(EaseType::OUT_BOUNCE)
        .OnComplete({this, &UIMinigameChallenge::HideDelayed});
    const Ref<ClamChallengeManager> challenges = Game::Instance() ? Game::ClamChallengeManager() : nullptr;
    // Without an active challenge the banner still slides in, with whatever text it had before.
    if (challenges && challenges->HasActiveClamChallange()) {
        m_descriptionText->SetText(
            StringTable::LocaliseWithInsertions("GAME/MINIGAME_CHALLENGE_DESC", challenges->GetQuestTargetScore()));
    }
}

// The wait starts when the slide ends, so an undisturbed banner begins to leave 3.5 seconds after
// Show.
void UIMinigameChallenge::HideDelayed() {
    Tween::DelayedCall(m_mainWindow, STAY_TIME, {this, &UIMinigameChallenge::Hide});
}

void UIMinigameChallenge::Hide() {
    if (m_isOffscreen) return;
    m_isOffscreen = true;
    // A banner still sliding in would otherwise be pulled back on screen, and stay there.
    Tween::CancelAll(m_mainWindow);
    m_mainWindowRect->SetAnchoredPosition(ONSCREEN_POS);
    m_mainWindowRect->TweenAnchoredPosition(OFFSCREEN_POS, HIDE_TIME);
}

void UIMinigameChallenge::OnDestroyed() {
    // The pending callbacks point at this component and must not fire once it is gone.
    if (m_mainWindow) Tween::CancelAll(m_mainWindow);
}
