/*
 * Answers overlap and ray queries in two stages: the world's tree gives the colliders whose boxes
 * come near, and an exact test on their pieces drops the rest. What is left is sorted and copied
 * into the caller's span as far as it fits. The gravity and layer functions pass straight to the
 * world.
 */
#include "engine/physics/Physics.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace Physics {

namespace {

/// Stands in for a ray without end.
constexpr float MAX_RAY_LENGTH = 1e6f;

std::vector<ColliderProxy*> Candidates(Vec2 min, Vec2 max, int layerMask) {
    PhysicsWorld& world = PhysicsWorld::Get();
    // Colliders moved since the last step would otherwise be found at their old places.
    world.Refresh();
    // The cast turns -1 into a mask with all 32 bits set.
    return world.Near(Rect::FromMinMax(min, max), {static_cast<uint32_t>(layerMask)});
}

std::optional<ConvexShape::RayHit> FirstHit(const ColliderProxy& proxy, Vec2 origin, Vec2 direction, float distance) {
    std::optional<ConvexShape::RayHit> first;
    for (const ConvexShape& piece : proxy.pieces) {
        // Pieces are stored relative to the proxy's origin, so the ray is moved into their frame
        // instead of moving each piece.
        const auto hit = piece.Raycast(origin - proxy.origin, direction, distance);
        if (hit && (!first || hit->distance < first->distance)) first = hit;
    }
    return first;
}

}  // namespace

Vec2 Gravity() { return PhysicsWorld::Get().Gravity(); }
void SetGravity(Vec2 gravity) { PhysicsWorld::Get().SetGravity(gravity); }
bool LayersMeet(int layerA, int layerB) { return PhysicsWorld::Get().LayersMeet(layerA, layerB); }

int OverlapCircle(Vec2 centre, float radius, std::span<Ref<Collider2D>> results, int layerMask) {
    // A NaN or infinity in any term spoils the sum, so one test covers all three.
    if (!std::isfinite(centre.x + centre.y + radius)) return 0;
    const ConvexShape circle = ConvexShape::Circle({}, radius);
    std::vector<ColliderProxy*> found = Candidates(centre - radius, centre + radius, layerMask);
    std::erase_if(found, [&](const ColliderProxy* proxy) { return !proxy->Overlaps(circle, centre); });
    // Nearness is measured to the middle of each collider's box, not to its edge, so a large
    // collider around the point can come after a small one beside it. Ties stay oldest first, the
    // order in which candidates arrive.
    std::ranges::stable_sort(
        found, {}, [&](const ColliderProxy* proxy) { return Math::SqrLength(proxy->WorldBox().Center() - centre); });

    const size_t count = std::min(found.size(), results.size());
    for (size_t i = 0; i < count; ++i) results[i] = found[i]->collider;
    return static_cast<int>(count);
}

int OverlapPoint(Vec2 point, std::span<Ref<Collider2D>> results, int layerMask) {
    return OverlapCircle(point, 0.0f, results, layerMask);
}

int Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results, int layerMask) {
    direction = Math::Normalized(direction);
    // An endless ray must be cut short before the next line, where infinity times a zero component
    // would give NaN.
    distance = Math::Clamp(distance, 0.0f, MAX_RAY_LENGTH);
    const Vec2 end = origin + direction * distance;
    if (!std::isfinite(end.x + end.y)) return 0;

    std::vector<RaycastHit2D> hits;
    // The box spans the whole ray, so a long diagonal one brings many candidates that it never
    // touches.
    for (const ColliderProxy* proxy : Candidates(glm::min(origin, end), glm::max(origin, end), layerMask)) {
        if (const auto hit = FirstHit(*proxy, origin, direction, distance)) {
            hits.push_back({proxy->collider, origin + direction * hit->distance, hit->normal, hit->distance});
        }
    }
    // Several colliders can share distance 0 when the ray starts inside them; a stable sort keeps
    // those oldest first.
    std::ranges::stable_sort(hits, {}, &RaycastHit2D::distance);

    const size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

}  // namespace Physics
