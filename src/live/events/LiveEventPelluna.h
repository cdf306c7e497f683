#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/inventory/AwardRecord.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "framework/save/StateSaveContainer.h"
#include "live/events/LiveEventAssetsPelluna.h"
#include "live/events/LiveEventFeature.h"
#include "live/events/LiveEventStatePelluna.h"

class AquariumSkin;
class SceneObject;
class UIDialogBasic;
class Sprite;

/// Our live events: when an event is announced, starts and ends, the dialogs at each step, the event tokens that runs
/// collect and that turn into shells at the end, the hidden objects of a quest and the themed dressing of the home.
class LiveEventPelluna : public LiveEventFeature {
public:
    static constexpr int MAX_DAYS_EVENT = 20;
    static constexpr float MIN_TIME_TILL_END = 0.5f;            ///< Hours.
    static constexpr float MAX_TIME_TILL_END = 2.0f;            ///< Hours.
    static constexpr float MIN_TIME_TILL_NOTIFICATION = 0.25f;  ///< Hours.
    static constexpr const char* CURRENCY_CODE = "EV";
    /// The store offer that the shop's event bundle claims.
    static constexpr const char* TAILORED_GEM_OFFER = "TAILORED_GEM_OFFER";
    static constexpr const char* REASON_ASSETS_DIDNT_LOAD = "assetsDidntLoad";
    static constexpr const char* ONBOARDING_CALENDAR = "eventCalendar";
    static constexpr const char* ONBOARDING_CALENDAR_REMINDER = "eventCalendarReminder";
    /// Players need this many fish before events reach them.
    static constexpr int FISH_FOR_EVENTS = 3;

    using LiveEventFeature::LiveEventFeature;

    void Init() override;
    LiveEventState& State() override;
    int MaxEventDays() const override { return MAX_DAYS_EVENT; }
    void PostInit() override;
    bool CreateSaveState() override;
    std::unique_ptr<LiveEventAssets> CreateAssetHandler() override;
    bool ServerUpdate(const std::string& eventData, const std::string* eventNextData) override;
    void UpdateEvent(bool onStartup) override;
    void RequestServerUpdate() override;
    bool TriggerEventStateChange(EventStateType target) override;
    EventStateType GetTargetEventState() override;
    void OnStateSet(EventStateType state) override;
    void OnComplete() override;
    void SaveState() override;
    std::string SupportGetEventState() override;
    bool IsPlayerReadyForEvents() override;
    /// More than three fish: the events button opens, though events wait for the calendar's introduction.
    static bool IsPlayerReadyForEventsTutorial();
    bool CanUpdateEvents() override;
    void ReleaseAssets() override;
    void OnCalandarUpdatedInternal(const LiveEventCalendarData& calendar) override;
    std::optional<NotificationFeature::NotificationInfo> SetEventStartNotification() override;
    std::optional<NotificationFeature::NotificationInfo> SetEventEndNotification() override;

    // Typed access.
    LiveEventDefinitionPelluna* CurrentEventPelluna() const;
    LiveEventStatePelluna& StatePelluna() { return m_saveStateContainer->State(); }
    LiveEventAssetsPelluna* AssestsPelluna() const;

    // Prompts and the home's event button.
    void TriggerOnButtonPress();
    void ShowAnnouncePrompt();
    void ShowUpdatePrompt();
    void ShowIntroPrompt();
    void ShowOutroPrompt();
    void DebugShowIntroPrompt();
    void DebugShowAnnouncePrompt();
    void DebugShowUpdatePrompt();

    // Event currency.
    bool CurrencyCollect(int amount);
    int GetCurrency() { return State().currency; }
    int GetCurrencyTotal() { return State().currencyTotal; }
    Ref<Sprite> GetCurrencyIcon() const;

