/*
 * Plays cues and music through Sound and listens to the recorded mix. The fixture sets Sound up
 * from its template, but effects and music stay off until a test enables them.
 */
#include "ui/audio/Sound.h"

#include "engine/audio/Audio.h"
#include "support/EngineTest.h"
#include "ui/audio/SoundDefines.h"

namespace {

class SoundTest : public EngineTest {
protected:
    SoundTest() { Sound::Init(Resources::Require<SceneObject>(Sound::AUDIO_MANAGER_TEMPLATE)); }

    // Time moves on by `seconds`, so calls in a row listen to stretches that follow each other.
    static bool IsHeardWithin(double seconds) {
        Audio::StartRecording();
        RunSeconds(seconds);
        return std::ranges::any_of(Audio::StopRecording(), [](StereoFrame frame) { return frame.left > 0.005f; });
    }
};

TEST_F(SoundTest, NothingPlaysBeforeTheOptionsAreApplied) {
    EXPECT_FALSE(Sound::PlayAndRemember("ding"));
    Sound::StartMusic(SoundDefines::music0);
    EXPECT_FALSE(Sound::IsMusicPlaying());
    Sound::Mute(true);
    EXPECT_FALSE(Sound::IsMuted());

    Sound::SetSFXEnabled(true);
    Sound::Play("ding", 1, {}, 0.5f);
    // The delay is 0.5 s: the first 0.45 s must be silent, and the sound must begin between 0.45 s
    // and 0.6 s.
    EXPECT_FALSE(IsHeardWithin(0.45));
    EXPECT_TRUE(IsHeardWithin(0.15));
}

TEST_F(SoundTest, AnUnknownCueIsAnErrorAndAnEmptyOneIsNot) {
    Sound::SetSFXEnabled(true);
    Sound::Play(PlaySoundConfig());
    EXPECT_FALSE(Sound::PlayAndRemember("kazoo"));
    EXPECT_TRUE(TookError("kazoo"));
}

TEST_F(SoundTest, TheEffectsVolumeAlsoGovernsALoopOnTheLevelBus) {
    Sound::SetSFXEnabled(true);
    Sound::SetBusVolume(Sound::SFX_BUS, 0);
    const SoundHandle beam = Sound::PlayAndRemember("beamFire");
    // The loop keeps running unheard, so raising the volume brings it back without another Play.
    EXPECT_FALSE(IsHeardWithin(3));
    Sound::SetBusVolume(Sound::SFX_BUS, 1);
    EXPECT_TRUE(IsHeardWithin(0.2));
    beam.FadeOut(0.5f);
    RunSeconds(0.6);
    EXPECT_FALSE(beam.IsPlaying());
}

TEST_F(SoundTest, APlaylistPausesAfterItsFadeAndComesBack) {
    Sound::SetMusicEnabled(true);
    Sound::StartMusic(SoundDefines::music0);
    Sound::PauseMusic(0.5f);
    // Heard because the fade still runs for 0.5 s; the pause only shows after it.
    EXPECT_TRUE(IsHeardWithin(0.6));
    EXPECT_FALSE(Sound::IsMusicPlaying());
    Sound::UnpauseMusic();
    EXPECT_TRUE(IsHeardWithin(1));
    Sound::StopMusic();
    RunSeconds(2.1);
    EXPECT_FALSE(Sound::IsMusicPlaying());
}

}  // namespace
