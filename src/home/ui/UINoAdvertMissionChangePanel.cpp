#include "home/ui/UINoAdvertMissionChangePanel.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/tween/Tween.h"
#include "minigames/missions/MissionDefinition.h"
#include "minigames/missions/MissionInstance.h"
#include "minigames/missions/MissionManager.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "home/ui/MissionSwapRoll.h"
#include "home/ui/UIHome.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonBase.h"

REGISTER_TYPE(UINoAdvertMissionChangePanel);

void UINoAdvertMissionChangePanel::Describe(Fields& fields) {
    fields.Required("m_adIcon", m_adIcon);
    fields.Required("m_loadingIcon", m_loadingIcon);
    fields.Required("m_tickIcon", m_tickIcon);
    fields.Required("m_errorText", m_errorText);
    fields.Required("m_rect", m_rect);
    fields.Required("m_missionIcon", m_missionIcon);
    fields.Required("m_button", m_button);
    fields.Required("m_home", m_home);
    fields.Callable("OnButtonPressed", this, &UINoAdvertMissionChangePanel::OnButtonPressed);
}

void UINoAdvertMissionChangePanel::OnEnabled() {
    for (const Ref<SceneObject>& hidden : {m_adIcon, m_tickIcon, m_loadingIcon, m_errorText}) hidden->SetActive(false);
    m_hasPressedButton = false;
}

void UINoAdvertMissionChangePanel::OnDisabled() { m_iconSequence.Stop(); }

void UINoAdvertMissionChangePanel::CancelOwnTweens() {
    // Only this panel's: the slide, a hide that waits, the tick and the error text. Other panels' tweens go on.
    Tween::CancelAll(Owner());
    Tween::CancelAll(m_tickIcon);
    Tween::CancelAll(m_errorText);
}

void UINoAdvertMissionChangePanel::ShowPanel(const std::string& fishId) {
    Owner()->SetActive(true);
    SetStartingMissionIcon(fishId);
    CancelOwnTweens();
    if (!m_listening) {
        Game::TimeManager().RegisterOnSecondSynced({this, &UINoAdvertMissionChangePanel::OnSecond});
        m_listening = true;
    }
    m_offerShowTime = Game::TimeManager().Now();
    SlideTo(SHOWN_POSITION).Ease(EaseType::IN_CUBIC);
    m_button->SetInteractive(true);
}

void UINoAdvertMissionChangePanel::SetStartingMissionIcon(const std::string& fishId) {
    const Ref<MissionManager> missions = Game::Missions();
    if (const MissionManager::MissionPtr mission = missions ? missions->GetMissionByFish(fishId) : nullptr)
        SetStartingMissionIcon(mission->Definition().Icon());
}

void UINoAdvertMissionChangePanel::SetStartingMissionIcon(Ref<Sprite> sprite) {
    if (!sprite) return;
    m_missionIcon->SetSprite(sprite);
    m_missionIcon->SetNativeSize();
}

Tween UINoAdvertMissionChangePanel::SlideTo(Vec3 position) {
    return Tween::Value(Owner(), Vec3(m_rect->AnchoredPosition(), 0), position, 0.3f,
                        {this, [this](Vec3 at) { m_rect->SetAnchoredPosition(Vec2(at)); }});
}

void UINoAdvertMissionChangePanel::OnSecond() {
    if (!Owner()->ActiveInHierarchy() || m_hasPressedButton) return;
    if (Game::TimeManager().Now() >= m_offerShowTime + TimeSpan::FromSeconds(SECONDS_TO_SHOW_OFFER)) HideAdPanel();
}

void UINoAdvertMissionChangePanel::OnButtonPressed() {
    if (m_hasPressedButton) return;
    m_hasPressedButton = true;
    m_home->OnPressedMissionChange(true);
}

void UINoAdvertMissionChangePanel::OnStartLoading() {
    m_adIcon->SetActive(false);
    m_loadingIcon->SetActive(true);
    ShowSuccess();
    m_button->SetInteractive(false);
}

void UINoAdvertMissionChangePanel::ShowSuccess() {
    m_loadingIcon->SetActive(false);
    m_iconSequence = MissionSwapRoll::Start(Owner(), m_missionIcon, m_home, {this, &UINoAdvertMissionChangePanel::HideAdPanel});
}

void UINoAdvertMissionChangePanel::HideAdPanel() {
    m_button->SetInteractive(false);
    const Ref<SceneObject> panel = Owner();
    SlideTo(RESTING_POSITION)
        .Ease(EaseType::OUT_CUBIC)
        .OnComplete({this, [panel] { panel->SetActive(false); }});
}

void UINoAdvertMissionChangePanel::ShowFailState() {
    m_errorText->SetActive(true);
    Tween::Scale(m_errorText, Vec3(0.75f, 0.75f, 1), 0.3f).From(Vec3(0)).Ease(EaseType::OUT_BACK).Overshoot(1);
    m_loadingIcon->SetActive(false);
    Tween::DelayedCall(Owner(), 1, {this, &UINoAdvertMissionChangePanel::HideAdPanel});
    m_home->OnCompleteMissionSwap();
}

void UINoAdvertMissionChangePanel::ShowTick() {
    m_tickIcon->SetActive(true);
    Tween::Scale(m_tickIcon, Vec3(0.5f, 0.5f, 0), 0.3f).From(Vec3(0)).Ease(EaseType::OUT_BACK).Overshoot(1.5f);
    Sound::Play("showHint");
}
