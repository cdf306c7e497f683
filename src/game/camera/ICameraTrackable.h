#pragma once

#include "engine/core/Math.h"
#include "engine/core/Tracked.h"

/// Anything that the game camera can follow: the fish, the splash, a wormhole, a point that a state moves about.
/// `Life` is the follower's way to see that the thing is gone; a component answers with its own.
class ICameraTrackable {
public:
    virtual ~ICameraTrackable() = default;
    /// World units.
    virtual Vec2 Position() const = 0;
    virtual LifeId Life() const = 0;
};

/// A point for the camera to follow, owned and moved by a state or a screen that steers the camera by hand.
class CameraTarget : public Tracked, public ICameraTrackable {
public:
    Vec2 Position() const override { return m_pos; }
    LifeId Life() const override { return Tracked::Life(); }
    void SetPosition(float x, float y) { m_pos = {x, y}; }
    void SetPositionX(float x) { m_pos.x = x; }
    void SetPositionY(float y) { m_pos.y = y; }
    void Translate(Vec2 delta) { m_pos += delta; }

private:
    Vec2 m_pos;
};
