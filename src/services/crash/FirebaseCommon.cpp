/*
 * Runs one start-up and tells everyone who asked how it ended. The first InitCommon call starts a
 * dependency check, a poll and a timeout; calls made meanwhile join the waiting list, and later
 * ones are answered on the spot. Finish empties that list and then announces the result to the
 * host's listeners.
 */
#include "services/crash/FirebaseCommon.h"

#include <memory>

#include "engine/core/EnumNames.h"
#include "engine/core/ResetHook.h"
#include "engine/core/Time.h"
#include "engine/sequence/Scheduler.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "platform/telemetry/DependencyCheck.h"

namespace {

std::unique_ptr<FirebaseCommon> s_commonInit;
const ResetHook s_reset([] { s_commonInit.reset(); });

void Announce(bool ready) {
    if (!GameOrvex::InstanceOrvex()) return;
    FeatureManager& features = GameOrvex::FeatureManager();
    features.BroadcastGameFeatureEvent(GameFeatureEventTypes::Google::OnFirebaseSetupComplete, nullptr, ready);
    // The sticky answer set by an earlier announcement is withdrawn before the new one is put in
    // place, since late askers cause Announce to run again.
    features.StopImmediatelyNotifyingListeners(GameFeatureEventTypes::Google::OnFirebaseSetupComplete);
    features.ImmediatelyNotifyListeners(
        GameFeatureEventTypes::Google::OnFirebaseSetupComplete,
        {GameOrvex::InstanceOrvex(), [ready] { return std::make_shared<BoolEventArgs>(ready); }});
}

}  // namespace

FirebaseCommon& FirebaseCommon::Common() {
    // Made on first use. After a reset the next caller gets a fresh object in state NONE, while a
    // worker still running from before writes to the old state it holds.
    if (!s_commonInit) s_commonInit = std::make_unique<FirebaseCommon>();
    return *s_commonInit;
}

FirebaseCommon::State FirebaseCommon::GetState() { return *Common().m_state; }

void FirebaseCommon::InitCommon(Action<bool> callback) {
    FirebaseCommon& common = Common();
    const State state = *common.m_state;
    Logging::LogIfDebug("FirebaseCommon: InitCommon Current State: {}",
                        EnumTable::Of<State>().NameOf(static_cast<int>(state)));
    switch (state) {
        case State::NONE:
            common.OnFirebaseInitComplete.push_back(std::move(callback));
            common.Init();
            break;
        case State::INITIALISING: common.OnFirebaseInitComplete.push_back(std::move(callback)); break;
        // READY and FAILED are both final here: a caller who asks after a failure hears false at
        // once, and no new start-up is tried.
        default: {
            const bool ready = state == State::READY;
            if (callback) callback(ready);
            Announce(ready);
        }
    }
}

void FirebaseCommon::Init() {
    const State state = *m_state;
    if (state != State::NONE && state != State::FAILED) return;
    *m_state = State::INITIALISING;
    // The state must already be INITIALISING at this point, because CheckIfReady takes any other
    // value as the answer and would finish at once.
    m_check = Scheduler::Run(CheckIfReady(), Segment::REAL_TIME);
    m_timeout = Scheduler::CallDelayed(
        INIT_TIMEOUT,
        {this,
         [this] {
             if (*m_state != State::INITIALISING) return;
             *m_state = State::FAILED;
             Logging::LogError("Firebase Common - timed out trying to initialise after {} seconds", INIT_TIMEOUT);
             // Told here, so that waiting features always hear of the failure, whichever of the two runs last.
             Finish();
         }},
        Segment::REAL_TIME);
    // The answer comes on a worker thread and only writes the state; the per-frame check does the rest.
    DependencyCheck::CheckAndFix([state = m_state](DependencyCheck::Status status) {
        // The exchange succeeds only while the state is still INITIALISING. If the timeout has set
        // FAILED after 20 seconds and AVAILABLE arrives at 25, the state stays FAILED, in line
        // with what the waiting features were told.
        State expected = State::INITIALISING;
        if (status == DependencyCheck::Status::AVAILABLE) {
            state->compare_exchange_strong(expected, State::READY);
        } else {
            state->compare_exchange_strong(expected, State::FAILED);
            Logging::LogError("Firebase Common - Init Failed with code {}", static_cast<int>(status));
        }
    });
}

Sequence FirebaseCommon::CheckIfReady() {
    const float start = Time::UnscaledNow();
    while (Time::UnscaledNow() - start < INIT_TIMEOUT) {
        if (*m_state != State::INITIALISING) {
            Finish();
            co_return;
        }
        co_await NextFrame();
    }
}

void FirebaseCommon::Finish() {
    // Both the poll and the timeout lead here, so whichever comes first stops the other.
    m_check.Stop();
    m_timeout.Stop();
    const bool ready = *m_state == State::READY;
    // The list is moved out first, so the loop runs over a local copy that no callback can change.
    const std::vector<Action<bool>> waiting = std::move(OnFirebaseInitComplete);
    OnFirebaseInitComplete.clear();
    for (const Action<bool>& callback : waiting) {
        if (callback) callback(ready);
    }
    Announce(ready);
}
