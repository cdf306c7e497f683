#include "game/states/GameStateSplash.h"

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/defines/EntityDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/splash/Splash.h"
#include "game/splash/UISplash.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "level/GameStateNormalGame.h"
#include "platform/Platform.h"
#include "platform/storage/SaveHealth.h"
#include "services/analytics/AnalyticsFeature.h"
#include "services/cloudsave/CloudSaveFeature.h"
#include "ui/OrvexUI.h"
#include "ui/audio/MusicManager.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/fluid/Fluid.h"

REGISTER_TYPE(GameStateSplash);

namespace {
/// How far above the top of the aquarium's screen the logo waits, in world units.
constexpr float SPLASH_ABOVE_SCREEN = 0.5f + 6.0f;
/// The least time on the splash, in real seconds, so that a quick start does not flash it.
constexpr float LEAST_TIME = 0.5f;
/// The fish's own ink set, which the logo bursts into.
constexpr int INK_SET_A = 0;
/// Part of the logo's ink lost each frame: it bursts and is gone.
constexpr float BURST_INK_FADE = 0.2f;

/// The intro's swirl: where the fish swims next, from the camera, and how long it has.
struct IntroStep {
    Vec2 offset;
    float wait;
};
constexpr IntroStep INTRO_STEPS[] = {
    {{-3.0f, 1.0f}, 0.7f}, {{2.0f, -2.0f}, 0.3f}, {{1.0f, -4.0f}, 0.65f}, {{0.0f, -1.0f}, 0.2f}};
}  // namespace

void GameStateSplash::Describe(Fields& fields) {
    GameStateBase::Describe(fields);
    fields("m_inkGradient", m_inkGradient);
    fields("m_fluid", m_fluid);
}

void GameStateSplash::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    m_uiSplash = m_ui.As<UISplash>();
}

float GameStateSplash::SplashAnchorX() {
    // The logo waits over what the player is sent to first: the clam, or the volcano once the prize machine is known
    // and the clam has nothing ready.
    const Ref<Aquarium> aquarium = Game::Aquarium();
    if (!aquarium) return 0;
    const Ref<OfferManager> offers = Game::Offers();
    const bool clamReady = offers && offers->IsInitialised() && offers->GetClamPrize().IsReadyToOpen();
    if (Game::Onboarding().HasTriggered(OnboardingTriggers::PRIZE_SCREEN) && !clamReady) {
        if (const Ref<Volcano> volcano = aquarium->NormalVolcano()) return volcano->Owner()->Position().x;
    }
    const Ref<AquariumClam> clam = aquarium->Clam();
    return clam ? clam->Owner()->Position().x : 0;
}

void GameStateSplash::OnEnter() {
    GameStateBase::OnEnter();
    m_time = 0;
    m_welcoming = false;
    Game::FeatureManager().BroadcastGameFeatureEvent(ON_SPLASH_ENTERED, this);
    const float anchorX = SplashAnchorX();
    m_splash = Scene::FindComponent<Splash>(true);
    if (m_splash) {
        m_splash->Owner()->SetPosition({anchorX, Game::Camera()->GetWorldSize().y + SPLASH_ABOVE_SCREEN, 0});
        Game::Camera()->SetTarget(m_splash.Get(), 0, 0, false);
    }
    Game::Instance()->StartSequence(CoSplash());
}

Sequence GameStateSplash::CoSplash() {
    m_uiSplash->HideMessages();
    const Ref<::Fluid> fluid = Game::Fluid();
    if (fluid && !fluid->IsFluidSupported()) {
        // Nothing hides this notice: without water the game cannot go on.
        if (m_splash) m_splash->Owner()->SetActive(false);
        m_uiSplash->ShowFluidNotSupported();
        co_await While([this] { return m_uiSplash->IsShowingMessages(); });
    }
    if (m_uiSplash->ShowBetaMessages()) co_await While([this] { return m_uiSplash->IsShowingMessages(); });

    co_await Game::CoHandleConsent();

    m_doingFirstPlaySequence = Game::Onboarding().ShouldTrigger(OnboardingTriggers::FIRST_STARTUP);
    if (m_doingFirstPlaySequence) co_await CoOfferCloudRestore();
    if (m_doingFirstPlaySequence) {
        // What the start found of the save is heard before the welcome, which nothing interrupts from then on.
        co_await Until([] { return Game::Instance()->IsInited(); });
        co_await NextFrame();
        co_await While([] { return Platform::Saves().HasNotices() || Game::OrvexUI()->DialogManager().IsDialogUp(); });
        m_welcoming = true;
    }
    if (fluid) {
        // The splash's view climbs and falls through the water, past eddies that stay in it.
        fluid->SetStirrersStayInTheClimb(true);
        if (m_doingFirstPlaySequence)
            fluid->SetFluidParams(m_fluid, 0.1f, FluidParams::PlayerColourOverride::NORMAL_GAME, false);
        fluid->SetInkGradient(m_inkGradient, INK_SET_A, 0.0f, true);
        fluid->SetInkDissapation(INK_SET_A, BURST_INK_FADE, 0.0f);
    }
    if (m_splash) Game::Instance()->StartSequence(m_splash->DoSequence(m_doingFirstPlaySequence));
    if (!m_doingFirstPlaySequence) co_return;

    co_await CoIntro();
}

