#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "aquarium/collection/UICollectionPanel.h"
#include "economy/inventory/AwardRecord.h"
#include "game/ui/UiScreenLegacy.h"
#include "minigames/clam/ClamDialogManager.h"
#include "services/adverts/AdOfferTimingConfig.h"
#include "ui/screens/SlidingPanel.h"

class Aquarium;
class AquariumPlacement;
class CanvasGroup;
struct CatalogItemDefinition;
class GameStateHome;
class Fish;
class Image;
class ItemSet;
class Label;
class OwnedItem;
class Sprite;
class UIAdvertMissionChangePanel;
class UIAwardPanel;
class UIButtonPelluna;
class UIClamPanel;
class UIEventPanel;
class UIFishMissionTip;
class UINoAdvertMissionChangePanel;
class UIPrizeLaunchPanel;
class UITallyText;
class UiNewsButton;
class UIUnblock;
struct PurchaseResult;

/// The screen of the home: a top bar with the shells, the gems and the options button, and a lower band that slides up
/// one of nine panels at a time (the main buttons, the prize machine, the collection and so on). Every button press
/// goes to the home state; the screen itself changes no game data beyond a few onboarding points. One main button at a
/// time pulses to draw the eye, GO when nothing else asks for it.
class UIEvolve;
class UIAchievementToast;
struct AchievementInstance;

class UIHome : public UiScreenLegacy {
public:
    /// Seconds that a shell update waits behind a running gem tally.
    static constexpr float GEM_SHELL_TALLY_INTERVAL = 0.4f;
    static constexpr Color EVENT_BUTTON_COLOR{0.159f, 0.375f, 0.717f, 0.839f};
    static constexpr Color EVENT_BUTTON_TEXT_COLOR{0.382f, 0.793f, 1, 1};

    struct ButtonAttractRecord {
        Ref<UIButtonPelluna> button;
        std::function<bool()> shouldAttract;
    };

    UIHome();
    ~UIHome() override;
    void Describe(Fields& fields) override;

    using UiScreenLegacy::Init;
    /// Once, when the home state is initialised.
    void Init(GameStateHome& state);
    void Show() override;
    void Hide() override;

    // The two bands.
    void ShowLowerPanel();
    void DismissLowerPanel();
    void HideAllPanels();
    void StartGame() { HideAllPanels(); }
    void ShowHermeeReady() { HideAllPanels(); }
    /// While Hermee waits with his news, words over his head say that he is to be tapped, with their tail's tip on a
    /// point of the aquarium: the mailbox's lesson when it is new, else a word to open the post. Called each frame
    /// while he waits, so that they stay on him as the view settles or the window changes its shape.
    void ShowHermeeWords(const std::string& hint, Vec3 world);
    void HideHermeeWords();
    static constexpr const char* HERMEE_LESSON = "mailboxIntro";
    static constexpr const char* HERMEE_NEWS = "mailboxNews";
    void ShowTopBar();
    void DismissTopBar(bool instant = false);
    void DisableLowerPanelInput();
    void EnableLowerPanelInput();
    void DisableOptionsButton();
    void EnableOptionsButton();
    void DisableGoButton();
    void EnableGoButton();
    /// The event panel's play and back buttons stop taking taps, as its launch begins.
    void DisableEventPanelInput();
    void UpdateButtonAvailability();
    void SetUpAttractors();

    // The counters.
    void UpdateCurrency(const std::string& currency);
    void UpdateCurrenciesImmediate();
    bool IsTallying() const;
    /// Both counters land on their totals at once.
    void FinishTallies();
    bool AreCurrenciesTallying() const { return IsTallying(); }
    Sequence CoFakeTally(int startAmount, int reward, std::string currency);
    /// Yields one frame while a count runs, and no more: callers that need the end poll `IsTallying`.
    Sequence WaitForTally();
    /// Where flying gems land.
    Vec3 GetPremiumPos() const;

    // The GO button and the events button.
    void SetupGoButton(bool doGoButtonEffects, bool forceUpdate);
    void UpdateMission(const std::string& fishId, bool doEffects);
    void SetupEventButton();
    void ShowNewsButton();

    // Modes of the home's sub-states.
    Sequence ToNormalMode(std::string hint);
    void ToPrizeMode() { ShowPrizePanel(); }
    void ShowPrizePanel();
    void ToPrizeAwardMode();
    void PrizeModeStartLaunch();
    void PrizeModeReadyToLaunch();
    void PrizeModeNewPrizes();
    void PrizeModeToMainButtons();
    void ToEventMode();
    void ShowEventPanel();
    void ShowEventGoHint();
    void ToEventLaunch();
    void HideEventPopup();
    /// Shows one page of the collection panel and slides the lower band to it; the full-screen pages switch at once.
    void ShowCollectionPanel(UICollectionPanel::CollectionSubPanel page, Action<> onSwitched);
    void ShowEditMode();
    void ToFishSelectMode();
    void ToProfileMode();
    void ToAchievementMode();
    void ToLeaguesMode();
    void ShowUnblockPanel();
    /// A tapped rock; null clears the unblock panel.
    void SetSelectedBlocker(Ref<AquariumPlacement> placement);
    void ShowEvolvePanel(std::shared_ptr<OwnedItem> item);
    void ShowEventCalendar();
    void HideEventCalendar();

