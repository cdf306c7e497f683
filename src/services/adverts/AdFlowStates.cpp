/*
 * Takes an advert space through its life as a chain of states, each answering actions, timers and
 * events by sending the space on to another state. The usual path is AdNotReadyState,
 * AdFetchingState, AdReadyState, AdOpeningState, AdShowingState; a failure, cancel or timeout
 * while fetching leads back to AdNotReadyState. Opening and showing end by queuing a task that
 * calls the space's Complete, with m_ending letting that happen once per state. The retry count is
 * kept by the space, so one state can raise it and the next read it.
 */
#include "services/adverts/AdFlowStates.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/core/EnumNames.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "services/adverts/AdProviderFeature.h"
#include "ui/audio/Sound.h"

using Act = AdSpace::ActionType;

void AdNotReadyState::OnEnter() {
    const AdSpaceConfig* config = m_space.Config();
    FeatureManager& features = Provider().FeatureManager();
    if (m_space.HasActiveOffer() && config && config->autoFetch) {
        if (m_space.RetryCounter() <= 0) {
            m_autoFetchHandle = RunTaskDelayed(config->AutoFetchTime(), [this] { OnAutoFetch(); });
        } else {
            // The wait doubles with each retry up to the limit: with a retry time of 10 and a
            // maximum of 60, retries 1 to 4 wait 10, 20, 40 and 60 seconds (80 before the cap).
            const float delay =
                std::min(config->FetchRetryTime() * std::pow(2.0f, static_cast<float>(m_space.RetryCounter() - 1)),
                         config->MaxRetryTime());
            LogAdFlow(fmt::format(
                "Schedualing retry auto-fetch number {} for {}sec from now. Time Since first autoFetch {}sec",
                m_space.RetryCounter(), delay, m_space.SecondsSince(m_firstAutoFetchTime)));
            RunTaskDelayed(delay, [this] { OnAutoFetch(); });
        }
        features.ListenForGameFeatureEvent(GameFeatureEventTypes::OnOnlineStatusChanged,
                                           {this, &AdNotReadyState::OnOnlineStatusChanged});
    }
    // Listened for even without an offer, a config or autoFetch, since an update may change what
    // the space can do.
    features.ListenForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnRemoteConfigUpdated,
                                       {this, &AdNotReadyState::OnRemoteConfigUpdated});
}

void AdNotReadyState::OnExit() {
    KillTask(m_autoFetchHandle);
    m_autoFetchHandle.reset();
    FeatureManager& features = Provider().FeatureManager();
    features.StopListeningForGameFeatureEvent(GameFeatureEventTypes::OnOnlineStatusChanged,
                                              {this, &AdNotReadyState::OnOnlineStatusChanged});
    features.StopListeningForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnRemoteConfigUpdated,
                                              {this, &AdNotReadyState::OnRemoteConfigUpdated});
}

bool AdNotReadyState::ProcessAction(Act action) {
    if (action != Act::PREPARE_AD) return false;
    m_space.GoToState<AdFetchingState>();
    return true;
}

void AdNotReadyState::OnAutoFetch() {
    // A game that is not ready is asked again after the plain retry time; the retry count does not
    // grow, as no fetch was tried. Without a config the asking stops.
    if (!m_space.IsGameReadyForAd()) {
        if (const AdSpaceConfig* config = m_space.Config()) {
            RunTaskDelayed(config->FetchRetryTime(), [this] { OnAutoFetch(); });
        }
        return;
    }
    if (m_space.RetryCounter() != 0) {
        LogAdFlow(fmt::format("Triggering auto-fetch number {}. Time Since first autoFetch {}sec",
                              m_space.RetryCounter(), m_space.SecondsSince(m_firstAutoFetchTime)));
    } else {
        LogAdFlow("Triggering first auto-fetch");
        m_firstAutoFetchTime = m_space.NowSystem();
    }
    // Comes last, because ProcessAction answers PREPARE_AD by moving the space to AdFetchingState.
    m_space.PerformAction(Act::PREPARE_AD);
}

void AdNotReadyState::OnOnlineStatusChanged(const BoolEventArgs& args) {
    const AdSpaceConfig* config = m_space.Config();
    if (config && config->autoFetch && args.value) ResetAutoRetry();
}

void AdNotReadyState::OnRemoteConfigUpdated() { ResetAutoRetry(); }

// The waiting first fetch is killed so that it does not fire besides the one started here. The
// space is reset before OnAutoFetch, which reads the retry count to tell a first fetch from a
// retry.
void AdNotReadyState::ResetAutoRetry() {
    KillTask(m_autoFetchHandle);
    m_space.ResetAutoRetry();
    OnAutoFetch();
}

void AdTimoutStateBase::StartTimeout() {
    // The duration is read once, here: a config that changes later does not move a running timer,
    // though TimeRemainingBeforeTimeout uses the new value.
    m_timoutHandle = RunTaskDelayed(TimeoutDuration(), [this] { OnTimeout(); }, AdSpace::AdFlowTimedTask::Clock::REAL);
}

float AdTimoutStateBase::TimeRemainingBeforeTimeout() const {
    const std::optional<DateTime> start = TimeoutStart();
    const double since = start ? m_space.SecondsSince(*start) : 0;
    // Of 30 seconds, 18 are left after 12 and 0 after 40; with no start time, all 30 are.
    return std::max(0.0f, TimeoutDuration() - static_cast<float>(since));
}

void AdTimoutStateBase::LogTimeout() const {
    Logging::LogError("Adverts: state {} timed out ({}sec) for {} {} placement {}",
                      EnumTable::Of<AdSpace::AdStateType>().NameOf(static_cast<int>(StateType())), TimeoutDuration(),
                      Provider().ProviderName(),
                      EnumTable::Of<AdOfferTypes>().NameOf(static_cast<int>(m_space.AdType())), m_space.UnitId());
}

