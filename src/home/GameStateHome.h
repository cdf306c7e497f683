#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "aquarium/sections/SpecialSectionType.h"
#include "economy/catalog/CurrencyAmount.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/OwnedItem.h"
#include "economy/inventory/RewardList.h"
#include "economy/offers/OfferManager.h"
#include "engine/audio/SoundHandle.h"
#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/sequence/Sequence.h"
#include "foundation/scene/Layers.h"
#include "foundation/state/FunctionalFSM.h"
#include "framework/host/GameFeatureArgs.h"
#include "framework/host/GameFeatureEventCallback.h"
#include "framework/player/TimeManager.h"
#include "game/states/GameStateBase.h"
#include "home/AquariumEventType.h"
#include "minigames/clam/ClamDialogManager.h"
#include "services/adverts/AdOfferTimingConfig.h"
#include "ui/dialogs/DialogResult.h"

class Aquarium;
class AquariumBackground;
class AquariumClam;
class ClamPearl;
class AquariumDecorationBase;
class AquariumPlacement;
class AquariumSkin;
class CameraTarget;
class Collider2D;
class Fish;
class GameServicesFeature;
class FishSetFormation;
class FluidParams;
class FluidParamsAsset;
class IAquariumTappable;
class ItemSet;
class LevelEntPickup;
class Minigame;
class Monkey;
class Nimbrel;
class OwnedItem;
class SceneObject;
class Texture;
class UICollectionPanel;
class UIHome;
class UILeaguePanel;
class Volcano;
class AquariumSection;
struct CatalogItemDefinition;
struct PurchaseResult;
enum class DialogStateChange;

/// The home: the player's aquarium between runs, the hub from which runs, the prize and event machines, the
/// collection, the clam, the mailbox and the shell screens are reached.
///
/// Inside the game state runs a machine of its own, of sub-states named by the strings of `HomeState`. A sub-state has
/// only an enter and an exit action; the per-frame work looks at the current id instead. Anything that takes longer
/// than a frame is a sequence started on the game root, so that it outlives whatever started it; the home keeps the
/// handles of those it may have to stop. The machine's in-transition flag guards every scripted scene: while it is
/// set, taps, drags, landscape and the once-a-second pop-ups stay out, and only the step that hands control back
/// clears it.
///
/// The state owns the aquarium it loads (`GetAquarium`, which `Game::Aquarium()` returns), the background, the monkey,
/// the flyer, the fish-set formation and the home fish population, all made once in `Init` for the life of the game.
/// Its exit must be safe without an entry: the first switch of the game exits it.
class GameStateHome : public GameStateBase {
public:
    static constexpr const char* ID = "HOME";

    /// The sub-state ids; each value is its own name.
    struct HomeState {
        static constexpr const char* NONE = "NONE";
        static constexpr const char* ENTRY_SEQUENCE_SPLASH = "ENTRY_SEQUENCE_SPLASH";
        static constexpr const char* ENTRY_SEQUENCE = "ENTRY_SEQUENCE";
        static constexpr const char* NORMAL = "NORMAL";
        static constexpr const char* TO_NORMAL = "TO_NORMAL";  ///< Never entered.
        static constexpr const char* EDIT = "EDIT";
        static constexpr const char* CLEAR_BLOCKER = "CLEAR_BLOCKER";
        static constexpr const char* FISH_SELECT = "FISH_SELECT";
        static constexpr const char* STARTING_NORMALGAME = "STARTING_NORMALGAME";
        static constexpr const char* PRIZEMACHINE = "PRIZEMACHINE";
        static constexpr const char* PRIZEMACHINE_OPEN = "PRIZEMACHINE_OPEN";
        static constexpr const char* PRIZEMACHINE_LAUNCH = "PRIZEMACHINE_LAUNCH";
        static constexpr const char* CLAM_READY = "CLAM_READY";
        static constexpr const char* CLAM_OPENING = "CLAM_OPENING";
        static constexpr const char* CLAM_RANDOM = "CLAM_RANDOM";  ///< Never entered.
        static constexpr const char* ONBOARDING = "ONBOARDING";    ///< Never entered, but tested.
        static constexpr const char* PROFILE = "PROFILE";
        static constexpr const char* ACHIEVEMENT = "ACHIEVEMENT";
        static constexpr const char* LOST_FOCUS = "LOST_FOCUS";
        static constexpr const char* EVENT_MACHINE = "EVENT_MACHINE";
        static constexpr const char* EVENT_MACHINE_LAUNCH = "EVENT_MACHINE_LAUNCH";
        static constexpr const char* MINIGAME = "MINIGAME";
        static constexpr const char* EVOLVE = "EVOLVE";
        static constexpr const char* LEAGUES = "LEAGUES";
        static constexpr const char* HERMEE_INTRODUCTION = "HERMEE_INTRODUCTION";
        static constexpr const char* HERMEE_READYFORKICKBACK = "HERMEE_READYFORKICKBACK";
        static constexpr const char* HERMEE_READYFORGIFT = "HERMEE_READYFORGIFT";
        static constexpr const char* HERMEE_READYFORTHANKYOU = "HERMEE_READYFORTHANKYOU";
    };

