#pragma once

#include "engine/scene/Component.h"

/// A decoration that tumbles slowly while its light turns more slowly still.
class GameLightAnim : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void Update() override;

private:
    Ref<SceneObject> m_light;
};