    // Awards and offers; each a sequence that the home waits on.
    Sequence ShowAwardPanel(AwardRecord award, const CatalogItemDefinition* offer, Vec2 position,
                            Action<bool> advertResult);
    Sequence ShowAquariumExpand();
    Sequence ClamShowSecondOffer(Action<bool> advertResult);
    Sequence ShowDiscordPanel();
    void ShowAdPanel();
    bool IsAwardPanelShowing() const;
    Vec2 GetAwardCardPosition() const;

    // Evolving a decoration.
    /// Three copies fly together into one of the next tier; `placed` are the copies that leave the aquarium.
    Sequence StartEvolveSequence(std::shared_ptr<OwnedItem> item, Ref<SceneObject> decoButton,
                                 std::vector<Ref<SceneObject>> placed);
    /// A copy of the deco button's card at a point of the screen's canvas; the zero vector puts it on the button.
    Ref<SceneObject> MakeItemEvolveCard(std::shared_ptr<OwnedItem> item, Ref<SceneObject> decoButton, Vec3 position);
    /// Where a point of the aquarium shows on the screen's canvas.
    Vec3 AquariumToHud(Vec3 world) const;

    // Collection pass-throughs.
    Ref<UICollectionPanel> CollectionPanel() const;
    Ref<UIEvolve> EvolvePanel() const;
    void SetSetInfo(ItemSet* set);
    void SetFishPanelInfo(Ref<Fish> fish);
    void SetDecoPanelInfo(std::shared_ptr<OwnedItem> item);
    void UpdateDecoPanel(const std::vector<std::shared_ptr<OwnedItem>>& decorations, Ref<Aquarium> aquarium,
                         bool resetScroll);
    void SetFishPanelSetSlot(Vec2 position);
    void SetFishPanelSlotClear();
    void CloseDecoCards(bool instant);
    void HideDecoCard(bool fast);
    void HideFishCard(bool fast);
    /// The decoration card for a decoration of the strip or the aquarium.
    void ShowDecoCard(std::shared_ptr<OwnedItem> item, bool setHideDelay);
    bool IsDecoCardShowing() const;

    // The achievement toast.
    void ShowAchievementToastPanel(AchievementInstance* achievement);
    void HideAchievementToastPanel();
    bool IsAchievementToastShowing() const;
    Ref<UIAchievementToast> AchievementToast() const { return m_achievementToast; }

    // The clam's panel.
    void ShowClamReady();
    Sequence SequenceClamChat(std::vector<ClamDialogManager::DialogLine> lines);
    void ClamOpenSequencePick();
    void ClamPanelClear();
    void HideClamPanel();

    // Mission changes.
    void ShowAdNewMissionPanel(const std::string& fishId, std::shared_ptr<AdOfferTimingConfig::TimingSlot> timingSlot);
    void ShowNoAdNewMissionPanel(const std::string& fishId);
    void HideNoAdNewMissionPanel();
    /// A bubble over the fish's badge that says what its mission asks.
    void ShowFishMission(Ref<Fish> fish);
    void HideAdNewMissionPanel();
    void OnPressedMissionChange(bool noAdverts);
    void OnCompleteMissionSwap();

    // Buttons, bound in the screen's template.
    void OnClickedGo();
    void OnClickedCollection();
    void OnClickedShop();
    void OnClickedPrizes();
    void OnClickedEvents();
    void OnClickedOptions();
    void OnClickedFishSelect();
    void OnClickedCloseFishSelect();
    void OnClickedCloseDecoPanel();
    void OnClickedGiftingPanel();
    void OnClickedGiftingPanelThankYou();
    void OnClickedEventCalendar();
    void OnClickedEventCalendarBackButton() { HideEventCalendar(); }
    void OnClickedPrizeMachineBack();
    void OnClickedEventBack();
    void OnClickedPrizePurchase();
    void OnClickedEventPurchase();
    void OnClickedPrizeGo();
    void OnClickedEventMachineGo();
    void OnClickedRefreshPrizes();
    void OnClickedUnblock();
    void OnClickedCloseUnblockPanel();
    void OnClickedEvolvePurchase();
    void OnClickedCloseEvolvePanel();
    void OnClickedFeedback();
    void OnClickedLogo();
    void OnClickedPhoto() {}
    void DoSplashTransition() {}
    /// The evolve purchase's answer: anything but success lets the button be pressed again.
    void OnEvolvePurchaseResult(const PurchaseResult& result);

