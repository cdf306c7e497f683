// What the content check asks of the fish collection: every fish of a set can be seen, named, swum and won, and every
// fish set has a constellation with a star for each of its fish.

#include <algorithm>

#include "aquarium/constellations/Constellation.h"
#include "economy/catalog/CatalogDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/text/Localisation.h"
#include "world/entities/EntityManager.h"
#include "world/fish/FishTemplate.h"

namespace {

std::vector<const CatalogItemDefinition*> CatalogFish() {
    std::vector<const CatalogItemDefinition*> fish;
    for (const Ref<CatalogSection>& section : Resources::LoadAll<CatalogSection>("")) {
        for (const CatalogItemDefinition& item : section->Catalog) {
            if (item.ItemClass == ItemClasses::ITEM_CLASS_FISH) fish.push_back(&item);
        }
    }
    return fish;
}

/// The ids of the species in the entity class of fish templates.
std::vector<std::string> SpeciesIds() {
    std::vector<std::string> ids;
    const Ref<EntityManager> entities = Resources::Load<EntityManager>("entities");
    if (!entities) return ids;
    for (const EntityManager::EntityClass& kind : entities->Classes()) {
        for (const Ref<EntityTemplateBase>& tpl : kind.Templates()) {
            if (tpl && dynamic_cast<const FishTemplate*>(tpl.Get())) ids.push_back(tpl->Owner()->Name());
        }
    }
    return ids;
}

void CheckTerm(const std::string& id, const char* what, const std::string& term) {
    if (term.empty() || !Localisation::HasTerm(term)) Log::Error("Fish {}: its {} \"{}\" is no term", id, what, term);
}

/// A fish in a set: its names, its pictures, its species, and a way into the player's hands.
void CheckFishItem(const CatalogItemDefinition& item, const std::vector<std::string>& species) {
    const std::string& id = item.ItemId;
    CheckTerm(id, "name", item.DisplayName);
    CheckTerm(id, "description", item.Description);
    CheckTerm(id, "ancestor", ItemExtensions::GetFishAncestorName(&item));
    for (const std::string& sprite : {"Cards/" + id, "Cards/" + id + "Real"}) {
        if (!Resources::Load<Sprite>(sprite)) Log::Error("Fish {} has no picture {}", id, sprite);
    }
    for (const std::string& tpl : {"UIImages/" + id, "SpriteRenderers/" + id}) {
        if (!Resources::Load<SceneObject>(tpl)) Log::Error("Fish {} has no template {}", id, tpl);
    }
    if (std::ranges::count(species, id) == 0) Log::Error("Fish {} has no species in the entity class of fish", id);
    if (item.IsStackable) Log::Error("Fish {} is stackable", id);
    // The prize machine draws its fish from the common ones, and its rare centre from the rare ones.
    const ItemDistribution rarity = ItemExtensions::GetRarity(&item);
    if (rarity != ItemDistribution::COMMON && rarity != ItemDistribution::RARE) {
        Log::Error("Fish {} is in a set but no prize machine hands it out: it is neither common nor rare", id);
    }
}

void CheckFishCollection() {
    const Ref<InventoryPelluna> inventory = Resources::Load<InventoryPelluna>("inventory");
    const Ref<SceneObject> constellations = Resources::Load<SceneObject>("constellations");
    if (!inventory || !constellations)
        return Log::Error("The fish collection needs the inventory and the constellations");

    const std::vector<const CatalogItemDefinition*> fish = CatalogFish();
    const std::vector<std::string> species = SpeciesIds();
    const std::vector<ItemSet>& sets = inventory->AuthoredFishSets();
    for (const CatalogItemDefinition* item : fish) {
        const std::string setId = ItemExtensions::GetSetId(item);
        if (setId.empty()) continue;  // The changeling and the champion come outside the sets.
        if (std::ranges::count(sets, setId, &ItemSet::Id) == 0) {
            Log::Error("Fish {} is in the set \"{}\", which is no fish set", item->ItemId, setId);
        }
        CheckFishItem(*item, species);
    }
    for (const ItemSet& set : sets) {
        const auto members = std::ranges::count(
            fish, set.Id(), [](const CatalogItemDefinition* item) { return ItemExtensions::GetSetId(item); });
        const Ref<SceneObject> figure = constellations->Find(set.Id());
        const Ref<Constellation> constellation = figure ? figure->GetComponent<Constellation>() : nullptr;
        if (members == 0) Log::Error("The fish set {} holds no fish", set.Id());
        if (!constellation) {
            Log::Error("The fish set {} has no constellation", set.Id());
        } else if (std::ssize(constellation->Stars()) != members) {
            Log::Error("The constellation of the fish set {} has {} stars for {} fish", set.Id(),
                       constellation->Stars().size(), members);
        }
    }
}

const ContentRule s_fishCollectionIsWhole(CheckFishCollection);

}  // namespace
