#pragma once

#include <array>
#include <optional>

#include "engine/assets/Asset.h"
#include "engine/core/Delegate.h"

class AudioSource;
class MusicManagerSong;
class SceneObject;

/// Plays the game's songs by name, one at a time, and eases their volume. The game's is the data asset "music".
class MusicManager : public Asset {
public:
    /// Two sources that take the chunks in turn, so that one can ring out while the other starts.
    class SourceSwitched {
    public:
        SourceSwitched() = default;
        /// Adds both sources to the object, silent.
        explicit SourceSwitched(Ref<SceneObject> owner);

        Ref<AudioSource> GetCurrent() const { return m_sources[flip]; }
        void Switch() { flip = 1 - flip; }
        void StopCurrent();
        void SetVolume(float volume);

        int flip = 0;

    private:
        std::array<Ref<AudioSource>, 2> m_sources;
    };

    void Describe(Fields& fields) override;

    void Init();
    /// Once a frame. The volume eases by the frame, not by the second.
    void UpdateMusic();

    /// The song that is playing already just goes on. An unknown name stops the music. `delay` is in real seconds.
    void PlayMusic(const std::string& songName, bool resuming = false, float delay = 0);
    void StopMusic();
    bool IsPlaying() const { return m_currentSong.Life().IsAlive(); }
    std::optional<std::string> GetSong() const;

    void SwitchLevel(int level);
    int GetCurrentLevel() const;

    /// The eased volume that is being heard.
    float Volume() const { return m_volumeCurrent; }
    void SetMusicVolume(float volume) { m_volumeNormal = volume; }
    /// A tenth of the normal volume.
    bool Quiet() const { return m_quiet; }
    void SetQuiet(bool quiet) { m_quiet = quiet; }
    bool Mute() const { return m_muted; }
    void SetMute(bool mute) { m_muted = mute; }
    bool MusicEnabled() const { return m_enabled; }
    void SetMusicEnabled(bool enabled) { m_enabled = enabled; }

    SourceSwitched& GetSource() { return m_source; }

    /// What the music gives way to, such as a rewarded advert: while it holds, no new chunk starts, and the song ends
    /// with the one that is playing. The game says what to ask, since it knows its adverts.
    void SetHeldWhile(Delegate<bool()> held) { m_heldWhile = std::move(held); }
    bool IsHeld() const { return m_heldWhile && m_heldWhile(); }

private:
    void EaseVolume();

    SourceSwitched m_source;
    std::vector<Ref<MusicManagerSong>> m_songs;
    Ref<MusicManagerSong> m_currentSong;
    float m_volumeNormal = 0.8f;
    float m_volumeCurrent = 0;
    bool m_enabled = false;
    bool m_muted = false;
    bool m_quiet = false;
    Ref<SceneObject> m_musicGameObj;
    Delegate<bool()> m_heldWhile;
};
