/*
 * Drives a MusicManager frame by frame and judges it by the clip its current source holds, by its
 * own state and by the loudness of the recorded mix. Start or StartShortSong has to come first,
 * since they set the manager that the other helpers use. Listen then moves the song on, and the
 * checks follow. Some tests play the songs of "music", others a small song added as data, whose
 * short slots make each join come within seconds.
 */
#include "ui/audio/MusicManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineTest.h"

namespace {

class MusicTest : public EngineTest {
protected:
    void Start(const std::string& name) {
        m_music = Resources::Require<MusicManager>(name);
        m_music->Init();
    }

    /// Two like levels, with a one-second intro and two-second chunks.
    void StartShortSong(const std::string& resume) {
        // Both levels hold the same names at the same positions, so the expected chunk doesn't
        // depend on which level is picked.
        AddData("short", R"({"type": "MusicManagerSong", "basePath": "music/inGame/calm/", "chunkLength": 2,
            "chunkLengthFirstChunk": 1, "resumeBehaviour": ")" +
                             resume + R"(", "trackLevels": [
            {"chunks": ["intro", "a1", "a2", "b1"]}, {"chunks": ["intro", "a1", "a2", "b1"]}]})");
        AddData("shortMusic", R"({"type": "MusicManager", "songs": ["short"]})");
        Start("shortMusic");
    }

    void Listen(double seconds) {
        // Takes 60 frames for a second, so 0.1 s is 6 frames; a part of a frame is dropped.
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            m_music->UpdateMusic();
            RunFrames();
        }
    }

    std::string Scheduled() const {
        const Ref<AudioSource> source = m_music->GetSource().GetCurrent();
        // The source can hold a chunk before its sound starts: half a second into the one-second
        // intro this already gives "a1".
        return source->IsPlaying() ? source->Clip()->Name() : "";
    }

    // Reads the left channel alone. The span asked for must lie inside the recording, as subspan
    // doesn't check it.
    static float Rms(const std::vector<StereoFrame>& mix, double from, double seconds) {
        const auto part = std::span(mix).subspan(size_t(from * Mixer::RATE), size_t(seconds * Mixer::RATE));
        double energy = 0;
        for (const StereoFrame& frame : part) energy += frame.left * frame.left;
        return float(std::sqrt(energy / double(part.size())));
    }

    Ref<MusicManager> m_music;
};

TEST_F(MusicTest, EverySongPlaysOnOverItsJoinsWithNoAdvertService) {
    Start("music");
    for (const char* song : {"songAmbient", "songAquarium", "songInGame", "songPrizeMachine", "songEditMode"}) {
        m_music->PlayMusic(song);
        Audio::StartRecording();
        Listen(24);
        const std::vector<StereoFrame> mix = Audio::StopRecording();
        // Windows of 0.1 s lie end to end, so a silence of 0.2 s at a join covers at least one of
        // them whole and fails.
        for (double time = 0.3; time < 23.5; time += 0.1) ASSERT_GT(Rms(mix, time, 0.1), 0.002f) << song << " " << time;
    }
}

TEST_F(MusicTest, ADelayedSongStartsOnTimeAndAskingAgainChangesNothing) {
    Start("music");
    Audio::StartRecording();
    m_music->PlayMusic("songAquarium", false, 2);
    Listen(1);
    EXPECT_EQ(Scheduled(), "");
    // Asked without a delay after one second. Had this restarted the song, the silence checked
    // below up to 2.099 s would be broken.
    m_music->PlayMusic("songAquarium");
    Listen(1.5);
    const std::vector<StereoFrame> mix = Audio::StopRecording();
    EXPECT_EQ(Rms(mix, 0, 2.099), 0);
    EXPECT_GT(Rms(mix, 2.1, 0.05), 0.005f);

    // An unknown name still ends the song that was playing.
    m_music->PlayMusic("noSuchSong");
    EXPECT_FALSE(m_music->IsPlaying());
    EXPECT_EQ(Scheduled(), "");
}

