/*
 * Holds a proxy for each registered collider and keeps it in step with its transform, its shape
 * and a bounding-box tree. A step refreshes the proxies, moves the solid bodies, refreshes again,
 * and then uses the tree to find trigger overlaps, which the contact tracker turns into calls.
 * Colliders that arrive between steps get a smaller pass of their own. The world is made on first
 * use and dropped by the reset hook, and the frame hooks do nothing while there is none.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/ResetHook.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

std::unique_ptr<PhysicsWorld> s_world;
const ResetHook s_reset([] { s_world.reset(); });

const FrameHook s_step(FramePhase::PHYSICS, [] {
    if (s_world) s_world->Step(Time::Delta());
});

// A short frame can have no step, and a beam that is deadly for that one frame must still hit.
const FrameHook s_catchUp(FramePhase::POINTER_EVENTS, [] {
    // While time stands still nothing is told, and new colliders keep their mark for a later
    // frame.
    if (s_world && Time::Delta() > 0.0f && Time::FixedDelta() > 0.0f) s_world->MeetNewColliders();
});

b2AABB ToB2(const Rect& box) { return {{box.x, box.y}, {box.Max().x, box.Max().y}}; }

struct TreeQuery {
    const b2DynamicTree& tree;
    LayerMask layers;
    std::vector<ColliderProxy*>& found;

    bool QueryCallback(int node) {
        auto* proxy = static_cast<ColliderProxy*>(tree.GetUserData(node));
        // The layer is read at query time, so a change of layer needs no update of the tree.
        if (layers.Has(proxy->collider->Owner()->Layer())) found.push_back(proxy);
        // Returning false would end the query at this node.
        return true;
    }
};

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    if (!s_world) {
        const PhysicsSettings defaults;
        const Ref<PhysicsSettings> settings = Resources::Load<PhysicsSettings>("physics");
        s_world = std::make_unique<PhysicsWorld>(settings ? *settings : defaults);
    }
    return *s_world;
}

// m_solids is built from m_matrix and m_contacts, so both must stay declared before it in the
// class.
PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : m_gravity(settings.Gravity()), m_matrix(settings.Matrix()), m_tree(std::make_unique<b2DynamicTree>()) {}

// Defined here, where b2DynamicTree is a complete type that unique_ptr can delete.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider2D& collider) {
    // The proxy lives on the heap because the collider and the tree keep plain pointers to it,
    // which must survive growth of the vector.
    ColliderProxy& proxy = *m_colliders.emplace_back(std::make_unique<ColliderProxy>());
    proxy.collider = &collider;
    // Serials are not reused, so they give a lasting order of age even though removal shuffles the
    // list.
    proxy.serial = ++m_lastSerial;
    proxy.index = m_colliders.size() - 1;
    collider.m_proxy = &proxy;
}

void PhysicsWorld::Remove(Collider2D& collider) {
    // Clearing the pointer first makes a second removal do nothing.
    ColliderProxy* proxy = std::exchange(collider.m_proxy, nullptr);
    if (!proxy) return;
    m_solids.Remove(*proxy);
    LeaveTree(*proxy);
    // The last proxy takes the freed place, so no others shift: removing index 1 of 4 gives the
    // last one index 1. The solids and the tree must have let go by now, since pop_back destroys
    // the proxy.
    m_colliders.back()->index = proxy->index;
    std::swap(m_colliders[proxy->index], m_colliders.back());
    m_colliders.pop_back();
}

void PhysicsWorld::Add(Rigidbody2D& body) {
    m_solids.Add(body);
    for (const Ref<Collider2D>& collider : body.GetComponentsInChildren<Collider2D>()) {
        // Colliders below the new body may now belong to it; the next refresh looks up their body
        // again. Those without a proxy are not registered and have nothing to mark.
        if (collider->m_proxy) collider->m_proxy->bodyIsStale = true;
    }
}

void PhysicsWorld::Step(float seconds) {
    Refresh();
    m_solids.Step(seconds, m_gravity, m_colliders);
    // The solver has moved objects, and triggers must be tested where things ended up.
    Refresh();
    for (const auto& proxy : m_colliders) {
        proxy->isNew = false;
        // Starting from triggers alone finds every pair that has one. Two triggers find each other
        // twice, but the tracker's key puts the lower serial first, so both notes name one pair.
        if (proxy->collider->IsTrigger()) NoteOverlaps(*proxy);
    }
    // Delivery waits until the loop is over, because a listener that added or removed a collider
    // would upset the iteration.
    m_contacts.DeliverAll();
}

void PhysicsWorld::MeetNewColliders() {
    if (std::ranges::none_of(m_colliders, &ColliderProxy::isNew)) return;
    Refresh();
    for (const auto& proxy : m_colliders) {
        // A new collider may be solid, so this starts from either kind and leaves it to
        // NoteOverlaps to require a trigger.
        if (std::exchange(proxy->isNew, false)) NoteOverlaps(*proxy);
    }
    m_contacts.DeliverNew();
}

void PhysicsWorld::Refresh() {
    for (const auto& proxy : m_colliders) Refresh(*proxy);
}

std::vector<ColliderProxy*> PhysicsWorld::Near(const Rect& box, LayerMask layers) const {
    std::vector<ColliderProxy*> found;
    Near(box, layers, found);
    return found;
}

void PhysicsWorld::Near(const Rect& box, LayerMask layers, std::vector<ColliderProxy*>& found) const {
    found.clear();
    TreeQuery query{*m_tree, layers, found};
    m_tree->Query(&query, ToB2(box));
    // The tree's order depends on how it happens to be balanced; sorting by serial makes results
    // repeatable.
    std::ranges::sort(found, {}, &ColliderProxy::serial);
}

void PhysicsWorld::Refresh(ColliderProxy& proxy) {
    const Collider2D& collider = *proxy.collider;
    // The body is looked up only when marked stale, or when a reference that was set no longer
    // leads to a live body.
    if (std::exchange(proxy.bodyIsStale, false) || (proxy.body.IsSet() && !proxy.body)) {
        proxy.body = collider.AttachedRigidbody();
    }

    const Mat4& toWorld = collider.Owner()->LocalToWorld();
    // Position is left out on purpose: pieces are stored relative to the origin, so a collider
    // that only moves keeps them.
    const bool hasNewShape = proxy.linear != glm::mat2(toWorld) || proxy.shapeVersion != collider.m_shapeVersion;
    if (hasNewShape) {
        proxy.linear = glm::mat2(toWorld);
        proxy.shapeVersion = collider.m_shapeVersion;
        proxy.pieces = collider.Pieces();
        proxy.box = ConvexShape::BoxAround(proxy.pieces);
    }
    const Vec2 origin = toWorld[3];
    const bool hasMoved = std::exchange(proxy.origin, origin) != origin;

    const bool isSimulated = !proxy.body || (proxy.body->Simulated() && proxy.body->Enabled());
    // A collider without a body always counts as simulated. One without pieces or with a position
    // that is not finite stays out of the tree, and so out of queries and trigger contacts.
    if (!isSimulated || proxy.pieces.empty() || !std::isfinite(origin.x + origin.y)) {
        LeaveTree(proxy);
    } else if (!proxy.TakesPart()) {
        proxy.treeNode = m_tree->CreateProxy(ToB2(proxy.WorldBox()), &proxy);
    } else if (hasNewShape || hasMoved) {
        // Box2D keeps a margin around each box, so small moves rarely restructure the tree. The
        // zero displacement asks for no extra room ahead.
        m_tree->MoveProxy(proxy.treeNode, ToB2(proxy.WorldBox()), b2Vec2_zero);
    }
}

void PhysicsWorld::LeaveTree(ColliderProxy& proxy) {
    // The node is reset to -1 as it is destroyed, so leaving twice is harmless.
    if (proxy.TakesPart()) m_tree->DestroyProxy(std::exchange(proxy.treeNode, -1));
}

void PhysicsWorld::NoteOverlaps(ColliderProxy& proxy) {
    const SceneObject* object = proxy.collider->Owner();
    const LayerMask meets = m_matrix[object->Layer()];
    if (!proxy.TakesPart() || meets == LayerMask()) return;

    Near(proxy.WorldBox(), meets, m_near);
    for (ColliderProxy* other : m_near) {
        // This also rules out the proxy itself, which its own box finds. The first test of the
        // body keeps two colliders without one from passing as parts of the same body.
        const bool areOne = other->collider->Owner() == object || (proxy.body && proxy.body == other->body);
        if (areOne || !(proxy.collider->IsTrigger() || other->collider->IsTrigger())) continue;
        // The pieces are relative to this proxy's origin, so that origin goes along as their
        // shift.
        const auto touchesOther = [&](const ConvexShape& piece) { return other->Overlaps(piece, proxy.origin); };
        if (std::ranges::any_of(proxy.pieces, touchesOther)) m_contacts.NoteOverlap(proxy, *other);
    }
}
