/*
 * Turns tokens such as [xp] in a label into sprite tags and steps them through the pictures of a
 * sheet. A definition holds one key for each picture, with the frames it stays; the component on
 * the label swaps the tokens for the current key's sprite as frames run.
 */
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Sprite.h"
#include "engine/text/SpriteSheet.h"
#include "support/EngineTest.h"
#include "ui/text/AdvancedTextSprite.h"
#include "ui/text/TextSpriteManager.h"

namespace {

using TextSpritesTest = EngineTest;

TEST_F(TextSpritesTest, KeysAreGeneratedFromTheSheetAndNeverHoldLessThanAFrame) {
    AddData("xpFrames",
            R"({"type": "SpriteSheet", "sprites": ["ui/inline/xp_0", "ui/inline/xp_1", "ui/inline/xp_2"]})");
    AddData("xpStill", R"({"type": "SpriteSheet", "sprites": ["ui/inline/xp_0"]})");
    // The 3 is the frame count that each generated key takes over.
    TextSpriteDefinition definition{"xp", "[xp]", Resources::Require<SpriteSheet>("xpFrames"), 3, {}};
    ASSERT_TRUE(definition.HasMultipleSprites());
    definition.AutoGenerateKeys();
    ASSERT_EQ(definition.Keys().size(), 3u);
    EXPECT_EQ(definition.Keys()[2].SpriteIndex(), 2);
    EXPECT_EQ(definition.Keys()[2].Frames(), 3);
    EXPECT_EQ(definition.Keys()[2].Sprite(), Resources::Require<Sprite>("ui/inline/xp_2"));

    definition.m_spriteAsset = Resources::Require<SpriteSheet>("xpStill");
    // A sheet with one sprite gets its single key here, in place of the three from before.
    definition.InitSprites();
    ASSERT_EQ(definition.Keys().size(), 1u);
    EXPECT_EQ(definition.Keys()[0].Sprite(), Resources::Require<Sprite>("ui/inline/xp_0"));
    // A count below one is raised to one.
    EXPECT_EQ(SpriteAnimKey(0, -2).Frames(), 1);
}

TEST_F(TextSpritesTest, ALabelWithTokensTakesTheBaseSheetAndAnimatesEveryOccurrenceInStep) {
    const Ref<SceneObject> object =
        Spawn(R"({"Canvas": {}, "children": {"row": {"Label": {"text": "[xp] 40 [xp]"}}}})");
    const Ref<Label> label = object->GetComponentInChildren<Label>();
    label->Owner()->AddComponent<AdvancedTextSprite>();
    EXPECT_EQ(label->SpriteSheet(), TextSpriteManager::Load()->BaseSpriteAsset());
    RunFrames();
    EXPECT_EQ(label->Text(), "<sprite name=xp_0> 40 <sprite name=xp_0>");
    // A fresh icon moves on after one frame; after that each picture holds its frames and one more.
    RunFrames();
    EXPECT_EQ(label->Text(), "<sprite name=xp_1> 40 <sprite name=xp_1>");
    // If a picture has f frames, xp_1 comes on frame 2 and xp_2 on frame 3 + f. This is frame 7,
    // which falls within xp_2 for f from 2 to 4.
    RunFrames(5);
    EXPECT_EQ(label->Text(), "<sprite name=xp_2> 40 <sprite name=xp_2>");
    label->SetText("[xp] 41");
    RunFrames();
    EXPECT_EQ(label->Text(), "<sprite name=xp_0> 41") << "a new text starts its icons again";
}

}  // namespace
