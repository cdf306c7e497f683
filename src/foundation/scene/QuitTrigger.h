#pragma once

#include "engine/scene/Component.h"

/// Ends the program when it starts.
class QuitTrigger : public Component {
protected:
    void OnStart() override;
};
