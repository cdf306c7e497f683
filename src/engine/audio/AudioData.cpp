/*
 * Serves single frames of a recording, either from plain samples or by decoding Vorbis held in
 * memory. The reader opens its decoder late, and the decoder keeps a short block of decoded frames
 * that moves along with the requests. The libvorbisfile callbacks treat the compressed string as a
 * file.
 */
#include "engine/audio/AudioData.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string_view>

class AudioReader::Decoder {
public:
    explicit Decoder(std::string_view ogg) : m_ogg(ogg) {
        m_open = ov_open_callbacks(this, &m_file, nullptr, 0, {Read, Seek, nullptr, Tell}) == 0;
    }
    // The open file holds this object's address for its callbacks, so a decoder must not be
    // copied. Readers own it by pointer and can move freely.
    Decoder(const Decoder&) = delete;
    ~Decoder() {
        if (m_open) ov_clear(&m_file);
    }

    // Decodes until the block covers the frame. One failure marks the decoder damaged for good, so
    // later reads give silence without trying again.
    StereoFrame At(int64_t frame) {
        while (m_open && !m_damaged && (frame < m_blockStart || frame >= BlockEnd())) m_damaged = !ReadToward(frame);
        return m_open && !m_damaged ? m_block[frame - m_blockStart] : StereoFrame{};
    }

private:
    static constexpr int BLOCK_FRAMES = 2048;

    int64_t BlockEnd() const { return m_blockStart + std::ssize(m_block); }

    bool ReadToward(int64_t frame) {
        // Short gaps are decoded through and others are sought. With a block of frames 0 to 2047,
        // frame 4096 is reached by decoding on, but 4097 seeks.
        if (frame < m_blockStart || frame > BlockEnd() + BLOCK_FRAMES) {
            if (ov_pcm_seek(&m_file, frame) != 0) return false;
            m_blockStart = frame;
            m_block.clear();
        } else if (m_block.size() > 1) {
            // The last frame stays, because resampling looks one frame back.
            m_blockStart = BlockEnd() - 1;
            m_block.erase(m_block.begin(), m_block.end() - 1);
        }
        float** channels = nullptr;
        const long count = ov_read_float(&m_file, &channels, BLOCK_FRAMES, nullptr);
        if (count <= 0) return false;
        // A mono recording plays its one channel on both sides.
        const int right = ov_info(&m_file, -1)->channels > 1 ? 1 : 0;
        for (long i = 0; i < count; ++i) m_block.push_back({channels[0][i], channels[right][i]});
        return true;
    }

    static size_t Read(void* to, size_t size, size_t count, void* source) {
        auto& self = *static_cast<Decoder*>(source);
        // Past the end this comes to 0 bytes, which the library takes as the end of the file.
        const size_t bytes = std::min(size * count, self.m_ogg.size() - self.m_offset);
        std::memcpy(to, self.m_ogg.data() + self.m_offset, bytes);
        self.m_offset += bytes;
        return bytes / size;
    }

    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto& self = *static_cast<Decoder*>(source);
        const int64_t size = std::ssize(self.m_ogg);
        const int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? int64_t(self.m_offset) : size;
        // Read subtracts the offset from the size without a check for wrapping, so the offset must
        // stay within the data.
        self.m_offset = size_t(std::clamp<int64_t>(base + offset, 0, size));
        return 0;
    }

    static long Tell(void* source) { return long(static_cast<Decoder*>(source)->m_offset); }

    std::string_view m_ogg;
    size_t m_offset = 0;
    OggVorbis_File m_file{};
    bool m_open = false;
    bool m_damaged = false;
    std::vector<StereoFrame> m_block;
    int64_t m_blockStart = 0;
};

AudioReader::AudioReader(std::shared_ptr<const AudioData> data) : m_data(std::move(data)) {}
AudioReader::AudioReader(AudioReader&&) noexcept = default;
AudioReader& AudioReader::operator=(AudioReader&&) noexcept = default;
AudioReader::~AudioReader() = default;

StereoFrame AudioReader::At(int64_t frame) {
    if (frame < 0 || frame >= m_data->frames) return {};
    if (m_data->ogg.empty()) return frame < std::ssize(m_data->samples) ? m_data->samples[frame] : StereoFrame{};
    // The decoder only views the string, which m_data keeps alive.
    if (!m_decoder) m_decoder = std::make_unique<Decoder>(m_data->ogg);
    return m_decoder->At(frame);
}
