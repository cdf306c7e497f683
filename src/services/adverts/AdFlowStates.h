#pragma once

#include "services/adverts/AdSpace.h"

struct BoolEventArgs;

/// Waits to fetch: automatically after a delay (longer after each failure), or when asked.
class AdNotReadyState : public AdSpace::AdFlowState {
public:
    using AdFlowState::AdFlowState;

    AdSpace::AdStateType StateType() const override { return AdSpace::AdStateType::NOT_READY; }
    const char* ClassName() const override { return "AdNotReadyState"; }
    void OnEnter() override;
    void OnExit() override;
    bool ProcessAction(AdSpace::ActionType action) override;
    virtual void OnAutoFetch();

private:
    void OnOnlineStatusChanged(const BoolEventArgs& args);
    void OnRemoteConfigUpdated();
    void ResetAutoRetry();

    AdSpace::TaskHandle m_autoFetchHandle;
    DateTime m_firstAutoFetchTime;
};

/// A state that gives up after a while.
class AdTimoutStateBase : public AdSpace::AdFlowState {
public:
    using AdFlowState::AdFlowState;

    /// Seconds from entering until the state gives up.
    virtual float TimeoutDuration() const = 0;
    /// What is left of them, counted from `TimeoutStart` (all of them before it); -1 where nobody asks.
    virtual float TimeRemainingBeforeTimeout() const;
    virtual void OnTimeout() = 0;
    void LogTimeout() const;

protected:
    virtual std::optional<DateTime> TimeoutStart() const { return std::nullopt; }
    void StartTimeout();
    void StopTimeout() { KillTask(m_timoutHandle); }

    AdSpace::TaskHandle m_timoutHandle;
};

class AdFetchingState : public AdTimoutStateBase {
public:
    using AdTimoutStateBase::AdTimoutStateBase;

    AdSpace::AdStateType StateType() const override { return AdSpace::AdStateType::FETCHING; }
    const char* ClassName() const override { return "AdFetchingState"; }
    float TimeoutDuration() const override;
    void OnEnter() override;
    void OnExit() override;
    bool ProcessAction(AdSpace::ActionType action) override;
    void OnTimeout() override;

protected:
    /// The fetch's timeout counts from the space's last prepare.
    std::optional<DateTime> TimeoutStart() const override { return m_space.LastPrepareTime(); }
};

/// A loaded advert waits here, without a timeout, until it is shown or cancelled.
class AdReadyState : public AdSpace::AdFlowState {
public:
    using AdFlowState::AdFlowState;

    AdSpace::AdStateType StateType() const override { return AdSpace::AdStateType::READY; }
    const char* ClassName() const override { return "AdReadyState"; }
    void OnEnter() override;
    void OnExit() override {}
    bool ProcessAction(AdSpace::ActionType action) override;
};

class AdOpeningState : public AdTimoutStateBase {
public:
    static constexpr float OPENING_TIMEOUT = 30;

    using AdTimoutStateBase::AdTimoutStateBase;

    AdSpace::AdStateType StateType() const override { return AdSpace::AdStateType::OPENING; }
    const char* ClassName() const override { return "AdOpeningState"; }
    float TimeoutDuration() const override { return OPENING_TIMEOUT; }
    float TimeRemainingBeforeTimeout() const override { return -1; }
    void OnEnter() override;
    void OnExit() override { StopTimeout(); }
    bool ProcessAction(AdSpace::ActionType action) override;
    void OnTimeout() override;

private:
    void EndRequest();

    bool m_ending = false;  ///< The request's end is on its way; a second end would complete it twice.
};

/// A full-screen advert is up: the game's sound is muted until the state is left.
class AdShowingState : public AdTimoutStateBase {
public:
    static constexpr float CLOSE_TIMEOUT = 2.0f;

    using AdTimoutStateBase::AdTimoutStateBase;

    AdSpace::AdStateType StateType() const override { return AdSpace::AdStateType::SHOWING; }
    const char* ClassName() const override { return "AdShowingState"; }
    float TimeoutDuration() const override;
    void OnEnter() override;
    void OnExit() override;
    bool ProcessAction(AdSpace::ActionType action) override;
    void OnTimeout() override;

protected:
    /// The show's timeout counts from the advert's show.
    std::optional<DateTime> TimeoutStart() const override { return m_space.LastShowTime(); }

private:
    void EndRequest();

    AdSpace::TaskHandle m_closeTimeoutHandle;
    bool m_ending = false;
};
