#pragma once

#include "engine/scene/Component.h"

/// Shown on a device that cannot simulate the water.
class UIFluidNotSupported : public Component {
public:
    void Describe(Fields& fields) override;
    void OnQuitButton();

protected:
    void OnStart() override;
};
