#pragma once

#include "engine/scene/Component.h"
#include "foundation/camera/Shake.h"

/// Shakes an object about its local position, in scaled time.
class TransformShaker : public Tracked {
public:
    explicit TransformShaker(Ref<SceneObject> trans) : m_trans(trans) {}

    /// The object stays where the last step put it.
    Sequence Shake(float magnitude, float period, float time, ::Shake::ShakeFade fade = ::Shake::ShakeFade::LINEAR,
                   ::Shake::ShakeMovement movement = ::Shake::ShakeMovement::COS);

private:
    ::Shake m_shake;
    Ref<SceneObject> m_trans;
    Vec3 m_startPos;
};
