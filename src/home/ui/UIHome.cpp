/*
 * Runs the home screen's two sliding bands, the lower one holding the main buttons and panels, the
 * upper one the counters, and hands most taps on to the GameStateHome given to Init. Init must
 * come before the rest, as the handlers use that state unchecked. Update moves the bands each
 * frame, while a once-a-second callback, registered only between Show and Hide, refreshes times
 * and token counts. UpdateButtonAvailability opens or locks the main buttons and then chooses
 * which one pulses. The GO button is dressed by a sequence that a newer choice of fish stops and
 * replaces.
 */
#include "home/ui/UIHome.h"
#include "aquarium/characters/AquariumClam.h"
#include "live/events/LiveEventPelluna.h"

#include "aquarium/collection/UICollectionPanel.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/achievements/ui/UIAchievementPanel.h"
#include "minigames/clam/ClamChallengeManager.h"

#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/PurchaseResult.h"
#include "economy/offers/OfferManager.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "framework/device/NativeUtils.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameSettings.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "home/GameStateHome.h"
#include "home/ui/UIAwardPanel.h"
#include "home/ui/UIClamPanel.h"
#include "home/ui/UIFishMissionTip.h"
#include "home/ui/UINoAdvertMissionChangePanel.h"
#include "home/ui/UIPrizeLaunchPanel.h"
#include "home/ui/UIUnblock.h"
#include "live/central/ZarnowCentralClient.h"
#include "live/events/ui/UIEventPanel.h"
#include "live/news/UiNewsButton.h"
#include "minigames/missions/MissionDefinition.h"
#include "minigames/missions/MissionInstance.h"
#include "minigames/missions/MissionManager.h"
#include "services/adverts/UIAdvertMissionChangePanel.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/localisation/ExtentionsLocalisation.h"
#include "ui/text/ExtensionsStyledText.h"
#include "ui/text/UITallyText.h"
#include "world/entities/EntityManager.h"
#include "world/fish/FishTemplate.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(UIHome);

namespace {
// The inventory's codes for the two currencies. UpdateCurrency ignores any other code.
constexpr const char* SHELLS = "ST";
constexpr const char* GEMS = "GM";
}  // namespace

UIHome::UIHome() = default;
UIHome::~UIHome() = default;

