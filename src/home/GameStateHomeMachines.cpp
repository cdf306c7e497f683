// The prize machine at home: the volcano's prize display opened, a play bought, and the fish loaded, aimed and fired.

#include <utility>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumSection.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/defines/MiscGameDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/PurchaseResult.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsStringBuilder.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "live/events/LiveEventPelluna.h"
#include "live/events/ui/UIEventPanel.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "ui/localisation/StringTable.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTemplate.h"
#include "world/fluid/Fluid.h"

namespace {
using Scatter = GameStateHome::FishMovementControl::FishScatterType;
}  // namespace

// Null without an aquarium or without a normal volcano. SequenceOpenPrizeMode then returns to the
// home, while EnterPrize only skips the aiming.
Ref<::Volcano> GameStateHome::PrizeVolcano() const { return m_aquarium ? m_aquarium->NormalVolcano() : nullptr; }

// Climbs from each volcano through its parents until it meets the section's object, so a volcano
// nested at any depth counts. isEvent is written only when the result is true, and the aquarium
// must exist before the call.
bool GameStateHome::SectionHoldsVolcano(const AquariumSection& section, bool& isEvent) const {
    // The normal volcano is tried first, so it decides isEvent if a section holds both.
    for (const Ref<::Volcano>& volcano : {m_aquarium->NormalVolcano(), m_aquarium->EventVolcano()}) {
        if (!volcano) continue;
        for (Ref<SceneObject> up = volcano->Owner(); up; up = up->Parent()) {
            if (up.Get() != section.Owner()) continue;
            isEvent = volcano->IsEventVolcano();
            return true;
        }
    }
    return false;
}

// The state is a passing one: the sequence started here moves the home on to PRIZEMACHINE or
// NORMAL.
void GameStateHome::EnterPrizeOpen(const std::string&) { Game::Instance()->StartSequence(SequenceOpenPrizeMode()); }

Sequence GameStateHome::SequenceOpenPrizeMode() {
    // Read and cleared in one step before anything can return, so one request counts for one
    // opening only and cannot colour a later one.
    const bool askedFor = std::exchange(m_prizesAskedFor, false);
    const Ref<::Volcano> volcano = PrizeVolcano();
    if (!volcano) {
        SetHomeState(HomeState::NORMAL);
        co_return;
    }
    // The move is not waited for; the prizes are checked and the rollover effects may begin while
    // the camera is still on its way.
    SetCameraTarget(volcano->GetLaunchPosition(), true);
    OfferManager::Prizes& prizes = Game::Offers()->GetPrizes();
    if (prizes.ValidatePrizes()) volcano->UpdatePrizes();
    if (prizes.NeedsRolloverAck()) {
        if (m_uiHome) m_uiHome->PrizeModeNewPrizes();
        co_await volcano->DoRolloverEffects();
        // Acknowledged only once the effects have played, so an opening cut short during them has
        // not used up the rollover.
        prizes.AcknowledgeRollover();
        // A player who tapped the volcano, its prizes or its button came to play it: once the new prizes are up, the
        // play's panel opens, as it does at once when there are none. Back at the home instead, the next tap at the
        // foot of the screen, meant for the play, met GO and set off a run. New prizes that the home shows of its own
        // accord go back to the home.
        const bool toMachine = askedFor || m_state.StatePrev() == HomeState::PRIZEMACHINE;
        // The previous state covers the gem refresh: OnRefreshPrizesPurchased sets
        // PRIZEMACHINE_OPEN without raising m_prizesAskedFor, and a player coming from
        // PRIZEMACHINE still returns to the machine.
        if (toMachine && m_uiHome) m_uiHome->ShowTopBar();
        SetHomeState(toMachine ? HomeState::PRIZEMACHINE : HomeState::NORMAL);
        co_return;
    }
    SetHomeState(HomeState::PRIZEMACHINE);
}

void GameStateHome::EnterPrize(const std::string&) {
    if (m_uiHome) m_uiHome->HideAllHints();
    const Ref<::Volcano> volcano = PrizeVolcano();
    const Ref<Fish> fish = GetSelectedFish();
    if (volcano) {
        const Vec2 launch = volcano->GetLaunchPosition();
        // The selected fish is left out of the scatter because it is sent to the launch point just
        // below. The others are scattered with the launch's x as reference.
        m_fishControl->ScatterAllExcept(fish, launch.x, Scatter::HORIZONTAL);
        if (fish) {
            fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
            // The target is offset from the launch position by 5 in y: a launch at (2, 10) gives
            // (2, 15). EnterEventMachine uses 3.4 for its own volcano.
            fish->SetMoveTarget(launch + Vec2(0, 5), Fish::MovementType::CONTROLLED);
        }
    }
    if (m_uiHome) m_uiHome->ToPrizeMode();
}

