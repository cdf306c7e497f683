#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Collider2D;

/// Two solid colliders touching, as one of them sees it.
struct Collision2D {
    Ref<Collider2D> collider;  ///< The other one.
    Ref<Collider2D> ownCollider;
    Vec2 point;
    Vec2 normal;            ///< From the other collider toward this one.
    Vec2 relativeVelocity;  ///< The other's less this one's, before they bounced.
};

/// A component that also derives from this hears, after each physics step, of the contacts of the colliders on its
/// object and, if that has a rigid body, of all the colliders attached to it. It hears them even while it is disabled.
///
/// Two colliders whose layers meet and that are not on one body make a trigger contact when either is a trigger, and
/// otherwise a collision when either is on a dynamic body. A listener may change anything: contacts of a collider that
/// has been switched off are dropped, and a collider that is switched on again enters afresh.
class ContactListener {
public:
    virtual void OnTriggerEnter(Ref<Collider2D> /*other*/) {}
    /// Every step after the first.
    virtual void OnTriggerStay(Ref<Collider2D> /*other*/) {}
    /// Also when the other collider has been switched off, but not when it has been destroyed.
    virtual void OnTriggerExit(Ref<Collider2D> /*other*/) {}

    virtual void OnCollisionEnter(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay(const Collision2D& /*collision*/) {}
    /// With the point, normal and velocity of the last step in which they touched.
    virtual void OnCollisionExit(const Collision2D& /*collision*/) {}

protected:
    ~ContactListener() = default;
};
