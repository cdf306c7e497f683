#pragma once

#include "engine/scene/Component.h"

/// Leads from a development scene back to their menu.
class ButtonBack : public Component {
public:
    void Describe(Fields& fields) override;
    void GoBack();
};
