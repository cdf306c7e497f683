#include "game/states/GameStateSplash.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "game/splash/Splash.h"
#include "game/splash/UISplash.h"

REGISTER_TYPE(GameStateSplash);

void GameStateSplash::Describe(Fields& fields) {
    GameStateBase::Describe(fields);
    fields("m_inkGradient", m_inkGradient);
    // PENDING: m_fluid, the water of the first-play intro, once fluid parameter sets exist.
}

void GameStateSplash::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    m_uiSplash = m_ui.As<UISplash>();
}

void GameStateSplash::OnEnter() { GameStateBase::OnEnter(); }
void GameStateSplash::OnExit() { GameStateBase::OnExit(); }
void GameStateSplash::UpdateState() { GameStateBase::UpdateState(); }
void GameStateSplash::OnCloudRestoreComplete(const std::string&, EventSender, GameFeatureArgs&) {
    m_doingFirstPlaySequence = false;
}
