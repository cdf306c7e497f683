#pragma once

#include "engine/core/Math.h"

/// Marks what a tap on the home screen can hit. It asks nothing of its holder.
class IAquariumTappable {
public:
    virtual ~IAquariumTappable() = default;
};

/// Anything the game camera can follow: it gives the point to follow, in world units.
class ICameraTrackable {
public:
    virtual ~ICameraTrackable() = default;
    virtual Vec2 CameraPosition() const = 0;
};