void UIHome::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    fields.Required("m_upperPanel", m_upperPanel);
    fields.Required("m_currency", m_currency);
    fields.Required("m_currencyPremium", m_currencyPremium);
    fields.Required("m_optionsButton", m_optionsButton);
    fields.Required("m_newsButton", m_newsButton);
    fields.Required("m_lowerPanel", m_lowerPanel);
    fields.Required("m_mainPanel", m_mainPanel);
    fields.Required("m_eventsButton", m_eventsButton);
    fields.Required("m_eventsTokenHolder", m_eventsTokenHolder);
    fields.Required("m_eventsToken", m_eventsToken);
    fields.Required("m_eventsTokenCount", m_eventsTokenCount);
    fields.Required("m_shopButton", m_shopButton);
    fields.Required("m_prizesButton", m_prizesButton);
    fields.Required("m_collectionButton", m_collectionButton);
    fields.Required("m_goButton", m_goButton);
    fields.Required("m_goButtonText", m_goButtonText);
    fields.Required("m_goButtonPortraitHolder", m_goButtonPortraitHolder);
    fields.Required("m_missionBacking", m_missionBacking);
    fields.Required("m_missionIcon", m_missionIcon);
    fields.Required("m_defaultEventIcon", m_defaultEventIcon);
    fields.Required("m_eventCalendarNotification", m_eventCalendarNotification);
    fields.Required("m_awardPanel", m_awardPanel);
    fields.Required("m_prizePanel", m_prizePanel);
    fields.Required("m_collectionPanel", m_collectionPanel);
    // Init tests this panel for null before using it, as it does the mission panel with adverts;
    // the calendar's methods do the same for theirs. These are the three fields bound without
    // Required, and new code that touches them needs the same test.
    fields("m_achievementToast", m_achievementToast);
    fields.Required("m_missionTip", m_missionTip);
    fields.Required("m_unblockPanel", m_unblockPanel);
    fields.Required("m_evolvePanel", m_evolvePanel);
    fields.Required("m_clamPanel", m_clamPanel);
    fields.Required("m_adPanel", m_adPanel);
    fields.Required("m_discordPanel", m_discordPanel);
    fields.Required("m_eventPanel", m_eventPanel);
    fields.Required("m_evolveParent", m_evolveParent);
    fields("m_adReplaceMissionPanel", m_adReplaceMissionPanel);
    fields.Required("m_noAdReplaceMissionpanel", m_noAdReplaceMissionpanel);
    fields("m_calendarPanel", m_calendarPanel);

    // Handlers are published under text names, which the compiler does not check against their
    // users: when a method is renamed, its string has to stay as it is or change together with
    // whatever refers to it.
    fields.Callable("OnClickedGo", this, &UIHome::OnClickedGo);
    fields.Callable("OnClickedCollection", this, &UIHome::OnClickedCollection);
    fields.Callable("OnClickedShop", this, &UIHome::OnClickedShop);
    fields.Callable("OnClickedPrizes", this, &UIHome::OnClickedPrizes);
    fields.Callable("OnClickedEvents", this, &UIHome::OnClickedEvents);
    fields.Callable("OnClickedOptions", this, &UIHome::OnClickedOptions);
    fields.Callable("OnClickedFishSelect", this, &UIHome::OnClickedFishSelect);
    fields.Callable("OnClickedCloseFishSelect", this, &UIHome::OnClickedCloseFishSelect);
    fields.Callable("OnClickedCloseDecoPanel", this, &UIHome::OnClickedCloseDecoPanel);
    fields.Callable("OnClickedGiftingPanel", this, &UIHome::OnClickedGiftingPanel);
    fields.Callable("OnClickedGiftingPanelThankYou", this, &UIHome::OnClickedGiftingPanelThankYou);
    fields.Callable("OnClickedEventCalendar", this, &UIHome::OnClickedEventCalendar);
    fields.Callable("OnClickedEventCalendarBackButton", this, &UIHome::OnClickedEventCalendarBackButton);
    fields.Callable("OnClickedPrizeMachineBack", this, &UIHome::OnClickedPrizeMachineBack);
    fields.Callable("OnClickedEventBack", this, &UIHome::OnClickedEventBack);
    fields.Callable("OnClickedPrizePurchase", this, &UIHome::OnClickedPrizePurchase);
    fields.Callable("OnClickedEventPurchase", this, &UIHome::OnClickedEventPurchase);
    fields.Callable("OnClickedPrizeGo", this, &UIHome::OnClickedPrizeGo);
    fields.Callable("OnClickedEventMachineGo", this, &UIHome::OnClickedEventMachineGo);
    fields.Callable("OnClickedRefreshPrizes", this, &UIHome::OnClickedRefreshPrizes);
    fields.Callable("OnClickedUnblock", this, &UIHome::OnClickedUnblock);
    fields.Callable("OnClickedCloseUnblockPanel", this, &UIHome::OnClickedCloseUnblockPanel);
    fields.Callable("OnClickedEvolvePurchase", this, &UIHome::OnClickedEvolvePurchase);
    fields.Callable("OnClickedCloseEvolvePanel", this, &UIHome::OnClickedCloseEvolvePanel);
    fields.Callable("OnClickedFeedback", this, &UIHome::OnClickedFeedback);
    fields.Callable("OnClickedLogo", this, &UIHome::OnClickedLogo);
    fields.Callable("OnClickedPhoto", this, &UIHome::OnClickedPhoto);
}

// --- Set-up, showing and hiding -------------------------------------------------------------------------------------

std::vector<Ref<SceneObject>> UIHome::LowerPanels() const {
    // The panels that take turns in the lower band. Init hands this list to the sliding panel, so
    // a panel that is to be a target of that band belongs here too.
    return {m_mainPanel, m_prizePanel->Owner(), m_collectionPanel,    m_unblockPanel->Owner(), m_evolvePanel,
            m_adPanel,   m_discordPanel,        m_eventPanel->Owner()};
}

