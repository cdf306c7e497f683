#include <fmt/format.h>

#include "economy/catalog/CatalogDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"
#include "support/Shots.h"
#include "world/SpeciesPose.h"
#include "world/faces/CharacterFace.h"
#include "world/fish/FishPartFactory.h"
#include "world/fish/FishTemplate.h"

namespace {

/// Every fish of the collection on one sheet, a row to each set in slot order and one of the fish outside the sets: the
/// species as they swim, their card pictures, and the pictures of their ancestors. The sheets are for looking at; the
/// test checks that each fish was put together with its face and limbs.
class FishContactSheet : public EngineTest {
protected:
    FishContactSheet() {
        Shots::StartGraphics();
        Resources::Require<FishPartFactory>("fishPartFactory")->Init();
        for (const Ref<FishTemplate>& species : Resources::LoadAll<FishTemplate>("fish/")) species->Init();
        const Ref<InventoryPelluna> inventory = Resources::Require<InventoryPelluna>("inventory");
        std::vector<const CatalogItemDefinition*> fish;
        for (const Ref<CatalogSection>& section : Resources::LoadAll<CatalogSection>("")) {
            for (const CatalogItemDefinition& item : section->Catalog) {
                if (item.ItemClass == ItemClasses::ITEM_CLASS_FISH) fish.push_back(&item);
            }
        }
        for (const ItemSet& set : inventory->AuthoredFishSets()) {
            std::vector<std::string>& row = m_rows.emplace_back();
            for (const CatalogItemDefinition* item : fish) {
                if (ItemExtensions::GetSetId(item) == set.Id()) row.push_back(item->ItemId);
            }
        }
        // The fish outside the sets, which no prize machine gives, close the sheet.
        std::vector<std::string> outside;
        for (const CatalogItemDefinition* item : fish) {
            if (ItemExtensions::GetSetId(item).empty()) outside.push_back(item->ItemId);
        }
        if (!outside.empty()) m_rows.push_back(std::move(outside));
    }

    /// Lays one thing a fish in a grid that fills the portrait screen, and draws it.
    Ref<SceneObject> Sheet(const std::function<std::string(const std::string& id, int row, int column)>& cell) {
        std::string children =
            R"("camera": {"pos": [0, 0, -4.8], "Camera": {"fieldOfView": 90, "backgroundColor": "#0b0826"}})";
        for (int row = 0; row < std::ssize(m_rows); ++row) {
            for (int column = 0; column < std::ssize(m_rows[row]); ++column) {
                children += fmt::format(R"(, "{}": {})", m_rows[row][column], cell(m_rows[row][column], row, column));
            }
        }
        return Spawn(fmt::format(R"({{"children": {{{}}}}})", children));
    }

    static std::string Place(int row, int column, float scale) {
        return fmt::format(R"("pos": [{}, {}], "scale": {})", -2.25f + 0.9f * column, 4.2f - 1.05f * row, scale);
    }

    std::vector<std::vector<std::string>> m_rows;
};

}  // namespace

TEST_F(FishContactSheet, EveryFishSwimsWithItsFaceAndLimbs) {
    const Ref<SceneObject> sheet = Sheet([](const std::string& id, int row, int column) {
        return fmt::format(R"({{{}, "SpeciesPose": {{"species": "@fish/{}", "phase": {}}}}})",
                           Place(row, column, 0.62f), id, column);
    });
    RunSeconds(1.0);
    Shots::Save(Shots::Draw(), "world/species/contactSheet");
    int posed = 0;
    for (const Ref<SpeciesPose>& pose : sheet->GetComponentsInChildren<SpeciesPose>()) {
        EXPECT_FALSE(pose->Face()->Eyes().empty()) << pose->Owner()->Name();
        EXPECT_FALSE(pose->Limbs().empty() && pose->Trails().empty()) << pose->Owner()->Name();
        ++posed;
    }
    EXPECT_GE(posed, 50);
}

TEST_F(FishContactSheet, CardsAndAncestorsOfEveryFish) {
    for (const char* picture : {"", "Real"}) {
        const Ref<SceneObject> sheet = Sheet([&](const std::string& id, int row, int column) {
            const std::string sprite = fmt::format("Cards/{}{}", id, picture);
            EXPECT_TRUE(Resources::Load<Sprite>(sprite)) << sprite;
            return fmt::format(R"({{{}, "SpriteRenderer": {{"sprite": "{}"}}}})", Place(row, column, 0.42f), sprite);
        });
        Shots::Save(Shots::Draw(), fmt::format("world/species/contactSheetCards{}", picture));
        Destroy(sheet);
        RunFrames();
    }
}
