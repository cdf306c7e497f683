#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class SceneObject;

/// Something a fish in the aquarium can swim to and eat.
class IFishFood {
public:
    virtual ~IFishFood() = default;
    virtual Ref<SceneObject> Transform() const = 0;
    virtual Vec2 Position() const = 0;
    /// Eats it; whether there was anything to eat.
    virtual bool Consume() = 0;
    virtual bool IsConsumed() const = 0;
};
