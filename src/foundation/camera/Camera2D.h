#pragma once

#include "engine/scene/Component.h"
#include "foundation/grid/MapDirection.h"

class Camera;

/// The edges of an orthographic camera's view, about its local position, and flashes of its background. While active it
/// owns the camera's background colour.
class Camera2D : public Component {
public:
    void BackgroundFlash(float time, Color col, float amount);

    float Width() const;
    float Height() const;
    float BoundEast() const { return Owner()->LocalPosition().x + Width() / 2.0f; }
    float BoundWest() const { return Owner()->LocalPosition().x - Width() / 2.0f; }
    float BoundNorth() const { return Owner()->LocalPosition().y + Height() / 2.0f; }
    float BoundSouth() const { return Owner()->LocalPosition().y - Height() / 2.0f; }

    // To these two, a point on an edge is outside.
    bool InBounds2D(Vec2 pos) const { return InBoundsPadded2D(pos, 0.0f); }
    bool InBoundsPadded2D(Vec2 pos, float padding) const;
    /// Also tells which edges the point lies beyond. Here a point on an edge is inside.
    bool InBounds2D(Vec2 pos, MapDirection::Bits& violatingDir) const;
    Vec2 RandomPosOnScreen() const;

protected:
    void OnCreated() override;
    void Update() override;

private:
    Ref<Camera> m_camera;
    Color m_baseBgCol;
    Color m_flashCol;
    float m_flashTime = 0.0f;
    float m_flashAmount = 0.0f;
    float m_flashTicker = 0.0f;  ///< Seconds left.
};
