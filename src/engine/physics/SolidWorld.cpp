/*
 * Keeps a Box2D world in step with the game's rigidbodies and colliders, which are compared with
 * it anew on every step. Step() drives the work: poses go in first, then colliders, then masses
 * and velocities, and after the simulation the results are written back. A collider becomes
 * fixtures on its rigidbody's Box2D body, or on a body of its own when it has none, and is rebuilt
 * only when something about it differs. Both sides share Body::mass, where a zero written by one
 * stage tells a later one to spread the mass again. Touches are passed to the ContactTracker while
 * Box2D is stepping.
 */
#include "engine/physics/SolidWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
// Keeps each mass above zero, so that one already set never equals the 0 that marks it as due
// again.
constexpr float MIN_MASS = 1e-4f;
/// Box2D cuts off any faster motion.
constexpr float MAX_TRAVEL = 0.95f * b2_maxTranslation;

// Box2D aborts on a value that is not finite.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }
b2Vec2 ToB2(Vec2 v) { return {Finite(v.x), Finite(v.y)}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D type) {
    return type == RigidbodyType2D::DYNAMIC     ? b2_dynamicBody
           : type == RigidbodyType2D::KINEMATIC ? b2_kinematicBody
                                                : b2_staticBody;
}

// Box2D keeps the proxy's address as an integer.
ColliderProxy& ProxyOf(b2Fixture* fixture) {
    // The proxy must stay at its address for as long as the fixture exists.
    return *reinterpret_cast<ColliderProxy*>(fixture->GetUserData().pointer);  // NOLINT(performance-no-int-to-ptr)
}

/// Spreads the mass evenly over the fixtures. They have no density, or Box2D would do this itself and abort on slivers.
void SpreadMass(b2Body& body, float mass) {
    // With a density of 1 a fixture's mass is its area, so areas of 1 and 3 share a mass of 8 as 2
    // and 6.
    b2MassData total{0.0f, b2Vec2_zero, 0.0f};
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2MassData part;
        fixture->GetShape()->ComputeMass(&part, 1.0f);
        total.mass += part.mass;
        total.center += part.mass * part.center;
        total.I += part.I;
    }
    // Used as it stands when the body has no fixtures with area: all the mass sits at the origin.
    b2MassData spread{mass, b2Vec2_zero, mass};
    if (total.mass > 0.0f) {
        spread.center = 1.0f / total.mass * total.center;
        // Box2D takes the inertia about the body's origin, subtracts mass times the squared
        // distance to the centre, and aborts unless something is left. With mass 2 and a centre at
        // (2, 0), the floor is 2 * (4 * 1.001 + 1e-6) = 8.008002, which leaves 0.008002 after
        // subtracting 8.
        spread.I = mass * std::max(total.I / total.mass, spread.center.LengthSquared() * 1.001f + 1e-6f);
    }
    body.SetMassData(&spread);
}

}  // namespace

/// Box2D's own filter has 16 layers, where the game has 32.
class SolidWorld::Callbacks : public b2ContactFilter, public b2ContactListener {
public:
    Callbacks(const CollisionMatrix& matrix, ContactTracker& contacts) : m_matrix(matrix), m_contacts(contacts) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return m_matrix[ProxyOf(a).collider->Owner()->Layer()].Has(ProxyOf(b).collider->Owner()->Layer());
    }

    /// Here the bodies have not bounced yet, and a touch that is over within the step still shows.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        b2Fixture* a = contact->GetFixtureA();
        b2Fixture* b = contact->GetFixtureB();
        const b2Vec2 point = manifold.points[0];
        const b2Vec2 velocity =
            b->GetBody()->GetLinearVelocityFromWorldPoint(point) - a->GetBody()->GetLinearVelocityFromWorldPoint(point);
        // Box2D's normal points from a to b and is turned round here, while the velocity is that
        // of b as seen from a.
        m_contacts.NoteCollision(ProxyOf(a), ProxyOf(b), FromB2(point), -FromB2(manifold.normal), FromB2(velocity));
    }

private:
    const CollisionMatrix& m_matrix;
    ContactTracker& m_contacts;
};

SolidWorld::SolidWorld(const CollisionMatrix& matrix, ContactTracker& contacts)
    : m_callbacks(std::make_unique<Callbacks>(matrix, contacts)), m_world(std::make_unique<b2World>(b2Vec2_zero)) {
    m_world->SetContactFilter(m_callbacks.get());
    m_world->SetContactListener(m_callbacks.get());
    // A sleeping body would stop reporting its contacts, and would not notice gravity turning round.
    m_world->SetAllowSleeping(false);
}

// Defined here because Callbacks and b2World are incomplete types in the header. The world is
// declared after the callbacks it points to, so it is destroyed before them.
SolidWorld::~SolidWorld() = default;

void SolidWorld::Add(Rigidbody2D& body) {
    const b2BodyDef definition;
    // A version one behind the current one makes the first CopyPoseIn() place the body, which
    // starts at the origin.
    m_bodies.push_back({&body, m_world->CreateBody(&definition), body.Owner()->TransformVersion() - 1});
}

