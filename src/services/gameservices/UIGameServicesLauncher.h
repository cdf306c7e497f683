#pragma once

#include "engine/scene/Component.h"

/// Put on a button: it opens the games service's leaderboards, and hides itself when the game has no games service.
class UIGameServicesLauncher : public Component {
public:
    void Describe(Fields& fields) override;
    void OnTapGameServices();

protected:
    void OnCreated() override;
};
