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

}  // namespace
