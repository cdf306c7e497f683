/*
 * Checks how skins recolour the aquarium in the launched home, and how the hour and minute colour
 * its water. The fixture waits for the home to settle and adds an amber skin. The tests apply that
 * skin or the tank's own, then compare the live floors, the background materials and the fluid
 * parameters with values worked out from the skin and the tank's template. The last test needs no
 * running game and hands times straight to the colour function.
 */
#include "aquarium/Aquarium.h"

#include "aquarium/AquariumBackground.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "aquarium/sections/AquariumSection.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "world/fluid/FluidParams.h"

namespace {

/// The real home, and a skin of the test's own beside the aquarium's.
class AquariumSkins : public Journey {
protected:
    void SetUp() override {
        LaunchReturning();
        WaitUntil([] {
            // The state machine may not exist yet when the condition is first tried, hence the
            // null check.
            const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
            return home && home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition();
        });
        // Ink B ends in red and ink C in green, and the materials have colours of their own, so
        // that one taken for another can be told apart.
        AddData("SkinTest/amber", R"({"type": "AquariumSkin",
            "fill": {"type": "Material", "shader": "aquarium/skinRamp", "colors": {"_Color": "#ffcc00"}},
            "vertexGradient": ["#ff0000", "#0000ff"],
            "bg1": {"type": "Material", "shader": "aquarium/skinRamp", "colors": {"_Color": "#ff8800"}},
            "bg2": {"type": "Material", "shader": "aquarium/skinRamp", "colors": {"_Color": "#884400"}},
            "fluidParams": {"inkB": [[0, "#000000"], [1, "#ff0000"]], "inkC": [[0, "#000000"], [1, "#00ff00"]]}})");
    }

    static GameStateHome& Home() { return *Game::State()->StateHome(); }
    static Aquarium& Tank() { return *Game::Aquarium(); }
    static Ref<AquariumSkin> Amber() { return Resources::Require<AquariumSkin>("SkinTest/amber"); }
    /// The floors as the tank's template has them, whose colours every skin starts from.
    static const std::vector<Ref<SpriteRenderer>>& AuthoredFloors() {
        return Resources::Require<Aquarium>("aquarium")->MeshesToRecolor();
    }
    // Null when no section has the name; the callers use the result unchecked, so they must name a
    // section that exists.
    static Ref<SpriteRenderer> Floor(const std::string& section) {
        for (const Ref<AquariumSection>& candidate : Tank().Sections()) {
            if (candidate->Name() == section) return candidate->Owner()->Find("floor")->GetComponent<SpriteRenderer>();
        }
        return nullptr;
    }
};

// Alpha is not compared. The tolerance of 0.001 is finer than one step of an 8-bit channel, about
// 0.004.
void ExpectColour(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
}

}  // namespace

TEST_F(AquariumSkins, ASkinRecoloursTheTankFromItsTemplateSoThatAnotherSkinComesBackWhole) {
    const auto& live = Tank().MeshesToRecolor();
    const auto& authored = AuthoredFloors();
    // The lists are paired by index below, so the test stops here if their sizes differ.
    ASSERT_EQ(live.size(), authored.size());
    ASSERT_GE(live.size(), 10u) << "every inner section's floor is recoloured";
    const Ref<AquariumSkin> own = Tank().DefaultSkin();

    // Twice over, as a live event that starts again would: the tint is read from the template, never from the last one.
    Home().SetSkin(Amber(), false);
    Home().SetSkin(Amber(), false);
    // The authored red channel is the position on the skin's gradient. A red of 0 reads its start,
    // #ff0000; a second pass that read the live floor instead would find red 1 there and land on
    // the blue end.
    for (size_t i = 0; i < live.size(); ++i) {
        ExpectColour(live[i]->Color(), Amber()->VertexGradient().Evaluate(authored[i]->Color().r),
                     live[i]->Owner()->Path());
    }
    EXPECT_EQ(Floor("clam")->SharedMaterial(), Amber()->Fill()) << "the rock takes the skin's material";
    EXPECT_EQ(Tank().CurrentSkin(), Amber().Get());

    Home().SetSkin(nullptr, false);
    EXPECT_EQ(Home().CurrentSkin(), own) << "no skin is the aquarium's own";
    EXPECT_EQ(Floor("clam")->SharedMaterial(), own->Fill());
    // Checked against the same authored colours as before, so a trace of amber left in the floors
    // would show.
    for (size_t i = 0; i < live.size(); ++i) {
        ExpectColour(live[i]->Color(), own->VertexGradient().Evaluate(authored[i]->Color().r),
                     live[i]->Owner()->Path());
    }
}

