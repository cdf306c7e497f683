#pragma once

#include "engine/scene/Component.h"

/// Keeps its root object through scene loads.
class MakePersistent : public Component {
protected:
    void OnCreated() override;
};
