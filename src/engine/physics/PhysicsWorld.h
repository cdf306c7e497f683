#pragma once

#include <memory>
#include <vector>

#include "engine/physics/ContactTracker.h"
#include "engine/physics/SolidWorld.h"

class b2DynamicTree;

/// Keeps track of every collider and body that is switched on, and runs the steps. The game goes through `Physics`.
///
/// Triggers are not Box2D sensors, because those never meet unless one body is dynamic, and most of the game's are
/// moved by their transforms. All colliders are in a tree of our own instead, which serves triggers and queries.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    explicit PhysicsWorld(const PhysicsSettings& settings);
    ~PhysicsWorld();

    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody2D& body);
    void Remove(Rigidbody2D& body) { m_solids.Remove(body); }

    Vec2 Gravity() const { return m_gravity; }
    void SetGravity(Vec2 gravity) { m_gravity = gravity; }
    bool LayersMeet(int layerA, int layerB) const { return m_matrix.at(layerA).Has(layerB); }

    void Step(float seconds);
    /// Finds the trigger contacts of colliders that no step has seen yet.
    void MeetNewColliders();

    /// Brings every collider up to date with its transform.
    void Refresh();
    /// The colliders on those layers that may reach into the box, as of the last refresh, oldest first.
    std::vector<ColliderProxy*> Near(const Rect& box, LayerMask layers) const;
    /// The same, into a list that is emptied first.
    void Near(const Rect& box, LayerMask layers, std::vector<ColliderProxy*>& found) const;

private:
    void Refresh(ColliderProxy& proxy);
    void LeaveTree(ColliderProxy& proxy);
    void NoteOverlaps(ColliderProxy& proxy);

    Vec2 m_gravity;
    CollisionMatrix m_matrix;
    std::vector<std::unique_ptr<ColliderProxy>> m_colliders;
    uint64_t m_lastSerial = 0;
    std::unique_ptr<b2DynamicTree> m_tree;
    ContactTracker m_contacts;
    SolidWorld m_solids{m_matrix, m_contacts};
    std::vector<ColliderProxy*> m_near;  ///< Kept from one step to the next, so that a step seldom allocates.
};
