/*
 * Runs the rewarded mission-swap offer from slide-in to result. ShowPanel stores the timing slot
 * and the start time, and OnSecond compares that time with the clock to take an ignored panel
 * away. A press sets m_hasPressedButton, which ends that timeout. OnStartLoading is a separate
 * step that passes the stored slot to the advert feature, whose answer comes back through
 * OnAdvertComplete.
 */
#include "services/adverts/UIAdvertMissionChangePanel.h"

#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "home/ui/UIHome.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/buttons/UIButton.h"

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
    MissionChangePanel::Describe(fields);
    fields.Callable("OnButtonPressed", this, &UIAdvertMissionChangePanel::OnButtonPressed);
}

void UIAdvertMissionChangePanel::OnEnabled() {
    m_adIcon->SetActive(true);
    for (const Ref<SceneObject>& hidden : {m_tickIcon, m_loadingIcon, m_errorText}) hidden->SetActive(false);
    m_hasPressedButton = false;
    // Being enabled twice without a disable in between must not register OnSecond twice.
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
    // Each showing restarts the countdown from here.
    m_offerShowTime = Game::TimeManager().NowSystem();
    SlideIn(selectedFish);
    PostAnalytics(AnalyticsExtensions::PostRewardedVideoAvailable);
}

void UIAdvertMissionChangePanel::OnSecond() {
    if (!Owner()->ActiveSelf() || m_hasPressedButton) return;
    // Tested on ticks, so the panel leaves at the first tick on or after the limit: shown at 10.4
    // with ticks on whole seconds, it goes at 16, not 15.4.
    if (Game::TimeManager().NowSystem() >= m_offerShowTime + TimeSpan::FromSeconds(SECONDS_TO_SHOW_OFFER))
        HideAdPanel();
}

void UIAdvertMissionChangePanel::OnButtonPressed() {
    if (m_hasPressedButton) return;
    // Blocks further presses and stops OnSecond from hiding the panel during the advert; OnEnabled
    // clears it.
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
        // The loading icon stays up for this extra second before the tick appears, while a failure
        // is shown at once.
        Tween::DelayedCall(Owner(), 1, {this, &UIAdvertMissionChangePanel::ShowSucessState});
        PostAnalytics(AnalyticsExtensions::PostRewardedVideoComplete);
    } else {
        ShowFailState();
        PostAnalytics(AnalyticsExtensions::PostRewardedVideoFail);
    }
    Game::Instance()->ResetAudioSession();
}

void UIAdvertMissionChangePanel::ShowSucessState() {
    m_loadingIcon->SetActive(false);
    PopTick();
    SwapMission();
}
