/*
 * Asks the engine to quit from its start callback, unconditionally.
 */
#include "foundation/scene/QuitTrigger.h"

#include "engine/Engine.h"

REGISTER_TYPE(QuitTrigger);

void QuitTrigger::OnStart() { Engine::RequestQuit(); }