void UIHome::Init(GameStateHome& state) {
    // Forgetting the fish makes the next SetupGoButton dress the button even when the same fish is
    // still selected.
    m_currentGoButtonFish.clear();
    m_parent = &state;
    m_awardPanel->Init(*this);
    m_awardPanel->Hide();
    m_clamPanel->Hide();
    if (const Ref<UICollectionPanel> collection = CollectionPanel()) collection->Init(this);
    m_eventPanel->Init();
    m_prizePanel->Init();

    m_currency->Init();
    // The counters start at what the player holds; counting up from zero would look like a reward.
    m_currency->SetTargetValueImmediate(Game::Inventory()->TotalCoins());
    m_currencyPremium->Init();
    m_currencyPremium->SetTargetValueImmediate(Game::Inventory()->GetCurrency(GEMS));
    m_eventCalendarNotification->SetActive(false);

    m_lowerSlidingPanel.Init(m_lowerPanel, MapDirection::Id::SOUTH, LowerPanels(),
                             m_lowerPanel->GetComponent<CanvasGroup>());
    m_lowerPanel->Owner()->SetActive(true);
    m_upperSlidingPanel.Init(m_upperPanel, MapDirection::Id::NORTH, {m_upperPanel->Owner()},
                             m_upperPanel->GetComponent<CanvasGroup>());
    // The top bar never slides away while a counter still counts into it.
    m_upperSlidingPanel.SetDismissDelayFunction({this, &UIHome::AreCurrenciesTallying});
    // When the band swaps its panel, the main buttons are brought up to date, since what opens
    // them may have changed while another panel was up.
    m_lowerSlidingPanel.OnChangeover = {this, &UIHome::OnLowerPanelChangeover};

    for (const Ref<UIButtonPelluna>& button : {m_goButton, m_collectionButton, m_prizesButton, m_optionsButton})
        button->ManualInit();
    if (m_adReplaceMissionPanel) m_adReplaceMissionPanel->Owner()->SetActive(false);
    m_noAdReplaceMissionpanel->Owner()->SetActive(false);
    if (m_achievementToast) m_achievementToast->Owner()->SetActive(false);
    SetUpAttractorTests();

    FeatureManager& features = Game::FeatureManager();
    // Listened for once only, whereas the cloud data listener below stays, because saved data can
    // be applied more than once.
    features.ListenForEventOneShot(GameFeatureEventTypes::LiveEvents::OnLiveEventAssetBundleLoaded,
                                   {this, &UIHome::OnLiveEventAssetsLoaded});
    features.ListenForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnApplyCloudSaveData,
                                       {this, &UIHome::OnApplyNewCloudData});
}

void UIHome::Show() {
    UiScreenLegacy::Show();
    // The band starts empty, remembering the main panel as the one to come back to.
    m_lowerSlidingPanel.SetTargetPanelOffscreen(m_mainPanel);
    // Hide takes this callback off again, so the per-second work runs only while the screen is
    // shown.
    Game::TimeManager().RegisterOnSecondSynced({this, &UIHome::OnSecondUpdate});
}

void UIHome::Hide() {
    UiScreenLegacy::Hide();
    Game::TimeManager().UnregisterAll({this, &UIHome::OnSecondUpdate});
    // The mission's sparkle rides on the GO button; it must not wait there for the next visit.
    if (const Ref<EntityParticle> shine = m_goButton->Owner()->GetComponentInChildren<EntityParticle>()) {
        if (shine->IsSpawned()) shine->Despawn();
    }
    m_lowerSlidingPanel.HideTransitioningPanels();
    HideNoAdNewMissionPanel();
    HideAdNewMissionPanel();
    m_newsButton->OnHide();
}

void UIHome::Update() {
    m_lowerSlidingPanel.UpdateSlidingPanel();
    m_upperSlidingPanel.UpdateSlidingPanel();
    // The wait for the shells starts to run down only when the gems have stopped counting. The
    // timer is unscaled, and zero or less means that no update is waiting. At its end
    // UpdateCurrency finds the gems idle and sets the shells' target straight away.
    if (m_updateCoinsAfterGems > 0 && !m_currencyPremium->IsTallying()) {
        m_updateCoinsAfterGems -= Time::UnscaledDelta();
        if (m_updateCoinsAfterGems <= 0) UpdateCurrency(SHELLS);
    }
}

void UIHome::OnSecondUpdate() {
    m_prizePanel->UpdateTime();
    ShowTokenCount();
    LiveEventPelluna* events = Game::LiveEvents();
    // The mark on the calendar asks for attention only between events: the player must be ready
    // for events, none may be running, and the calendar must still wait to be acknowledged. Init
    // turns it off until the first tick.
    m_eventCalendarNotification->SetActive(events && events->IsPlayerReadyForEvents() && !events->IsEventActive() &&
                                           events->State().needsCalendarAcknowledgement);
}

namespace {

/// A hidden-object quest without a prize machine counts what was found, under the event's emblem; any other event
/// its tokens, under their icon.
bool CountsHiddenObjects(LiveEventPelluna& events) {
    // The current event is looked into without a null test, so an event must be active; both
    // callers check that first.
    return events.IsEventHiddenObject() && events.CurrentEventPelluna()->prizeMachine.mainPrizes.empty();
}

}  // namespace

void UIHome::ShowTokenCount() {
    LiveEventPelluna* events = Game::LiveEvents();
    // With no active event the old text stays, which does no harm to the look, as SetupEventButton
    // hides the token holder in that case.
    if (!events || !events->IsEventActive()) return;
    m_eventsTokenCount->SetText(std::to_string(CountsHiddenObjects(*events) ? events->GetQuestHiddenObjectNumberFound()
                                                                            : events->GetCurrency()));
}

