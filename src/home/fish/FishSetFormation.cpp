/*
 * Keeps one group of stars for each fish set and shows the group of the set being browsed. The
 * constellations are gathered once from the object tree and then found by comparing their owner's
 * name with the set's id. One path reads the star positions, which works while the stars are
 * hidden; the other switches the matching constellation on and sizes and tints its stars from the
 * fish in the same slots. Both rely on a star's index in its constellation being the slot number
 * in the set.
 */
#include "home/fish/FishSetFormation.h"

#include "aquarium/constellations/Constellation.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/inventory/ItemSet.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/Game.h"
#include "world/entities/EntityManager.h"
#include "world/fish/FishTemplate.h"

REGISTER_TYPE(FishSetFormation);

void FishSetFormation::Describe(Fields& fields) {
    fields.Required("m_guide", m_guide);
    fields("m_constellations", m_constellations);
}

void FishSetFormation::Init() {
    // A list that was already filled from the described fields is kept as it is; the tree is
    // walked only when that list is empty.
    if (m_constellations.empty()) UpdateConstellations();
    for (const Ref<Constellation>& constellation : m_constellations) constellation->Owner()->SetActive(false);
    m_guide->SetActive(false);
}

void FishSetFormation::UpdateConstellations() {
    m_constellations.clear();
    // Walks the tree with an explicit stack instead of recursion, starting at the owner, which is
    // itself never tested for a constellation.
    std::vector<Ref<SceneObject>> pending{Owner()};
    while (!pending.empty()) {
        const Ref<SceneObject> object = pending.back();
        pending.pop_back();
        if (object.Get() != Owner())
            if (const Ref<Constellation> constellation = object->GetComponent<Constellation>())
                m_constellations.push_back(constellation);
        const auto& children = object->Children();
        // Children go on in reverse because the stack hands back the last one first: for A, B the
        // push order is B, A, so A and all below it are visited before B. The list thus follows
        // the order of the tree.
        for (auto child = children.rbegin(); child != children.rend(); ++child) pending.push_back(*child);
    }
}

std::optional<std::vector<Vec2>> FishSetFormation::GetSetPositions(const std::string& setId) const {
    for (const Ref<Constellation>& constellation : m_constellations) {
        if (constellation->Owner()->Name() != setId) continue;
        std::vector<Vec2> positions;
        for (const Ref<SpriteRenderer>& star : constellation->Stars()) positions.push_back(star->Owner()->Position2D());
        return positions;
    }
    // No result means that no name matched, which differs from an empty list, the answer for a
    // constellation without stars.
    Log::Error("Missing constellation for set: {}", setId);
    return std::nullopt;
}

void FishSetFormation::ShowConstellation(const ItemSet& set, Color lineColor) {
    Owner()->SetActive(true);
    for (const Ref<Constellation>& constellation : m_constellations) {
        // The loop runs on after a match, so that the constellation shown before is switched off.
        const bool matches = constellation->Owner()->Name() == set.Id();
        constellation->Owner()->SetActive(matches);
        if (!matches) continue;
        for (const Ref<SpriteRenderer>& line : constellation->Lines()) line->SetColor(lineColor);
        const auto& stars = constellation->Stars();
        for (int slot = 0; slot < static_cast<int>(stars.size()); ++slot) {
            const CatalogItemDefinition* item = set.GetCatalogItemBySlot(slot);
            if (!item) {
                Log::Error("Too many stars linked in constellation: {}", set.Id());
                // A star beyond the set's last item keeps its present state, and the rest are
                // still tried.
                continue;
            }
            const Ref<FishTemplate> fish = Game::Entities()->GetTemplate<FishTemplate>("fish", item->ItemId);
            const Ref<SceneObject> star = stars[slot]->Owner();
            star->SetActive(true);
            // Each star is as big as the fish that will sit on it.
            const float size = (fish ? fish->AquariumScale() : 0.6f) * 3 - 0.7f;
            star->SetLocalScale(Vec3(size, size, star->LocalScale().z));
            if (fish) stars[slot]->SetColor(fish->EffectsColor().WithAlpha(0.85f));
        }
    }
}
