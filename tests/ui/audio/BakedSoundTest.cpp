#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioData.h"
#include "support/EngineTest.h"

namespace {

/// What a listener would hear wrong in a baked recording: clipping, or a click where it starts or stops.
struct Measure {
    float peak = 0;
    float first = 0, last = 0;  ///< Magnitudes of the very first and last frames.
    float wrapStep = 0;         ///< The change from the last frame back to the first, which a loop makes.
    float biggestStep = 0;      ///< The largest change from one frame to the next.
};

Measure MeasureClip(const AudioClip& clip) {
    AudioReader reader(clip.Data());
    Measure measure;
    StereoFrame previous, start;
    for (int64_t i = 0; i < reader.Frames(); ++i) {
        const StereoFrame frame = reader.At(i);
        const float magnitude = std::max(std::abs(frame.left), std::abs(frame.right));
        measure.peak = std::max(measure.peak, magnitude);
        if (i == 0) {
            measure.first = magnitude;
            start = frame;
        }
        measure.last = magnitude;
        if (i > 0) {
            measure.biggestStep = std::max(
                {measure.biggestStep, std::abs(frame.left - previous.left), std::abs(frame.right - previous.right)});
        }
        previous = frame;
    }
    measure.wrapStep = std::max(std::abs(previous.left - start.left), std::abs(previous.right - start.right));
    return measure;
}

/// Root mean square over the loudest 0.15 s, which is how loud a short sound seems.
float Loudness(const AudioClip& clip) {
    AudioReader reader(clip.Data());
    const int64_t window = int64_t(0.15 * double(reader.Frames()) / clip.Length());
    std::vector<double> squares(size_t(reader.Frames()));
    for (int64_t i = 0; i < reader.Frames(); ++i) {
        const StereoFrame frame = reader.At(i);
        squares[size_t(i)] = 0.5 * (double(frame.left) * frame.left + double(frame.right) * frame.right);
    }
    double sum = 0, loudest = 0;
    for (size_t i = 0; i < squares.size(); ++i) {
        sum += squares[i];
        if (i >= size_t(window)) sum -= squares[i - size_t(window)];
        loudest = std::max(loudest, sum);
    }
    return float(std::sqrt(loudest / double(std::max<int64_t>(window, 1))));
}

float Decibels(float amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9f)); }

using BakedSoundTest = EngineTest;

TEST_F(BakedSoundTest, EveryCueAndChunkPeaksUnderOneDecibelAndNeitherEndClicks) {
    const std::vector<std::string> names = Resources::Names(AudioClip::RESOURCE_KIND);
    ASSERT_GT(names.size(), 150u);
    float loudest = 0;
    for (const std::string& name : names) {
        const Ref<AudioClip> clip = Resources::Require<AudioClip>(name);
        const Measure measure = MeasureClip(*clip);
        loudest = std::max(loudest, measure.peak);
        EXPECT_LT(Decibels(measure.peak), -1.0f) << name;
        EXPECT_GT(measure.peak, 0.01f) << name << " is all but silent";
        const ResourceEntry* cue = Resources::Find("cue", name);
        if (cue && cue->details["loop"].AsBool()) {
            // A loop goes on from its last frame to its first, so that step must be no bigger than any other.
            EXPECT_LE(measure.wrapStep, std::max(measure.biggestStep, 0.01f)) << name;
        } else {
            EXPECT_LT(measure.first, 0.01f) << name << " starts with a click";
            EXPECT_LT(measure.last, 0.01f) << name << " ends with a click";
        }
    }
    RecordProperty("loudestPeakDb", fmt::format("{:.2f}", Decibels(loudest)));
}

TEST_F(BakedSoundTest, SoundsHeardAllTheTimeAreQuieterThanRareOnes) {
    const auto loudness = [](const char* cue) { return Loudness(*Resources::Require<AudioClip>(cue)); };
    float frequent = 0;
    for (const char* cue : {"uiButtonDown", "uiButtonUp", "uiButtonClick", "uiToggle", "currencyTally", "popSmall"}) {
        frequent = std::max(frequent, loudness(cue));
    }
    for (const char* cue : {"leagueFanfare0", "missionComplete", "chestOpen", "uiGo"}) {
        EXPECT_GT(loudness(cue), frequent * 1.4f) << cue << " stands out from the buttons by 3 dB";
    }
}

}  // namespace
