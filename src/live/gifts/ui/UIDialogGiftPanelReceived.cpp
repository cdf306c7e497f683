/*
 * Stages the opening of a received gift. SetUpDialog fills in the texts and the single OK,
 * ShowDialog pops up the closed box, and a tap on it leads through OnGiftOpened to
 * OpeningSequence, which plays the burst and finally sends OK itself. Alongside this,
 * UpdateElement keeps fitting the panel, box and rays to the window, since the panel's height
 * depends on its text.
 */
#include "live/gifts/ui/UIDialogGiftPanelReceived.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "live/gifts/GiftManager.h"
#include "platform/games/GamesService.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/localisation/StringTable.h"
#include "world/effects/SmallAnimations.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(UIDialogGiftPanelReceived);

void UIDialogGiftPanelReceived::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    fields.Required("m_receiveText", m_receiveText);
    fields.Required("m_present", m_present);
    fields.Required("m_lidOpen", m_lidOpen);
    fields.Required("m_lidClosed", m_lidClosed);
    fields.Required("m_presentDarkness", m_presentDarkness);
    fields.Required("m_sunBursts", m_sunBursts);
    fields.Required("m_mainObject", m_mainObject);
    fields("m_animationObject", m_animationObject);
    fields.Required("m_presentButton", m_presentButton);
    fields.Callable("OnGiftOpened", this, &UIDialogGiftPanelReceived::OnGiftOpened);
}

void UIDialogGiftPanelReceived::SetUpDialog() {
    GiftManager& gifts = Game::GiftManager();
    // The gifts still to be had today once this one is open.
    m_receiveText->SetText(StringTable::LocaliseWithInsertions(
        "GAME/GIFT_PANEL_RECEIVE", GiftManager::MAX_GIFTS_RECEIVED - 1 - gifts.GiftsReceivedCount()));
    // Darkness on and rays off is the starting state; OpeningSequence turns both round.
    m_presentDarkness->Owner()->SetActive(true);
    m_sunBursts->Owner()->SetActive(false);
    const std::optional<std::string> name = gifts.GetUserNameOfLastGiftReceived();
    // A sender the games service knows only by its placeholder has no name of their own.
    m_setup->body = name && !name->empty() && *name != GamesService::PLACEHOLDER_NAME
                        ? StringTable::LocaliseWithInsertions("GAME/GIFT_PANEL_RECEIVE_BODY_NAME", *name)
                        : StringTable::Localise("GAME/GIFT_PANEL_RECEIVE_BODY_NONAME");
    // The body is finished text by now, with the name inserted, so it must not be looked up again
    // as a string key.
    m_setup->DontLocalise(LocaliseFlags::MESSAGE);
    if (m_setup->title.empty()) m_setup->title = "GAME/GIFT_TITLE";
    // Cleared first, so that setting up twice still leaves one OK button.
    m_setup->buttons.clear();
    m_setup->SetupButton(DialogResult::OK);
    m_present->SetActive(false);
    UIDialogBasic::SetUpDialog();
}

void UIDialogGiftPanelReceived::UpdateElement(float dt) {
    StandPresentOverRibbon();
    // Last: the queue may destroy the dialog inside it.
    UIDialogBasic::UpdateElement(dt);
}