    /// Where the next entry into NORMAL goes instead of normal play.
    enum class PostAwardNavigationType { NONE = 0, SHOP = 1, PRIZE = 2, UNBLOCK = 3 };
    using AquariumEventType = ::AquariumEventType;
    enum class FishCollectionSpawnStyle { NATURAL = 0, FROM_OFFSCREEN = 1 };

    /// The home fish population: a placeholder for every owned fish, and a few real fish near the camera.
    class FishMovementControl;

    /// World heights of the camera's sideways scroll lock.
    static constexpr float CAMERA_OFFSET_NORMAL = 0.5f;
    /// How much lower a wide window looks at the home, in world units: there the lower band spans the aquarium's
    /// floor, and the clam and the decorations on it stand above the band rather than behind it.
    static constexpr float WIDE_WINDOW_LIFT = 3.0f;
    /// The height of the home's sideways scroll lock for the window's shape.
    static float NormalCameraHeight();
    static constexpr float CAMERA_OFFSET_DECO_EDIT = -3.0f;
    static constexpr float CAMERA_OFFSET_FISH_SELECT = 3.0f;
    /// In a window wider than tall: lower, as the view comes nearer to the set.
    static constexpr float CAMERA_OFFSET_FISH_SELECT_WIDE = 1.7f;
    /// How much nearer the fish page comes to a set in a wide window, at most.
    static constexpr float FISH_SELECT_WIDE_ZOOM = 1.6f;
    /// Above the fish, while the camera follows it out of the aquarium.
    static constexpr float CAMERA_OFFSET_IN_GAME = 3.7f;
    /// Seconds without edge scrolling after a decoration is picked up.
    static constexpr float EDIT_POST_GRAB_NO_SCROLL_TIME = 1.0f;
    /// Seconds that a finger rests on a decoration in edit mode before it is picked up.
    static constexpr float DECO_GRAB_DELAY = 0.1f;
    static constexpr int NUM_TAP_RESULTS = 4;
    /// World units.
    static constexpr float TAP_RADIUS = 0.5f;
    /// The chance that the random run fish is one with a mission.
    static constexpr float CHANCE_OF_MISSION_FISH = 0.4f;
    /// Back from a run or a game, how long the home waits before its band of buttons comes up, after the last screen
    /// that took a tap at the foot: longer than a run's awards take to ask for theirs.
    static constexpr float BAND_AFTER_RESULTS_SECONDS = 1.5f;

    GameStateHome();
    ~GameStateHome() override;
    void Describe(Fields& fields) override;

    // The game state.
    std::string GetId() const override { return ID; }
    void Init(GameStateMachine& machine) override;
    void OnEnter() override;
    void OnExit() override;
    void OnGainFocus() override;
    void OnLoseFocus() override;
    void UpdateStateLate() override;
    void UpdateStateEarly() override;
    void UpdateState() override;
    void OnReturnToApp() override;
    /// False while the prize machine opens or launches.
    bool CanPrizesRollover() override;
    /// A shell or a gem that fell into the aquarium.
    void Collect(LevelEntPickup& pickup, int amount) override;
    void OnCloudSaveRestored() override;
    /// The bests that the games service's leaderboards show, each time the home is entered.
    void SubmitEntryScores();
    /// The best of that minigame, kept in the statistic named by its id, to that leaderboard.
    static void SubmitMinigameScore(GameServicesFeature& games, const std::string& minigameId,
                                    const std::string& leaderboardId);
    /// When the player has challenged friends on the minigame being played, its score goes to that minigame's
    /// challenge board once and the challenge is cleared. Other minigames' challenges wait for their own games.
    void SubmitLeaderboardScores();
    /// On the first sign-in to the games service, its leaderboards are shown. Nothing signs in that way here yet.
    void OnFirstLogin();

    // The sub-states.
    const std::string& GetCurrentHomeState() const { return m_state.State(); }
    const std::string& GetPreviousHomeState() const { return m_state.StatePrev(); }
    bool IsInTransition() const { return m_state.IsInTransition(); }
    /// Fish select, edit, the leagues, profile and achievement pages, and evolving.
    bool IsInCollection() const;
    /// The pages that cover the whole screen: while one shows, the water is not updated.
    static bool IsFullScreenCollection(const std::string& homeState);
    /// A switch to the current sub-state does nothing.
    void SetHomeState(const std::string& homeState);
    /// Starts the return to normal play again from its beginning: stops the chain that runs (which may be the
    /// caller) and runs the entry into NORMAL anew. In landscape it waits until the device is upright.
    void ResetNormalState();
    /// The same as `ResetNormalState`.
    void AwardGift() { ResetNormalState(); }
    /// Reloads the aquarium's saved layout.
    void ResetAquarium();