// --- The two bands --------------------------------------------------------------------------------------------------

void UIHome::ShowLowerPanel() {
    // Goes back to the panel that was up before the band was lowered. If there is none, or the
    // band is up already, the main panel becomes the target. After Show the main panel is also the
    // one remembered, so the first call brings it up either way.
    if (m_lowerSlidingPanel.HasPrevPanel() && !m_lowerSlidingPanel.IsUp())
        m_lowerSlidingPanel.ShowPrevPanel();
    else
        m_lowerSlidingPanel.SetTargetSubPanel(m_mainPanel);
}

// Beyond lowering the band, this clears the hints and lets the clam show its status icons again.
// HideAllPanels lowers the band and leaves both alone. The clam may be absent, so it is tested.
void UIHome::DismissLowerPanel() {
    HideAllHints();
    m_lowerSlidingPanel.SetTargetSubPanel(nullptr);
    if (const Ref<AquariumClam> clam = m_parent->Clam()) clam->EnableClamStatusIcons();
}

void UIHome::HideAllPanels() { m_lowerSlidingPanel.SetTargetSubPanel(nullptr); }

void UIHome::ShowTopBar() {
    // The flag goes together with the button: while it is set, UpdateButtonAvailability keeps its
    // hands off the cog, and so a refresh cannot bring it back to life in the middle of a
    // dismissal.
    m_optionsButton->Enable();
    m_disabledOptionsButton = false;
    m_upperSlidingPanel.SetTargetSubPanel(m_upperPanel->Owner());
}

// The cog is held off before the bar moves, so it takes no tap on the way out. With `instant` the
// bar is put off the screen without a slide; otherwise it slides, which the dismiss delay set in
// Init can hold back while a counter runs.
void UIHome::DismissTopBar(bool instant) {
    m_optionsButton->Disable();
    m_disabledOptionsButton = true;
    if (instant)
        m_upperSlidingPanel.SetTargetPanelOffscreen(m_upperPanel->Owner());
    else
        m_upperSlidingPanel.SetTargetSubPanel(nullptr);
}

// Only the flag is set here; the refresh applies it to every main button. Their open or locked
// look is kept, and EnableLowerPanelInput brings the taps back without having to remember which
// buttons were locked.
void UIHome::DisableLowerPanelInput() {
    m_disabledLowerPanelButtons = true;
    UpdateButtonAvailability();
}

void UIHome::EnableLowerPanelInput() {
    m_disabledLowerPanelButtons = false;
    UpdateButtonAvailability();
}

void UIHome::DisableOptionsButton() {
    m_optionsButton->Disable();
    m_disabledOptionsButton = true;
}

void UIHome::EnableOptionsButton() {
    m_optionsButton->Enable();
    m_disabledOptionsButton = false;
}

// These act on the button's disabled state, which is apart from the interactive state that
// UpdateButtonAvailability sets. A GO button disabled here therefore stays so through a refresh,
// and is passed over for the pulse.
void UIHome::DisableGoButton() { m_goButton->Disable(); }
void UIHome::EnableGoButton() { m_goButton->Enable(); }

void UIHome::DisableEventPanelInput() {
    if (m_eventPanel) m_eventPanel->DisableInput();
}

void UIHome::OnLowerPanelChangeover() {
    // While another panel is up the main buttons are out of sight, so the refresh waits until the
    // main panel is the active one.
    if (m_mainPanel->ActiveInHierarchy()) UpdateButtonAvailability();
}

namespace {
/// A main button that is not open yet looks disabled but still takes a tap, to say what opens it. Its padlock says
/// so at a glance: dimmed alone, a many-coloured icon on a dark face can still pass for a live button. While the band
/// takes no taps (`live` false) each button still looks open or locked, so that a locked one never shows live.
void OpenIf(const Ref<UIButtonPelluna>& button, bool open, bool live = true) {
    // Equality means that the button is in the wrong state: disabled though it should be open, or
    // enabled though it should be locked. A button already in the right state is not touched, and
    // the same holds for its interactive state below.
    if (button->IsDisabled() == open) open ? button->Enable() : button->Disable();
    if (button->Interactable() != live) button->SetInteractive(live);
    if (const Ref<SceneObject> lock = button->Owner()->Find("lock")) lock->SetActive(!open);
}
}  // namespace

bool UIHome::IsCollectionAvailable() {
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    // One button leads to both the decorations and the fish, so either condition is enough to open
    // it.
    return onboarding.IsConditionMet("decoPanelAvailable") || onboarding.IsConditionMet("fishPanelAvailable");
}

