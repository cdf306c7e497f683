#include "engine/Engine.h"
#include "engine/scene/Component.h"

/// The one component of the "quit" scene. By the time it starts, the game has been taken down.
class QuitOnStart : public Component {
    void OnStart() override { Engine::RequestQuit(); }
};

REGISTER_TYPE(QuitOnStart);
