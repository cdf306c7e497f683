#include "game/states/GameStateSplash.h"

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
#include "level/GameStateNormalGame.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/UI.h"
#include "ui/audio/MusicManager.h"

REGISTER_TYPE(GameStateSplash);

namespace {
/// How far above the top of the aquarium's screen the logo waits, in world units.
constexpr float SPLASH_ABOVE_SCREEN = 0.5f + 6.0f;
/// The least time on the splash, in real seconds, so that a quick start does not flash it.
constexpr float LEAST_TIME = 0.5f;
}  // namespace

void GameStateSplash::Describe(Fields& fields) {
    GameStateBase::Describe(fields);
    fields("m_inkGradient", m_inkGradient);
    // PENDING: m_fluid, the water of the first-play intro, once fluid parameter sets exist.
}

void GameStateSplash::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    m_uiSplash = m_ui.As<UISplash>();
}

void GameStateSplash::OnEnter() {
    GameStateBase::OnEnter();
    m_time = 0;
    Game::FeatureManager().BroadcastGameFeatureEvent(ON_SPLASH_ENTERED, this);
    // PENDING: the anchor in the aquarium whose x the splash takes: the clam, or the volcano once the prize screen was
    // seen and the clam is not ready.
    const float anchorX = 0;
    m_splash = Scene::FindComponent<Splash>(true);
    if (m_splash) {
        m_splash->Owner()->SetPosition({anchorX, Game::Camera()->GetWorldSize().y + SPLASH_ABOVE_SCREEN, 0});
        Game::Camera()->SetTarget(m_splash.Get(), 0, 0, false);
    }
    Game::Instance()->StartSequence(CoSplash());
}

Sequence GameStateSplash::CoSplash() {
    m_uiSplash->HideMessages();
    // PENDING: when the fluid is not supported, hide the splash, show the notice and stay on it.
    if (m_uiSplash->ShowBetaMessages()) co_await While([this] { return m_uiSplash->IsShowingMessages(); });

    co_await Game::CoHandleConsent();

    m_doingFirstPlaySequence = Game::Onboarding().ShouldTrigger(OnboardingTriggers::FIRST_STARTUP);
    if (m_doingFirstPlaySequence) {
        // PENDING: when the cloud-save feature is signed in, offer its save selector ("GAME/CLOUDSAVE_GENERAL_TITLE"),
        // hearing "OnCloudRestoreComplete" while it is up.
        // PENDING: the intro's water (m_fluid, 0.1 s, NORMAL_GAME, not mirrored) when no save was restored.
    }
    // PENDING: ink set A takes m_inkGradient at once and fades at 0.2 a frame while the logo bursts.
    if (m_splash) Game::Instance()->StartSequence(m_splash->DoSequence(m_doingFirstPlaySequence));
    if (!m_doingFirstPlaySequence) co_return;

    co_await CoIntro();
}

Sequence GameStateSplash::CoIntro() {
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>()) {
        AnalyticsExtensions::PostTutorialStep(*analytics, 0);
    }
    // PENDING: the starting fish spawned below the camera, CONTROLLED, the game's player, and grown to its in-game
    // scale over 1 s.
    if (Game::Ui()) Game::Ui()->Show();
    Game::Camera()->EnableTwinkles(true);
    co_await Seconds(2.0f);

    co_await m_uiSplash->ShowIntroText();
    co_await Seconds(0.5f);

    if (Game::Music()) Game::Music()->PlayMusic("songInGame");
    // PENDING: the fish swims to the camera, then -3,+1 (0.7 s), +2,-2 (0.3 s), +1,-4 (0.65 s) and 0,-1 (0.2 s) from
    // it, and dives to 20 above it with the camera following at 3.7 over 1.5 s, locked to its x, in IN_GAME mode.
    for (const float wait : {0.5f, 0.7f, 0.3f, 0.65f, 0.2f, 0.5f}) co_await Seconds(wait);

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
    // PENDING: ink set A fades at 0.01 again.
}

void GameStateSplash::OnCloudRestoreComplete(const std::string&, EventSender, GameFeatureArgs&) {
    m_doingFirstPlaySequence = false;
}