void SolidWorld::Remove(Rigidbody2D& body) {
    const auto found = std::ranges::find(m_bodies, &body, &Body::rigidbody);
    if (found == m_bodies.end()) return;
    // DestroyBody() frees the fixtures too, so these entries would be left with dangling pointers.
    std::erase_if(m_solids, [&](const auto& entry) { return entry.second.body == found->solid; });
    m_world->DestroyBody(found->solid);
    m_bodies.erase(found);
}

void SolidWorld::Remove(const ColliderProxy& proxy) {
    if (auto entry = m_solids.extract(proxy.serial)) Release(entry.mapped());
}

// The order matters: collider shapes are worked out relative to the body's new pose, and building
// or releasing fixtures resets the mass that CopyMotionIn() then sets.
void SolidWorld::Step(float seconds, Vec2 gravity, const std::vector<std::unique_ptr<ColliderProxy>>& colliders) {
    for (Body& body : m_bodies) CopyPoseIn(body);
    for (const auto& proxy : colliders) CopyColliderIn(*proxy);
    for (Body& body : m_bodies) CopyMotionIn(body, seconds);
    m_world->SetGravity(ToB2(gravity));
    m_world->Step(seconds, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    for (Body& body : m_bodies) CopyMotionOut(body);
}

// The pointer leads into m_bodies, so it holds only until a body is added or removed. A null
// result makes the collider an obstacle with its own body.
SolidWorld::Body* SolidWorld::Find(const Rigidbody2D* rigidbody) {
    const auto found = std::ranges::find(m_bodies, rigidbody, &Body::rigidbody);
    return found != m_bodies.end() ? &*found : nullptr;
}

void SolidWorld::CopyPoseIn(Body& body) {
    const Rigidbody2D& source = *body.rigidbody;
    b2Body& solid = *body.solid;
    const b2BodyType type = source.m_simulated ? ToB2(source.m_bodyType) : b2_staticBody;
    if (solid.GetType() != type || solid.IsFixedRotation() != source.m_freezeRotation) {
        solid.SetType(type);
        solid.SetFixedRotation(source.m_freezeRotation);
        // Box2D works out its own mass when the type or the fixed rotation changes, so ours has to
        // be set again.
        body.mass = 0.0f;
    }
    const uint32_t version = source.Owner()->TransformVersion();
    if (std::exchange(body.transformVersion, version) != version) {
        solid.SetTransform(ToB2(source.Position()), Finite(source.Rotation()) * Math::DEG_TO_RAD);
    }
}

void SolidWorld::CopyColliderIn(ColliderProxy& proxy) {
    if (proxy.collider->IsTrigger() || !proxy.TakesPart()) return Remove(proxy);

    // Kept from one step to the next, so that a collider that has not changed costs no allocation.
    Solid& wanted = m_wanted;
    wanted.body = nullptr;
    wanted.shapes.clear();
    wanted.fixtures.clear();
    wanted.layer = proxy.collider->Owner()->Layer();
    const Ref<PhysicsMaterial2D> material = proxy.collider->SharedMaterial();
    wanted.surface =
        material ? Vec2(material->Friction(), material->Bounciness()) : Vec2(PhysicsMaterial2D::DEFAULT_FRICTION, 0.0f);

    // A collider not seen before gets an empty entry here, whose null body forces a build below.
    Solid& solid = m_solids[proxy.serial];
    const Body* body = Find(proxy.body);
    wanted.ownsBody = body == nullptr;
    wanted.body = body ? body->solid : solid.ownsBody ? solid.body : nullptr;

    // An obstacle's own body turns with it, so that spinning does not count as a change of shape.
    const b2Transform frame =
        body ? body->solid->GetTransform()
             : b2Transform(ToB2(proxy.origin), b2Rot(std::atan2(proxy.linear[0].y, proxy.linear[0].x)));
    // This is the inverse rotation, since glm takes columns: for a body turned by 90 degrees, the
    // world direction (0, 1) becomes (1, 0).
    const glm::mat2 toBody(frame.q.c, -frame.q.s, frame.q.s, frame.q.c);
    for (const ConvexShape& piece : proxy.pieces) {
        const ConvexShape shape = piece.Mapped(toBody, toBody * (proxy.origin - FromB2(frame.p)));
        if (shape.HasArea()) wanted.shapes.push_back(shape);
    }

    // Layer and surface count as changes too, because Box2D filters a pair and mixes its friction
    // when the contact is made, not on every step.
    if (!solid.body || solid.body != wanted.body || solid.layer != wanted.layer || solid.surface != wanted.surface ||
        !std::ranges::equal(solid.shapes, wanted.shapes, &ConvexShape::IsCloseTo)) {
        // Release() needs the old entry, so it comes before the move. For an obstacle the moved-in
        // body may be the one just destroyed; Build() replaces it.
        Release(solid);
        solid = std::move(wanted);
        Build(solid, proxy);
    }
    // Build() sets only the position, so a new obstacle also gets its angle here.
    if (solid.ownsBody && (solid.body->GetPosition() != frame.p || solid.body->GetAngle() != frame.q.GetAngle())) {
        solid.body->SetTransform(frame.p, frame.q.GetAngle());
    }
}

void SolidWorld::Build(Solid& solid, ColliderProxy& proxy) {
    if (solid.ownsBody) {
        b2BodyDef obstacle;
        obstacle.position = ToB2(proxy.origin);
        solid.body = m_world->CreateBody(&obstacle);
    }
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef definition;
    definition.friction = solid.surface.x;
    definition.restitution = solid.surface.y;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(&proxy);
    for (const ConvexShape& shape : solid.shapes) {
        shape.IsCircle() ? shape.CopyTo(circle) : shape.CopyTo(polygon);
        definition.shape = shape.IsCircle() ? static_cast<b2Shape*>(&circle) : &polygon;
        // Box2D clones the shape, so the same two shape objects can serve every piece.
        solid.fixtures.push_back(solid.body->CreateFixture(&definition));
    }
    OnFixturesChanged(solid.body);
}

void SolidWorld::Release(Solid& solid) {
    if (!solid.body) return;
    // The fixtures go with the body. The entry itself is not reset, so callers must overwrite or
    // drop it.
    if (solid.ownsBody) return m_world->DestroyBody(solid.body);
    for (b2Fixture* fixture : solid.fixtures) solid.body->DestroyFixture(fixture);
    OnFixturesChanged(solid.body);
}

void SolidWorld::OnFixturesChanged(const b2Body* solid) {
    const auto found = std::ranges::find(m_bodies, solid, &Body::solid);
    // An obstacle's own body is not in m_bodies and is passed over.
    if (found != m_bodies.end()) found->mass = 0.0f;
}

void SolidWorld::CopyMotionIn(Body& body, float seconds) {
    const Rigidbody2D& source = *body.rigidbody;
    b2Body& solid = *body.solid;
    // Taken before any skip ahead below, so that CopyMotionOut() counts the skip as movement.
    body.startPosition = FromB2(solid.GetPosition());
    body.startAngle = solid.GetAngle();
    if (solid.GetType() == b2_staticBody) return;

    const float mass = std::max(Finite(source.m_mass), MIN_MASS);
    if (std::exchange(body.mass, mass) != mass) SpreadMass(solid, mass);
    solid.SetBullet(source.m_continuous);

    if (source.m_movePosition) {
        // What is too far for one step is skipped.
        const Vec2 way = *source.m_movePosition - body.startPosition;
        const Vec2 travel = Math::ClampLength(way, MAX_TRAVEL);
        // With Box2D's default limit of 2 units, a way of 5 is cut to 1.9: the body jumps 3.1 and
        // covers the rest at the speed that takes one step.
        if (travel != way) solid.SetTransform(ToB2(*source.m_movePosition - travel), solid.GetAngle());
        solid.SetLinearVelocity(ToB2(travel / seconds));
        // Gravity or damping would make the body miss its target. The other branch sets both again
        // on the next ordinary step.
        solid.SetGravityScale(0.0f);
        solid.SetLinearDamping(0.0f);
    } else {
        solid.SetLinearVelocity(ToB2(source.m_velocity));
        solid.SetGravityScale(source.m_gravityScale);
        solid.SetLinearDamping(source.m_linearDrag);
        solid.ApplyForceToCenter(ToB2(source.m_force), true);
    }

    solid.SetAngularVelocity(source.m_freezeRotation ? 0.0f : Finite(source.m_angularVelocity) * Math::DEG_TO_RAD);
    solid.SetAngularDamping(source.m_angularDrag);
    solid.ApplyTorque(Finite(source.m_torque), true);
}

void SolidWorld::CopyMotionOut(Body& body) {
    Rigidbody2D& target = *body.rigidbody;
    const b2Body& solid = *body.solid;
    if (solid.GetType() != b2_staticBody) {
        // During a requested move the solid's velocity only serves to reach the target, so it does
        // not replace the rigidbody's own.
        if (!target.m_movePosition) target.m_velocity = FromB2(solid.GetLinearVelocity());
        target.m_angularVelocity = solid.GetAngularVelocity() * Math::RAD_TO_DEG;

        // A body that has not moved leaves its transform alone, so that it still follows a parent that has.
        const bool hasMoved = FromB2(solid.GetPosition()) != body.startPosition;
        if (hasMoved) target.SetPosition(FromB2(solid.GetPosition()));
        if (solid.GetAngle() != body.startAngle) target.SetRotation(solid.GetAngle() * Math::RAD_TO_DEG);
        // Our own write is marked as seen, or the next CopyPoseIn() would take it for a change
        // from outside and place the body again.
        if (hasMoved) body.transformVersion = target.Owner()->TransformVersion();
    }
    // Reached by static bodies as well.
    target.ClearRequests();
}
