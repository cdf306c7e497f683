/*
 * Reads each cue in the resources from its first frame to its last and checks that the peak lies
 * between 0.03 and 0.89 and that neither end would click.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioData.h"
#include "support/EngineTest.h"

namespace {

using BakedSound = EngineTest;

TEST_F(BakedSound, EveryCueIsAudibleUnderTheCeilingAndFreeOfClicks) {
    const std::vector<std::string> cues = Resources::Names("cue");
    ASSERT_FALSE(cues.empty());
    for (const std::string& cue : cues) {
        SCOPED_TRACE(cue);
        AudioReader reader(Resources::Require<AudioClip>(cue)->Data());
        float peak = 0, steepest = 0, previous = reader.At(0).left;
        for (int64_t i = 0; i < reader.Frames(); ++i) {
            const StereoFrame frame = reader.At(i);
            peak = std::max({peak, std::abs(frame.left), std::abs(frame.right)});
            steepest = std::max(steepest, std::abs(frame.left - std::exchange(previous, frame.left)));
        }
        EXPECT_GT(peak, 0.03f);
        EXPECT_LT(peak, 0.89f);

        const float first = reader.At(0).left;
        if (Resources::Find("cue", cue)->details["loop"].AsBool()) {
            // After the loop above, previous holds the last frame. In a looping cue that frame
            // runs into the first, so the step between them may hardly exceed the steepest one
            // inside the cue.
            EXPECT_LT(std::abs(first - previous), steepest + 0.01f);
        } else {
            EXPECT_LT(std::max(std::abs(first), std::abs(previous)), 0.03f);
        }
    }
}

}  // namespace
