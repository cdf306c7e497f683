/*
 * Switches the prize machine's launch panel between its main buttons, its go button and its
 * new-prizes notice, and keeps prices and the refresh countdown current. Show and ToMainButtons
 * both lead to the main buttons, but only the latter also sets the attractors and the refresh
 * controls. A launch then runs from StartLaunch, which clears the main buttons, to ReadyToLaunch,
 * which brings up the go button. Whether refreshing is offered at all hangs on a single onboarding
 * trigger, read afresh each time.
 */
#include "home/ui/UIPrizeLaunchPanel.h"

#include "economy/offers/OfferManager.h"
#include "engine/canvas/graphics/Label.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/text/UITimerText.h"

REGISTER_TYPE(UIPrizeLaunchPanel);

namespace {
constexpr const char* THREE_FISH_EARNED = "threeFishEarned";
}

void UIPrizeLaunchPanel::Describe(Fields& fields) {
    fields.Required("m_mainButtons", m_mainButtons);
    fields.Required("m_refreshButtonInformation", m_refreshButtonInformation);
    fields.Required("m_defaultPrizecanoText", m_defaultPrizecanoText);
    fields.Required("m_refreshTimeDescription", m_refreshTimeDescription);
    fields.Required("m_info", m_info);
    fields.Required("m_goButton", m_goButton);
    fields.Required("m_playButton", m_playButton);
    fields.Required("m_refreshButton", m_refreshButton);
    fields.Required("m_price", m_price);
    fields.Required("m_refreshPrizesCost", m_refreshPrizesCost);
    fields.Required("m_refreshTime", m_refreshTime);
}

void UIPrizeLaunchPanel::Init() {
    Hide();
    m_goButton->ManualInit();
    m_playButton->ManualInit();
    m_refreshButton->ManualInit();
}

void UIPrizeLaunchPanel::Show() {
    UIPanelBase::Show();
    m_mainButtons->SetActive(true);
    m_goButton->Owner()->SetActive(false);
    UpdatePrices();
    m_info->SetActive(false);
}

void UIPrizeLaunchPanel::UpdatePrices() {
    m_price->SetText(PlayPriceText(Game::Offers()->GetPrizeMachineCost()));
    UpdateRefreshCost();
}

// Returns true only when the cost differs from the one last written. If it goes from 20 to 30, the
// first call rewrites the label and returns true, and the next returns false without touching it.
// This keeps the repeated calls from UpdateTime cheap.
bool UIPrizeLaunchPanel::UpdateRefreshCost() {
    const int cost = Game::Offers()->GetPrizeMachineRefreshCost();
    if (cost == m_refreshCost) return false;
    m_refreshPrizesCost->SetText(RefreshPriceText(cost));
    m_refreshCost = cost;
    return true;
}

bool UIPrizeLaunchPanel::RefreshUnlocked() { return Game::Onboarding().HasTriggered(THREE_FISH_EARNED); }

void UIPrizeLaunchPanel::ToMainButtons() {
    // The lower band slides the panel in without showing it through `Show`, so the prices are written here too.
    UpdatePrices();
    m_mainButtons->SetActive(true);
    m_goButton->Owner()->SetActive(false);
    m_info->SetActive(false);
    SetUpAttractors();
    const bool refresh = RefreshUnlocked();
    // The countdown and refresh details share their space in the panel's logic with the default
    // text: exactly one of the two sets is on.
    m_refreshTimeDescription->SetActive(refresh);
    m_refreshTime->Owner()->SetActive(refresh);
    m_refreshButtonInformation->SetActive(refresh);
    m_defaultPrizecanoText->SetActive(!refresh);
    if (refresh)
        m_refreshButton->Enable();
    else
        m_refreshButton->Disable();
}

// Draws attention to the button that is useful now: play while normal prizes remain, refresh once
// they run out. The refresh button is left alone while it is locked.
void UIPrizeLaunchPanel::SetUpAttractors() {
    const bool refresh = RefreshUnlocked();
    if (Game::Offers()->GetPrizes().GetNumAvailable(OfferManager::PrizeSet::NORMAL) <= 0) {
        if (refresh) m_refreshButton->SetAttract(true);
        m_playButton->SetAttract(false);
        m_playButton->Disable();
        // The price is a separate label, so it is greyed by hand to match the disabled play
        // button, and the other branch has to restore its colour.
        m_price->SetColor(UIButtonPelluna::DisabledIconColor());
    } else {
        m_playButton->Enable();
        m_playButton->SetAttract(true);
        m_price->SetColor(PRICE_COLOR);
        if (refresh) m_refreshButton->SetAttract(false);
    }
}

void UIPrizeLaunchPanel::UpdateTime() {
    if (RefreshUnlocked()) {
        // In the last minute, and while prizes that are due wait for the player to leave the volcano, the countdown
        // would read "0m": the panel says the prizes come soon instead.
        const TimeSpan left = Game::Offers()->GetPrizes().GetTimeTillRollover();
        // With 59 seconds left this is true, while exactly one minute still shows the countdown.
        const bool soon = left < TimeSpan::FromMinutes(1);
        const Ref<Label> description = m_refreshTimeDescription->GetComponent<Label>();
        const char* term = soon ? "GAME/PRIZE_REFRESH_SOON" : "GAME/PRIZE_REFRESH_TIME";
        // The term is set only when it changes, so repeated updates do not set the same text
        // again.
        if (description && description->Term() != term) description->SetTerm(term);
        if (soon)
            m_refreshTime->SetText("");
        else
            m_refreshTime->Set(left, false, 2, true);
    }
    // Outside the unlock check, so the cost label is kept current even before refreshing is
    // unlocked.
    UpdateRefreshCost();
}

void UIPrizeLaunchPanel::ShowInfoNewPrizes() {
    m_mainButtons->SetActive(false);
    m_goButton->Owner()->SetActive(false);
    m_info->SetActive(true);
}

// Leaves neither the main buttons nor an attracting go button during the wait, until ReadyToLaunch
// turns the go button on.
void UIPrizeLaunchPanel::StartLaunch() {
    m_goButton->SetAttract(false);
    m_mainButtons->SetActive(false);
}

void UIPrizeLaunchPanel::ReadyToLaunch() {
    m_goButton->Owner()->SetActive(true);
    m_goButton->SetAttract(true);
}
