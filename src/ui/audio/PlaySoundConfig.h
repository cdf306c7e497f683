/*
 * Holds the records by which content names a sound or a piece of music. Each can take its name
 * from a bare string through ReadShorthand; for the two sound records CueNameCodec does so when
 * the value is not an object, and otherwise reads the described fields.
 */
#pragma once

#include "ui/audio/AudioCue.h"

/// A sound named by content, which may write just the cue's name.
struct PlaySoundConfig {
    SoundCue soundName;

    void Describe(Fields& fields) { fields("soundName", soundName); }
    bool ReadShorthand(const Json& json) { return soundName.ReadShorthand(json); }
};

struct PlaySoundConfigAdvanced : PlaySoundConfig {
    float volumePercentage = 1;  ///< A fraction, despite the name.
    float pitch = 1;
    float delayTime = 0;  ///< Real seconds.

    void Describe(Fields& fields) {
        PlaySoundConfig::Describe(fields);
        fields("volumePercentage", volumePercentage);
        fields("pitch", pitch);
        fields("delayTime", delayTime);
    }
};

template <>
struct FieldCodec<PlaySoundConfig> : CueNameCodec<PlaySoundConfig> {};
// A specialisation matches its exact type, so the derived record needs its own. Written as a bare
// name, it leaves volume and pitch at 1 and the delay at 0.
template <>
struct FieldCodec<PlaySoundConfigAdvanced> : CueNameCodec<PlaySoundConfigAdvanced> {};

struct PlayMusicConfig {
    MusicCue musicName;

    void Describe(Fields& fields) { fields("musicName", musicName); }
    bool ReadShorthand(const Json& json) { return musicName.ReadShorthand(json); }
};

namespace SoundDefineConfigExtensions {

inline bool IsNullOrEmpty(const PlaySoundConfig& config) { return config.soundName.IsNullOrEmpty(); }
inline bool IsNullOrEmpty(const PlayMusicConfig& config) { return config.musicName.IsNullOrEmpty(); }

}  // namespace SoundDefineConfigExtensions