// Only begins the purchase; the launch follows from OnPrizeMachinePurchased once the flow reports
// success.
void GameStateHome::UIPurchasePrizeMachine() {
    if (m_uiHome) m_uiHome->HideAllHints();
    // Comes before the checks, so the onboarding point is acknowledged even when no play can be
    // bought.
    Game::Onboarding().AcknowledgePoint(OnboardingTriggers::PRIZE_SCREEN, true, true);
    // With no normal prizes left the flow never starts, so the player is not charged for an empty
    // machine.
    if (Game::Offers()->GetPrizes().GetNumAvailable(OfferManager::PrizeSet::NORMAL) <= 0) return;
    const CatalogItemDefinition* play = Game::Inventory()->GetCatalogItemById("prizePlay");
    if (!play) return Logging::LogError("UIPrizeMachinePurchase got error returned");
    Game::Inventory()->DoPurchaseFlow(play, {this, &GameStateHome::OnPrizeMachinePurchased});
}

void GameStateHome::OnPrizeMachinePurchased(const PurchaseResult& result, const CatalogItemDefinition*) {
    // Being short of currency is an ordinary outcome and leaves quietly; other failures are
    // logged. Neither changes the home's state.
    if (result.m_result == PurchaseResult::ResultType::INSUFFICIENT_VIRTUAL_CURRENCY) return;
    if (!result.IsSuccessful()) return Logging::LogError("UIPrizeMachinePurchase got error returned");
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>()) {
        AnalyticsExtensions::PostPrizecanoStart(*analytics, result.GetLastTransaction().amount);
    }
    // The fish is fixed in m_selected before the state change, since EnterPrizeMachineLaunch
    // starts the launch without choosing one.
    m_selected = GetSelectedFish();
    if (m_selected) m_selected->SetSelected();
    // Goes to the disk with the charge: a play cut short from here is given back at the next start.
    Game::Inventory()->MarkPaidPlay(result.GetLastTransaction());
    // Has to come after MarkPaidPlay and before the launch: a mark made after the save would be
    // missing from it if the game stopped during the play.
    Game::Inventory()->Save();
    if (m_uiHome) m_uiHome->UpdateCurrency(result.GetLastTransaction().code);
    SetHomeState(HomeState::PRIZEMACHINE_LAUNCH);
}

void GameStateHome::UIPurchaseRefreshPrizes() {
    // The refresh is sold only while the machine's panel state is current; a call in another
    // state, such as during a launch, does nothing.
    if (m_state.State() != HomeState::PRIZEMACHINE) return;
    const CatalogItemDefinition* hurry = Game::Inventory()->GetCatalogItemById(MiscGameDefines::PRIZEHURRY);
    if (!hurry) return Logging::LogError("UIPrizeMachinePurchase got error returned");
    Game::Inventory()->DoPurchaseFlow(hurry, {this, &GameStateHome::OnRefreshPrizesPurchased});
}

void GameStateHome::OnRefreshPrizesPurchased(const PurchaseResult& result, const CatalogItemDefinition*) {
    // Short of gems, the player was offered more; that is no error, as with a play.
    if (result.m_result == PurchaseResult::ResultType::INSUFFICIENT_VIRTUAL_CURRENCY) return;
    if (!result.IsSuccessful()) return Logging::LogError("UIPrizeMachinePurchase got error returned");
    // The rollover is hurried before either save, so the inventory with the charge and the offers
    // with their new state are both written after the change.
    Game::Offers()->HurryPrizeRollover();
    if (m_uiHome) m_uiHome->UpdateCurrency("GM");
    Game::Inventory()->Save();
    Game::Offers()->Save();
    // The new prizes pop up over the volcano at once.
    SetHomeState(HomeState::PRIZEMACHINE_OPEN);
}

void GameStateHome::EnterPrizeMachineLaunch(const std::string&) {
    // The flag tells the shared launch sequence which machine is played: false here, true from
    // EnterEventMachineLaunch.
    Game::Instance()->StartSequence(SequencePrizeLaunch(false));
}

// The event machine: the live event's volcano, or the clam challenge's minigame.

