#include "services/adverts/UIAdvertMissionChangePanel.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/MissionSwapRoll.h"
#include "home/ui/UIHome.h"
#include "minigames/missions/MissionInstance.h"
#include "minigames/missions/MissionManager.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButton.h"
#include "world/fish/Fish.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(UIAdvertMissionChangePanel);

namespace {

template <class Post>
void PostAnalytics(Post post) {
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>()) {
        post(*analytics, UIAdvertMissionChangePanel::PLACEMENT);
    }
}

}  // namespace

void UIAdvertMissionChangePanel::Describe(Fields& fields) {
    fields.Required("m_adIcon", m_adIcon);
    fields.Required("m_loadingIcon", m_loadingIcon);
    fields.Required("m_tickIcon", m_tickIcon);
    fields.Required("m_errorText", m_errorText);
    fields.Required("m_rect", m_rect);
    fields.Required("m_missionIcon", m_missionIcon);
    fields.Required("m_button", m_button);
    fields.Required("m_home", m_home);
    fields("m_origAdReplaceMissionPanelPosition", m_origAdReplaceMissionPanelPosition);
    fields("m_targetAdReplaceMissionPanelPosition", m_targetAdReplaceMissionPanelPosition);
    fields.Callable("OnButtonPressed", this, &UIAdvertMissionChangePanel::OnButtonPressed);
}

void UIAdvertMissionChangePanel::OnEnabled() {
    m_adIcon->SetActive(true);
    for (const Ref<SceneObject>& hidden : {m_tickIcon, m_loadingIcon, m_errorText}) hidden->SetActive(false);
    m_hasPressedButton = false;
    if (!m_listening) {
        Game::TimeManager().RegisterOnSecondSynced({this, &UIAdvertMissionChangePanel::OnSecond});
        m_listening = true;
    }
}

void UIAdvertMissionChangePanel::OnDisabled() {
    Game::TimeManager().UnregisterOnSecondSynced({this, &UIAdvertMissionChangePanel::OnSecond});
    m_listening = false;
    m_iconSequence.Stop();
}

void UIAdvertMissionChangePanel::ShowPanel(const std::string& selectedFish,
                                           std::shared_ptr<AdOfferTimingConfig::TimingSlot> slot) {
    m_currentTimingSlot = std::move(slot);
    Owner()->SetActive(true);
    SetStartingMissionIcon(selectedFish);
    // Only this panel's tweens: the other panels of the home go on moving.
    Tween::CancelAll(Owner());
    Tween::CancelAll(m_tickIcon);
    Tween::CancelAll(m_errorText);
    m_offerShowTime = Game::TimeManager().NowSystem();
    SlideTo(m_targetAdReplaceMissionPanelPosition).Ease(EaseType::IN_CUBIC);
    m_button->SetInteractive(true);
    PostAnalytics(AnalyticsExtensions::PostRewardedVideoAvailable);
}

void UIAdvertMissionChangePanel::SetStartingMissionIcon(const std::string& fishId) {
    const Ref<MissionManager> missions = Game::Missions();
    if (!missions) return;
    if (const MissionManager::MissionPtr mission = missions->GetMissionByFish(fishId)) {
        SetStartingMissionIcon(mission->Definition().Icon());
    }
}

void UIAdvertMissionChangePanel::SetStartingMissionIcon(Ref<Sprite> sprite) {
    if (!sprite) return;
    m_missionIcon->SetSprite(sprite);
    m_missionIcon->SetNativeSize();
}

Tween UIAdvertMissionChangePanel::SlideTo(Vec3 position) {
    return Tween::Value(Owner(), Vec3(m_rect->AnchoredPosition(), 0), position, 0.3f,
                        {this, [this](Vec3 at) { m_rect->SetAnchoredPosition(Vec2(at)); }});
}

void UIAdvertMissionChangePanel::OnSecond() {
    if (!Owner()->ActiveSelf() || m_hasPressedButton) return;
    if (Game::TimeManager().NowSystem() >= m_offerShowTime + TimeSpan::FromSeconds(SECONDS_TO_SHOW_OFFER))
        HideAdPanel();
}

void UIAdvertMissionChangePanel::OnButtonPressed() {
    if (m_hasPressedButton) return;
    m_hasPressedButton = true;
    m_home->OnPressedMissionChange(false);
    PostAnalytics(AnalyticsExtensions::PostRewardedVideoOptIn);
}

void UIAdvertMissionChangePanel::OnStartLoading() {
    m_adIcon->SetActive(false);
    m_loadingIcon->SetActive(true);
    if (AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>()) {
        adverts->ShowAdOffer(m_currentTimingSlot, Action<bool>(this, &UIAdvertMissionChangePanel::OnAdvertComplete));
        m_button->SetInteractive(false);
    }
}

void UIAdvertMissionChangePanel::OnAdvertComplete(bool success) {
    if (success) {
        Tween::DelayedCall(Owner(), 1, {this, &UIAdvertMissionChangePanel::ShowSucessState});
        PostAnalytics(AnalyticsExtensions::PostRewardedVideoComplete);
    } else {
        ShowFailState();
        PostAnalytics(AnalyticsExtensions::PostRewardedVideoFail);
    }
    Game::Instance()->ResetAudioSession();
}

void UIAdvertMissionChangePanel::ShowFailState() {
    m_errorText->SetActive(true);
    Tween::Scale(m_errorText, Vec3(0.75f, 0.75f, 1), 0.3f).From(Vec3(0)).Ease(EaseType::OUT_BACK).Overshoot(1);
    m_loadingIcon->SetActive(false);
    Tween::DelayedCall(Owner(), 1, {this, &UIAdvertMissionChangePanel::HideAdPanel});
    m_home->OnCompleteMissionSwap();
}

void UIAdvertMissionChangePanel::ShowSucessState() {
    m_loadingIcon->SetActive(false);
    m_tickIcon->SetActive(true);
    Tween::CancelAll(m_tickIcon);
    Tween::Scale(m_tickIcon, Vec3(0.5f, 0.5f, 0), 0.3f).From(Vec3(0)).Ease(EaseType::OUT_BACK).Overshoot(1.5f);
    Sound::Play("showHint");
    m_iconSequence = MissionSwapRoll::Start(Owner(), m_missionIcon, m_home, {this, &UIAdvertMissionChangePanel::HideAdPanel});
}

void UIAdvertMissionChangePanel::HideAdPanel() {
    m_button->SetInteractive(false);
    const Ref<SceneObject> panel = Owner();
    SlideTo(m_origAdReplaceMissionPanelPosition).Ease(EaseType::OUT_CUBIC).OnComplete({this, [panel] {
                                                                                           panel->SetActive(false);
                                                                                       }});
}
