#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct StereoFrame {
    float left = 0;
    float right = 0;
};

/// A recording at the mixer's rate. It never changes, so voices share it across threads and may outlive its clip.
struct AudioData {
    int64_t frames = 0;
    std::string ogg;                   ///< Vorbis, decoded as it plays, so that music costs little memory.
    std::vector<StereoFrame> samples;  ///< Used when `ogg` is empty.
};

/// One voice's view of a recording. Reading forwards is cheap; anything else seeks.
class AudioReader {
public:
    explicit AudioReader(std::shared_ptr<const AudioData> data);
    AudioReader(AudioReader&&) noexcept;
    AudioReader& operator=(AudioReader&&) noexcept;
    ~AudioReader();

    int64_t Frames() const { return m_data->frames; }
    /// Silence outside the recording, and where it is damaged.
    StereoFrame At(int64_t frame);

private:
    class Decoder;

    std::shared_ptr<const AudioData> m_data;
    std::unique_ptr<Decoder> m_decoder;  ///< Opened by the first read: a game without a sound device never decodes.
};