    // Rewards brought home; the entry sequence presents them one at a time.
    /// Ignores an amount of 0 or less.
    void AddSessionReward(const AwardRecord& award);
    bool HasRewards() const { return m_sessionRewards.HasAwards(); }
    RewardList& SessionRewards() { return m_sessionRewards; }
    void SetPostAwardNavigation(PostAwardNavigationType navigation) { m_postAwardNavigation = navigation; }
    PostAwardNavigationType PostAwardNavigation() const { return m_postAwardNavigation; }

    // Camera and once-a-second work.
    /// Jumps there at once unless smooth.
    void SetCameraTarget(Vec2 position, bool smooth);
    /// Puts the camera over the clam or one of the volcanoes, as suits the way into the home.
    void SetCameraEntryTarget(bool comingFromSplash);
    void StopCameraDrift();
    Vec2 GetCameraVelocity() const { return m_cameraDragVelocity; }
    Ref<CameraTarget> GetCameraTarget() const;
    /// Work that runs about once a second while the home is entered; the actions are spread over the second.
    void RegisterOnSecond(Action<> action);
    void UnregisterOnSecond(const Action<>& action);
    TimeManager::UpdateScheduler& OnSecondHandler();
    /// A pickup that falls through the aquarium, at half size, collected by a tap or a swipe.
    void SpawnAquariumPickup(Ref<SceneObject> pickupTemplate, Vec2 position, Vec2 velocity);
    /// Every home fish swims sideways away from the camera.
    void ScatterFish();
    bool IsLandscapeDisallowed() const;
    void SetAquariumRotated(bool isLandscape);
    /// The screen has changed shape and the camera and the water are laid out afresh for it.
    void OnScreenReshaped();

    // Input.
    void InputOnDown(Vec2 screenPos);
    void InputOnDragged(Vec2 delta, Vec2 screenPos);
    void InputOnUp(Vec2 screenPos);
    void InputOnTapped(Vec2 screenPos);
    /// What lies within `TAP_RADIUS` of a world point, on the layers given in priority order.
    int TapTest(Vec2 worldPos, const std::vector<Layers::LayerIds>& layers,
                std::array<IAquariumTappable*, NUM_TAP_RESULTS>& results);
    IAquariumTappable* TapTest(Vec2 worldPos, const std::vector<Layers::LayerIds>& layers);
    /// The shown pearl that a touch at a world point picks, if any: of those within the tap test's reach, the nearest.
    Ref<ClamPearl> PearlUnder(Vec2 worldPos);
    /// Tells every home fish what was touched.
    void NotifyAquariumEvent(AquariumEventType event, Vec2 worldPos);
    void DoEmptyTapParticle(Vec2 worldPos);
    /// A knock on the aquarium's rock or floor.
    void DoTerrainTap(Vec2 worldPos);

    // Fish selection and the run.
    /// The home fish of the selected fish; null when there is none.
    Ref<Fish> GetSelectedFish();
    /// Null clears the fish panel.
    void SelectFish(Ref<Fish> fish, bool goButtonEffects = true, bool silent = false);
    /// The run fish chosen for the next run or machine launch.
    Ref<Fish> Selected() const { return m_selected; }
    /// GO: only in NORMAL with a selected fish.
    void UIStartGame();
    /// Draws the random fish's identity for the next run; whether it has an unfinished mission.
    bool PickRandomFish();
    /// The run fish becomes the random fish drawn by `PickRandomFish`.
    void SwapToRandomFish();
    /// A rewarded advert is loaded before a run whose mission may earn the pre-run offer.
    void PreparePreRunAdvert(bool hasMission);
    Ref<Fish> GetRandomOwnedFishWithMissions(float chance);

    // The home screen's buttons.
    void UIToFishSelect();
    void UIToEditMode();
    void UIToLeagues();
    void UIToProfile();
    void UIToAchievement();
    void UIToEvolve(OwnedItemPtr decoration);
    /// The evolve panel's buy button: three copies of the decoration become one of the next tier.
    void UIPurchaseEvolveDeco();
    /// The unblock panel's buy button: the rock on the slot of `slotItem` is cleared for gems.
    void UIPurchaseUnblockDeco(const CatalogItemDefinition* slotItem);
    void UICloseFishSelect();
    void UIEndEditMode();
    void UIEndProfileMode();
    void UIEndAchievementMode();
    void UIEndLeaguesMode();