void UIHome::UpdateButtonAvailability() {
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    // Two things are kept apart here: whether onboarding has opened a button, and whether the band
    // takes taps at all. A button can be open and dead for the moment, or locked and still able to
    // explain itself.
    const bool live = !m_disabledLowerPanelButtons;
    OpenIf(m_collectionButton, IsCollectionAvailable(), live);
    OpenIf(m_prizesButton, onboarding.IsConditionMet("prizeScreen"), live);
    OpenIf(m_shopButton, onboarding.IsConditionMet("shopAvailable"), live);
    OpenIf(m_eventsButton, LiveEventPelluna::IsPlayerReadyForEventsTutorial(), live);
    if (live) ShowTokenCount();
    // GO has no onboarding condition and no padlock here; only the band's input flag stops it.
    m_goButton->SetInteractive(!m_disabledLowerPanelButtons);
    // A first-time player has no options until the second run has ended: the cog looks locked, and a tap on it says
    // when it opens. While the screen holds it off it takes no tap at all.
    if (!m_disabledOptionsButton) OpenIf(m_optionsButton, Game::Stats().GetStatPersistent("sessionsTotal") > 1);
    // Has to come last, because the choice of the pulsing button reads the interactive and
    // disabled states set above.
    SetUpAttractors();
}

void UIHome::SetUpAttractorTests() {
    // Cleared first, so that another Init does not list the buttons twice. The order in which they
    // are added is their rank: the first that can hop and has a reason to takes the pulse.
    m_mainButtonAttractors.clear();
    m_mainButtonAttractors.push_back({m_collectionButton, [] {
                                          const InventoryPelluna& inventory = *Game::Inventory();
                                          const Ref<AchievementManager> achievements = Game::Achievements();
                                          // The lowest acknowledgement level among the items
                                          // stands for them all: one fish or one decoration not
                                          // yet acknowledged is enough. An achievement waiting to
                                          // be claimed counts as well, where there is an
                                          // achievement manager.
                                          return inventory.GetLowestItemAck("fish") <= AcknowledgeLevel::NONE ||
                                                 inventory.GetLowestItemAck("aquariumDeco") <= AcknowledgeLevel::NONE ||
                                                 (achievements && achievements->HasUnclaimedAchievement());
                                      }});
    m_mainButtonAttractors.push_back({m_shopButton, [] { return Game::Offers()->HasNewStoreOffers(); }});
    m_mainButtonAttractors.push_back(
        {m_eventsButton, [] {
             // Pulses only when the tokens would pay for a go at the event's machine, and only
             // when that machine has a main section of prizes. The tests before the price also
             // guard the pointers that it is read through.
             LiveEventPelluna* events = Game::LiveEvents();
             return events && events->IsEventActive() && events->CurrentEventPelluna() &&
                    !events->CurrentEventPelluna()->prizeMachine.prizeMainSection.empty() &&
                    events->GetCurrency() >= events->CurrentEventPelluna()->GetPrizecanoPrice();
         }});
    m_mainButtonAttractors.push_back({m_prizesButton, [] {
                                          const Ref<OfferManager> offers = Game::Offers();
                                          // Having the shells is not enough: the normal set must
                                          // still have a prize left to win.
                                          return offers->GetPrizes().GetNumAvailable(OfferManager::PrizeSet::NORMAL) >
                                                     0 &&
                                                 Game::Inventory()->CanAfford(SHELLS, offers->GetPrizeMachineCost());
                                      }});
    // Always willing, and last in the list, so GO pulses when no button before it does.
    m_mainButtonAttractors.push_back({m_goButton, [] { return true; }});
}

void UIHome::SetUpAttractors() {
    bool found = false;
    for (const ButtonAttractRecord& record : m_mainButtonAttractors) {
        // A button that is not open yet cannot hop, so it does not take the pulse from the ones after it: an
        // achievement won before the collection opens would otherwise leave the volcano, and even GO, still.
        const bool canHop = record.button->Interactable() && !record.button->IsDisabled();
        // With a locked collection, new offers in the shop and enough shells for a prize, the shop
        // gets the pulse, and both the prizes and GO stay still. The short circuit also means that
        // no further test is run once a button has been found.
        const bool attract = !found && canHop && record.shouldAttract();
        // Called with false for the others too, so that the button which pulsed before stops when
        // the choice moves on.
        record.button->SetAttract(attract);
        found = found || attract;
    }
}

// --- The counters ---------------------------------------------------------------------------------------------------

