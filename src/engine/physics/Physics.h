#pragma once

#include <span>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Collider2D;

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point;
    Vec2 normal;
    float distance = 0.0f;
};

/// Gravity, and questions about what is where. A query sees triggers and solids alike, as their transforms are at this
/// moment. It fills as much of `results` as it can, nearest first, and gives the number filled. A layer mask has one
/// bit for each layer.
namespace Physics {

inline constexpr int ALL_LAYERS = -1;

Vec2 Gravity();
/// Until the next restart.
void SetGravity(Vec2 gravity);
bool LayersMeet(int layerA, int layerB);

int OverlapCircle(Vec2 centre, float radius, std::span<Ref<Collider2D>> results, int layerMask = ALL_LAYERS);
int OverlapPoint(Vec2 point, std::span<Ref<Collider2D>> results, int layerMask = ALL_LAYERS);
/// Each collider is hit once; one that the ray starts in, at distance 0.
int Raycast(Vec2 origin, Vec2 direction, float distance, std::span<RaycastHit2D> results, int layerMask = ALL_LAYERS);

}  // namespace Physics
