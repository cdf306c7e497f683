#pragma once

#include "engine/scene/Component.h"

/// Prepares the device's audio session when the game starts. A desktop's audio needs no preparing.
class SetupAudioSession : public Component {
protected:
    void OnStart() override {}
};
