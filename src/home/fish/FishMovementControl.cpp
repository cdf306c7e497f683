#include "home/fish/FishMovementControl.h"

#include <algorithm>

#include "economy/inventory/InventoryPelluna.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "world/entities/EntityExtensions.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"

Ref<Fish> GameStateHome::FishMovementControl::GetFish(OwnedItemPtr item, std::optional<Vec2> position, bool throwTrails,
                                                      std::optional<float> scale) {
    if (!item) return nullptr;
    std::erase_if(m_activeFish, [](const Ref<Fish>& fish) { return !EntityExtensions::NotNullOrDespawned(fish); });
    Ref<Fish> found;
    for (const Ref<Fish>& fish : m_activeFish) {
        if (fish->GetItem() && fish->GetItem()->ItemId == item->ItemId) found = fish;
    }
    if (!found) {
        // In the aquarium below the camera, wherever the camera is on its way home.
        const Vec2 at = position.value_or(Vec2(Game::Camera()->Position().x, 0.0f));
        found = Game::Entities()->Spawn<Fish>("fish", item->ItemId, Vec3(at, 0.0f));
        if (!found) return nullptr;
        found->SetItem(item);
        found->SetMovementType(Fish::MovementType::AQUARIUM, false);
        found->SetScaleMultiplierAquarium();
        m_activeFish.push_back(found);
    } else if (position) {
        found->SetPosition(*position);
    }
    if (throwTrails) found->ThrowTrails();
    if (scale) found->SetScaleMultiplier(*scale);
    return found;
}

Ref<Fish> GameStateHome::FishMovementControl::GetSelectedFish(std::optional<Vec2> position, bool throwTrails) {
    return GetFish(Game::Inventory()->GetOwnedItem(Game::Instance()->GetSelectedCharacter()), position, throwTrails);
}

void GameStateHome::FishMovementControl::OnExit(Ref<Fish> selected) {
    for (const Ref<Fish>& fish : m_activeFish) {
        if (EntityExtensions::NotNullOrDespawned(fish) && fish != selected) fish->Despawn();
    }
    m_activeFish.clear();
}

void GameStateHome::FishMovementControl::SetActive(bool active) {
    for (const Ref<Fish>& fish : m_activeFish) {
        if (EntityExtensions::NotNullOrDespawned(fish)) fish->SetActive(active);
    }
}
