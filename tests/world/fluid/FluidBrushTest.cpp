/*
 * Checks how fluid brushes turn their settings into colours: an ink brush into one colour of four
 * bytes, a velocity brush into the vertex colours of its mesh. Setters clamp what they are given
 * before it reaches the colour. The last test reads a set of fluid parameters from JSON.
 */
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"
#include "world/fluid/FluidInk.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidVelocityBrush.h"

namespace {

class FluidBrushTest : public EngineTest {
protected:
    // The three strengths differ, so a swapped channel would show in the colour bytes.
    static Ref<FluidInkBrush> InkBrush() {
        return Spawn(R"({"SpriteRenderer": {"sprite": "fluid/brushes/dot"},
                         "FluidInkBrush": {"strengthA": 200, "strengthB": 10, "strengthC": 20, "addSubtract": -255}})")
            ->GetComponent<FluidInkBrush>();
    }
};

TEST_F(FluidBrushTest, AnInkBrushCarriesItsStrengthsAndSignInItsColour) {
    const Ref<FluidInkBrush> brush = InkBrush();
    EXPECT_EQ(brush->ColourBytes(), (Color32{200, 10, 20, 1}));

    brush->SetStrength(300, Fluid::Ink::B);
    EXPECT_EQ(brush->StrengthB(), 255);
    EXPECT_EQ(brush->ColourBytes(), (Color32{200, 255, 20, 1})) << "only green changes";
    // TOTAL names no ink set, so the call must change no channel.
    brush->SetStrength(-4, Fluid::Ink::TOTAL);
    EXPECT_EQ(brush->ColourBytes(), (Color32{200, 255, 20, 1})) << "no such set";

    struct Case {
        int value, stored;
        uint8_t alpha;
    };
    // Alpha carries the signed value with its middle at 128: 0 and 1 both give 128 and 255 gives
    // 255, while -1000 is held to -255 and gives 1, not 0.
    for (const Case& c : {Case{-1000, -255, 1}, Case{1, 1, 128}, Case{0, 0, 128}, Case{255, 255, 255}}) {
        brush->SetAddSubtract(c.value);
        EXPECT_EQ(brush->AddSubtract(), c.stored);
        EXPECT_EQ(brush->ColourBytes(), (Color32{200, 255, 20, c.alpha})) << c.value;
    }
}

TEST_F(FluidBrushTest, ASetColourStopsATweenAndKeepsTheStrengths) {
    const Ref<FluidInkBrush> brush = InkBrush();
    brush->SetAllParams(Color::WHITE, 1.0f);
    // Stops halfway through the one-second tween. The second call has no duration and sets its
    // colour at once; the further second runs past the tween's end, so a tween still alive would
    // overwrite that colour.
    RunSeconds(0.5);
    brush->SetAllParams(Color32{1, 2, 3, 4}.ToColor(), 0.0f);
    RunSeconds(1.0);
    EXPECT_EQ(brush->ColourBytes(), (Color32{1, 2, 3, 4})) << "the tween did not finish over it";
    EXPECT_EQ(brush->StrengthA(), 200);
    // SetAllParams changed only the colour, so the colour can be rebuilt from the stored
    // strengths, with alpha back at 1 for -255.
    brush->ApplyColourParams();
    EXPECT_EQ(brush->ColourBytes(), (Color32{200, 10, 20, 1}));
}

TEST_F(FluidBrushTest, AnInkBrushScalesFromItsFirstSize) {
    const Ref<FluidInkBrush> brush =
        Spawn(R"({"scale": 2, "SpriteRenderer": {}, "FluidInkBrush": {}})")->GetComponent<FluidInkBrush>();
    // The factor applies to the scale the object was spawned with: 2 * 0.5 = 1.
    brush->SetScale(0.5f);
    EXPECT_EQ(brush->Owner()->LocalScale(), Vec3(1.0f));
}

TEST_F(FluidBrushTest, AVelocityBrushWritesStrengthAndDampeningIntoItsOwnVertices) {
    const Ref<SceneObject> object = Spawn(R"({"MeshRenderer": {"mesh": "fluid/brushVortex"},
                                              "FluidVelocityBrush": {"strength": 40, "sortingLayer": "Player"}})");
    const Ref<FluidVelocityBrush> brush = object->GetComponent<FluidVelocityBrush>();
    const Ref<MeshRenderer> mesh = object->GetComponent<MeshRenderer>();
    EXPECT_EQ(mesh->SortingLayerName(), "Player");
    brush->SetStrength(999);
    brush->SetDampening(-3);
    // The colours are read only after frames have run; by then 999 has been held to 255 and -3 to
    // 0.
    RunFrames();
    EXPECT_FALSE(brush->NeedsMeshColours());
    EXPECT_EQ(Color32::From(mesh->OwnMesh()->Colors().front()), (Color32{255, 0, 0, 0}));
    EXPECT_TRUE(mesh->SharedMesh()->Colors().empty()) << "the shared brush mesh is left alone";

    // Without a MeshRenderer there are no vertices to colour, so the flag stays set however many
    // frames run.
    const Ref<FluidVelocityBrush> bare = Spawn(R"({"FluidVelocityBrush": {}})")->GetComponent<FluidVelocityBrush>();
    bare->SetStrength(10);
    RunFrames();
    EXPECT_TRUE(bare->NeedsMeshColours()) << "nothing to write to";
}

TEST_F(FluidBrushTest, ALookReadsFromContent) {
    AddData("test/look", R"({"type": "FluidParamsAsset", "params": {
        "fluidSpeed": 2, "inkB": ["#000", "#fff"], "inkBDissipation": 0.005, "windDirection": 90, "windSpeed": 30,
        "enableTopBrush": false, "topInk": [0.5, 0, 0, 0]}})");
    const FluidParams& look = Resources::Require<FluidParamsAsset>("test/look")->Params();
    EXPECT_EQ(look.m_fluidSpeed, 2.0f);
    EXPECT_EQ(look.m_inkB.Keys().size(), 2u);
    EXPECT_FALSE(look.m_enableTopBrush);
    EXPECT_EQ(look.m_ambientDampening, 255) << "what is left out keeps its default";
    EXPECT_EQ(look.m_inkCDissipation, 1.0f);
}

}  // namespace