void UIHome::UpdateCurrency(const std::string& currency) {
    // Each call starts without a waiting shell update; only the branch below sets one.
    m_updateCoinsAfterGems = 0;
    if (currency == GEMS) {
        m_currencyPremium->SetTargetValue(Game::Inventory()->GetCurrency(GEMS));
    } else if (currency == SHELLS) {
        // The two counters take turns: while the gems are counting, the shells are put off and
        // Update calls back here later. The target is read from the inventory at that point, so
        // shells won in the meantime are included.
        if (!m_currencyPremium->IsTallying())
            m_currency->SetTargetValue(Game::Inventory()->TotalCoins());
        else
            m_updateCoinsAfterGems = GEM_SHELL_TALLY_INTERVAL;
    }
}

void UIHome::UpdateCurrenciesImmediate() {
    // Unlike UpdateCurrency this does not wait for either counter: both are set to the inventory's
    // amounts at once.
    m_currencyPremium->SetTargetValueImmediate(Game::Inventory()->GetCurrency(GEMS));
    m_currency->SetTargetValueImmediate(Game::Inventory()->TotalCoins());
}

bool UIHome::IsTallying() const { return m_currency->IsTallying() || m_currencyPremium->IsTallying(); }

void UIHome::FinishTallies() {
    m_currency->FinishNow();
    m_currencyPremium->FinishNow();
}

Sequence UIHome::CoFakeTally(int startAmount, int reward, std::string currency) {
    // Any code other than that of the shells goes to the gem counter. The string is taken by value
    // because the sequence can outlive the caller's copy.
    co_await (currency == SHELLS ? m_currency : m_currencyPremium)->CoFakeTally(startAmount, reward);
}

Sequence UIHome::WaitForTally() {
    if (IsTallying()) co_await NextFrame();
}

Vec3 UIHome::GetPremiumPos() const { return m_currencyPremium->Owner()->Position(); }

// --- The GO button and the events button ----------------------------------------------------------------------------

void UIHome::SetupGoButton(bool doGoButtonEffects, bool forceUpdate) {
    const std::string fishId = Game::Instance()->GetSelectedCharacter();
    // No fish selected, or the one already on the button, leaves the button as it is.
    // `forceUpdate` is for a change in something other than the fish, such as its mission.
    if (fishId.empty() || (fishId == m_currentGoButtonFish && !forceUpdate)) return;
    // An earlier run may still be in its opening wait. Left alone, it would wake later and dress
    // the button for the old fish over the new one.
    m_updateGoButton.Stop();
    m_currentGoButtonFish = fishId;
    m_updateGoButton = Game::Instance()->StartSequence(UpdateGoButton(fishId, doGoButtonEffects));
}

// The id is passed by value, since the sequence goes on after its caller has returned. Without
// effects there is no wait before the button is dressed.
Sequence UIHome::UpdateGoButton(std::string fishId, bool doGoButtonEffects) {
    if (doGoButtonEffects) {
        co_await Seconds(0.3f);
        // A bounce still running would fight the new one over the same scale.
        Tween::CancelAll(m_goButton->Owner());
        Tween::Scale(m_goButton->Owner(), Vec3(1), 1)
            .From(Vec3(0.8f, 0.8f, 0.5f))
            .Ease(EaseType::OUT_ELASTIC)
            .Overshoot(4);
        Sound::Play("fishSelect");
    }
    if (m_goButtonPortrait) Destroy(m_goButtonPortrait);
    // Cleared at once, because the load below can fail; the field must not go on pointing at the
    // destroyed portrait.
    m_goButtonPortrait = nullptr;

    const Ref<FishTemplate> fish = Game::Entities()->GetTemplate<FishTemplate>("fish", fishId);
    if (const Ref<SceneObject> portrait = Resources::Load<SceneObject>("UIImages/" + fishId)) {
        m_goButtonPortrait = Instantiate(portrait, m_goButtonPortraitHolder);
        // Portraits are drawn at card size; on the button one fills its holder.
        const Ref<RectTransform> rect = RectTransform::Of(m_goButtonPortrait);
        // Anchors at opposite corners with zero offsets tie the portrait to its holder's edges, so
        // it follows the holder's size.
        rect->SetAnchors(Vec2(0), Vec2(1));
        rect->SetOffsets(Vec2(0), Vec2(0));
    } else {
        Log::Error("Couldnt find portrait for {}", fishId);
    }
    // Without its template the fish cannot dress the button, which keeps its colours.
    if (fish) {
        m_goButton->SetColor(fish->PrimaryUIColor());
        m_goButtonText->SetColor(fish->TextColor());
        m_goButton->SetTextColor(fish->TextColor());
        ExtensionsStyledText::SetStyle(m_goButtonText.Get(), ExtensionsStyledText::TextStyle::COLORED,
                                       fish->PrimaryUIColor(), 0.4f);
    }
    // Called even when the portrait or template was missing, so that the badge of the fish shown
    // before does not stay on the button.
    UpdateMission(fishId, doGoButtonEffects);
    co_await NextFrame();
}

