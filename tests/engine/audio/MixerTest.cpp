/*
 * Mixes clips of one constant value, so that the level of an output frame tells which voices sound
 * in it and how loudly. Each test plays voices on a fresh mixer and pulls the result through
 * Render; rendering or skipping frames moves the mixer's clock, so no test waits for real time.
 */
#include "engine/audio/Mixer.h"

#include <gmock/gmock.h>

namespace {

std::shared_ptr<AudioData> Steady(float value, int frames) {
    return std::make_shared<AudioData>(AudioData{frames, "", std::vector<StereoFrame>(frames, {value, value})});
}

/// In blocks of an awkward size, so that starts and ends fall inside them.
std::vector<StereoFrame> Render(Mixer& mixer, size_t frames) {
    std::vector<StereoFrame> output(frames);
    for (size_t done = 0; done < frames; done += 97) {
        mixer.Render(std::span(output).subspan(done, std::min<size_t>(97, frames - done)));
    }
    return output;
}

TEST(Mixer, ChunksScheduledBackToBackHaveNoGapOrOverlap) {
    Mixer mixer;
    mixer.Play(Steady(0.25f, 1000), {}, "", 300.0 / Mixer::RATE);
    mixer.Play(Steady(0.5f, 1000), {}, "", 1300.0 / Mixer::RATE);
    const auto output = Render(mixer, 2500);
    for (int i = 0; i < 2500; ++i) ASSERT_EQ(output[i].left, i < 300 ? 0 : i < 1300 ? 0.25f : i < 2300 ? 0.5f : 0) << i;
}

TEST(Mixer, AStartInThePastPlaysAtOnceAndWhole) {
    Mixer mixer;
    mixer.Skip(5000);
    // At pitch 2 the 200 frames last for 100, so frame 99 still sounds and frame 100 is silent.
    mixer.Play(Steady(0.5f, 200), {.pitch = 2}, "", 0.01);
    const auto output = Render(mixer, 101);
    EXPECT_EQ(output[0].left, 0.5f);
    EXPECT_EQ(output[99].left, 0.5f);
    EXPECT_EQ(output[100].left, 0);
}

TEST(Mixer, ALoopFollowsPanAndBusesUntilItIsStopped) {
    Mixer mixer;
    mixer.SetBus("outer", {.volume = 0.5f});
    mixer.SetBus("inner", {.volume = 0.5f, .parent = "outer"});
    const VoiceId loop = mixer.Play(Steady(0.8f, 50), {.pan = 1, .loop = true}, "inner");
    // Full pan to the right empties the left side, and two nested buses at half volume leave 0.8 *
    // 0.5 * 0.5 = 0.2.
    EXPECT_THAT(Render(mixer, 500).back(), testing::FieldsAre(0, 0.2f));

    mixer.SetBus(Mixer::MASTER, {.muted = true});
    const auto muting = Render(mixer, 5000);
    EXPECT_GT(muting.front().right, 0.19f) << "a jump would click";
    EXPECT_EQ(muting.back().right, 0);

    mixer.Stop(loop);
    EXPECT_FALSE(mixer.IsPlaying(loop));
    const VoiceId next = mixer.Play(Steady(1, 5000), {});
    Render(mixer, 1000);
    // The id of a stopped voice must not reach the one that was started after it.
    mixer.Stop(loop);
    EXPECT_TRUE(mixer.IsPlaying(next));
}

TEST(Mixer, NeitherAPileOfVoicesNorBadInputSpoilsTheMix) {
    Mixer mixer;
    for (int i = 0; i < 9; ++i) mixer.Play(Steady(0.7f, 500), {});
    mixer.Play(Steady(0.7f, 500), {.volume = NAN, .pitch = NAN});
    mixer.Play(std::make_shared<AudioData>(AudioData{500, "OggS, but no more than that"}), {});
    // Nine voices of 0.7 add up to 6.3, which has to be held at 0.89 without a NAN getting
    // through.
    for (const StereoFrame& frame : Render(mixer, 500)) ASSERT_NEAR(frame.left, 0.89f, 0.001f);
}

}  // namespace
