/*
 * Draws each set of decorations as a sheet, one column per decoration and one row per tier, and
 * takes a screenshot of it. The items are grouped by set from the catalogue, laid out as live
 * objects in one scene, photographed and cleared away before the next set. On the way the test
 * gathers which kinds of interaction the decorations offer, and at the end it compares them and
 * the number of sets with what the game should have. The scene must be launched and stored before
 * anything is laid out, since the objects are parented to it.
 */
#include <map>
#include <set>

#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/interactions/DecoInteractionBase.h"
#include "economy/catalog/CatalogDefinition.h"
#include "economy/catalog/CatalogItemCustomData.h"
#include "economy/catalog/ItemKinds.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/text/WorldLabel.h"
#include "journeys/harness/Journey.h"

namespace {

/// Every decoration of the catalogue that is not a minigame, set by set, in catalogue order.
std::map<std::string, std::vector<const CatalogItemDefinition*>> DecorationsBySet() {
    // The sets come out sorted by their id, while the items within one keep the order in which
    // they were loaded. The pointers lead into the Catalog of the loaded sections, so they hold
    // only while those sections live and stay unchanged.
    std::map<std::string, std::vector<const CatalogItemDefinition*>> sets;
    for (const Ref<CatalogSection>& section : Resources::LoadAll<CatalogSection>("")) {
        for (const CatalogItemDefinition& item : section->Catalog) {
            // The cast gives null for missing data and for data of another kind, and such items
            // are passed over. The plain static_casts further down rely on this filter.
            const auto* deco = dynamic_cast<const CatalogItemCustomDataDeco*>(item.CustomData.get());
            if (item.ItemClass != ItemClasses::ITEM_CLASS_AQUARIUM_DECO || !deco) continue;
            if (deco->GetRarity() == ItemDistribution::MINIGAME) continue;
            // A set enters the map only together with an item, so none is ever empty. LayOut needs
            // that, because size() - 1 would wrap around for an empty list.
            sets[deco->setId].push_back(&item);
        }
    }
    return sets;
}

/// Lays the decorations of one set out on the dark ground, a column each with its tiers from the lowest at the top,
/// as a card or panel would show them.
class DecorationSheet : public Journey {
protected:
    // Distance between neighbouring columns and between tiers, in world units. The size of the
    // picture and of the camera view is derived from it too.
    static constexpr float CELL = 3.8f;

    std::vector<Ref<AquariumDecorationBase>> LayOut(const std::vector<const CatalogItemDefinition*>& items) {
        std::vector<Ref<AquariumDecorationBase>> shown;
        // Centres the columns on x = 0. Three items start at -3.8 and stand at -3.8, 0 and 3.8.
        const float left = -CELL * static_cast<float>(items.size() - 1) / 2;
        for (size_t column = 0; column < items.size(); ++column) {
            const CatalogItemDefinition& item = *items[column];
            const auto& deco = static_cast<const CatalogItemCustomDataDeco&>(*item.CustomData);
            const float x = left + CELL * static_cast<float>(column);
            const Ref<SceneObject> label = Spawn(R"({"WorldLabel": {"size": 0.42, "outline": 0.15}})");
            label->SetParent(m_scene);
            label->SetPosition({x, CELL * 1.5f + 0.6f, 0});
            label->GetComponent<WorldLabel>()->SetText(item.ItemId);
            for (int tier = 0; tier < deco.NumTiers(); ++tier) {
                const std::string id = deco.GetTierId(item.ItemId, tier);
                const Ref<SceneObject> made =
                    Instantiate(Resources::Require<SceneObject>("Decorations/" + id), m_scene);
                // Tier 0 stands at y = 1.9, tier 1 at -1.9 and tier 2 at -5.7, below the label at
                // 6.3.
                made->SetPosition({x, CELL * (0.5f - static_cast<float>(tier)), 0});
                const Ref<AquariumDecorationBase> decoration = made->GetComponent<AquariumDecorationBase>();
                EXPECT_TRUE(decoration) << id;
                // EXPECT_TRUE records the failure but goes on, so the null has to be skipped here
                // for the rest of the sheet to be drawn.
                if (!decoration) continue;
                decoration->Init(nullptr, false, false);
                shown.push_back(decoration);
            }
        }
        return shown;
    }

    // Set by the test once the scene is running; labels and decorations become its children, which
    // is how they are found again for removal.
    Ref<SceneObject> m_scene;
};

}  // namespace

TEST_F(DecorationSheet, EverySetIsDrawnAtEveryTierAndTogetherTheyUseEveryKindOfInteraction) {
    const auto sets = DecorationsBySet();
    size_t widest = 0;
    // The set with the most items decides the size of every sheet, so that all of them are drawn
    // at the same scale.
    for (const auto& [set, items] : sets) widest = std::max(widest, items.size());
    const int width = 1800;
    // Gives the picture the proportions of the area to be shown, which is 13 units high: three
    // cells and 1.6 for the labels. With seven columns, 26.6 units wide, a width of 1800 would
    // give a height of 879.
    const int height =
        static_cast<int>(static_cast<float>(width) * (CELL * 3 + 1.6f) / (CELL * static_cast<float>(widest)));
    Resize(width, height);
    LaunchScene("decorationSheet");
    RunFrames(2);
    m_scene = Scene::Find("decorationSheet");
    ASSERT_TRUE(m_scene);
    // Half of the 13 units, 6.5, is the orthographic size. With the camera at y = 0.3 the view
    // reaches from -6.2 to 6.8, which takes in the labels at 6.3.
    m_scene->Find("camera")->GetComponent<Camera>()->SetOrthographicSize((CELL * 3 + 1.6f) / 2);
    m_scene->Find("camera")->SetPosition({0, 0.3f, -20});

    std::set<std::string> kinds;
    size_t threeTiered = 0;
    for (const auto& [set, items] : sets) {
        for (const CatalogItemDefinition* item : items) {
            if (static_cast<const CatalogItemCustomDataDeco&>(*item->CustomData).NumTiers() == 3) ++threeTiered;
        }
        std::vector<Ref<AquariumDecorationBase>> shown = LayOut(items);
        for (const Ref<AquariumDecorationBase>& decoration : shown) {
            // A decoration that answers no tap has nothing to do in the tank.
            EXPECT_FALSE(decoration->Interactions().empty()) << decoration->Name();
            for (const Ref<DecoInteractionBase>& interaction : decoration->Interactions())
                kinds.insert(interaction->TypeName());
        }
        RunFrames(2);
        Screenshot("aquarium/decorations/" + set);
        // Runs backwards because every destroyed child shortens the list; going forwards would
        // skip the one after it. The camera stays for the next set.
        for (int i = m_scene->ChildCount() - 1; i >= 0; --i) {
            if (m_scene->GetChild(i)->Name() != "camera") DestroyImmediate(m_scene->GetChild(i));
        }
    }
    // The counts are lower bounds, so the catalogue may grow without touching the test.
    EXPECT_GE(sets.size(), 6u);
    EXPECT_GE(threeTiered, 36u);
    // The kinds must match exactly: one that no decoration uses any more fails the test, and so
    // does a new one that is not listed here.
    EXPECT_EQ(kinds,
              (std::set<std::string>{"DecoInteractionFeeder", "DecoInteractionGrower", "DecoInteractionLeague",
                                     "DecoInteractionPopper", "DecoInteractionShaker", "DecoInteractionSquirter"}));
}