// Worked example, with heights measured from the middle of the parent: a parent 1000 high gives a
// halfRoom of 484. A panel 400 high, resting at 0 with its pivot at 0.5, has its top at 200 and
// its bottom at -200. The overflow is 200 + 180 + 130 - 484 = 26, well within the 284 free below,
// so the panel moves to -26 and the stand to 354. The box then reaches exactly 484.
void UIDialogGiftPanelReceived::StandPresentOverRibbon() {
    // In canvas units, from the panel's top edge: the ribbon's top stands 48 over it, a gap of 12, and the box's foot
    // lies 120 under the middle of its stand. The lid and the glow reach 130 over that middle.
    constexpr float STAND_OVER_PANEL_TOP = 48 + 12 + 120;
    constexpr float PRESENT_REACH = 130;
    constexpr float WINDOW_MARGIN = 16;
    const Ref<SceneObject> stand = m_present ? m_present->Parent() : nullptr;
    if (!stand || !m_mainObject || !m_mainObject->Parent()) return;
    const Ref<RectTransform> panel = RectTransform::Of(m_mainObject);
    const Ref<RectTransform> standRect = RectTransform::Of(stand);
    const float halfRoom = RectTransform::Of(m_mainObject->Parent())->Height() / 2 - WINDOW_MARGIN;
    // Taken once, before this method has moved the panel. Reading it on each update would count
    // the last shift as part of the rest position, and the panel would creep downwards.
    if (!m_panelRestY) m_panelRestY = panel->AnchoredPosition().y;
    const float height = panel->Height();
    const float top = *m_panelRestY + height * (1 - panel->Pivot().y);
    const float bottom = top - height;
    // A panel too tall for both moves down, as far as its own foot allows.
    const float overflow = top + STAND_OVER_PANEL_TOP + PRESENT_REACH - halfRoom;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow, when the panel's foot is already past the margin.
    const float down = std::clamp(overflow, 0.0f, std::max(0.0f, bottom + halfRoom));
    const Vec2 panelAt = panel->AnchoredPosition();
    // Positions are written only when they differ, so a settled layout is not touched on each
    // update. The x is carried over unchanged.
    if (panelAt.y != *m_panelRestY - down) panel->SetAnchoredPosition({panelAt.x, *m_panelRestY - down});
    const Vec2 standAt = standRect->AnchoredPosition();
    const float standY = top + STAND_OVER_PANEL_TOP - down;
    if (standAt.y != standY) standRect->SetAnchoredPosition({standAt.x, standY});
    // The rays burst from behind the box.
    if (m_sunBursts) {
        const Ref<RectTransform> rays = RectTransform::Of(m_sunBursts->Owner());
        const Vec2 raysAt = rays->AnchoredPosition();
        if (raysAt.y != standY) rays->SetAnchoredPosition({raysAt.x, standY});
    }
}

// Button, lids and scale are all reset here, so a dialog shown again starts with a closed box that
// can be tapped.
void UIDialogGiftPanelReceived::ShowDialog() {
    m_presentButton->SetInteractive(true);
    m_present->SetActive(true);
    m_lidClosed->SetActive(true);
    m_lidOpen->SetActive(false);
    m_present->SetLocalScale(0);
    Tween::Scale(m_present, Vec3(1), 0.2f);
    Sound::Play("uiWhoosh");
    UIDialogBasic::ShowDialog();
}

void UIDialogGiftPanelReceived::HideDialog() {
    Sound::Play("uiWhoosh");
    UIDialogBasic::HideDialog();
}

void UIDialogGiftPanelReceived::OnGiftOpened() {
    // Switched off before the sequence starts, so a second tap cannot launch a second opening.
    m_presentButton->SetInteractive(false);
    // Started on the game instance rather than on this dialog, whose own sequences OpeningSequence
    // stops as its first act.
    Game::Instance()->StartSequence(OpeningSequence());
}

// The tweens are not awaited; the wait after each one is at least as long as the tween and keeps
// the stages in order. The waits of 0.3, 0.5, 1.5, 1 and 0.3 put OK about 3.6 seconds after the
// tap.
Sequence UIDialogGiftPanelReceived::OpeningSequence() {
    StopAllSequences();
    if (m_animationObject) m_animationObject->CancelAnimation();
    Sound::Play("missionProgress", 0.7f);
    co_await Seconds(0.3f);

    Tween::Scale(m_mainObject, Vec3(0), 0.3f).Ease(EaseType::OUT_CUBIC);
    Sound::Play("uiWhoosh");
    co_await Seconds(0.5f);

    m_sunBursts->Owner()->SetActive(true);
    Color rays = m_sunBursts->GetColor();
    // Cleared so that the tween below fades the rays in from nothing.
    rays.a = 0;
    m_sunBursts->SetColor(rays);
    Tween::Alpha(m_sunBursts, 1, 1.5f).Ease(EaseType::OUT_CUBIC);
    Tween::Scale(m_present, Vec3(MAX_SCALE), 1.5f).Ease(EaseType::OUT_CUBIC);
    Sound::Play("chestOpenBuild");
    co_await Seconds(1.5f);

    if (const Ref<ParticleManager> particles = Game::Particles())
        particles->Spawn("eventConfetti", m_present->Position());
    Sound::Play("chestOpen");
    m_lidClosed->SetActive(false);
    m_lidOpen->SetActive(true);
    co_await Seconds(1);

    Sound::Play("uiWhoosh");
    Tween::Scale(m_present, Vec3(0), 0.3f).Ease(EaseType::OUT_CUBIC);
    Tween::Alpha(m_presentDarkness, 0, 0.3f).Ease(EaseType::OUT_CUBIC);
    co_await Seconds(0.3f);

    m_presentDarkness->Owner()->SetActive(false);
    m_present->SetActive(false);
    // Sent last, when the box and the darkness are already gone, so closing the dialog cuts
    // nothing short.
    OnClick(DialogResult::OK);
}