float AdFetchingState::TimeoutDuration() const { return m_space.Config() ? m_space.Config()->FetchTimeout() : 30; }

void AdFetchingState::OnEnter() {
    StartTimeout();
    m_space.Prepare();
    // Listening starts before Load, so that an answer given during the call is not missed.
    m_space.ListenForReadyEvents();
    m_space.Load();
}

void AdFetchingState::OnExit() {
    StopTimeout();
    m_space.StopListeningForReadyEvents();
}

bool AdFetchingState::ProcessAction(Act action) {
    switch (action) {
        case Act::AD_READY:
            m_space.TriggerAdEvent(GameFeatureEventTypes::Ads::OnAdLoaded);
            m_space.GoToState<AdReadyState>();
            return true;
        case Act::AD_FAILED:
            m_space.SendCompleteEvent(AdShowResult::AD_LOAD_FAILED);
            // Must come before the change of state, because AdNotReadyState::OnEnter picks its
            // delay from the count. A cancel adds no retry.
            m_space.AddRetry();
            m_space.GoToState<AdNotReadyState>();
            return true;
        case Act::CANCEL_AD:
            m_space.SendCompleteEvent(AdShowResult::OFFER_REFUSED);
            m_space.GoToState<AdNotReadyState>();
            return true;
        default: return false;
    }
}

void AdFetchingState::OnTimeout() {
    LogTimeout();
    m_space.GoToState<AdNotReadyState>();
}

void AdReadyState::OnEnter() { m_space.ResetAutoRetry(); }

bool AdReadyState::ProcessAction(Act action) {
    if (action == Act::SHOW_AD) {
        AdSpace& space = m_space;
        // The opening state is entered first, so that its timeout and listeners are in place when
        // Show reports back. The local reference lets Show be called without touching this state's
        // members after the space has left it.
        space.GoToState<AdOpeningState>();
        space.Show();
        return true;
    }
    if (action == Act::CANCEL_AD) {
        m_space.GoToState<AdNotReadyState>();
        return true;
    }
    return false;
}

void AdOpeningState::OnEnter() {
    StartTimeout();
    // These listeners outlive this state on the normal path: OnExit leaves them on for
    // AdShowingState, which removes them in its own OnExit.
    m_space.ListenForCompletionEvents();
}

// The first caller sets m_ending and queues Complete; later ones return at once, so a failure
// followed by the timeout completes the request once. The task holds the space and not this state,
// so it does not depend on the state still being there. The space stays in OPENING until something
// moves it on.
void AdOpeningState::EndRequest() {
    if (std::exchange(m_ending, true)) return;
    AdSpace* space = &m_space;
    RunTaskDelayed([space] { space->Complete(); });
    m_space.StopListeningForCompletionEvents();
}

bool AdOpeningState::ProcessAction(Act action) {
    switch (action) {
        case Act::AD_SHOWN:
            // Opened news that comes after the end would leave the request waiting in SHOWING for a close that
            // has already been.
            if (m_ending) return false;
            m_space.NoteOnScreen();
            m_space.GoToState<AdShowingState>();
            return true;
        // A close before the news that it opened: the advert was up, if only for a moment, and how long it stood
        // decides whether it pays.
        case Act::CLOSE_AD:
            // Once the end is on its way, a late close no longer counts as the advert having been
            // on the screen.
            if (!m_ending) m_space.NoteOnScreen();
            EndRequest();
            return true;
        case Act::AD_FAILED:
        case Act::CANCEL_AD:
        case Act::COMPLETE_AD: EndRequest(); return true;
        default: return false;
    }
}

void AdOpeningState::OnTimeout() {
    LogTimeout();
    EndRequest();
}

float AdShowingState::TimeoutDuration() const { return m_space.Config() ? m_space.Config()->ShowTimeout() : 30; }

void AdShowingState::OnEnter() {
    if (m_space.MuteAudioOnShow() && Sound::IsInitialised()) Sound::MuteAll(true);
    StartTimeout();
}

void AdShowingState::OnExit() {
    StopTimeout();
    // Undoes the mute by applying the game's current sound settings, and runs even if OnEnter
    // muted nothing.
    if (GameOrvex* host = GameOrvex::InstanceOrvex()) host->ApplyCurrentSoundSettings();
    // The timer's callback uses this state, so it must not fire after the state is left.
    KillTask(m_closeTimeoutHandle);
    m_space.StopListeningForCompletionEvents();
}

// Unlike the opening state's version, this keeps the listeners until OnExit; news that comes in
// between meets m_ending and does not complete the request again.
void AdShowingState::EndRequest() {
    if (std::exchange(m_ending, true)) return;
    AdSpace* space = &m_space;
    RunTaskDelayed([space] { space->Complete(); });
}

bool AdShowingState::ProcessAction(Act action) {
    switch (action) {
        case Act::AD_FAILED:
        case Act::CANCEL_AD:
        case Act::COMPLETE_AD: EndRequest(); return true;
        case Act::CLOSE_AD: {
            // Close runs from a task, with this timer as a fallback: if the state has not been
            // left within CLOSE_TIMEOUT (2 seconds), OnTimeout ends the request. Leaving in time
            // kills the timer in OnExit.
            m_closeTimeoutHandle =
                RunTaskDelayed(CLOSE_TIMEOUT, [this] { OnTimeout(); }, AdSpace::AdFlowTimedTask::Clock::REAL);
            AdSpace* space = &m_space;
            RunTaskDelayed([space] { space->Close(); });
            return true;
        }
        default: return false;
    }
}

void AdShowingState::OnTimeout() {
    LogTimeout();
    EndRequest();
}
