#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsSettings.h"

class ContactTracker;
class b2Body;
class b2Fixture;
class b2World;

/// The part of physics that Box2D simulates: rigid bodies and solid colliders. The components hold the truth; it is
/// copied in before each step and the motion is copied back after it.
class SolidWorld {
public:
    SolidWorld(const CollisionMatrix& matrix, ContactTracker& contacts);
    ~SolidWorld();

    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body);
    void Remove(const ColliderProxy& proxy);

    /// The colliders must be up to date.
    void Step(float seconds, Vec2 gravity, const std::vector<std::unique_ptr<ColliderProxy>>& colliders);

private:
    class Callbacks;

    struct Body {
        Rigidbody2D* rigidbody = nullptr;
        b2Body* solid = nullptr;
        uint32_t transformVersion = 0;
        float mass = 0.0f;  ///< As last worked out; 0 when that is due again.
        Vec2 startPosition;
        float startAngle = 0.0f;
    };

    /// The fixtures of one collider, and what they were made from.
    struct Solid {
        b2Body* body = nullptr;
        bool ownsBody = false;
        int layer = 0;
        Vec2 surface;  ///< Friction and bounciness.
        std::vector<ConvexShape> shapes;
        std::vector<b2Fixture*> fixtures;
    };

    Body* Find(const Rigidbody2D* rigidbody);
    void CopyPoseIn(Body& body);
    void CopyColliderIn(ColliderProxy& proxy);
    void Build(Solid& solid, ColliderProxy& proxy);
    void Release(Solid& solid);
    void OnFixturesChanged(const b2Body* solid);
    static void CopyMotionIn(Body& body, float seconds);
    static void CopyMotionOut(Body& body);

    std::unique_ptr<Callbacks> m_callbacks;
    std::unique_ptr<b2World> m_world;
    std::vector<Body> m_bodies;
    std::map<uint64_t, Solid> m_solids;  ///< By the collider's serial.
    Solid m_wanted;                      ///< What CopyColliderIn works out.
};
