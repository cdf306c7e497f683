/*
 * Registers the kept home components and binds their fields. The new-game switcher decides its
 * visibility once on creation, then holds its button's look every frame, while a press goes
 * through a bound callable to stats and a save. The upgrade panel still resolves its catalogue
 * item but stays hidden, and the hatch timer reads the clam's time from the offers. The egg pieces
 * have only their field bindings here.
 */
#include "home/ui/UIKeptPanels.h"

#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateSplash.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/element/UIElementState.h"

REGISTER_TYPE(UINewGameButtonSwitcher);
REGISTER_TYPE(UIUpgradeAquarium);
REGISTER_TYPE(UITimeTillEggHatch);
REGISTER_TYPE(UIEggButton);
REGISTER_TYPE(UIEggTokens);

void UINewGameButtonSwitcher::Describe(Fields& fields) {
    fields.Callable("OnNewButtonPressed", this, &UINewGameButtonSwitcher::OnNewButtonPressed);
}

void UINewGameButtonSwitcher::OnCreated() {
    const Ref<GameStateMachine> states = Game::Instance() ? Game::State() : nullptr;
    // A null at any step of this chain counts as not being the first play, so the onboarding
    // trigger then decides alone.
    const bool firstPlay = states && states->StateSplash() && states->StateSplash()->IsInFirstPlay();
    Owner()->SetActive(!firstPlay && !Game::Onboarding().ShouldTrigger(OnboardingTriggers::FIRST_STARTUP));
}

void UINewGameButtonSwitcher::Update() {
    if (const Ref<UIButtonBase> button = Owner()->GetComponentInChildren<UIButtonBase>()) {
        // The state is compared every frame so that a button which has left SELECTED is put back,
        // while one already there is not set again.
        if (button->CurrentState() != UIElementStateDefines::SELECTED)
            button->SetState(UIElementStateDefines::SELECTED);
    }
}

void UINewGameButtonSwitcher::OnNewButtonPressed() {
    Game::Stats().AdjustStat("newGamesStarted", 1, true);
    Game::Instance()->SaveGame(true);
}

void UIUpgradeAquarium::Describe(Fields& fields) {
    fields("m_infoText", m_infoText);
    fields("m_button", m_button);
    fields("m_upgradeItem", m_upgradeItemId);
}

void UIUpgradeAquarium::UpdateUpgradeButton() {
    // The lookup runs until it finds an item and the pointer is then kept. A null result is tried
    // again on the next call.
    if (!m_upgradeItem && !m_upgradeItemId.empty() && Game::Instance()) {
        m_upgradeItem = Game::Inventory()->GetCatalogItemById(m_upgradeItemId);
    }
    // Runs whether or not the item was found, so calling this never brings the panel into view.
    Owner()->SetActive(false);
}

void UIUpgradeAquarium::Hide() { Owner()->SetActive(false); }

void UITimeTillEggHatch::UpdateTime() {
    const Ref<OfferManager> offers = Game::Instance() ? Game::Offers() : nullptr;
    // Without offers the timer keeps whatever it last showed.
    if (!offers) return;
    Set(offers->GetClamPrize().GetTimeTillClamHatch(true), true, 2, true);
}

void UIEggButton::Describe(Fields& fields) {
    fields("m_eggImage", m_eggImage);
    fields("m_hatchInfo", m_hatchInfo);
    fields("m_progressInfo", m_progressInfo);
    fields("m_hatchCountdown", m_hatchCountdown);
    fields("m_timeTillHatch", m_timeTillHatch);
    fields("m_progressText", m_progressText);
    fields("m_buyCostText", m_buyCostText);
    fields("m_emptyInfo", m_emptyInfo);
    fields("m_tapLabel", m_tapLabel);
}

void UIEggTokens::Describe(Fields& fields) { fields("m_slots", m_slots); }
