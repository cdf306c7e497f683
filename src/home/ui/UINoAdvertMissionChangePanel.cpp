/*
 * Runs a timed offer on top of the base mission panel. Showing it notes the time and slides it in,
 * and a listener called each second slides it away once the offer has lasted long enough. A press
 * stops that timeout and hands over to the home screen, and the start of loading goes straight to
 * the swap.
 */
#include "home/ui/UINoAdvertMissionChangePanel.h"

#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "home/ui/UIHome.h"
#include "ui/buttons/UIButtonBase.h"

REGISTER_TYPE(UINoAdvertMissionChangePanel);

void UINoAdvertMissionChangePanel::Describe(Fields& fields) {
    MissionChangePanel::Describe(fields);
    fields.Callable("OnButtonPressed", this, &UINoAdvertMissionChangePanel::OnButtonPressed);
}

void UINoAdvertMissionChangePanel::OnEnabled() {
    for (const Ref<SceneObject>& hidden : {m_adIcon, m_tickIcon, m_loadingIcon, m_errorText}) hidden->SetActive(false);
    // Cleared on every enable, so a panel brought back accepts a press and can time out again.
    m_hasPressedButton = false;
}

void UINoAdvertMissionChangePanel::OnDisabled() { m_iconSequence.Stop(); }

void UINoAdvertMissionChangePanel::ShowPanel(const std::string& fishId) {
    // The listener is registered once and stays registered, since another registration on each
    // show would run the check several times a second.
    if (!m_listening) {
        Game::TimeManager().RegisterOnSecondSynced({this, &UINoAdvertMissionChangePanel::OnSecond});
        m_listening = true;
    }
    m_offerShowTime = Game::TimeManager().Now();
    SlideIn(fishId);
}

void UINoAdvertMissionChangePanel::OnSecond() {
    // Ticks keep arriving while the panel is hidden, and after a press the panel must stay up for
    // the swap, so both cases are ignored.
    if (!Owner()->ActiveInHierarchy() || m_hasPressedButton) return;
    // Shown at 12:00:00, the panel stays at the 12:00:04 tick and leaves at 12:00:05.
    if (Game::TimeManager().Now() >= m_offerShowTime + TimeSpan::FromSeconds(SECONDS_TO_SHOW_OFFER)) HideAdPanel();
}

void UINoAdvertMissionChangePanel::OnButtonPressed() {
    if (m_hasPressedButton) return;
    m_hasPressedButton = true;
    m_home->OnPressedMissionChange(true);
}

void UINoAdvertMissionChangePanel::OnStartLoading() {
    // With no advert to wait for, loading gives way to the swap at once.
    m_adIcon->SetActive(false);
    m_loadingIcon->SetActive(false);
    SwapMission();
    m_button->SetInteractive(false);
}
