#pragma once

#include "engine/scene/Component.h"

/// Shows its object's button only to players in the GDPR region who are not treated as children.
class CheckGDPRStatus : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnEnabled() override;

private:
    Ref<SceneObject> m_buttonToDisable;
};
