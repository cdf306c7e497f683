#pragma once

#include "engine/audio/SoundHandle.h"
#include "engine/scene/Component.h"

class AudioClip;

/// Plays a named list of clips in order, round and round. There is at most one.
class PlaylistController : public Component {
public:
    /// The bus that playlists are heard through.
    static constexpr const char* BUS = "Playlists";

    static Ref<PlaylistController> Instance();

    void Describe(Fields& fields) override;

    /// An unknown name logs an error and changes nothing.
    void StartPlaylist(const std::string& name);
    void Stop();
    void Pause();
    void Unpause();
    bool IsPlaying() const { return !m_clips.empty() && !m_paused; }

    float Volume() const { return m_volume; }
    /// Cancels a fade.
    void SetVolume(float volume);
    /// Over real seconds. A later fade replaces this one, and `then` with it.
    void FadeTo(float volume, float seconds, Action<> then = {});

protected:
    void OnCreated() override;
    void OnDestroyed() override { Stop(); }

private:
    struct Fade {
        float target;
        float secondsLeft;
        Action<> then;
    };

    void Update() override;
    void UpdateFade();
    void PlayNextClip();

    std::map<std::string, std::vector<Ref<AudioClip>>> m_playlists;

    std::vector<Ref<AudioClip>> m_clips;  ///< Of the playlist that is on.
    size_t m_nextClip = 0;
    SoundHandle m_sound;
    float m_volume = 1;
    bool m_paused = false;
    std::optional<Fade> m_fade;
};
