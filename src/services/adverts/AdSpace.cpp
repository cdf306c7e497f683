/*
 * Drives one advert type through its flow: Begin looks up the settings and enters the first state,
 * PerformAction hands each request or network event to the current state, and GoToState swaps
 * states. Update passes the frame on to the current state, which runs the delayed tasks it owns.
 * Outcomes leave through the provider, and once the retired flag is set the space sends it no more
 * completion or advert events.
 */
#include "services/adverts/AdSpace.h"

#include <algorithm>

#include "engine/core/EnumNames.h"
#include "engine/core/Time.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "services/adverts/AdFlowStates.h"
#include "services/adverts/AdProviderFeature.h"

namespace {

template <class E>
std::string NameOf(E value) {
    return EnumTable::Of<E>().NameOf(static_cast<int64_t>(value));
}

}  // namespace

// The task is marked inactive before its action runs, so it cannot fire twice even if the action
// leads back here. With a delay of 2 and steps of 0.5 it runs on the fourth update; with a delay
// of 0 it runs on the first.
bool AdSpace::AdFlowTimedTask::Update(float gameDelta, float realDelta) {
    if (!m_active) return false;
    m_timeRemaining -= m_clock == Clock::REAL ? realDelta : gameDelta;
    if (m_timeRemaining > 0) return false;
    m_active = false;
    if (m_action) m_action();
    return true;
}

AdSpace::~AdSpace() = default;

void AdSpace::Begin() {
    LoadConfig();
    if (IsEnabled()) GoToState<AdNotReadyState>();
}

// A missing config is logged and leaves the pointer null, which IsEnabled reads as disabled, so
// Begin enters no state.
void AdSpace::LoadConfig() {
    m_config = m_provider.GetAdSpaceConfig(AdType());
    if (!m_config) {
        Logging::LogError(
            "Add space {} supported but no config found, did you forget to add it to {} config? (if it's intended to "
            "be disabled, adding it to the config and unticking enable will remove this error)",
            NameOf(AdType()), "adSettings");
    }
}

// An empty unit id disables the space just as the settings flag does. The id depends on whether
// the player is child-directed, so the answer can differ between those two cases.
bool AdSpace::IsEnabled() const { return m_config && m_config->isEnabled && !UnitId().empty(); }

std::string AdSpace::UnitId() const { return m_config ? m_config->GetAdUnitId(m_provider.IsChildDirected()) : ""; }

AdSpace::AdStateType AdSpace::CurrentState() const {
    return m_currentFlowState ? m_currentFlowState->StateType() : AdStateType::NONE;
}

// OPENING counts as showing, so the space is already busy before the advert is confirmed as shown.
bool AdSpace::IsShowing() const {
    const AdStateType state = CurrentState();
    return state == AdStateType::OPENING || state == AdStateType::SHOWING;
}

bool AdSpace::IsGameReadyForAd() const { return m_provider.CheckOfferReadyCustom(AdType()); }

bool AdSpace::HasActiveOffer() const { return m_provider.IsOfferTypeEnabled(AdType()); }

void AdSpace::Update() {
    if (m_retired) return;
    // Held here, so that a task that changes the state does not pull it out from under its own update.
    if (const std::shared_ptr<AdFlowState> state = m_currentFlowState) state->Update();
}

// Stamps the time that HasAdPrepareExcededDuration measures from; Load leaves it alone.
void AdSpace::Prepare() {
    m_timeAdvertLastLoaded = NowSystem();
    Logging::LogIfDebug("Adverts: {} Prepare {} for placement {}", m_provider.ProviderName(), NameOf(AdType()),
                        UnitId());
}

void AdSpace::Load() {
    Logging::LogIfDebug("Adverts: {} Loading {} placement {}", m_provider.ProviderName(), NameOf(AdType()), UnitId());
}

void AdSpace::Show() {
    m_timeAdvertLastShown = NowSystem();
    // Cleared for each show, so WasOnScreen speaks of the latest one only.
    m_onScreen = false;
    Logging::LogIfDebug("Adverts: {} Show {} for placement {}", m_provider.ProviderName(), NameOf(AdType()), UnitId());
}

float AdSpace::GetTimeUntilAdvertTimesOut() const {
    // The cast yields null both when there is no state and when the state has no timeout; either
    // way the answer is -1.
    const auto* timeout = dynamic_cast<const AdTimoutStateBase*>(m_currentFlowState.get());
    return timeout ? timeout->TimeRemainingBeforeTimeout() : -1;
}

void AdSpace::Complete() {
    // The result is reported while the finishing state is still current; the move to NOT_READY
    // comes after.
    SendCompleteEvent(AdShowResult::AD_COMPLETED);
    GoToState<AdNotReadyState>();
}

bool AdSpace::PerformAction(ActionType action) {
    if (!m_currentFlowState || m_retired) return false;
    // This copy keeps the state alive while its own ProcessAction may replace m_currentFlowState.
    // The log below reads CurrentState afterwards, so it names the state the action led to.
    const std::shared_ptr<AdFlowState> state = m_currentFlowState;
    const bool processed = state->ProcessAction(action);
    m_provider.TriggerAnalyticsLog(fmt::format("AdSpace {} perform action {} in state {} [processsed:{}]",
                                               NameOf(AdType()), NameOf(action), NameOf(CurrentState()),
                                               processed ? "True" : "False"));
    return processed;
}