    // The leagues (GameStateHomeLeagues.cpp).
    Ref<UILeaguePanel> LeaguePanel() const;
    /// The aquarium's league banner, in the plain home in portrait: the league page for a signed-in player, the
    /// sign-up for one not yet registered, else what stands in the way.
    void EnterLeaguesFromBanner();
    /// Gives a registered player's sign-in a few seconds to arrive, so that a finished week is known on coming home.
    Sequence SequenceAwaitLeagueLogin();
    /// The league's part of coming back to free play: a finished week opens the league page after the clam's remark,
    /// the banner and trophies follow the standing, a player the league is open to is offered the sign-up, and a
    /// closed league says so once. `endsChain` is set when the league took the player elsewhere.
    Sequence SequenceUpdateLeague(std::shared_ptr<bool> endsChain);
    Sequence SequenceClamLeagueRollover();
    /// The player picks a league name; a sign-up that succeeds opens the league page.
    Sequence CoLeaguesSignup();
    /// New trophies are shown off when the best rank rose; a lower one is set at once.
    Sequence SequenceUpdateLeagueDecos(int bestRank);
    void ShowLeagueUpdateDialog();
    void ShowLeagueAuthError();
    void ShowLeagueOfflineDialog();
    void ShowLeagueServerErrorDialog(const std::string& errorText);
    void UIToPreviousState();
    void ChallengeLaunchToEditMode();
    void UIToCollection();
    void UINextSet(const std::string& itemClass, bool forward);
    /// The decoration panel's card at `index` of the browsed set, dragged out into the aquarium under the finger.
    void UIPressDecorationButton(int index);
    const OwnedItemPtr& HighlightItem() const { return m_highlightItem; }
    void ClearHighlightItem() { m_highlightItem = nullptr; }
    const std::vector<OwnedItemPtr>& CurrentDecoSetItems() const { return m_currentDecoSetItems; }
    /// The decoration that the finger holds in edit mode, if any.
    Ref<AquariumDecorationBase> HeldDecoration() const { return m_selectedDeco; }
    void UIToOptions();
    void UIToShop();
    void UIToEventCalendar();
    void UIToGiftingPanel();
    void UIToGiftingThankYou();
    void UIToEvents();
    void ShowEventPanel();
    void UIToPrizes();
    void OnDynamicLinkReady();
    /// The first collection page to open, or empty.
    std::string GetInitialCollectionPanel() const;
    void SetUpSelectedSet(ItemSet* set);

    // The machines.
    void UIPrizeMachineBack();
    /// The prize machine's play button: buys a play and loads the fish into the volcano.
    void UIPurchasePrizeMachine();
    /// New prizes for gems, at once.
    void UIPurchaseRefreshPrizes();
    Ref<::Volcano> PrizeVolcano() const;
    void UIPrizeMachineLaunch();
    void UIEventMachineLaunch();
    /// The event panel's play button: a play for event tokens, or for gems when the tokens fall short.
    void UIPurchaseEventMachine();
    void UIEventBack();
    /// Lets the aiming volcano fire, in any sub-state.
    void UIStartPrizeLaunch() { m_haltingPrizeLaunch = false; }
    void StopDrumroll();

    // The clam.
    /// The aquarium's clam; null before the aquarium is made.
    Ref<AquariumClam> Clam() const;
    /// The lesson that the return to free play is showing; empty when none.
    const std::string& CurrentOnboardingPoint() const { return m_onboardingPoint; }
    /// A dropped clam that fell a long way says ouch; only in the plain home, in portrait.
    void DoClamFall();
    /// The clam remarks on a finished league week, under the same conditions as its fall.
    void DoClamLeagueRollover();
    /// The hermit waits with a gift; only from free play.
    void UIToHermeeReadyForGiftState();
    /// Wakes the hermit and opens the gifting panel at once.
    void AttemptHermeeOpen();
    ClamDialogManager::Action LastClamAction() const { return m_lastClamAction; }

    // Dressing.
    /// Dresses the aquarium, its background and its water in a skin; none is the aquarium's own. The transition is a
    /// flash and a splash.
    void SetSkin(Ref<AquariumSkin> skin, bool withTransition);
    /// All of `SetSkin` but the water; false when there is no aquarium or skin to dress.
    bool DressInSkin(Ref<AquariumSkin> skin, bool withTransition);
    /// The same skin again, for a screen of another shape.
    void ReloadSkin();
    /// The running live event's skin, set piece, clam accessory, emblem and camera particles; without one, none.
    void SetupLiveEvent(bool withTransition);
    /// The skin's water over that many seconds. At once, the water starts again clear and still, unless it is to be
    /// kept: the same skin's water carried over to a screen of another shape goes on as it was.
    void SetAquriumFluid(Ref<AquariumSkin> skin, float transitionSeconds, bool keepWater = false);
    /// A variable skin's water at that hour and minute: hues around the wheel through the day, and a wind that turns
    /// every twenty minutes.
    static void ApplyTimeOfDayColours(FluidParams& params, int hour, int minute);
    /// The least lightness of the clock's inks, against their strongest channel: about what noon's teal has by nature.
    static constexpr float CLOCK_INK_FLOOR = 0.6f;
    Ref<AquariumSkin> CurrentSkin() const { return m_currentSkin; }

