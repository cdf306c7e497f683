/*
 * Plays a clip from preparation to its end, checking picture, sound and the finished event, and
 * feeds the decoder bytes that it must refuse.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/Audio.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoDecoder.h"
#include "support/EngineTest.h"
#include "support/Shots.h"

namespace {

using Video = EngineTest;

TEST_F(Video, AFilmPlaysIntoItsTextureWithSoundAndFinishesOnce) {
    const Ref<VideoPlayer> player = Spawn(R"({"VideoPlayer": {"clip": "starSwim"}})")->GetComponent<VideoPlayer>();
    int finishes = 0;
    // The event starts playback, so the call to Prepare below is enough to set the film going.
    player->prepareCompleted += {player.Get(), &VideoPlayer::Play};
    player->finished += {&m_scope, [&] { ++finishes; }};
    // With game time stopped, the film must still run and finish.
    Time::SetScale(0);
    Audio::StartRecording();
    player->Prepare();
    EXPECT_LT(player->GetTexture()->ReadPixels().Pixel(216, 198).r, 0.1f);

    RunFrames(270);
    const Bitmap picture = player->GetTexture()->ReadPixels();
    Shots::Save(picture, "video/starSwim");
    EXPECT_GT(picture.Pixel(216, 198).r, 0.9f) << "the gold star";
    EXPECT_LT(picture.Pixel(216, 198).b, 0.7f);
    EXPECT_TRUE(std::ranges::any_of(Audio::StopRecording(), [](StereoFrame frame) { return frame.left > 0.1f; }));

    // These frames go past the film's end, so a second finish would be counted too.
    RunFrames(120);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(finishes, 1);
}

TEST_F(Video, BytesThatAreNoFilmAreRefused) { EXPECT_THROW(VideoDecoder("OggS and nothing else"), std::runtime_error); }

}  // namespace
