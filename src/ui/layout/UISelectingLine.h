#pragma once

#include "engine/scene/Component.h"

/// A line, one unit long at scale 1, that reaches from its object to just short of a target.
class UISelectingLine : public Component {
public:
    void Describe(Fields& fields) override;
    /// None hides the line.
    void SetTarget(Ref<SceneObject> target);
    void Show() { Owner()->SetActive(true); }
    void Hide() { Owner()->SetActive(false); }

private:
    void Update() override;

    Ref<SceneObject> m_target;
};
