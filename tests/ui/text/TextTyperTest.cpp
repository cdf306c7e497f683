#include "engine/Engine.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/scene/SceneObject.h"
#include "support/EngineTest.h"
#include "ui/text/UITextTyper.h"

namespace {

using TextTyperTest = EngineTest;

// The arrow that says "tap to go on" shows only once a line is whole: while the next line types, it is away, and a tap
// that finishes the line brings it back.
TEST_F(TextTyperTest, TheGoOnArrowShowsOnlyOnceTheLineIsWhole) {
    const Ref<SceneObject> bubble = Spawn(R"({"Canvas": {}, "children": {
        "text": {"RectTransform": {"size": [400, 100]}, "Label": {}, "UITextTyper": {"text": ".", "tapToContinue": "../next"}},
        "next": {"active": false}}})");
    const Ref<UITextTyper> typer = bubble->Find("text")->GetComponent<UITextTyper>();
    const Ref<SceneObject> next = bubble->Find("next");
    for (int line = 0; line < 2; ++line) {
        typer->TypeText("CLAM/ONBOARDING_SHOP_AVAILABLE_1");
        RunFrames(3);
        EXPECT_TRUE(typer->IsTyping());
        EXPECT_FALSE(next->ActiveSelf()) << "line " << line << " is still typing";
        if (line == 0) {
            RunSeconds(5);
        } else {
            typer->Skip();
        }
        EXPECT_FALSE(typer->IsTyping());
        EXPECT_TRUE(next->ActiveSelf()) << "line " << line << " is whole";
    }
}

// The clam types a letter every 0.02 s on any machine: where frames come a tenth of a second apart, its bubble does not
// stand empty and fill one letter a frame, five times as slowly.
TEST_F(TextTyperTest, ALineTypesInAtTheSamePaceWhateverTheFrameRate) {
    const Ref<SceneObject> bubble = Spawn(R"({"Canvas": {}, "children": {
        "text": {"RectTransform": {"size": [400, 100]}, "Label": {}, "UITextTyper": {"text": "."}}}})");
    const Ref<UITextTyper> typer = bubble->Find("text")->GetComponent<UITextTyper>();
    const Ref<Label> label = bubble->Find("text")->GetComponent<Label>();
    for (const double frame : {1.0 / 60, 0.1}) {
        SCOPED_TRACE(fmt::format("frames of {:.3f} s", frame));
        typer->TypeText("CLAM/ONBOARDING_SHOP_AVAILABLE_1");
        ASSERT_GT(label->CharacterCount(), 30);
        for (int i = 0; i < int(std::lround(0.5 / frame)); ++i) Engine::Frame(frame, false);
        EXPECT_NEAR(label->MaxVisibleCharacters(), 25, 4) << "half a second shows 25 letters";
        EXPECT_TRUE(typer->IsTyping());
    }
}

}  // namespace
