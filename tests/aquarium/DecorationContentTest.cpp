/*
 * Feeds the content check small catalogue sections, each holding one toy decoration with a known
 * flaw, and compares the problems it returns with the ones expected. The section goes in through
 * AddData, ContentCheck::Run then looks at the content, and TookError confirms that the same
 * problem was also reported as an error. One case holds a flawless pair of items and expects no
 * problem. The last test needs no engine fixture and only reads the feature table.
 */
#include "aquarium/interactions/DecoFeatures.h"
#include "engine/assets/ContentCheck.h"
#include "support/EngineTest.h"

namespace {

using DecorationContent = EngineTest;

/// A catalogue section of one decoration. Unless a case says otherwise it borrows the pictures, templates and name of
/// the real spinning top, so that only the field under test is at fault.
std::string SectionOf(const std::string& item) { return R"({"type": "CatalogSection", "Catalog": [)" + item + "]}"; }

}  // namespace

TEST_F(DecorationContent, TheCheckNamesWhatADecorationLacks) {
    // Each item has a single fault and is paired with part of the message it must cause. The last
    // one has a name, set and feature and still fails, because nothing in the section gives out a
    // SEASONAL item.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"ItemId": "toyTop", "ItemClass": "aquariumDeco", "CustomData": {"setId": "toyBox", "features": ["shake"]}, "IsStackable": true})",
         "toyTop has no name"},
        {R"({"ItemId": "toyTop", "ItemClass": "aquariumDeco", "DisplayName": "ITEMS/TOYTOP", "CustomData": {"setId": "nowhere", "features": ["shake"]}, "IsStackable": true})",
         "toyTop is in no set"},
        {R"({"ItemId": "toyTop", "ItemClass": "aquariumDeco", "DisplayName": "ITEMS/TOYTOP", "CustomData": {"setId": "toyBox"}, "IsStackable": true})",
         "toyTop names no feature"},
        {R"({"ItemId": "toyTop", "ItemClass": "aquariumDeco", "DisplayName": "ITEMS/TOYTOP", "CustomData": {"setId": "toyBox", "placement": "LEAGUE", "features": ["shake"]}, "IsStackable": true})",
         "toyTop fits no slot"},
        // Its two higher tiers are there to be drawn, but three copies never come together to make them.
        {R"({"ItemId": "toyTop", "ItemClass": "aquariumDeco", "DisplayName": "ITEMS/TOYTOP", "CustomData": {"setId": "toyBox", "features": ["shake"]}})",
         "higher tiers of the decoration toyTop can never be had"},
        {R"({"ItemId": "toyTop", "ItemClass": "aquariumDeco", "DisplayName": "ITEMS/TOYTOP", "CustomData": {"setId": "toyBox", "rarity": "SEASONAL", "features": ["shake"]}, "IsStackable": true})",
         "toyTop cannot be obtained"},
    };
    for (const auto& [item, problem] : cases) {
        // Each pass writes to the same path, so the section of the row before must give way to the
        // new one.
        AddData("Catalog/broken", SectionOf(item));
        // ElementsAre with one matcher asks for exactly one problem. A second fault in the item,
        // or a section left over from the row before, would fail the case.
        EXPECT_THAT(ContentCheck::Run(), testing::ElementsAre(testing::HasSubstr(problem))) << problem;
        EXPECT_TRUE(TookError(problem));
    }
}

// The id is one letter short of the real toyTop, so the borrowed name and set still fit while
// every picture and template looked up by id is missing.
TEST_F(DecorationContent, EveryTierNeedsItsCardAndItsTemplate) {
    // The spinning top has both; "tierA" and "tierB" of this one have neither.
    AddData(
        "Catalog/broken",
        SectionOf(
            R"({"ItemId": "toyTo", "ItemClass": "aquariumDeco", "DisplayName": "ITEMS/TOYTOP", "CustomData": {"setId": "toyBox", "features": ["shake"]}, "IsStackable": true})"));
    // Three tiers lacking two assets each give six problems, in any order. The first matcher uses
    // EndsWith because "Cards/toyTo" is also the beginning of "Cards/toyTotierA", and the " for"
    // after the first template keeps it apart from its tiers in the same way.
    EXPECT_THAT(ContentCheck::Run(),
                testing::UnorderedElementsAre(testing::EndsWith("no card picture Cards/toyTo"),
                                              testing::HasSubstr("no template Decorations/toyTo for"),
                                              testing::HasSubstr("no card picture Cards/toyTotierA"),
                                              testing::HasSubstr("no template Decorations/toyTotierA"),
                                              testing::HasSubstr("no card picture Cards/toyTotierB"),
                                              testing::HasSubstr("no template Decorations/toyTotierB")));
    EXPECT_TRUE(TookError("toyTo"));
}

// The decoration is the same SEASONAL one that cannot be obtained in the first test. The bundle
// listing it is the only difference, so an empty result shows that contents of bundles count as
// obtainable.
TEST_F(DecorationContent, ADecorationThatOnlyABundleHoldsCanStillBeObtained) {
    AddData(
        "Catalog/broken",
        SectionOf(
            R"({"ItemId": "toyTop", "ItemClass": "aquariumDeco", "DisplayName": "ITEMS/TOYTOP", "CustomData": {"setId": "toyBox", "rarity": "SEASONAL", "features": ["shake"]}, "IsStackable": true},
        {"ItemId": "seasonPack", "ItemClass": "bundle", "CatalogItemBundleInfo": {"BundledItems": ["toyTop"]}})"));
    EXPECT_THAT(ContentCheck::Run(), testing::IsEmpty());
}

TEST(DecoFeaturesTable, EachFeatureHasItsTermAndIconAndAnUnknownOneFallsBack) {
    struct Case {
        const char* id;
        const char* term;
        int icon;
    };
    // Ids are matched by exact case, so "Pop" is as unknown as "TOTAL". An unknown id gets icon 0,
    // which is also the icon of "squirt", so only the empty term tells the two apart.
    for (const Case& c : std::vector<Case>{{"squirt", "GAME/DECO_FEATURE_SQUIRT", 0},
                                           {"pop", "GAME/DECO_FEATURE_POP", 1},
                                           {"shake", "GAME/DECO_FEATURE_SHAKE", 2},
                                           {"grow", "GAME/DECO_FEATURE_GROW", 3},
                                           {"game", "GAME/DECO_FEATURE_GAME", 4},
                                           {"TOTAL", "", 0},
                                           {"Pop", "", 0}}) {
        EXPECT_EQ(DecoFeatures::GetFeatureDisplayString(c.id), c.term) << c.id;
        EXPECT_EQ(DecoFeatures::GetIconNumber(c.id), c.icon) << c.id;
    }
}
