#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/sequence/Sequence.h"

/// The shared start-up of the analytics, crash-reporting and remote-configuration back ends, which each of those
/// features waits for before touching its back end. It runs once; later askers are answered at once. The answer
/// also goes out as the sticky event "OnFirebaseSetupComplete".
class FirebaseCommon : public Tracked {
public:
    enum class State { NONE = 0, INITIALISING = 1, READY = 2, FAILED = 3 };

    static constexpr float INIT_TIMEOUT = 20;  ///< Seconds.

    /// The callback hears true when the back ends are ready.
    static void InitCommon(Action<bool> callback);
    static bool IsReadyToGo() { return GetState() == State::READY; }
    static bool IsInitialising() { return GetState() == State::INITIALISING; }
    static State GetState();

private:
    static FirebaseCommon& Common();
    void Init();
    Sequence CheckIfReady();
    void Finish();

    /// Shared with the worker that answers, which may outlive this.
    std::shared_ptr<std::atomic<State>> m_state = std::make_shared<std::atomic<State>>(State::NONE);
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    std::vector<Action<bool>> OnFirebaseInitComplete;
    SequenceHandle m_check;
    SequenceHandle m_timeout;
};