    // The event prize machine.
    bool HasCompletePrizeMachine();
    bool HasEventcano() const;
    int GetPrizecanoPrice() const;
    int GetPrizecanoPricePremium() const;
    bool CanAffordEventcano();
    bool TryPurchasePrizecano();
    /// The play bought with tokens has paid out (a prize won, or its end): its tokens are no longer given back.
    void ClearPaidPlay() { StatePelluna().paidPlayTokens = 0; }
    void PopulatePrizes(bool onEventStart);
    void ValidatePrizes();
    std::string GetMainPrize(int slot);
    std::string GetPrizeMachineRarePrize() { return StatePelluna().rarePrize; }
    std::optional<AwardRecord> WinSecondaryPrize(int slot);
    std::optional<AwardRecord> WinRarePrize();
    bool IsRarePrizeWon() { return IsEventActive() && StatePelluna().rarePrizesWon > 0; }
    int GetNumPrizePlays() { return StatePelluna().numPrizePlays; }
    int GetPrizeMachinePlays() { return GetNumPrizePlays(); }
    int GetNumMainPrizesWon() { return StatePelluna().mainPrizesWon; }
    int GetNumSpecialPrizesWon() { return StatePelluna().rarePrizesWon; }
    Ref<SceneObject> GetMainPrizeSection() const;
    Ref<SceneObject> GetBonusPrizeSection();
    void AddPendingPrizeTrigger(const std::string& name);
    bool HasPrizeMachineTrigger(const std::string& name) { return StatePelluna().HasPrizeMachineTrigger(name); }

    // Quests and hidden objects.
    bool IsEventQuest();
    bool IsEventHiddenObject();
    bool HasHiddenObjects() const;
    bool RequiresUICollectible(const std::string& id);
    void AddUniqueCollectible(const std::string& id);
    int GetQuestHiddenObjectNumberFound() { return static_cast<int>(StatePelluna().uniquesCollected.size()); }
    int GetQuestTarget() const;
    bool HasCompletedQuestCollectibles();
    bool HasGivenQuestPrize() { return StatePelluna().questPrizeGiven; }
    void GiveQuestPrize();
    std::string GetQuestCollectibleSpriteName() const;
    Ref<Sprite> GetQuestCollectibleSprite() const;
    void RegisterOnboardingTrigger(const std::string& id);

    // The event's clam dialogs.
    /// The dialog of that id, with whether the language has its lines; none when the event has no such dialog.
    const ClamDialogManager::Dialog* GetClamDialog(const std::string& triggerName);
    /// One of the event's random chats; none when it has none, or when the one picked lacks a translation.
    const ClamDialogManager::DialogRandom* GetClamRandomDialog() const;

    // Theme.
    Ref<Sprite> GetEmblem() const;
    Ref<AquariumSkin> GetSkin() const;
    Ref<SceneObject> GetSetPiece() const;
    Ref<SceneObject> GetClamAccessory() const;
    Ref<SceneObject> GetCamParticle() const;
    std::vector<LiveEventAssetsPelluna::Collectible>* GetCollectibles() const;
    Color GetBackingColor() const;
    Color GetButtonColor() const;
    Color GetButtonTextColor() const;
    Color GetRecessColor() const;
    Color GetTextColor() const;
    Color GetTitleColor() const;
    Color GetPatternColor() const;
    Color GetWormholeColour() const;
    Color GetWormholeFrameColour() const;
    std::string GetTitleBeforeActive() const;

    // Store offers.
    bool IsSpecialOfferAvailable(LiveEventDefinitionPelluna::SpecialOfferType offerType);
    bool ClaimStoreOffer(const std::string& itemId);

private:
    using ClamEventDialog = LiveEventDefinitionPelluna::Clam::ClamEventDialog;

    void OnApplyCloudSaveData() { m_clearNextUpdate = true; }
    void FinishOutro(int tokens);
    void PayLeftoverTokens(int tokens);
    /// Lets the state machine go on once a prompt has gone.
    Action<Ref<UIDialogBasic>> PromptClosed();
    bool IsOnboarded() const;
    void RegisterClamDialogs();

    int m_minStickerNumber = 1;
    int m_maxStickerNumber = 10;
    std::vector<std::string> m_pendingPrizeTriggers;
    std::unique_ptr<StateSaveContainer<LiveEventStatePelluna>> m_saveStateContainer;
    bool m_clearNextUpdate = false;
    bool m_promptOpen = false;
    static constexpr const char* m_stickerName = "sticker";
};