void GameStateHome::EnterEventMachine(const std::string&) {
    if (m_uiHome) {
        m_uiHome->HideAllHints();
        m_uiHome->ToEventMode();
    }
    LiveEventPelluna* events = Game::LiveEvents();
    const Ref<ClamChallengeManager> challenges = Game::ClamChallengeManager();
    // A live event takes the volcano only when its quest type is NONE. With any other quest type,
    // or no active event, the clam challenge is tried instead.
    if (events && events->IsEventActive() &&
        events->CurrentEventPelluna()->quest.questTypeEnum == LiveEventDefinitionPelluna::QuestType::NONE) {
        const Ref<::Volcano> volcano = m_aquarium->EventVolcano();
        // Leaves the whole method, so an event without its volcano does not fall through to the
        // clam challenge.
        if (!volcano) return;
        const Vec2 launch = volcano->GetLaunchPosition();
        SetCameraTarget(launch, true);
        const Ref<Fish> fish = GetSelectedFish();
        m_fishControl->ScatterAllExcept(fish, launch.x, Scatter::HORIZONTAL);
        if (fish) {
            fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
            fish->SetMoveTarget(launch + Vec2(0, 3.4f), Fish::MovementType::CONTROLLED);
        }
    } else if (challenges && challenges->HasActiveClamChallange() && challenges->CurrentChallenge()) {
        const std::string minigame = challenges->CurrentChallenge()->quest.MinigameName();
        for (const Ref<AquariumDecorationBase>& deco : m_aquarium->GrabMinigameDecos()) {
            // The names are compared without regard to case, and the first decoration that matches
            // ends the search.
            if (!deco || !ExtensionsStringBuilder::CompareCaseInsensitive(deco->MinigameID(), minigame)) continue;
            const Vec3 position = deco->Owner()->Position();
            SetCameraTarget(Vec2(position.x, position.y), true);
            // The lock is set 3 above the decoration's y value, so a decoration at y 10 gives 13.
            // The volcano branch sets no lock.
            Game::Camera()->SetScrollLockHorizontal(position.y + 3);
            break;
        }
    }
}

// There are two ways to pay. TryPurchasePrizecano launches at once when it succeeds; otherwise the
// player is offered the play for gems, and the launch waits for OnEventMachinePurchased.
void GameStateHome::UIPurchaseEventMachine() {
    LiveEventPelluna* events = Game::LiveEvents();
    if (!events || !events->IsEventActive()) return;
    // The prizes are filled in before either payment is tried, so they are in place by the time a
    // launch can start.
    events->PopulatePrizes(false);
    if (events->TryPurchasePrizecano()) {
        if (m_uiHome) {
            if (m_uiHome->EventPanel()) m_uiHome->EventPanel()->UpdateCurrency(events->GetCurrency());
            m_uiHome->HideAllHints();
        }
        Game::Onboarding().AcknowledgePoint("eventGo");
        SetHomeState(HomeState::EVENT_MACHINE_LAUNCH);
        return;
    }
    if (m_uiHome) {
        m_uiHome->ShowTopBar();
        m_uiHome->HideEventPopup();
    }
    // Read once and captured by the callback, so the amount in the prompt is also the amount
    // passed to the purchase, even if the event's price changes while the prompt is open.
    const int gems = events->GetPrizecanoPricePremium();
    Game::Inventory()->ShowPayWithGemsPrompt(
        gems, StringTable::Localise("GAME/EVENT_INSUF_CURRENCY"),
        {this, [this, gems](DialogResult answer) {
             if (answer != DialogResult::OK) return;
             const CatalogItemDefinition* play = Game::Inventory()->ItemEventPrizeMachine();
             if (!play) {
                 Logging::LogError("UIPrizeMachinePurchase got error returned");
                 // The purchase callback will not run on this path, so the top bar raised before
                 // the prompt is put away here.
                 if (m_uiHome) m_uiHome->DismissTopBar();
                 return;
             }
             Game::Inventory()->DoPurchaseFlowInternal(play, {this, &GameStateHome::OnEventMachinePurchased},
                                                       CurrencyRecord{CurrencyCodes::PREMIUM, gems});
         }});
}

void GameStateHome::OnEventMachinePurchased(const PurchaseResult& result, const CatalogItemDefinition*) {
    if (result.IsSuccessful()) {
        // As with the normal machine, the paid play is marked before the save and the save comes
        // before the launch state.
        Game::Inventory()->MarkPaidPlay(result.GetLastTransaction());
        Game::Inventory()->Save();
        if (m_uiHome) m_uiHome->UpdateCurrency(result.GetLastTransaction().code);
        SetHomeState(HomeState::EVENT_MACHINE_LAUNCH);
    } else if (result.m_result != PurchaseResult::ResultType::INSUFFICIENT_VIRTUAL_CURRENCY) {
        Logging::LogError("UIPrizeMachinePurchase got error returned");
    }
    // Runs for each outcome, success included, and takes back the top bar that
    // UIPurchaseEventMachine showed for the gem prompt.
    if (m_uiHome) m_uiHome->DismissTopBar();
}

void GameStateHome::UIEventBack() {
    if (m_uiHome) m_uiHome->HideEventPopup();
    SetHomeState(HomeState::NORMAL);
}

void GameStateHome::EnterEventMachineLaunch(const std::string&) {
    // Both ways to pay meet in this state, so the fish is fixed here; the payment in event
    // currency has no purchase callback that could do it, unlike the normal machine.
    m_selected = GetSelectedFish();
    if (m_selected) m_selected->SetSelected();
    if (m_uiHome && m_uiHome->EventPanel()) {
        // The panel's input goes off before the launch starts, so its buttons take no further taps
        // while this play begins.
        m_uiHome->DisableEventPanelInput();
        m_uiHome->HideEventPopup();
    }
    Game::Instance()->StartSequence(SequencePrizeLaunch(true));
}