    // Accessors.
    Ref<UIHome> UiHome() const { return m_uiHome; }
    FishMovementControl* FishFormation() const { return m_fishControl.get(); }
    Ref<FishSetFormation> SetFormation() const { return m_fishFormation; }
    Ref<ClamDialogManager> ClamDialog() const { return m_clamDialog; }
    ItemSet* LastBrowsedSet() const { return m_lastBrowsedSet; }
    Ref<Aquarium> GetAquarium() const { return m_aquarium; }
    static Ref<AquariumBackground> GetAquariumBackground() { return s_aquariumBackground; }
    Ref<AquariumDecorationBase> GetSelectedDeco() const { return m_selectedDeco; }
    Ref<Texture> GetScreenShot() const { return m_lastScreenShot; }
    void SetLastScreenShot(Ref<Texture> texture) { m_lastScreenShot = texture; }
    bool GetSupressAdverts() const { return m_suppressAdsOnNextEnterNormal; }
    /// Fetches a rewarded advert ahead when the offer after a run is due.
    void PrepareRewardedAdvert();
    Ref<Fish> LastFishAwarded() const { return m_lastFishAwarded; }
    Ref<::Monkey> GetMonkey() const { return m_monkey; }
    Ref<::Nimbrel> GetNimbrel() const { return m_nimbrel; }

    // The scripted sequences; each runs on the game root.
    Sequence SequenceEntry(bool spawnSelectedFish);
    Sequence HasAwardsSequence();
    Sequence FinishEntrySequence(std::string hint);
    Sequence SequenceShowNewMissions();
    /// A finished frame-rate test keeps its resolution; one that failed says that the picture was softened.
    void ApplyResolutionTestResult();
    /// After a fish is picked in normal play: the offer to swap its mission, for a rewarded advert when due, or
    /// free for a player who sees no adverts.
    void OfferMissionChange(Ref<Fish> fish);
    Sequence SequenceShowMissionChangeOffer(bool noAdverts, std::string fishId,
                                            std::shared_ptr<AdOfferTimingConfig::TimingSlot> slot);
    /// Whether the player has bought the game free of adverts.
    static bool AreAdvertsOffForPlayer();
    Sequence ShowCurrencyAward(AwardRecord award, Ref<Fish> newFish);
    Sequence SequenceEnterNormal(std::string prevState);
    /// The last of the return to normal play: at most one offer, by what is due and what the player may be shown.
    Sequence SequenceNormalOffers(bool comingFromNormalGame);
    Sequence SequenceShowAdvertOffer(std::string offerId);
    Sequence SequenceShowInterstitialAdvert();
    Sequence SequenceShowGoOnlineOffer();
    Sequence SequenceShowDiscordOffer();
    Sequence SequenceToNormalGame();
    Sequence SequenceFirstEntry();
    Sequence SequenceFromSplash();
    /// The clam says its lines, in view; with `alsoInView`, what they are about, from its left to its right in world
    /// units, is kept wholly in view too, with the clam and its name, the camera moved off the clam only as far as that
    /// takes.
    Sequence SequenceClamChat(std::vector<ClamDialogManager::DialogLine> lines,
                              std::optional<std::pair<float, float>> alsoInView = std::nullopt);
    Sequence SequenceRandomClamChat();
    Sequence SequenceClamChallengeChat();
    void SetupClamChallange();
    /// The arena behind the aquarium while a clam challenge runs, brought back on each entry without changing the
    /// skin or the water.
    void ShowClamChallengeSetPiece();
    void DeactivateEvents(bool withTransition);
    void OnClamChallengeStarted();
    void OnClamChallengeComplete();
    Sequence SequenceClamHurt();
    /// The clam's dialogue of an onboarding point, and what it leads to; nothing when the point has none.
    Sequence HasClamDialog(std::string onboardingPoint);
    /// Runs until the dialogs queued before it have all been answered.
    Sequence WaitForDialogs();
    /// The answer to the clam's question whether the game may send notifications.
    void OnNotificationPrompt(DialogResult result);
    Sequence SequenceClamReady();
    Sequence SequenceClamOpen();
    Sequence SequenceClamSecondOpen(RewardList rewards);
    Sequence SequenceOpenPrizeMode();
    /// Raises every section that the expansion item calls for, of the special ones only those allowed.
    Sequence SequenceAquariumExpand(std::vector<SpecialSectionType> allowed);
    /// The event volcano's section rises when an event without a quest begins.
    Sequence SequenceEventIntro();
    Sequence SequenceLeagueIntro();
    Sequence SequenceHermeeReadyForGift();
    Sequence SequenceHermeeReadyForIntroduction();
    Sequence SequenceHermeeReadyForKickback();
    Sequence SequenceHermeeReadyForThankYou();
    Sequence SequenceMailboxIntro();
    Sequence EvolveSequence(OwnedItemPtr item, std::vector<Ref<AquariumDecorationBase>> placedDecos);
    Sequence SequencePrizeLaunch(bool isEventVolcano);
    /// The aquarium's scale when the first look at it begins, for the camera's width over height.
    static float FirstEntryScale(float aspect);

private:
    bool CanClamReactToFall() const;
    void SetUpStateFunctions();
    void OnAnyStateExit(const std::string& next);

