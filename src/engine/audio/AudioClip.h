#pragma once

#include <memory>

#include "engine/assets/Asset.h"

struct AudioData;

/// A recording. Every cue is also a clip of the same name, and a song's chunks are "music/<song>/<level>/<chunk>".
class AudioClip : public Asset {
public:
    static constexpr std::string_view RESOURCE_KIND = "sound";

    explicit AudioClip(std::shared_ptr<const AudioData> data) : m_data(std::move(data)) {}

    /// Seconds.
    double Length() const;
    const std::shared_ptr<const AudioData>& Data() const { return m_data; }

private:
    std::shared_ptr<const AudioData> m_data;
};
