/*
 * Decodes the chunks of all songs in the content and measures each over the slot it is heard in.
 * Hear walks a clip in windows and returns its loudness and its longest quiet stretch; the test
 * then holds these against limits for the chunk and for the song as a whole.
 */
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioData.h"
#include "support/EngineTest.h"
#include "ui/audio/MusicManagerSong.h"

namespace {

// Quiet time grows in steps of this length, so the limit of 1.0 s below is reached by two quiet
// windows in a row.
constexpr double WINDOW_SECONDS = 0.5;

// Takes a mean square, hence 10 and not 20: 0.01 gives -20 dB. The floor turns pure silence into
// -120 dB instead of minus infinity.
float Decibels(double power) { return float(10 * std::log10(std::max(power, 1e-12))); }

/// How a chunk sounds over its slot, without the ring that the next chunk plays over.
struct Hearing {
    float decibels = 0;       ///< RMS over the slot.
    double longestQuiet = 0;  ///< Seconds under -50 dBFS in a row.
};

Hearing Hear(const AudioClip& clip, double slotSeconds) {
    AudioReader reader(clip.Data());
    const auto window = int64_t(WINDOW_SECONDS * 44100);
    const int64_t end = std::min(reader.Frames(), int64_t(slotSeconds * 44100));
    double total = 0, quiet = 0;
    Hearing hearing;
    // A last stretch shorter than a window is not measured.
    for (int64_t start = 0; start + window <= end; start += window) {
        double power = 0;
        for (int64_t i = start; i < start + window; ++i) {
            const StereoFrame frame = reader.At(i);
            power += 0.5 * (double(frame.left) * frame.left + double(frame.right) * frame.right);
        }
        total += power;
        // One louder window sets the count back to zero.
        quiet = Decibels(power / double(window)) < -50 ? quiet + WINDOW_SECONDS : 0;
        hearing.longestQuiet = std::max(hearing.longestQuiet, quiet);
    }
    // An empty clip divides by 1 and comes out at -120 dB.
    hearing.decibels = Decibels(total / double(std::max<int64_t>(end, 1)));
    return hearing;
}

using Songs = EngineTest;

TEST_F(Songs, EveryChunkFillsItsSlotAtTheLoudnessOfTheSong) {
    const std::vector<Ref<MusicManagerSong>> songs = Resources::LoadAll<MusicManagerSong>("");
    // Without this, a search that found no songs would pass with nothing checked.
    ASSERT_EQ(songs.size(), 5u);
    for (const Ref<MusicManagerSong>& song : songs) {
        float loudest = -100, quietest = 0;
        for (const TrackLevel& level : song->TrackLevels()) {
            for (size_t position = 0; position < level.Chunks().size(); ++position) {
                const std::string path = song->BasePath() + level.Chunks()[position];
                const Ref<AudioClip> clip = Resources::Require<AudioClip>(path);
                const Hearing hearing = Hear(*clip, song->ShortestSlot(int(position), clip->Length()));
                EXPECT_LT(hearing.longestQuiet, 1.0) << path << " falls silent inside its slot";
                loudest = std::max(loudest, hearing.decibels);
                quietest = std::min(quietest, hearing.decibels);
                RecordProperty(path, fmt::format("{:.1f} dB", hearing.decibels));
            }
        }
        // Normalised: the song is heard at about the loudness of the others, and no section of it drops away.
        EXPECT_GT(loudest, -26) << song->Name();
        EXPECT_LT(loudest, -18) << song->Name();
        // With the loudest chunk at -20 dB, each other chunk must lie above -28 dB.
        EXPECT_LT(loudest - quietest, 8) << song->Name() << " has a section far quieter than the rest";
    }
}

}  // namespace
