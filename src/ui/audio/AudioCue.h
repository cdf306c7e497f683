#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Fields.h"

/// The name of a sound group or of a piece of music, with an optional id. Cues are equal when their names are.
class AudioCue {
public:
    const std::string& Value() const { return m_value; }
    int64_t CueId() const { return m_cueId; }
    bool IsNullOrEmpty() const { return m_value.empty(); }
    bool HasValidId() const { return m_cueId != 0; }

    const std::string& ToString() const { return m_value; }
    operator const std::string&() const { return m_value; }
    explicit operator int64_t() const { return m_cueId; }
    bool operator==(const AudioCue& other) const { return m_value == other.m_value; }

    /// Content writes a cue as its name.
    bool ReadShorthand(const Json& json) {
        m_value = json.AsString();
        return json.IsString();
    }

protected:
    AudioCue(std::string value, int64_t cueId) : m_cueId(cueId), m_value(std::move(value)) {}

    int64_t m_cueId;
    std::string m_value;
};

class SoundCue : public AudioCue {
public:
    SoundCue(std::string value = "") : AudioCue(std::move(value), 0) {}

    static SoundCue Create(std::string nameAndValue, int64_t cueId) { return {std::move(nameAndValue), cueId}; }
    static SoundCue Create(const std::string& /*name*/, std::string value, int64_t cueId) {
        return {std::move(value), cueId};
    }

    void Describe(Fields& fields) {
        fields("m_cueId", m_cueId);
        fields.Cue("m_value", m_value);
    }

private:
    SoundCue(std::string value, int64_t cueId) : AudioCue(std::move(value), cueId) {}
};

class MusicCue : public AudioCue {
public:
    MusicCue(std::string value = "") : AudioCue(std::move(value), 0) {}

    static MusicCue Create(std::string name, int64_t cueId) { return {std::move(name), cueId}; }

    void Describe(Fields& fields) {
        fields("m_cueId", m_cueId);
        fields("m_value", m_value);
    }

private:
    MusicCue(std::string value, int64_t cueId) : AudioCue(std::move(value), cueId) {}
};

/// The codec of a record that content may write as just a cue's name, which the content check then looks up.
template <class T>
struct CueNameCodec : PlainFieldCodec<T> {
    static void Read(T& value, const Json& json, FieldReader& reader) {
        if (json.IsObject() || !value.ReadShorthand(json)) return Fields::Of(value).Read(json, reader);
        if (!json.AsString().empty()) reader.NoteName("cue", json.AsString());
    }
    static Json Write(const T& value) { return Fields::Of(value).Write(); }
};

template <>
struct FieldCodec<SoundCue> : CueNameCodec<SoundCue> {};

template <>
struct std::hash<AudioCue> {
    size_t operator()(const AudioCue& cue) const {
        return cue.IsNullOrEmpty() ? 0 : std::hash<std::string>()(cue.Value());
    }
};
