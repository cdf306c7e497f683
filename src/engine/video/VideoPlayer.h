#pragma once

#include <memory>

#include "engine/audio/SoundHandle.h"
#include "engine/scene/Component.h"

class Texture;
class VideoClip;
class VideoDecoder;

/// Plays a film into a texture, for a raw image to show. It keeps to the audio clock, so the time scale does not
/// affect it, and it stops when it is disabled.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    void Describe(Fields& fields) override;

    Ref<VideoClip> Clip() const { return m_clip; }
    /// Stops whatever was playing.
    void SetClip(Ref<VideoClip> clip);
    void SetLoop(bool loop) { m_loop = loop; }
    /// Takes effect with the next start.
    void SetSoundEnabled(bool enabled) { m_soundEnabled = enabled; }

    /// The texture that the pictures go to: the target if one is set, else the player's own once it is prepared.
    Ref<Texture> GetTexture() const;
    void SetTargetTexture(Ref<Texture> target) { m_target = target; }

    /// Puts the first picture into the texture; `prepareCompleted` follows with the next update. A damaged film is
    /// logged and stays unprepared.
    void Prepare();
    bool IsPrepared() const { return m_decoder != nullptr; }
    /// Prepares if need be. Does nothing while it plays.
    void Play();
    void Stop();
    bool IsPlaying() const { return m_playing; }

    Event<> prepareCompleted;
    /// The end was reached, whether it then loops or stops.
    Event<> finished;

protected:
    void OnEnabled() override;
    void OnDisabled() override { Stop(); }
    void OnDestroyed() override { Stop(); }

private:
    void Update() override;
    void Show(int frame);

    Ref<VideoClip> m_clip;
    bool m_loop = false;
    bool m_soundEnabled = true;
    bool m_playOnEnable = false;

    Ref<Texture> m_target;
    std::unique_ptr<Texture> m_texture;
    std::unique_ptr<VideoDecoder> m_decoder;
    SoundHandle m_sound;
    double m_startTime = 0;  ///< On the audio clock.
    bool m_playing = false;
    bool m_announcePrepared = false;
};