TEST_F(MusicTest, TheIntroIsHeardOnceAndAResumeTakesUpTheLastChunk) {
    StartShortSong("SONG_POSITION");
    m_music->PlayMusic("short");
    EXPECT_EQ(Scheduled(), "intro");
    Listen(0.5);
    EXPECT_EQ(Scheduled(), "a1");
    // Nine passes of one slot each go round a1, a2 and b1 more than once, so the return from b1 to
    // the start of the loop is covered too.
    for (int i = 0; i < 9; ++i) {
        Listen(2);
        const std::string last = Scheduled();
        EXPECT_NE(last, "intro");
        m_music->StopMusic();
        m_music->PlayMusic("short", true);
        EXPECT_EQ(Scheduled(), last);
    }
}

TEST_F(MusicTest, WhileHeldNoNewChunkStartsAndOnceReleasedTheSongGoesOn) {
    // The manager belongs to the fixture and outlives the test's body, so the function it holds
    // must not refer to an ordinary local.
    static bool held;
    held = true;
    StartShortSong("SONG_POSITION");
    m_music->SetHeldWhile([] { return held; });
    m_music->PlayMusic("short");
    for (int tenth = 0; tenth < 30; ++tenth) {
        Listen(0.1);
        ASSERT_THAT(Scheduled(), testing::AnyOf("intro", "")) << "no chunk follows the one that was playing";
    }
    // The hold outlasted the slots of the intro and of the chunk after it. The song goes on with that chunk alone,
    // whichever level the draws pick, rather than starting every chunk it missed in the frames after.
    held = false;
    int chunksStarted = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // A changed flip marks a start even when the same clip is started again, which Scheduled
        // could not tell.
        const int flip = m_music->GetSource().flip;
        m_music->UpdateMusic();
        RunFrames();
        chunksStarted += m_music->GetSource().flip != flip ? 1 : 0;
        if (frame == 5) EXPECT_EQ(Scheduled(), "a1");
    }
    EXPECT_EQ(chunksStarted, 1);
    EXPECT_EQ(Scheduled(), "a1");
}

TEST_F(MusicTest, ResumingAtTheStartSkipsTheIntroForTheLastChunk) {
    StartShortSong("START");
    m_music->PlayMusic("short", true);
    EXPECT_EQ(Scheduled(), "b1");
}

TEST_F(MusicTest, ALevelSwitchGoesOnFromTheOldLevelsPosition) {
    AddData("split", R"({"type": "MusicManagerSong", "basePath": "music/inGame/calm/", "chunkLength": 2,
        "trackLevels": [{"chunks": ["a1"]}, {"chunks": ["b1", "b2", "glide", "climb"]}]})");
    AddData("splitMusic", R"({"type": "MusicManager", "songs": ["split"]})");
    Start("splitMusic");
    m_music->PlayMusic("split");
    std::set<std::string> afterSwitch;
    // Index 9 lies past the last level and ends up at level 1. Level 0 has position 0 alone, so
    // going on from it means position 1, b2, and never b1, glide or climb.
    for (int i = 0; i < 20; ++i) {
        m_music->SwitchLevel(0);
        m_music->SwitchLevel(9);
        Listen(2);
        afterSwitch.insert(Scheduled());
    }
    EXPECT_EQ(m_music->GetCurrentLevel(), 1);
    EXPECT_THAT(afterSwitch, testing::ElementsAre("a1", "b2"));
}

TEST_F(MusicTest, MutingSilencesTheChunkThatIsRingingOutToo) {
    StartShortSong("START");
    m_music->PlayMusic("short", true);
    Listen(1.5);
    m_music->SetMute(true);
    Audio::StartRecording();
    // Runs from 1.5 s to 3.3 s of the song, past the end of the first two-second slot, so a join
    // falls within the muted time.
    Listen(1.8);
    EXPECT_EQ(Rms(Audio::StopRecording(), 1.7, 0.05), 0);

    m_music->SetMute(false);
    m_music->SetQuiet(true);
    Listen(2);
    EXPECT_FLOAT_EQ(m_music->Volume(), 0.08f);
}

}  // namespace