TEST_F(AquariumSkins, TheBackgroundTintsItsOwnCopiesOfTheSkinsMaterials) {
    const Ref<AquariumBackground> background = GameStateHome::GetAquariumBackground();
    Home().SetSkin(Amber(), false);
    ASSERT_TRUE(background->NearMaterial());
    // Compares the objects, not their colours: the background must hold a different material, or
    // the tinting below would write into the skin's own.
    EXPECT_NE(background->NearMaterial(), Amber()->Bg1());
    ExpectColour(background->NearMaterial()->GetColor("_Color"), Amber()->Bg1()->GetColor("_Color"), "a copy");

    background->SetBackgroundColors({1, 0, 0, 1}, {0, 0, 1, 1});
    // Near: red taking 0.4 of the blue, then a quarter of the way to grey.
    ExpectColour(background->NearMaterial()->GetColor("_Color"), {0.5f, 0.05f, 0.35f, 1}, "near");
    // Far: blue goes 0.3 of the way to a grey of 0.2, giving (0.06, 0.06, 0.76), then 0.4 of the
    // way to black, which multiplies it by 0.6.
    ExpectColour(background->FarMaterial()->GetColor("_Color"), {0.036f, 0.036f, 0.456f, 1}, "far");
    // Its shades sink from the same far colour, 0.7 and 0.9 of the way to black.
    ExpectColour(background->FarMaterial()->GetColor("_Color2"), {0.018f, 0.018f, 0.228f, 1}, "far middle");
    // The shades start from (0.06, 0.06, 0.76), before the ridges' darkening: 0.76 times 0.3 is
    // 0.228 for the middle, and times 0.1 is 0.076 here.
    ExpectColour(background->FarMaterial()->GetColor("_Color3"), {0.006f, 0.006f, 0.076f, 1}, "far shadow");
    ExpectColour(Amber()->Bg1()->GetColor("_Color"), Color::Parse("#ff8800").value(), "the skin keeps its own colours");
}

TEST_F(AquariumSkins, TheAquariumsOwnSkinFollowsTheClockAndTintsTheBackgroundAfterItsWater) {
    const Ref<AquariumSkin> own = Tank().DefaultSkin();
    // The comparison below depends on a variable skin, the kind whose water takes the colours of
    // the hour.
    ASSERT_TRUE(own->IsVariable());
    Home().SetAquriumFluid(own, 0);
    // Held by value, so colouring it for the hour leaves the skin's own parameters untouched.
    FluidParams expected = own->FluidParams();
    const DateTime now = WallClock::LocalNow();
    GameStateHome::ApplyTimeOfDayColours(expected, now.Hour(), now.Minute());
    ExpectColour(own->FluidParams().m_inkB.Evaluate(1), expected.m_inkB.Evaluate(1), "ink B of the hour");
    EXPECT_EQ(own->FluidParams().m_windSpeed, 0);
    // The far ridges take ink B's colour; what a variable skin left of its own authored blue is gone.
    const Color far = GameStateHome::GetAquariumBackground()->FarMaterial()->GetColor("_Color");
    const Color inkB = expected.m_inkB.Evaluate(1);
    const Color grey{0.2f, 0.2f, 0.2f, 1};
    // The same far tint as with fixed colours, 0.3 to grey and then 0.4 to black, but worked out
    // here because ink B depends on when the test runs.
    const Color tinted = Math::Lerp(Math::Lerp(inkB, grey, 0.3f), Color{0, 0, 0, 1}, 0.4f);
    ExpectColour(far, tinted, "far ridges");
}

TEST(TimeOfDayWater, TheInksTurnWithTheHourAndTheWindWithTheMinute) {
    // The rows fit hue B = 0.5 + a/2, hue C = 0.2 + a/2, brightness 0.4 + b/5 for B and 0.4 - b/5
    // for C, and wind = 360b. At 21:15 both a and b are 0.75, giving 0.875, 0.575, 0.55, 0.25 and
    // 270. 9:35 gives the same, as 35/20 is 1.75 and wraps to 0.75.
    struct Case {
        int hour, minute;
        float hueB, hueC, valueB, valueC, wind;
    };
    // a = hour / 12 mod 1 sets the hue; b = minute / 20 mod 1 the brightness and the wind's heading.
    for (const Case& c : std::vector<Case>{
             {0, 0, 0.5f, 0.2f, 0.4f, 0.4f, 0},
             {18, 10, 0.75f, 0.45f, 0.5f, 0.3f, 180},
             {21, 15, 0.875f, 0.575f, 0.55f, 0.25f, 270},
             {9, 35, 0.875f, 0.575f, 0.55f, 0.25f, 270},
         }) {
        FluidParams params;
        // Set to something other than 0, so that the 0 expected below has to come from the call.
        params.m_windSpeed = 40;
        GameStateHome::ApplyTimeOfDayColours(params, c.hour, c.minute);
        const std::string at = std::to_string(c.hour) + ":" + std::to_string(c.minute);
        // As HSV, x is the hue and z the brightness; the saturation in y is not checked.
        const Vec3 b = params.m_inkB.Evaluate(1).ToHsv();
        const Vec3 ink = params.m_inkC.Evaluate(1).ToHsv();
        EXPECT_NEAR(b.x, c.hueB, 1e-3f) << at;
        EXPECT_NEAR(ink.x, c.hueC, 1e-3f) << at;
        EXPECT_NEAR(b.z, c.valueB, 1e-3f) << at;
        EXPECT_NEAR(ink.z, c.valueC, 1e-3f) << at;
        EXPECT_NEAR(params.m_windDirection, c.wind, 1e-3f) << at;
        EXPECT_EQ(params.m_windSpeed, 0) << at;
        EXPECT_EQ(params.m_inkB.Evaluate(0), (Color{0, 0, 0, 1})) << "both inks rise from black";
    }
    // Twenty minutes on in the same hour, the colours are the same.
    FluidParams early, late;
    // 7/20 is 0.35 and 27/20 is 1.35, which wraps to the same 0.35.
    GameStateHome::ApplyTimeOfDayColours(early, 14, 7);
    GameStateHome::ApplyTimeOfDayColours(late, 14, 27);
    ExpectColour(early.m_inkB.Evaluate(1), late.m_inkB.Evaluate(1), "ink B");
    ExpectColour(early.m_inkC.Evaluate(1), late.m_inkC.Evaluate(1), "ink C");
}