void UIHome::UpdateMission(const std::string& fishId, bool doEffects) {
    const Ref<MissionManager> missions = Game::Missions();
    const MissionManager::MissionPtr mission = missions ? missions->GetMissionByFish(fishId) : nullptr;
    const Ref<FishTemplate> fish = Game::Inventory()->GetFishTemplate(fishId);
    // The badge needs a mission for its icon and the fish's template for its colour. Without
    // either, both parts are hidden, and a later call with both turns them on again.
    if (!mission || !fish) {
        m_missionBacking->Owner()->SetActive(false);
        m_missionIcon->Owner()->SetActive(false);
        return;
    }
    const MissionDefinition& definition = mission->Definition();
    m_missionBacking->SetColor(fish->PrimaryUIColor());
    m_missionIcon->SetSprite(definition.Icon());
    m_missionBacking->Owner()->SetActive(true);
    m_missionIcon->Owner()->SetActive(true);
    // Both parts can still be shrinking or growing from an earlier call, and those tweens would go
    // on writing over the values set below.
    Tween::CancelAll(m_missionBacking->Owner());
    Tween::CancelAll(m_missionIcon->Owner());
    // A cancelled tween can leave the parts half-sized or see-through, so the quiet path sets
    // scale and alpha outright. Only the icon is ever faded, and so only its alpha is restored.
    if (!doEffects) {
        m_missionBacking->Owner()->SetLocalScale(Vec3(1));
        m_missionIcon->Owner()->SetLocalScale(Vec3(1));
        m_missionIcon->SetColor(m_missionIcon->GetColor().WithAlpha(1));
        return;
    }
    Sound::Play("missionAttract");
    Tween::Scale(m_missionBacking->Owner(), Vec3(1), 0.4f).From(Vec3(0)).Ease(EaseType::IN_CUBIC);
    // The icon comes down from six times its size while the backing grows from nothing. Both take
    // 0.4 seconds, so they meet at the same moment.
    Tween::Scale(m_missionIcon->Owner(), Vec3(1), 0.4f).From(Vec3(6, 6, 0.4f)).Ease(EaseType::IN_CUBIC);
    Tween::Alpha(m_missionIcon, 1, 0.4f).From(0.0f);
    const Color tint = definition.GetColor();
    // Delayed by the length of the tweens above, so the sparkle starts as the icon lands; the two
    // times should be changed together.
    Tween::DelayedCall(m_missionIcon->Owner(), 0.4f, Action<>(this, [this, tint] {
                           const Ref<EntityParticle> shine =
                               Game::Particles()->Spawn("pearlChoose", m_missionIcon->Owner()->Position());
                           if (!shine) return;
                           // Under the button the sparkle moves along with it, and Hide can find
                           // it there to send it back.
                           shine->Owner()->SetParent(m_goButton->Owner());
                           shine->SetStartColour(tint);
                       }));
}

// Picks one of three looks in order: a live event whose assets are ready, then an active clam
// challenge, then the plain button. An event that is still loading falls through to the later
// looks. Every path sets the term, colours, icon and token holder, so nothing is left over from
// the look before.
void UIHome::SetupEventButton() {
    if (LiveEventPelluna* events = Game::LiveEvents(); events && events->IsEventActive() && events->AreAssetsReady()) {
        ExtentionsLocalisation::SetLocalisionTerm(m_eventsButton->Text().Get(), "GAME/EVENT_TITLE");
        m_eventsButton->SetColor(events->GetButtonColor());
        m_eventsButton->SetTextColor(events->GetButtonTextColor());
        // An event without an icon of its own gets the default one, and so does a challenge below.
        m_eventsButton->SetIcon(events->GetIcon() ? events->GetIcon() : m_defaultEventIcon);
        // Tokens are counted on the button only where they buy something: at the event's own prize machine, or in
        // a hunt for hidden creatures. Any other event is simply named.
        const bool countsHidden = CountsHiddenObjects(*events);
        const bool countsTokens = countsHidden || events->HasEventcano();
        m_eventsTokenHolder->SetActive(countsTokens);
        // The title and the count take turns on the button: whichever is shown, the other is
        // hidden.
        m_eventsButton->Text()->Owner()->SetActive(!countsTokens);
        if (countsTokens) {
            const Ref<Sprite> token = countsHidden ? events->GetEmblem() : events->GetCurrencyIcon();
            m_eventsToken->SetSprite(token);
            // The image is turned off when the event brings no token picture; the count beside it
            // is still written.
            m_eventsToken->Owner()->SetActive(static_cast<bool>(token));
            // Written now, since the next second's tick would otherwise leave an old number on
            // show until then.
            ShowTokenCount();
        }
        return;
    }
    const Ref<ClamChallengeManager> challenges = Game::ClamChallengeManager();
    if (challenges && challenges->HasActiveClamChallange()) {
        ExtentionsLocalisation::SetLocalisionTerm(m_eventsButton->Text().Get(), "GAME/EVENT_TITLE_CHALLENGE");
        m_eventsButton->SetColor(challenges->ButtonColor());
        m_eventsButton->SetTextColor(challenges->ButtonTextColor());
        m_eventsButton->SetIcon(challenges->Icon() ? challenges->Icon() : m_defaultEventIcon);
    } else {
        ExtentionsLocalisation::SetLocalisionTerm(m_eventsButton->Text().Get(), "GAME/EVENT_TITLE");
        m_eventsButton->SetColor(EVENT_BUTTON_COLOR);
        m_eventsButton->SetTextColor(EVENT_BUTTON_TEXT_COLOR);
        m_eventsButton->SetIcon(m_defaultEventIcon);
    }
    // Shared by the challenge and the plain look: neither counts tokens, so the title is shown.
    m_eventsTokenHolder->SetActive(false);
    m_eventsButton->Text()->Owner()->SetActive(true);
}