void AdSpace::Retire() {
    if (m_retired) return;
    // Set before the listeners are removed, so anything triggered by the removal is already
    // silenced.
    m_retired = true;
    StopListeningForReadyEvents();
    StopListeningForCompletionEvents();
}

// A space that was never prepared counts as exceeded. With a limit of 5 seconds, a prepare 4
// seconds ago gives false and one exactly 5 seconds ago gives true.
bool AdSpace::HasAdPrepareExcededDuration(float seconds) const {
    return !m_timeAdvertLastLoaded || SecondsSince(*m_timeAdvertLastLoaded) >= seconds;
}

void AdSpace::SendCompleteEvent(AdShowResult result) {
    if (!m_retired) m_provider.TriggerAdCompleteEvent(AdType(), result);
}

void AdSpace::TriggerAdEvent(const std::string& eventType) {
    if (!m_retired) m_provider.TriggerCustomAdEvent(*this, eventType);
}

double AdSpace::SecondsSince(DateTime time) const { return (NowSystem() - time).TotalSeconds(); }

DateTime AdSpace::NowSystem() const { return m_provider.NowSystem(); }

// Without a config the level is NONE, and the line is not even formatted.
void AdSpace::LogAdFlow(const std::string& stateName, const std::string& text) const {
    const AdSpaceConfig::AdFlowLogLevel level =
        m_config ? m_config->adFlowLogLevel : AdSpaceConfig::AdFlowLogLevel::NONE;
    if (level == AdSpaceConfig::AdFlowLogLevel::NONE) return;
    const std::string line = fmt::format("{}[{}][{}]: {}", "AdFlowState", stateName, NameOf(AdType()), text);
    if (level == AdSpaceConfig::AdFlowLogLevel::ALWAYS) {
        Logging::LogAlways(line);
    } else {
        Logging::LogIfDebug(line);
    }
}

void AdSpace::GoToState(std::shared_ptr<AdFlowState> state) {
    // Holds the old state until this method ends, since the change is often made from inside one
    // of its own methods or tasks.
    const std::shared_ptr<AdFlowState> old = m_currentFlowState;
    AdStateType oldType = AdStateType::NONE;
    if (old) {
        old->OnExit();
        oldType = old->StateType();
        Logging::LogIfDebug("AdSpace: Left state {} {}[{}]", NameOf(oldType), NameOf(AdType()), UnitId());
    }
    // The new state becomes current before OnEnter, so OnEnter may itself move on to another
    // state. In that case the inner change is logged first, and the outer log line names the state
    // finally reached.
    m_currentFlowState = state;
    Logging::LogIfDebug("AdSpace: Entering state {} {}[{}]", NameOf(state->StateType()), NameOf(AdType()), UnitId());
    state->OnEnter();
    m_provider.TriggerAnalyticsLog(
        fmt::format("AdSpace {} changed state {} -> {}", NameOf(AdType()), NameOf(oldType), NameOf(CurrentState())));
    TriggerAdEvent(GameFeatureEventTypes::Ads::OnAdStateChanged);
}

// New tasks join first, so one started since the last update, for example in OnEnter, is counted
// down in this one.
void AdSpace::AdFlowState::Update() {
    InjectNewTasks();
    UpdateTasks();
    CleanupEndingTasks();
}

void AdSpace::AdFlowState::InjectNewTasks() {
    std::ranges::move(m_newTasks, std::back_inserter(m_timedTasks));
    m_newTasks.clear();
}

void AdSpace::AdFlowState::UpdateTasks() {
    const float delta = Time::Delta();
    const float realDelta = Time::UnscaledDelta();
    // By index: a task's action may add new tasks, which wait in m_newTasks for the next update.
    for (size_t i = 0; i < m_timedTasks.size(); ++i) {
        const TaskHandle task = m_timedTasks[i];
        // A killed task stays in the list until the cleanup, so the indexes hold during the loop;
        // being inactive, it is skipped by its own Update.
        if (task->Update(delta, realDelta)) KillTask(task);
        // A task that changed the state leaves this one behind: its other tasks are never run again.
        if (m_space.State().get() != this) return;
    }
}

void AdSpace::AdFlowState::CleanupEndingTasks() {
    // Removal goes by the active flag, not by m_endingTasks, so a task stopped directly through
    // its handle is dropped too.
    std::erase_if(m_timedTasks, [](const TaskHandle& task) { return !task->IsActive(); });
    m_endingTasks.clear();
}

void AdSpace::AdFlowState::KillTask(const TaskHandle& task) {
    if (!task) return;
    task->Stop();
    m_endingTasks.push_back(task);
}

// The returned handle can be passed to KillTask, even before the task has been injected: it then
// joins the list inactive and is erased without running.
AdSpace::TaskHandle AdSpace::AdFlowState::RunTaskDelayed(float delay, std::function<void()> action,
                                                         AdFlowTimedTask::Clock clock) {
    auto task = std::make_shared<AdFlowTimedTask>(delay, std::move(action), clock);
    m_newTasks.push_back(task);
    return task;
}