    // Enter and exit actions.
    void EnterNormal(const std::string& prev);
    void ExitNormal(const std::string& next);
    void EnterEntrySequence(const std::string& prev);
    void EnterEntrySequenceSplash(const std::string& prev);
    void EnterStartingNormalGame(const std::string& prev);
    void EnterEdit(const std::string& prev);
    void ExitEdit(const std::string& next);
    void EnterLeagues(const std::string& prev);
    void ExitLeagues(const std::string& next);
    void EnterFishSelect(const std::string& prev);
    void ExitFishSelect(const std::string& next);
    void EnterMinigame(const std::string& prev);
    void EnterClamReady(const std::string& prev);
    void EnterClamOpen(const std::string& prev);
    void EnterPrize(const std::string& prev);
    void EnterHermeeReadyForGift(const std::string& prev);
    void EnterHermeeReadyForIntroduction(const std::string& prev);
    void EnterHermeeReadyForKickback(const std::string& prev);
    void EnterHermeeReadyForThankYou(const std::string& prev);
    /// The start that the hermit's scenes share: Hermee takes the pose of the sub-state and hops until a touch.
    Sequence SequenceHermeeWaitsForATouch(std::string homeState, bool keepLowerPanelInput);
    /// After the touch: Hermee calms down and the gifting panel of that game state opens over the home.
    Sequence SequenceHermeeHandsOver(std::string gameState);
    void EnterPrizeOpen(const std::string& prev);
    void EnterPrizeMachineLaunch(const std::string& prev);
    void EnterEventMachine(const std::string& prev);
    void EnterEventMachineLaunch(const std::string& prev);
    void OnEventMachinePurchased(const PurchaseResult& result, const CatalogItemDefinition* item);
    void OnPrizeMachinePurchased(const PurchaseResult& result, const CatalogItemDefinition* item);
    void OnEvolvePurchased(const PurchaseResult& result, const CatalogItemDefinition* item);
    void OnRefreshPrizesPurchased(const PurchaseResult& result, const CatalogItemDefinition* item);
    /// Whether one of the volcanoes stands in the section, and which.
    bool SectionHoldsVolcano(const AquariumSection& section, bool& isEvent) const;
    /// The edit-mode water and placement marks.
    void SetEditVisuals(bool on);
    /// The browsed fish set's fish line up on its constellation, over the middle of the view.
    void ShowFishSetFormation(ItemSet& set);
    Color ConstellationLineColor() const;

    // Per frame.
    void UpdateNormal();
    void UpdateCamera();
    /// Where along the aquarium the view looks when it is asked to look at `x`.
    float ViewX(float x);
    /// The window is wider than the whole aquarium, which its views then show from the middle.
    bool WholeTankInView() const;
    /// Frames the fish page's set for the window's shape: a wide window comes nearer, over that many seconds.
    void FrameFishSet(float seconds);
    void UpdateSpacePickups();
    void SpawnSpacePickupDrop();
    void PeriodicUpdate();
    /// The lesson that the return to free play picked is still up: its bubble has not been put away yet.
    bool IsShowingLesson() const;
    /// A player whom a friend's link brought into the game, and who has not met the mailbox yet, is given the present
    /// as soon as the home is free, over a lesson that is still to be learned: it is what they came for. False when
    /// there is none to give.
    bool OfferPresentOverTheLesson();
    /// The dialog that opens a present for a player who has not met the mailbox yet; its OK starts the return to free
    /// play again, which presents what the present gave.
    void ShowPresentBeforeTheMailbox();

