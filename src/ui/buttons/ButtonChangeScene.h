#pragma once

#include "engine/scene/Component.h"

/// Leads to the development scene that its button names.
class ButtonChangeScene : public Component {
public:
    void Describe(Fields& fields) override;
    void ChangeScene(const std::string& scene);
};
