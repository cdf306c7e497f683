/*
 * Replaces the device's vibrator with a recorder and checks which pulses the haptics send, as
 * pairs of milliseconds and amplitude up to 255. StartHaptics must come first in a test, as it
 * launches the app and makes m_haptic. Each check then triggers an effect and calls Felt, which
 * runs time and takes the pulses gathered so far.
 */
#include "framework/host/GameOrvex.h"
#include "framework/player/PlayerOptions.h"
#include "journeys/harness/Journey.h"
#include "platform/Platform.h"
#include "ui/haptics/HapticFactory.h"

namespace {

/// The device's vibrator as the player would feel it: each pulse's length and strength.
class HapticsJourney : public Journey {
protected:
    void StartHaptics() {
        Launch();
        WaitUntil([] { return GameOrvex::InstanceOrvex() && GameOrvex::InstanceOrvex()->IsInited(); });
        Platform::Device().AttachVibrator([this](int milliseconds, int amplitude) {
            // Calls without a length are dropped, so that segments of no duration stay out of the
            // expected lists.
            if (milliseconds > 0) m_felt.emplace_back(milliseconds, amplitude);
        });
        m_haptic = HapticFactory::CreateHaptic();
        m_haptic->Init();
    }

    std::vector<std::pair<int, int>> Felt(double seconds) {
        RunSeconds(seconds);
        // Taking the list also empties it, so a check sees just the pulses since the last one.
        return std::exchange(m_felt, {});
    }

    std::unique_ptr<ZarnHaptic> m_haptic;
    std::vector<std::pair<int, int>> m_felt;
};

using Pulses = std::vector<std::pair<int, int>>;

TEST_F(HapticsJourney, PresetsAndPatternsReachTheVibratorAsTheirAmplitudes) {
    StartHaptics();
    m_haptic->Vibrate(ZarnHaptic::Vibration::MEDIUM);
    EXPECT_EQ(Felt(0.1), (Pulses{{10, 191}}));
    // The death: the first segment lasts no time, then half and a quarter.
    m_haptic->StartReducingHaptic(1, 0.5f);
    // Reducing strengths are cut down, not rounded: 127.5 gives 127 and 63.75 gives 63.
    // StartContHaptic below turns the same 0.5 into 128.
    EXPECT_EQ(Felt(1), (Pulses{{250, 127}, {500, 63}}));
    m_haptic->StartOscillatingHaptic(2, 0.4f, 0.8f);
    const Pulses oscillation = Felt(2.5);
    // Two seconds in pulses of 100 ms make 20, starting with the strong one: 0.8 of 255 is 204,
    // and 0.4 is 102. The assert also guards the indexing below.
    ASSERT_EQ(oscillation.size(), 20u);
    EXPECT_EQ(oscillation[0], std::pair(100, 204));
    EXPECT_EQ(oscillation[1], std::pair(100, 102));
    // 127.5 goes to the even neighbour, and strengths beyond the ends are held to them.
    for (const auto& [intensity, amplitude] : std::vector<std::pair<float, int>>{{0.5f, 128}, {1.2f, 255}}) {
        m_haptic->StartContHaptic(intensity, 0.05f);
        EXPECT_EQ(Felt(0.1), (Pulses{{50, amplitude}})) << intensity;
    }
    m_haptic->StartContHaptic(-0.2f, 0.05f);
    EXPECT_EQ(Felt(0.1), Pulses{}) << "amplitude 0 is silence";
}

TEST_F(HapticsJourney, NothingIsFeltWithTheOptionOffWhilePausedOrAwayFromTheApp) {
    StartHaptics();
    GameOrvex::PlayerOptions().SetCustomOption(ZarnHaptic::HAPTIC_ENABLED_OPTION, 0);
    m_haptic->Vibrate(ZarnHaptic::Vibration::HEAVY);
    EXPECT_EQ(Felt(0.1), Pulses{});
    // Switched on again, so that the next silence can be due to the pause alone.
    GameOrvex::PlayerOptions().SetCustomOption(ZarnHaptic::HAPTIC_ENABLED_OPTION, 1);

    m_haptic->PauseHaptics();
    m_haptic->Vibrate(ZarnHaptic::Vibration::HEAVY);
    EXPECT_EQ(Felt(0.1), Pulses{});
    m_haptic->UnpauseHaptics();

    LeaveApp();
    m_haptic->Vibrate(ZarnHaptic::Vibration::HEAVY);
    ReturnToApp();
    // The pulse asked for while away is lost, not held back until the return.
    EXPECT_EQ(Felt(0.1), Pulses{});
    m_haptic->Vibrate(ZarnHaptic::Vibration::LIGHT);
    EXPECT_EQ(Felt(0.1), (Pulses{{10, 127}})) << "back in the app, haptics start again";
}

}  // namespace
