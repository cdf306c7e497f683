/*
 * Gives the states their shared behaviour: a screen made from a template, analytics events on
 * entry and exit, showing and hiding with the focus, and a session clock. Init has to run first,
 * since SwitchState uses the machine it stores without a check.
 */
#include "game/states/GameStateBase.h"

#include "engine/assets/Resources.h"
#include "engine/core/Time.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/AnalyticsEventTypes.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"

void GameStateBase::Describe(Fields& fields) {
    fields("m_uiTemplate", m_uiTemplate);
    fields("m_initOnDemand", m_initOnDemand);
    fields("m_stacked", m_stacked);
    fields("m_fishCollisionMask", m_fishCollisionMask);
}

void GameStateBase::Init(GameStateMachine& machine) {
    m_parent = &machine;
    m_numPlays = 0;
    // An empty template leaves m_ui null, which is why the hooks below test it.
    if (!m_uiTemplate.empty()) m_ui = Game::Ui()->InitScreen(Resources::Require<UiScreenLegacy>(m_uiTemplate));
    m_isInited = true;
}

namespace {
void PostStateEvent(const GameStateBase& state, const char* eventType) {
    CustomAnalyticsEventArgs args({{"state_id", state.GetId()}});
    GameOrvex::FeatureManager().BroadcastGameFeatureEvent(eventType, &state, args);
}
}  // namespace

void GameStateBase::OnEnter() {
    if (m_ui) m_ui->OnEnter();
    PostStateEvent(*this, AnalyticsEventTypes::GAME_STATE_ENTERED);
}

void GameStateBase::OnExit() { PostStateEvent(*this, AnalyticsEventTypes::GAME_STATE_EXITED); }

void GameStateBase::OnGainFocus() {
    Logging::LogIfDebug("OnGainFocus {}", Name());
    if (m_ui) m_ui->Show();
}

void GameStateBase::OnLoseFocus() {
    Logging::LogIfDebug("OnLoseFocus {}", Name());
    if (m_ui) m_ui->Hide();
}

void GameStateBase::UpdateState() { m_sessionTime += Time::Delta(); }

void GameStateBase::Collect(LevelEntPickup&, int) {}

void GameStateBase::SwitchState(const std::string& id) { m_parent->SwitchState(id); }

void GameStateBase::PopThisState() {
    // Keeps a late close from popping another overlay that has become current in the meantime.
    if (m_parent && m_parent->CurrentState() == this) m_parent->PopCurrentState();
}

void GameStateBase::StartSession() {
    // Zeroed first, so an override of OnStartSession already reads a session time of 0.
    m_sessionTime = 0;
    OnStartSession();
}
