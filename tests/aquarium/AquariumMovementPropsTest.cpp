#include "aquarium/movement/AquariumMovementProps.h"

#include <numbers>

#include "support/EngineTest.h"
#include "world/fish/FishTemplate.h"

namespace {

using AquariumMovementPropsTest = EngineTest;

}  // namespace

TEST_F(AquariumMovementPropsTest, ATurnIsAlwaysAtLeastTheLeastAngleOneWayOrTheOther) {
    const AquariumMovementProps props;
    int left = 0;
    for (int i = 0; i < 400; ++i) {
        const float change = props.GetTargetAngleChange();
        EXPECT_GE(std::abs(change), 3) << change;
        EXPECT_LE(std::abs(change), 15) << change;
        left += change < 0;
    }
    EXPECT_GT(left, 120) << "either way about as often";
    EXPECT_LT(left, 280);
}

TEST_F(AquariumMovementPropsTest, ASpeciesNamesItsRangesAndTheSensorAndSinkingStayFixed) {
    AddData("swimTest", R"({"type": "AquariumMovementPropsAsset", "props": {
        "speedNormal": [2, 2], "speedHurry": [7, 7], "changeTargetDegrees": [20, 20], "targetPauseTime": [1.5, 1.5],
        "chanceOfJump": 1, "shouldCrab": true}})");
    const AquariumMovementProps& props = Resources::Require<AquariumMovementPropsAsset>("swimTest")->m_props;
    EXPECT_EQ(props.GetHurrySpeed(), 7);
    EXPECT_EQ(std::abs(props.GetTargetAngleChange()), 20);
    EXPECT_EQ(props.GetTargetPauseTime(), 1.5f);
    EXPECT_TRUE(props.GetShouldCrabJump());
    EXPECT_TRUE(props.ShouldCrab());
    EXPECT_EQ(props.EvadeSpeed(), 2.2f);
    EXPECT_EQ(props.SensorRadius(), 0.5f);
    EXPECT_EQ(props.CrabSinkSpeed(), 5);
    EXPECT_EQ(props.GetEvadeTime(), 0.4f);
}

TEST_F(AquariumMovementPropsTest, EveryFishTurnsBackWithinThreeUnitsAtItsTopSpeed) {
    // The points a fish swims to stand 3 units inside the tank's water, and in a wide window the water ends at the
    // walls' top, under the top bar: a fish that turns wider than that at its top speed sweeps up into the bar.
    int swimmers = 0;
    for (const Ref<FishTemplate>& species : Resources::LoadAll<FishTemplate>("fish/")) {
        const AquariumMovementProps* props = species->AquariumMovementProps();
        if (!props || props->ShouldCrab()) continue;
        ++swimmers;
        const float radius = props->GetSpeedNormalMax() / (props->TurnSpeedMax() * std::numbers::pi_v<float> / 180);
        EXPECT_LE(radius, 3.0f) << species->Name();
    }
    EXPECT_GT(swimmers, 10);
}
