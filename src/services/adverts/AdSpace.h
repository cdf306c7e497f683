#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Tracked.h"
#include "services/adverts/AdInfo.h"
#include "services/adverts/AdSpaceConfig.h"

class AdProviderFeature;

/// The provider's handle on one advert type. A small machine of flow states fetches an advert, holds it ready,
/// opens and shows it and ends the request, with timeouts, automatic fetching and retries. Each state owns its timed
/// tasks, so leaving a state abandons every timer it started. The network's binding subclasses it for each advert
/// kind and supplies the network calls; results leave through the provider's events.
class AdSpace : public Tracked {
public:
    enum class AdStateType { NONE = 0, NOT_READY = 1, FETCHING = 2, READY = 3, OPENING = 4, SHOWING = 5, COMPLETE = 6 };
    enum class ActionType {
        PREPARE_AD = 0,
        SHOW_AD = 1,
        AD_SHOWN = 2,
        AD_READY = 3,
        AD_FAILED = 4,
        CANCEL_AD = 5,
        CLOSE_AD = 6,
        COMPLETE_AD = 7
    };

    /// Counts down and runs its action once. It counts scaled game time, or real time for a timeout: the game may
    /// stand still while a full-screen advert is up, and the advert must end all the same.
    class AdFlowTimedTask {
    public:
        enum class Clock { GAME, REAL };

        AdFlowTimedTask(float delay, std::function<void()> action, Clock clock = Clock::GAME)
            : m_timeRemaining(delay), m_action(std::move(action)), m_clock(clock) {}

        /// True when it has just run.
        bool Update(float gameDelta, float realDelta);
        void Stop() { m_active = false; }
        bool IsActive() const { return m_active; }

    private:
        float m_timeRemaining;
        std::function<void()> m_action;
        Clock m_clock;
        bool m_active = true;
    };
    using TaskHandle = std::shared_ptr<AdFlowTimedTask>;

    class AdFlowState;

    /// Makes a space of the binding's kind and starts its flow: NOT_READY when enabled, no state otherwise.
    template <class T>
    static std::shared_ptr<T> Make(AdProviderFeature& provider) {
        auto space = std::make_shared<T>(provider);
        space->Begin();
        return space;
    }

    explicit AdSpace(AdProviderFeature& provider) : m_provider(provider) {}
    virtual ~AdSpace();

    virtual AdOfferTypes AdType() const = 0;
    virtual bool MuteAudioOnShow() const { return true; }
    virtual bool IsReadyToShow() const { return IsEnabled() && CurrentState() == AdStateType::READY; }
    virtual bool IsGameReadyForAd() const;
    virtual bool HasActiveOffer() const;
    virtual void Update();
    virtual void Prepare();
    virtual void Load();
    virtual void Show();
    virtual float GetTimeUntilAdvertTimesOut() const;
    virtual void ResetAutoRetry() { m_retryCounter = 0; }
    virtual void Close() { PerformAction(ActionType::COMPLETE_AD); }
    virtual void Complete();
    virtual bool PerformAction(ActionType action);
    virtual void ListenForReadyEvents() = 0;
    virtual void StopListeningForReadyEvents() = 0;
    virtual void ListenForCompletionEvents() = 0;
    virtual void StopListeningForCompletionEvents() = 0;

    /// The provider drops a space it replaces; from then on the space reports nothing and its state stands still.
    void Retire();
    bool IsRetired() const { return m_retired; }

    const AdSpaceConfig* Config() const { return m_config; }
    bool IsEnabled() const;
    std::string UnitId() const;
    AdStateType CurrentState() const;
    std::optional<DateTime> LastShowTime() const { return m_timeAdvertLastShown; }
    std::optional<DateTime> LastPrepareTime() const { return m_timeAdvertLastLoaded; }
    bool IsShowing() const;
    /// Whether the network said that the advert of the last show opened or was closed: an advert it never spoke of
    /// was never on screen, however long the player waited.
    bool WasOnScreen() const { return m_onScreen; }
    void NoteOnScreen() { m_onScreen = true; }
    bool IsPreparing() const { return CurrentState() == AdStateType::FETCHING; }
    void LoadConfig();
    bool HasAdPrepareExcededDuration(float seconds) const;
    void SendCompleteEvent(AdShowResult result);
    void TriggerAdEvent(const std::string& eventType);
    template <class State>
    void GoToState() {
        GoToState(std::make_shared<State>(*this));
    }

    AdProviderFeature& Provider() const { return m_provider; }
    int RetryCounter() const { return m_retryCounter; }
    void AddRetry() { ++m_retryCounter; }
    /// Seconds since a time of the platform's local clock.
    double SecondsSince(DateTime time) const;
    DateTime NowSystem() const;
    /// The flow's own log lines, by the settings' log level.
    void LogAdFlow(const std::string& stateName, const std::string& text) const;
    std::shared_ptr<AdFlowState> State() const { return m_currentFlowState; }

protected:
    void Begin();
    void GoToState(std::shared_ptr<AdFlowState> state);

    std::shared_ptr<AdFlowState> m_currentFlowState;
    AdProviderFeature& m_provider;
    const AdSpaceConfig* m_config = nullptr;
    int m_retryCounter = 0;
    std::optional<DateTime> m_timeAdvertLastShown;
    std::optional<DateTime> m_timeAdvertLastLoaded;
    bool m_onScreen = false;
    bool m_retired = false;
};

/// One state of a space's flow, with its own timed tasks. A state object is made for each change and never reused.
class AdSpace::AdFlowState : public Tracked {
public:
    explicit AdFlowState(AdSpace& space) : m_space(space) {}
    virtual ~AdFlowState() = default;

    virtual AdStateType StateType() const = 0;
    virtual void OnEnter() = 0;
    virtual void OnExit() = 0;
    virtual void Update();
    virtual bool ProcessAction(ActionType) { return false; }
    virtual const char* ClassName() const = 0;

    AdSpace& Space() const { return m_space; }
    AdProviderFeature& Provider() const { return m_space.Provider(); }
    void InjectNewTasks();
    void UpdateTasks();
    void CleanupEndingTasks();
    void KillTask(const TaskHandle& task);
    TaskHandle RunTaskDelayed(std::function<void()> action) { return RunTaskDelayed(0, std::move(action)); }
    TaskHandle RunTaskDelayed(float delay, std::function<void()> action,
                              AdFlowTimedTask::Clock clock = AdFlowTimedTask::Clock::GAME);
    void LogAdFlow(const std::string& text) const { m_space.LogAdFlow(ClassName(), text); }

protected:
    std::vector<TaskHandle> m_newTasks;
    std::vector<TaskHandle> m_timedTasks;
    std::vector<TaskHandle> m_endingTasks;
    AdSpace& m_space;
};