    // Input.
    bool ApplyTapNormal(IAquariumTappable& tappable, Vec2 worldPos);
    void EnterEvolve(const std::string& prev);
    void EnterClearBlocker(const std::string& prev);
    void ExitClearBlocker(const std::string& next);
    void EnterProfile(const std::string& prev);
    void ExitProfile(const std::string& next);
    void EnterAchievement(const std::string& prev);
    void ExitAchievement(const std::string& next);
    /// The full-screen pages hide the aquarium, its background and the fish behind them.
    void SetFullScreenPageShown(bool shown);
    void OnUnblockPurchased(const PurchaseResult& result, const CatalogItemDefinition* item);
    /// The placement of a rock that can still be bought away; null for anything else.
    static Ref<AquariumPlacement> ClearablePlacement(const IAquariumTappable& tappable);
    /// Offers the clearing of that rock, with the camera lowered until the rock stands above the offer's panel.
    void SelectBlocker(Ref<AquariumPlacement> placement);
    void OnBlockerTapDown(Ref<AquariumPlacement> placement);
    void OnBlockerTapUp();
    /// A home fish tapped on the fish page; during the fish lesson only a fish not swum with yet counts.
    void ApplyTapFishSelect(Fish& fish);
    /// Whether the tap did something: opened a rock's offer or showed a decoration's card.
    bool ApplyTapEdit(IAquariumTappable& tappable);
    void ApplyTapClearBlocker(IAquariumTappable& tappable);
    void ApplyTapEventMachine(IAquariumTappable& tappable);
    void GrabDecoration(Ref<AquariumDecorationBase> deco, Vec2 grabPos);
    void DropDecoration();
    void ReplaceDeco(Ref<AquariumDecorationBase> deco);
    void ReturnReplacedDeco();
    void ClearTargetDecoGrab();
    void DragHeldDecoration(Vec2 fingerWorld);
    void AttemptClamOpen(AquariumClam& clam);
    void DoMonkeyTap();
    /// A tap on Hermee in normal play opens the mailbox, unless one of its scenes is playing.
    void EnterMailbox();
    void DoNimbrelTap();
    /// Every third run, once the aquarium has grown, one of the two visitors drifts through.
    void MaybeShowVisitor();
    /// Asks for a pearl to the marimba's loop and waits, a frame at a time, for a held touch on a shown one, which it
    /// selects.
    Sequence PickPearl(Ref<ClamPearl>& picked);
    Sequence ShakePearl(Ref<ClamPearl> pearl);
    Vec2 ScreenToWorld(Vec2 screenPos) const;
    /// The aquarium's extent in world units, into which the camera is clamped.
    Rect AquariumBounds() const;

    // Listeners.
    void OnMinigameBegin(Minigame& minigame);
    void OnMinigameEnd(Minigame& minigame);
    /// A clam that has just become ready calls the player over, once the prize machine is known.
    void OnClamUpdated(OfferManager::Clam& clam);
    void OnPrizesUpdated(OfferManager::Prizes& prizes);
    void OnDialogsStateChange(DialogStateChange change);
    /// A live event began or ended: the aquarium changes its dress while the home is in normal play.
    void OnLiveEventActivateChanged();
    /// The first dressing, once a running event's assets are on the device.
    void OnLiveEventAssetsLoaded();
    void DressAquariumOnInit();

    void StartRoutine(SequenceHandle& handle, Sequence sequence);
    void StopRoutine(SequenceHandle& handle);
    Sequence CoDelayedHide();
    Sequence NewFishOutOfWormhole(Ref<Fish> fish, Vec2 wormhole);
    /// Where rewards come out of the aquarium.
    Vec2 WormholePos() const;
    Vec2 ClamPosition() const;
    /// Where the run fish leaves the aquarium from.
    float VolcanoLaunchY() const;

    // Set on the state's asset.
    Ref<FluidParamsAsset> m_editFluidParams;
    /// Particles of a tap in empty water: over dark ink, and over light.
    std::vector<std::string> m_emptyTapParticle;
    Ref<ClamDialogManager> m_clamDialog;
    ClamDialogManager::Action m_lastClamAction = ClamDialogManager::Action::NONE;
    /// The lessons waiting to be done that the clam has told since the game started: back home, their hint alone
    /// points the way again.
    std::set<std::string> m_toldLessons;
    Ref<FishSetFormation> m_fishFormationTemplate;
    Ref<::Monkey> m_monkeyTemplate;
    Ref<::Nimbrel> m_nimbrelTemplate;