void UIHome::ShowNewsButton() { m_newsButton->OnShow(); }

Ref<GameStateHome> UIHome::ParentState() const { return m_parent; }

// False as long as no home state has been set by Init.
bool UIHome::IsHomeState(const char* state) const { return m_parent && m_parent->GetCurrentHomeState() == state; }

// --- Buttons --------------------------------------------------------------------------------------------------------

void UIHome::OnClickedGo() {
    // The game start is asked for first; then the hints go, and the onboarding step that teaches
    // this button is marked as done, on later presses as well as the first.
    m_parent->UIStartGame();
    HideAllHints();
    Game::Onboarding().AcknowledgePoint("pressGo");
}

void UIHome::OnClickedCollection() {
    m_parent->UIToCollection();
    // The clam's chat and challenge icons are put away while the collection is open.
    // DismissLowerPanel asks for the clam's status icons again.
    if (const Ref<AquariumClam> clam = m_parent->Clam()) {
        clam->DisableChatIcon();
        clam->DisableClamChallengeIcon();
    }
}

// These handlers decide nothing themselves: the home state chooses whether and how to change
// screens, so rules about when a tap counts belong there.
void UIHome::OnClickedShop() { m_parent->UIToShop(); }
void UIHome::OnClickedPrizes() { m_parent->UIToPrizes(); }
void UIHome::OnClickedEvents() { m_parent->UIToEvents(); }
void UIHome::OnClickedOptions() { m_parent->UIToOptions(); }
void UIHome::OnClickedFishSelect() { m_parent->UIToFishSelect(); }
void UIHome::OnClickedCloseFishSelect() { m_parent->UICloseFishSelect(); }
void UIHome::OnClickedCloseDecoPanel() { m_parent->UIEndEditMode(); }
void UIHome::OnClickedGiftingPanel() { m_parent->UIToGiftingPanel(); }
void UIHome::OnClickedGiftingPanelThankYou() { m_parent->UIToGiftingThankYou(); }
void UIHome::OnClickedEventCalendar() { m_parent->UIToEventCalendar(); }
void UIHome::OnClickedPrizeMachineBack() { m_parent->UIPrizeMachineBack(); }
void UIHome::OnClickedPrizeGo() { m_parent->UIPrizeMachineLaunch(); }
void UIHome::OnClickedEventMachineGo() { m_parent->UIEventMachineLaunch(); }

void UIHome::OnClickedEventBack() { m_parent->UIEventBack(); }

void UIHome::OnClickedPrizePurchase() { m_parent->UIPurchasePrizeMachine(); }

void UIHome::OnClickedEventPurchase() { m_parent->UIPurchaseEventMachine(); }

// Shows or hides the calendar's object and nothing else; it is not one of the lower band's panels,
// so the band neither slides it nor puts it away.
void UIHome::ShowEventCalendar() {
    if (m_calendarPanel) m_calendarPanel->SetActive(true);
}

void UIHome::HideEventCalendar() {
    if (m_calendarPanel) m_calendarPanel->SetActive(false);
}

void UIHome::OnClickedFeedback() {
    // The address comes from the game's settings, so it can change without touching this handler.
    const std::string& url = Game::GameSettings().FeedbackUrl();
    NativeUtils::OpenUrl(url, url);
}

// Opens no panel here; the tap only sets off the central client's gifting update.
void UIHome::OnClickedLogo() { Game::ZarnowCentral().TriggerGiftingUpdate(); }
