#include "engine/assets/ContentCheck.h"
#include "support/EngineTest.h"

namespace {

using FishCollectionRules = EngineTest;

std::string StraySection(const std::string& customData) {
    return R"({"type": "CatalogSection", "Catalog": [{"ItemId": "strayFish", "ItemClass": "fish",
        "DisplayName": "ITEMS/KOIBLUE", "Description": "ITEMS/KOIBLUE_DESC", "CustomData": )" +
           customData + "}]}";
}

}  // namespace

// A fish dropped into the catalogue with nothing else of its own: each thing that it lacks is named.
TEST_F(FishCollectionRules, AFishWithoutItsPicturesSpeciesOrAWayToBeWonIsReported) {
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {R"({"setId": "koi", "ancestor": "ANCESTORS/KOIBLUE"})",
         {"Fish strayFish has no picture Cards/strayFish", "Fish strayFish has no picture Cards/strayFishReal",
          "Fish strayFish has no template UIImages/strayFish", "no species in the entity class of fish",
          "The constellation of the fish set koi has 6 stars for 7 fish"}},
        {R"({"setId": "koi"})", {"its ancestor \"\" is no term"}},
        {R"({"setId": "koi", "rarity": "SEASONAL", "ancestor": "ANCESTORS/KOIBLUE"})",
         {"no prize machine hands it out"}},
        {R"({"setId": "attic", "ancestor": "ANCESTORS/KOIBLUE"})", {"in the set \"attic\", which is no fish set"}},
    };
    for (const auto& [customData, problems] : cases) {
        AddData("Catalog/stray", StraySection(customData));
        const std::vector<std::string> errors = ContentCheck::Run();
        for (const char* problem : problems) {
            EXPECT_THAT(errors, testing::Contains(testing::HasSubstr(problem))) << customData;
        }
        EXPECT_TRUE(TookError("strayFish"));
        (void)TookError("constellation");  // The koi set's figure is a star short whenever the stray joins it.
    }
}
