/*
 * Keeps one state current and passes the frame updates, pickups and the player's death on to it.
 * SwitchState looks up the target, makes the old state exit or merely lose the focus, and enters
 * the new one; PopCurrentState is the way back from an overlay. While an overlay is up,
 * m_prevState is the state beneath it, still entered. Init has to come first, as it fills the
 * lookup that switching depends on.
 */
#include "game/states/GameStateMachine.h"

#include <stdexcept>

#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/states/GameStateEventCalendar.h"
#include "game/states/GameStateResults.h"
#include "game/states/GameStateShop.h"
#include "game/states/GameStateSplash.h"
#include "home/GameStateHome.h"
#include "level/GameStateNormalGame.h"
#include "level/GameStatePrize.h"
#include "world/fish/Fish.h"

REGISTER_TYPE(GameStateMachine);

void GameStateMachine::Describe(Fields& fields) {
    fields.Required("m_splashState", m_splashState);
    fields.Required("m_states", m_states);
}

void GameStateMachine::Init() {
    m_prevState = nullptr;
    m_stateLookup.clear();
    for (const Ref<GameStateBase>& state : m_states) {
        // Empty entries are skipped. If two states share an id, the later one wins here, whereas
        // GetState finds the first of a class.
        if (state) m_stateLookup[state->GetId()] = state;
    }
    m_stateShop = GetState<GameStateShop>();
    m_stateHome = GetState<GameStateHome>();
    m_stateNormal = GetState<GameStateNormalGame>();
    m_statePrize = GetState<GameStatePrize>();
    m_stateResults = GetState<GameStateResults>();
    m_stateEventCalendar = GetState<GameStateEventCalendar>();
    // The home state is current from here on without having been entered: the first switch exits it.
    m_currentState = m_stateHome;
    // Comes last, so a state's Init already finds the lookup, the shortcuts and the current state
    // in place.
    for (const Ref<GameStateBase>& state : m_states) {
        if (state && !state->InitOnDemand()) state->Init(*this);
    }
}

Ref<GameStateBase> GameStateMachine::Lookup(const std::string& id) const {
    const auto found = m_stateLookup.find(id);
    if (found == m_stateLookup.end()) throw std::out_of_range("GameStateMachine: no state has the id " + id);
    if (!found->second) throw std::runtime_error("Missing state " + id);
    return found->second;
}

bool GameStateMachine::IsCurrent(const std::string& id) const {
    return m_currentState && m_currentState->GetId() == id;
}

void GameStateMachine::SwitchState(const std::string& id) {
    if (IsCurrent(id)) return;
    // Looked up before anything exits, so an unknown id throws with the current state untouched.
    const Ref<GameStateBase> next = Lookup(id);
    if (m_currentState && m_currentState->IsStacked()) {
        m_currentState->OnExit();
        if (next->IsStacked()) {
            // The new overlay sits over the same state as the old one.
            m_currentState = next;
            return EnterCurrent();
        }
        // An ordinary state replaces the one beneath the overlay too, which exits without having had the focus back.
        m_currentState = m_prevState;
        if (IsCurrent(id)) return;
    }
    const Ref<GameStateBase> left = m_currentState;
    // Both members change before the hooks run, so the state being left already sees its successor
    // as current. With GIFTINGPANEL over HOME, a switch to CREDITS exits the panel, then HOME,
    // then enters CREDITS, with HOME as the previous state.
    m_prevState = left;
    m_currentState = next;
    if (left) next->IsStacked() ? left->OnLoseFocus() : left->OnExit();
    EnterCurrent();
}

void GameStateMachine::EnterCurrent() {
    if (!m_currentState->IsInited()) m_currentState->Init(*this);
    // OnEnter may itself switch or pop, as the thank-you overlay does, so nothing after this call
    // may count on the same state still being current.
    m_currentState->OnEnter();
}

void GameStateMachine::PopCurrentState() {
    if (!m_currentState || !m_prevState || !m_currentState->IsStacked()) {
        Logging::LogError("PopCurrentState invalid conditions. Must be a stacked state.");
        return;
    }
    m_currentState->OnExit();
    m_currentState = m_prevState;
    // The state beneath was never exited, so it gets the focus back and not a new entry.
    // m_prevState is left as it is and names this same state until the next switch.
    m_currentState->OnGainFocus();
}

void GameStateMachine::UpdateFSMEarly() {
    if (m_currentState) m_currentState->UpdateStateEarly();
}
void GameStateMachine::UpdateFSM() {
    // Only the current state is updated: beneath an overlay the session clock stands still.
    if (m_currentState) m_currentState->UpdateState();
}
void GameStateMachine::UpdateFSMLate() {
    if (m_currentState) m_currentState->UpdateStateLate();
}
void GameStateMachine::UpdateFSMFixed() {
    if (m_currentState) m_currentState->UpdateStateFixed();
}

void GameStateMachine::OnPlayerDie(Fish& fish) {
    // Comes before the check, so the player is cleared even when the call throws.
    Game::Instance()->SetPlayer(nullptr);
    if (!IsNormalMode()) throw std::logic_error("Character shouldnt die if not in normal mode.");
    m_stateNormal->OnPlayerDie(fish);
}

void GameStateMachine::OnCollected(LevelEntPickup& pickup, int amount) {
    if (m_currentState) m_currentState->Collect(pickup, amount);
}

bool GameStateMachine::CanPrizesRollover() { return !m_currentState || m_currentState->CanPrizesRollover(); }

std::string GameStateMachine::CurrentStateID() const { return m_currentState ? m_currentState->GetId() : ""; }
std::string GameStateMachine::PrevStateID() const { return m_prevState ? m_prevState->GetId() : ""; }

// Asks the run's state whether or not it is current.
int GameStateMachine::Score() const { return m_stateNormal ? m_stateNormal->Score().Points() : 0; }

bool GameStateMachine::IsHome() const { return m_currentState && m_currentState.Get() == m_stateHome.Get(); }
bool GameStateMachine::IsOverlayOverHome() const {
    // The stacked test matters: after an ordinary switch away from the home, m_prevState is the
    // home as well.
    return m_currentState && m_currentState->IsStacked() && m_prevState && m_prevState.Get() == m_stateHome.Get();
}
bool GameStateMachine::IsNormalMode() const { return m_currentState && m_currentState.Get() == m_stateNormal.Get(); }
bool GameStateMachine::IsPrizeMode() const { return m_currentState && m_currentState.Get() == m_statePrize.Get(); }

float GameStateMachine::SessionTime() const { return m_currentState ? m_currentState->SessionTime() : 0.0f; }

Ref<GameStateBase> GameStateMachine::FindExactly(const std::type_info& type) const {
    for (const Ref<GameStateBase>& state : m_states) {
        const GameStateBase* candidate = state.Get();
        // On a dereferenced pointer typeid gives the object's real class, and on a null one it
        // throws, hence the test before it. The exact match is what makes the static_cast in
        // GetState valid.
        if (candidate && typeid(*candidate) == type) return state;
    }
    return nullptr;
}
