/*
 * Gives static access to the running host's services and carries it through saving, focus changes,
 * quitting and restarting. Most accessors go through the live host and throw without one, while
 * the feature and time managers fall back on stand-bys built on first use. Losing focus saves the
 * game and then stops the update loops, and regaining it starts them again. Once quitting or
 * restarting is flagged, focus changes are ignored, so neither path runs during the shutdown.
 */
#include "framework/host/GameOrvex.h"

#include "engine/core/ResetHook.h"
#include "engine/scene/Scene.h"
#include "engine/sequence/Scheduler.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/AnalyticsEventTypes.h"
#include "framework/host/GameSettings.h"
#include "framework/io/files/FileManager.h"
#include "framework/io/web/WebRequestOrvex.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/TimeManager.h"
#include "framework/player/UserInfo.h"
#include "framework/save/GameSave.h"
#include "platform/device/Watchdog.h"

namespace {

// The stand-by feature manager is given a bare pointer to this object, so it has to have static
// storage.
GameSave s_standBySave;
std::unique_ptr<FeatureManager> s_featureManagerShutdownDummy;
std::unique_ptr<TimeManager> s_timeManShutdownDummy;

// After this the accessors build new stand-bys on demand, so nothing stored in an old one is
// carried over.
const ResetHook s_resetStandBys([] {
    s_featureManagerShutdownDummy.reset();
    s_timeManShutdownDummy.reset();
});

}  // namespace

// The flag is static and outlives the host that set it; left set, it would make IsQuitting true
// for the next host as well.
const ResetHook GameOrvex::s_reset([] { s_didRestart = false; }, ResetScope::SHUTDOWN);

// The game hands over the central client, the toolkit and the rest of its neighbours in its own constructor.
GameOrvex::GameOrvex()
    : m_featureManager(std::make_unique<::FeatureManager>()), m_webRequest(std::make_unique<WebRequestOrvex>()) {}

GameOrvex::~GameOrvex() {
    // If another host has already taken over the static pointer, this one must leave it and the
    // time scale alone.
    if (s_instanceOrvex != this) return;
    // Members are destroyed after this body, so during their destruction the static accessors no
    // longer reach this host.
    s_instanceOrvex = nullptr;
    // Slow motion may have had one more say after Restart was called.
    if (s_didRestart) RestoreTimeScale();
}

GameOrvex& GameOrvex::Live() {
    if (!s_instanceOrvex) throw std::logic_error("GameOrvex: no game is running");
    return *s_instanceOrvex;
}

FeatureManager& GameOrvex::FeatureManager() {
    // The result depends on the moment of the call: a reference taken before a host exists is to
    // the stand-by and does not change into the host's own manager later.
    if (s_instanceOrvex) return *s_instanceOrvex->m_featureManager;
    if (!s_featureManagerShutdownDummy) {
        s_featureManagerShutdownDummy = std::make_unique<::FeatureManager>();
        // Code that looks up the save through the shared properties thus finds one even without a
        // host. The cast hands it over as an IGameSave pointer.
        s_featureManagerShutdownDummy->SetSharedProperty(SharedFeatureKeys::GAME_SAVE,
                                                         static_cast<IGameSave*>(&s_standBySave));
    }
    return *s_featureManagerShutdownDummy;
}

TimeManager& GameOrvex::TimeManager() {
    // The constructor makes no time manager, so a live host can still be without one; callers get
    // the stand-by until it exists.
    if (s_instanceOrvex && s_instanceOrvex->m_timeMan) return *s_instanceOrvex->m_timeMan;
    if (!s_timeManShutdownDummy) s_timeManShutdownDummy = std::make_unique<::TimeManager>();
    return *s_timeManShutdownDummy;
}

GameSettings& GameOrvex::GameSettings() { return *Live().m_gameSettings; }

ZarnowCentralClient& GameOrvex::ZarnowCentral() {
    GameOrvex& host = Live();
    if (!host.m_zarnCentral) throw std::logic_error("GameOrvex: the game handed over no central client");
    return *host.m_zarnCentral;
}

HostToolkit& GameOrvex::Toolkit() {
    GameOrvex& host = Live();
    if (!host.m_toolkit) throw std::logic_error("GameOrvex: the game handed over no interface toolkit");
    return *host.m_toolkit;
}

StatsFeature& GameOrvex::Stats() {
    StatsFeature* stats = GetRequiredFeature<StatsFeature>();
    if (!stats) throw std::logic_error("GameOrvex: there are no statistics");
    return *stats;
}