    // Accessors.
    Ref<GameStateHome> ParentState() const;
    SlidingPanel& LowerSlidingPanel() { return m_lowerSlidingPanel; }
    Ref<UIAwardPanel> AwardPanel() const { return m_awardPanel; }
    Ref<UIPrizeLaunchPanel> PrizePanel() const { return m_prizePanel; }
    Ref<UIEventPanel> EventPanel() const { return m_eventPanel; }
    Ref<UIClamPanel> ClamPanel() const { return m_clamPanel; }
    /// Whether the clam's words or its dream show.
    bool IsClamSpeaking() const;
    Ref<UIUnblock> UnblockPanel() const { return m_unblockPanel; }
    Ref<RectTransform> TopBar() const { return m_upperPanel; }
    Ref<UINoAdvertMissionChangePanel> NoAdvertMissionPanel() const { return m_noAdReplaceMissionpanel; }
    /// Whether the collection's button takes a tap: once the player has a second fish or a set of decorations.
    static bool IsCollectionAvailable();
    Ref<UIButtonPelluna> GetCollectionButton() const { return m_collectionButton; }
    Ref<UIButtonPelluna> GetOptionButton() const { return m_optionsButton; }
    Ref<UIButtonPelluna> GetGoButton() const { return m_goButton; }
    Ref<SceneObject> GetEvolveHolder() const { return m_evolveParent; }
    bool IsSwappingMission() const { return m_isSwappingMission; }
    bool IsEvolving() const { return m_evolving; }
    const std::string& CurrentGoButtonFish() const { return m_currentGoButtonFish; }
    const std::vector<ButtonAttractRecord>& Attractors() const { return m_mainButtonAttractors; }

private:
    void Update() override;
    void OnSecondUpdate();
    void OnLowerPanelChangeover();
    void SetUpAttractorTests();
    void ShowTokenCount();
    void OnApplyNewCloudData() { SetupGoButton(false, false); }
    void OnLiveEventAssetsLoaded() { SetupEventButton(); }
    Sequence UpdateGoButton(std::string fishId, bool doGoButtonEffects);
    std::vector<Ref<SceneObject>> LowerPanels() const;
    bool IsHomeState(const char* state) const;

    // The top bar.
    Ref<RectTransform> m_upperPanel;
    Ref<UITallyText> m_currency;
    Ref<UITallyText> m_currencyPremium;
    Ref<UIButtonPelluna> m_optionsButton;
    Ref<UiNewsButton> m_newsButton;

    // The lower band and the main buttons.
    Ref<RectTransform> m_lowerPanel;
    Ref<SceneObject> m_mainPanel;
    Ref<UIButtonPelluna> m_eventsButton;
    Ref<SceneObject> m_eventsTokenHolder;
    Ref<Image> m_eventsToken;
    Ref<Label> m_eventsTokenCount;
    Ref<UIButtonPelluna> m_shopButton;
    Ref<UIButtonPelluna> m_prizesButton;
    Ref<UIButtonPelluna> m_collectionButton;
    Ref<UIButtonPelluna> m_goButton;
    Ref<Label> m_goButtonText;
    Ref<SceneObject> m_goButtonPortraitHolder;
    Ref<Image> m_missionBacking;
    Ref<Image> m_missionIcon;
    Ref<Sprite> m_defaultEventIcon;
    Ref<SceneObject> m_eventCalendarNotification;

    // The sub-panels of the lower band, in its order, and the pop-ups.
    Ref<UIAwardPanel> m_awardPanel;
    Ref<UIPrizeLaunchPanel> m_prizePanel;
    // The band moves the collection and evolve panels' objects; `CollectionPanel()` and `EvolvePanel()` give their
    // components.
    Ref<SceneObject> m_collectionPanel;
    Ref<UIAchievementToast> m_achievementToast;
    Ref<UIFishMissionTip> m_missionTip;
    Ref<UIUnblock> m_unblockPanel;
    Ref<SceneObject> m_evolvePanel;
    /// Not in the band: it speaks while the band is away.
    Ref<UIClamPanel> m_clamPanel;
    Ref<SceneObject> m_adPanel;
    Ref<SceneObject> m_discordPanel;
    Ref<UIEventPanel> m_eventPanel;
    Ref<SceneObject> m_evolveParent;
    Ref<UIAdvertMissionChangePanel> m_adReplaceMissionPanel;
    Ref<UINoAdvertMissionChangePanel> m_noAdReplaceMissionpanel;
    Ref<SceneObject> m_calendarPanel;

    // Run-time state.
    GameStateHome* m_parent = nullptr;
    SlidingPanel m_lowerSlidingPanel;
    SlidingPanel m_upperSlidingPanel;
    std::vector<ButtonAttractRecord> m_mainButtonAttractors;
    bool m_disabledOptionsButton = false;
    bool m_disabledLowerPanelButtons = false;
    bool m_isSwappingMission = false;
    float m_updateCoinsAfterGems = 0;  ///< Unscaled seconds left before a deferred shell update; 0 for none.
    Ref<SceneObject> m_goButtonPortrait;
    SequenceHandle m_updateGoButton;
    std::string m_currentGoButtonFish;
    bool m_evolving = false;
};
