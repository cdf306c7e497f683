/*
 * Passes food that touches the trigger to the fish, as long as the fish is still spawned and the
 * collider is on the food layer.
 */
#include "level/entities/FishFoodConsumeCollider.h"

#include "engine/physics/Collider2D.h"
#include "foundation/scene/Layers.h"
#include "level/entities/IFishFood.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/Fish.h"

REGISTER_TYPE(FishFoodConsumeCollider);

void FishFoodConsumeCollider::Describe(Fields& fields) { fields.Required("m_fish", m_fish); }

void FishFoodConsumeCollider::OnTriggerEnter(Ref<Collider2D> other) {
    if (!EntityExtensions::NotNullOrDespawned(m_fish.Get()) || !other ||
        other->Owner()->Layer() != Layers::ToInt(Layers::LayerIds::Food)) {
        return;
    }
    IFishFood* food = nullptr;
    // The collider may sit on a child of the food, so the search climbs the parents and stops at
    // the nearest object that is food.
    for (SceneObject* object = other->Owner(); object && !food; object = object->Parent().Get()) {
        food = object->GetInterface<IFishFood>();
    }
    if (food) m_fish->OnTryConsumeFood(food);
}