void GameOrvex::TriggerCloudSavePoint() {
    // Without a host this goes to the stand-by manager, and the sender is null.
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Cloud::OnCloudSavePointTriggered,
                                               s_instanceOrvex);
}

void GameOrvex::TriggerLeagueDataUpdate() {
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Leagues::TriggerLeagueDataUpdate,
                                               s_instanceOrvex);
}

void GameOrvex::ReportException(const std::string& message, EventSender reporter) {
    // The temporary lives until this statement ends, which covers the whole broadcast. Inside the
    // other overload it is a named reference, so the deleted rvalue constructor of
    // ExceptionEventArgs is not chosen.
    ReportException(std::runtime_error(message), reporter);
}

void GameOrvex::ReportException(const std::exception& exception, EventSender reporter) {
    FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Analytics::OnExceptionReported, reporter,
                                               ExceptionEventArgs(exception));
}

void GameOrvex::DoGameEventChangeScreen(const std::string& screen) {
    m_featureManager->BroadcastGameFeatureEvent(AnalyticsEventTypes::EVENT_SCREEN_OPENED, this, screen);
}

int GameOrvex::Version() const { return m_gameSettings->Version(); }
std::string GameOrvex::VersionString() const { return m_gameSettings->VersionString(); }
int GameOrvex::Build() const { return m_gameSettings->Build(); }
bool GameOrvex::VersionJustUpdated() const { return m_userInfo->IsVersionJustUpdated(); }
void GameOrvex::AcknowledgeWhatsNewShown() { m_userInfo->AcknowledgeWhatsNewShown(Version()); }

bool GameOrvex::ShouldShowWhatsNew() const {
    return m_userInfo->ShouldShowWhatsNew(m_gameSettings->WhatsNewCutoffVersion());
}

void GameOrvex::SaveGame(bool forceWrite) {
    Logging::LogIfDebug("Save : Calling main game Save().  ForceWrite is - {}", forceWrite);
    // The order matters: features write their records first, then the game does in OnGameSave, and
    // the forced write comes last so that it contains both.
    Broadcast(GameFeatureEventTypes::OnGameSaved);
    OnGameSave();
    if (forceWrite) m_save->ForceWrite();
}

void GameOrvex::OnApplicationFocus(bool focused) {
    // IsQuitting is also true after Restart, so losing focus then does not save what the restart
    // is meant to drop.
    if (IsQuitting() || !m_isInited) return;
    if (focused) return OnReturningToApp();
    SaveGame(false);
    OnLeavingApp();
    Logging::LogIfDebug("ON LEAVING APP");
}

void GameOrvex::OnLeavingApp() {
    Broadcast(GameFeatureEventTypes::OnLeavingApp);
    StopUpdateLoops();
}

void GameOrvex::OnReturningToApp() {
    // This goes first, so listeners to the broadcast find the time manager already up to date with
    // the return.
    m_timeMan->OnReturnToApp();
    Broadcast(GameFeatureEventTypes::OnReturningToApp);
    StartUpdateLoops();
}

void GameOrvex::OnApplicationQuit() {
    // Set before the rest, so that a focus change arriving during shutdown does not save again or
    // restart the loops.
    m_isQuitting = true;
    Tween::CancelEverything();
    Scheduler::StopAll();
    StopUpdateLoops();
    // Tweens and sequences have been stopped by now, so they no longer alter the state being
    // saved. A host that is not yet initialised is not saved at all.
    if (m_isInited) SaveGame(false);
}

void GameOrvex::Quit() {
    Logging::LogIfDebug("ON APPLICATION QUIT");
    SaveGame(false);
    m_isQuitting = true;
    StopUpdateLoops();
    Scene::Load("quit");
}

void GameOrvex::Restart() {
    // Set first, so that OnBeforeRestart and the listeners below already see IsQuitting return
    // true.
    s_didRestart = true;
    RestoreTimeScale();
    OnBeforeRestart();
    Broadcast(GameFeatureEventTypes::OnGameReloaded);
    Tween::CancelEverything();
    Scheduler::StopAll();
    StopUpdateLoops();
    // This stays the live host until it is gone, because its objects still have the rest of this frame to run.
    Scene::Restart();
}

void GameOrvex::RestoreTimeScale() const {
    Time::SetScale(1);
    // Resetting the scale alone would leave a changed step in force: at 0.01 instead of 0.02, for
    // instance, there would be 100 fixed updates per second of game time and not 50.
    Time::SetFixedDelta(m_unscaledFixedStep);
}