    FunctionalFSM m_state;
    Vec2 m_decoGrabOffset{0};
    std::string m_lastCollectionViewed;
    Ref<UIHome> m_uiHome;
    PostAwardNavigationType m_postAwardNavigation = PostAwardNavigationType::NONE;
    Ref<Aquarium> m_aquarium;
    static Ref<AquariumBackground> s_aquariumBackground;
    std::unique_ptr<CameraTarget> m_cameraTarget;
    std::unique_ptr<FishMovementControl> m_fishControl;
    Ref<AquariumDecorationBase> m_selectedDeco;
    OwnedItemPtr m_decoToEvolve;
    bool m_swipingShells = false;
    bool m_tapDownTookPickup = false;  ///< The press took a pickup, so its tap is spent.
    bool m_haltingPrizeLaunch = true;
    bool m_reentryToNormalStateDeferred = false;
    /// The lower panel and the top bar stepped aside for a phone held sideways.
    bool m_panelsAwaySideways = false;
    Ref<TimeManager::UpdateScheduler> m_onSecondHandler;
    Ref<FishSetFormation> m_fishFormation;
    Ref<Monkey> m_monkey;
    Ref<Nimbrel> m_nimbrel;
    Ref<Texture> m_lastScreenShot;
    Ref<AquariumSkin> m_currentSkin;
    DateTime m_lastAdvertOfferTime;
    DateTime m_lastAdvertGoOnlineTime;
    SoundHandle m_drumrollLoop;
    RewardList m_sessionRewards;
    std::vector<Layers::LayerIds> m_tappableCollisionMaskNormal;
    std::vector<Layers::LayerIds> m_tappableCollisionMaskEdit;
    std::vector<Layers::LayerIds> m_tappableCollisionMaskPearl;
    std::vector<Layers::LayerIds> m_tappableCollisionMaskMinigame;
    SequenceHandle m_offerMissionChangeRoutine;
    Ref<Fish> m_selected;
    Ref<Fish> m_lastFishAwarded;
    Ref<Fish> m_newRandomSelection;
    SequenceHandle m_delayedHide;
    SequenceHandle m_firstEntryRoutine;
    SequenceHandle m_entryRoutine;
    SequenceHandle m_sequenceEntryRoutine;
    bool m_suppressAdsOnNextEnterNormal = false;
    /// The prize machine is being opened because the player tapped the volcano, its prizes or its button.
    bool m_prizesAskedFor = false;
    std::string m_onboardingPoint;
    bool m_aquariumChanged = false;
    float m_editNoScrollTime = 0;         ///< Game seconds.
    ItemSet* m_lastBrowsedSet = nullptr;  ///< The inventory's.
    std::map<std::string, ItemSet*> m_lastBrowsedSets;
    bool m_allowLandscapeAtFrameEnd = false;
    float m_lastVelocityChangeTime = 0;
    int m_autoMoveDirection = 1;
    bool m_isAutoMoving = false;
    float m_spacePickupTimer = 0;
    Vec2 m_cameraDragVelocity{0};  ///< World units a frame.
    /// Where along the aquarium an upright view looked, while a wide one shows the whole of it or pans along it.
    std::optional<float> m_narrowViewX;
    /// Whether the player saw `m_narrowViewX` upright, rather than a scene of the home looking there while the window
    /// was wide.
    bool m_narrowViewSeen = false;
    /// The camera's last update found the window upright.
    bool m_viewWasUpright = false;
    /// The screen changed shape in this frame, before the camera's update: see `UpdateCamera`.
    bool m_reshapedThisFrame = false;
    /// The zoom that the fish page last framed its set with.
    float m_fishSetZoom = 1;
    float m_targetGrabDecoTimer = 0;
    Ref<AquariumDecorationBase> m_targetGrabDeco;
    Ref<AquariumDecorationBase> m_replacedDeco;
    Ref<AquariumPlacement> m_selectedDecoLastPlacement;
    Ref<AquariumPlacement> m_selectedDecoSnap;
    Ref<AquariumPlacement> m_targetGrabBlockerDeco;
    Ref<AquariumPlacement> m_lastUnblockedPlacement;  ///< Whose rock is being cleared in CLEAR_BLOCKER.
    Vec2 m_tapDownPos{0};
    bool m_touchMoved = false;
    /// The finger came down on a lesson's words: that tap only sends the hint away, even if the hint has gone by the
    /// time the finger lifts.
    bool m_tapDownOnHint = false;
    // Moving decorations in edit mode.
    Ref<AquariumPlacement> m_grabbedDecoPrevPlacement;
    float m_decoPrevPlacementBlockDelay = 0;
    Vec2 m_currentDecoGrabOffsetToDeco{0};
    OwnedItemPtr m_highlightItem;
    std::vector<OwnedItemPtr> m_currentDecoSetItems;
    SequenceHandle m_hermeeReadyForKickback;
    SequenceHandle m_hermeeReadyForThankYou;
    SequenceHandle m_hermeeReadyForGift;
    SequenceHandle m_hermeeReadyForIntroduction;
    Tracked m_listeners;  ///< Owns the callbacks registered while the home is entered.

    static constexpr float m_idleDelay = 3.0f;       ///< Seconds before the landscape pan starts.
    static constexpr float m_autoMoveSpeed = 0.01f;  ///< World units a frame.
};