Sequence GameStateSplash::CoOfferCloudRestore() {
    CloudSaveFeature* cloud = Game::GetFeature<CloudSaveFeature>();
    // An account with no games has nothing to bring back: the list would offer only a new game, which starts this
    // same first start over.
    if (!cloud || !cloud->IsReady() || !cloud->CanShowSelector()) co_return;
    // A player who has already answered the list on this device, with a new game say, is not asked again.
    if (cloud->State().HasBeenPromptedToRestore()) co_return;
    // A game brought back from the cloud skips the first play.
    const GameFeatureEventCallback restored{this, &GameStateSplash::OnCloudRestoreComplete};
    Game::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnCloudRestoreComplete, restored);
    cloud->ShowScrollingSaveSelector();
    co_await While([] { return Game::OrvexUI()->DialogManager().IsDialogUp(); });
    Game::FeatureManager().StopListeningForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnCloudRestoreComplete,
                                                            restored);
}

Sequence GameStateSplash::CoIntro() {
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>()) {
        AnalyticsExtensions::PostTutorialStep(*analytics, 0);
    }
    const Ref<GameCamera> camera = Game::Camera();
    Ref<Fish> fish;
    if (const CatalogItemDefinition* starting = Game::Inventory()->GetStartingFish()) {
        const Vec2 at = camera->Position() - Vec2(0.0f, 0.6f * camera->GetWorldSize().y);
        fish = Game::Entities()->Spawn<Fish>(EntityDefines::FISH, starting->ItemId, Vec3(at, 0.0f));
    }
    if (fish) {
        fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
        Game::Instance()->SetPlayer(fish);
        fish->TweenScale(fish->Template()->InGameScale(), 1.0f, EaseType::LINEAR);
    }
    if (Game::Ui()) Game::Ui()->Show();
    Game::Camera()->EnableTwinkles(true);
    co_await Seconds(2.0f);

    co_await m_uiSplash->ShowIntroText();
    co_await Seconds(0.5f);

    if (Game::Music()) Game::Music()->PlayMusic("songInGame");
    // Once the fish is no longer the player (a reload, a test), the steps are only waits.
    const auto steering = [&fish] { return fish && Game::Player() == fish; };
    const auto sendTo = [&fish, &camera, &steering](Vec2 offset) {
        if (steering())
            fish->SetMoveTarget(camera->Position() + offset, Fish::MovementType::CONTROLLED,
                                Fish::ReachTargetAction::HOLD);
    };
    sendTo({0.0f, 0.0f});
    co_await Seconds(0.5f);
    for (const IntroStep& step : INTRO_STEPS) {
        sendTo(step.offset);
        co_await Seconds(step.wait);
    }

    sendTo({0.0f, 20.0f});
    if (steering()) {
        // The intro's water goes up with the view as the fish dives, as the home's does at a launch, so that the first
        // run opens on it rather than on the bare water above it, whose edge came down the window as a dark band.
        if (const Ref<::Fluid> water = Game::Fluid()) water->HoldWaterInView(true);
        fish->SetTransitioningToGame(true);
        camera->SetTarget(fish.Get(), 3.7f, 1.5f, false);
        camera->SetScrollLockVertical(camera->Position().x);
        fish->SetMovementType(Fish::MovementType::IN_GAME, true);
    }
    co_await Seconds(0.5f);

    if (steering()) fish->SetMovementType(Fish::MovementType::IN_GAME, true);
    SwitchState(GameStateNormalGame::ID);
    co_await NextFrame();
}

void GameStateSplash::UpdateState() {
    GameStateBase::UpdateState();
    m_time += Time::UnscaledDelta();
    if (m_doingFirstPlaySequence || m_uiSplash->IsShowingMessages()) return;
    if (m_splash && m_splash->IsComplete()) {
        Destroy(m_splash->Owner());
        m_splash = nullptr;
    }
    if (!m_splash && m_time > LEAST_TIME) SwitchState("HOME");
}

void GameStateSplash::OnExit() {
    GameStateBase::OnExit();
    Game::Camera()->EnableTwinkles(true);
    m_doingFirstPlaySequence = false;
    if (m_splash) Destroy(m_splash->Owner());
    m_splash = nullptr;
    if (m_uiSplash) Destroy(m_uiSplash->Owner());
    m_uiSplash = nullptr;
    if (const Ref<::Fluid> fluid = Game::Fluid())
        fluid->SetInkDissapation(INK_SET_A, ::Fluid::INK_A_PLAY_DISSIPATION, 0.0f);
}

void GameStateSplash::OnCloudRestoreComplete(const std::string&, EventSender, GameFeatureArgs&) {
    m_doingFirstPlaySequence = false;
}
