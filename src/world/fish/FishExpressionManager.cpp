/*
 * Finds nearby colliders through a physics overlap on a layer mask that is 0 until `Init` has
 * built it, so `Init` comes before the first query.
 */
#include "world/fish/FishExpressionManager.h"

#include "engine/physics/Physics.h"
#include "foundation/scene/Layers.h"
#include "world/faces/CharacterDisposition.h"

REGISTER_TYPE(FishExpressionManager);

void FishExpressionManager::Describe(Fields& fields) { fields("m_dispositionDefault", m_dispositionDefault); }

void FishExpressionManager::Init() {
    using Layers::LayerIds;
    m_layermask =
        Layers::ToMask(LayerIds::Pickup) | Layers::ToMask(LayerIds::Death) | Layers::ToMask(LayerIds::Decoration);
    if (m_dispositionDefault) m_dispositionDefault->Init();
}

int FishExpressionManager::GetPointsOfInterest(Vec2 position, float radius, std::span<Ref<Collider2D>>& lookAtPoints) {
    const int found = Physics::OverlapCircle(position, radius, collisionResults, m_layermask);
    // The span covers all ten slots whatever was found, so callers must stop at the returned
    // count.
    lookAtPoints = collisionResults;
    return found;
}
