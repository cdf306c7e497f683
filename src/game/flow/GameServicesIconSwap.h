#pragma once

#include "engine/scene/Component.h"

/// Shows the games-service icon of this platform and hides the other's.
class GameServicesIconSwap : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;

private:
    Ref<SceneObject> m_appleIcon;
    Ref<SceneObject> m_androidIcon;
};
