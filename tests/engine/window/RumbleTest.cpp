// A made-up controller stands in for one plugged into the machine: it hears what its motors are asked for.

#include <gtest/gtest.h>

#include "engine/window/Rumble.h"

namespace {

// The strengths start at -1, so a motor told to stop, at 0, can be told from one that was never
// asked.
struct Motors {
    int calls = 0;
    float low = -1, high = -1;
};

class RumbleTest : public testing::Test {
protected:
    void SetUp() override { Rumble::Start(); }
    void TearDown() override {
        // A test that pulls its controller out itself sets m_device back to -1, so the same device
        // isn't pulled out twice.
        Rumble::PullOut(m_device);
        Rumble::Stop();
    }
    void PlugIn(bool withMotors) {
        // Left empty, the function tells Rumble that the controller has no motors.
        std::function<void(float, float)> heard;
        if (withMotors)
            heard = [this](float low, float high) { ++m_motors.calls, m_motors.low = low, m_motors.high = high; };
        m_device = Rumble::PlugInStandIn(heard);
        // A failed ASSERT returns from this helper only, and the test goes on.
        ASSERT_GE(m_device, 0);
    }

    Motors m_motors;
    int m_device = -1;
};

}  // namespace

TEST_F(RumbleTest, AControllerWithMotorsBuzzesAtTheStrengthAskedAndNoneIsThereOnceItIsPulledOut) {
    EXPECT_FALSE(Rumble::Available()) << "nothing is plugged in";
    PlugIn(true);
    ASSERT_TRUE(Rumble::Available());
    Rumble::Play(100, 0.5f);
    EXPECT_EQ(m_motors.calls, 1);
    EXPECT_NEAR(m_motors.low, 0.5f, 0.001f);
    EXPECT_EQ(m_motors.high, m_motors.low);
    Rumble::Play(0, 1);
    EXPECT_EQ(m_motors.low, 0) << "no time stops them";

    Rumble::PullOut(m_device);
    m_device = -1;
    EXPECT_FALSE(Rumble::Available());
    // The count is taken after the controller is gone, so the next Play must leave it as it is.
    const int calls = m_motors.calls;
    Rumble::Play(100, 1);
    EXPECT_EQ(m_motors.calls, calls);
}

TEST_F(RumbleTest, AControllerWithoutMotorsIsNoVibrator) {
    PlugIn(false);
    EXPECT_FALSE(Rumble::Available());
}
