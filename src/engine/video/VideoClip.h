#pragma once

#include <memory>

#include "engine/assets/Asset.h"

class AudioClip;
struct ResourceEntry;

/// A film baked from content/video: Theora pictures, and perhaps a sound.
class VideoClip : public Asset {
public:
    static constexpr std::string_view RESOURCE_KIND = "video";

    explicit VideoClip(const ResourceEntry& entry);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// Pictures a second.
    double FrameRate() const { return m_frameRate; }
    /// Seconds.
    double Length() const { return m_frames / m_frameRate; }

    Ref<AudioClip> Soundtrack() const;
    const std::string& Ogg() const { return m_ogg; }

private:
    int m_width;
    int m_height;
    int m_frames;
    double m_frameRate;
    std::string m_soundtrack;
    std::string m_ogg;
};
