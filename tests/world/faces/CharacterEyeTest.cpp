#include "world/faces/CharacterEye.h"

#include <gtest/gtest.h>

namespace {

using Style = CharacterEye::EyeTargetStyle;

/// The angle by which a rotation turns the picture plane's normal: how far the pupil tips out of it.
float Tip(Quat q) {
    return glm::degrees(std::acos(std::clamp(glm::dot(q * Vec3(0, 0, 1), Vec3(0, 0, 1)), -1.0f, 1.0f)));
}

}  // namespace

TEST(CharacterEyeLook, AForwardEyeTipsFartherForFarTargetsAndLessToTheSide) {
    // The eye faces up the screen (world z 0), so straight ahead is +y.
    EXPECT_NEAR(Tip(CharacterEye::LookRotation(Style::FORWARD, {0, 40}, 0, false, 0)), 45.0f, 0.01f);
    EXPECT_NEAR(Tip(CharacterEye::LookRotation(Style::FORWARD, {0, 0.0001f}, 0, false, 0)), 32.0f, 0.01f);
    // Behind and to the side: the turn stops at 100 degrees and the tip is halved.
    EXPECT_NEAR(Tip(CharacterEye::LookRotation(Style::FORWARD, {-30, -30}, 0, false, 0)), 22.5f, 0.01f);
}

TEST(CharacterEyeLook, BrowsStopAnOmniEyeLookingFarUpAndASleepingClamLooksNowhere) {
    const Quat high = CharacterEye::LookRotation(Style::OMNI, {0, 25}, 0, true, 0);
    const Quat limited = CharacterEye::LookRotation(Style::OMNI, {0, 2}, 0, true, 0);
    EXPECT_NEAR(glm::dot(high, limited), 1.0f, 1e-6f);
    EXPECT_GT(Tip(CharacterEye::LookRotation(Style::OMNI, {0, 25}, 0, false, 0)), Tip(high));
    for (const int asleepOrStraining : {3, 4}) {
        EXPECT_NEAR(std::abs(CharacterEye::LookRotation(Style::CLAM, {5, 5}, 0, false, asleepOrStraining).w), 1, 1e-6f);
    }
}
