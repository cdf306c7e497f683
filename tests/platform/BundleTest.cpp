/*
 * Mounts a bundle of templates beside the game's content and checks which of the two answers a
 * lookup, before and after the bundle goes. Resources prefers the game's own template and turns to
 * the bundle for names the game lacks, while LoadAsset looks in the bundle alone.
 */
#include "platform/bundles/AssetBundle.h"
#include "support/EngineTest.h"

namespace {

using Bundles = EngineTest;

TEST_F(Bundles, AddToTheGamesContentWithoutTakingThePlaceOfIt) {
    AddTemplate("banner", R"({"tag": "Player"})");
    const auto content = std::make_shared<MemoryContent>();
    content->Add("template", "banner", R"({"tag": "Finish"})");
    content->Add("template", "eventOnly", R"({"tag": "Finish"})");
    std::shared_ptr<AssetBundle> bundle = AssetBundle::Mount(content);
    ASSERT_TRUE(bundle);

    EXPECT_EQ(Resources::Require<SceneObject>("banner")->Tag(), "Player");
    EXPECT_EQ(bundle->LoadAsset<SceneObject>("banner")->Tag(), "Finish");
    EXPECT_EQ(Resources::Require<SceneObject>("eventOnly")->Tag(), "Finish");
    EXPECT_TRUE(bundle->Contains("template", "banner"));
    EXPECT_FALSE(bundle->LoadAsset<SceneObject>("game"));
    EXPECT_THAT(bundle->Names("template"), testing::ElementsAre("banner", "eventOnly"));

    const Ref<SceneObject> fromBundle = bundle->LoadAsset<SceneObject>("banner");
    // Dropping the last owner unmounts the bundle. The Ref taken above does not keep its asset
    // alive and turns empty.
    bundle.reset();
    EXPECT_FALSE(fromBundle);
    EXPECT_FALSE(Resources::Load<SceneObject>("eventOnly"));
    EXPECT_EQ(Resources::Require<SceneObject>("banner")->Tag(), "Player");
}

}  // namespace
