#pragma once

#include "engine/core/Math.h"
#include "game/camera/ICameraTrackable.h"

/// Marks what a tap on the home screen can hit. It asks nothing of its holder.
class IAquariumTappable {
public:
    virtual ~IAquariumTappable() = default;
};

/// Lets a class that has a `Position` and a `Life` of its own be followed by the camera at another point.
class CameraTrackableAt : public ICameraTrackable {
public:
    Vec2 Position() const final { return CameraPosition(); }
    LifeId Life() const final { return CameraLife(); }

protected:
    virtual Vec2 CameraPosition() const = 0;
    virtual LifeId CameraLife() const = 0;
};
