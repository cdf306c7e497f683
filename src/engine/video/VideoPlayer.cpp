/*
 * Plays a clip by asking the audio clock at each update which picture is due and putting it into a
 * texture. `Prepare` makes the decoder and shows picture 0, `Play` notes the start time and starts
 * the sound, and `Stop` drops the decoder, so the next start begins at the first picture.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"

REGISTER_TYPE(VideoPlayer);

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_clip", m_clip);
    fields("m_loop", m_loop);
    fields("m_soundEnabled", m_soundEnabled);
    fields("m_playOnEnable", m_playOnEnable);
}

void VideoPlayer::SetClip(Ref<VideoClip> clip) {
    Stop();
    m_clip = clip;
}

Ref<Texture> VideoPlayer::GetTexture() const { return m_target ? m_target.Get() : m_texture.get(); }

void VideoPlayer::Prepare() {
    if (!m_clip || m_decoder) return;
    try {
        m_decoder = std::make_unique<VideoDecoder>(m_clip->Ogg());
    } catch (const std::runtime_error& failure) {
        return Log::Error("Cannot play \"{}\": {}", m_clip->Name(), failure.what());
    }
    Show(0);
    m_announcePrepared = true;
}

void VideoPlayer::Play() {
    if (m_playing || !IsActiveAndEnabled()) return;
    Prepare();
    if (!m_decoder || !m_clip) return;
    m_playing = true;
    // Taken after `Prepare`, so that the time spent on the first picture does not count as playing
    // time.
    m_startTime = Audio::Clock();
    if (const Ref<AudioClip> sound = m_soundEnabled ? m_clip->Soundtrack() : nullptr) {
        m_sound = SoundHandle(Audio::GetMixer().Play(sound->Data(), {}));
    }
}

void VideoPlayer::Stop() {
    m_playing = m_announcePrepared = false;
    m_decoder.reset();
    m_sound.FadeOut(0.2f);
}

void VideoPlayer::OnEnabled() {
    if (m_playOnEnable) Play();
}

void VideoPlayer::Update() {
    // The flag is cleared before the handlers run, so one of them may prepare again.
    if (std::exchange(m_announcePrepared, false)) prepareCompleted();
    if (!m_playing) return;

    const double time = Audio::Clock() - m_startTime;
    // At 25 pictures a second, 1.5 seconds gives picture 37. After a slow update the decoder works
    // through those in between, and only the last is shown.
    if (m_clip && time < m_clip->Length()) return Show(int(time * m_clip->FrameRate()));
    Stop();
    if (m_loop) Play();
    // `Play` has just prepared the film anew for the loop, which is not to be announced again.
    m_announcePrepared = false;
    finished();
}

void VideoPlayer::Show(int frame) {
    if (!m_decoder->AdvanceTo(frame)) return;
    if (const Ref<Texture> texture = GetTexture()) {
        texture->SetPixels(m_decoder->Picture());
    } else {
        m_texture = std::make_unique<Texture>(m_decoder->Picture());
    }
}
