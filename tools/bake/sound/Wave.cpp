/*
 * Measures, mixes, echoes, trims and loops stereo waves in memory, and carries them to and from
 * Ogg Vorbis files. The editing methods change `frames` in place, so their order matters: an echo
 * lengthens the wave by its tail, which trimming or wrapping can then deal with. Saving feeds the
 * frames to the encoder in blocks, and loading decodes such a file back into a new wave.
 */
#include "bake/sound/Wave.h"

#include <vorbis/vorbisenc.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "bake/OggWriter.h"

namespace {

constexpr float OGG_QUALITY = 0.4f;
constexpr double REVERB_TAIL_SECONDS = 2.5;

/// One channel of a Schroeder reverberator: damped combs side by side, then all-pass filters in a row.
class Hall {
public:
    // The lengths are in samples: at 44100 Hz the combs repeat after about 28 to 48 ms. They share
    // no simple ratio, so their echoes seldom coincide.
    explicit Hall(int spread) {
        for (int length : {1231, 1373, 1487, 1601, 1733, 1867, 1979, 2113}) m_combs.emplace_back(length + spread);
        for (int length : {587, 431, 337, 229}) m_diffusers.emplace_back(length + spread);
    }

    // Moves every line on by one cell, so it must be called exactly once for each frame.
    float Next(float input) {
        constexpr float FEEDBACK = 0.82f;
        constexpr float DAMPING = 0.35f;
        // Keeps a dying echo from sinking into denormal floats, which many processors handle very
        // slowly.
        constexpr float NOT_DENORMAL = 1e-12f;
        float output = 0;
        for (Line& comb : m_combs) {
            float& cell = comb.Step();
            output += cell;
            // A low-pass filter inside the loop: 0.65 of the new value and 0.35 of the last, so
            // high tones die sooner than low ones.
            comb.smoothed = std::lerp(cell, comb.smoothed, DAMPING);
            // Written after the old value is read, so it comes out again one full line length
            // later. FEEDBACK must stay below 1 or the echo would grow.
            cell = input + NOT_DENORMAL + comb.smoothed * FEEDBACK;
        }
        for (Line& diffuser : m_diffusers) {
            float& cell = diffuser.Step();
            const float delayed = cell;
            cell = output + delayed * 0.5f;
            output = delayed - cell * 0.5f;
        }
        return output / float(m_combs.size());
    }

private:
    struct Line {
        explicit Line(int length) : cells(length) {}
        // Gives the oldest cell of the ring, for the caller to read and then overwrite.
        float& Step() { return cells[at = (at + 1) % cells.size()]; }

        std::vector<float> cells;
        size_t at = 0;
        float smoothed = 0;
    };

    std::vector<Line> m_combs;
    std::vector<Line> m_diffusers;
};

float Magnitude(const Wave::Frame& frame) { return std::max(std::abs(frame[0]), std::abs(frame[1])); }

}  // namespace

float Wave::Peak() const {
    float peak = 0;
    for (const Frame& frame : frames) peak = std::max(peak, Magnitude(frame));
    return peak;
}

// Keeps running sums, so that each window's energy is one subtraction. A wave shorter than the
// window is still divided by the whole window: one of half the length measures about 0.7 of its
// own RMS. The window must hold at least one frame.
float Wave::Loudness(double windowSeconds) const {
    constexpr float BASS_CUT = 0.015f;  // About 100 Hz.
    const size_t window = FramesIn(windowSeconds);
    std::vector<double> energySoFar{0};
    float bass = 0;
    double loudest = 0;
    for (const Frame& frame : frames) {
        const float sample = (frame[0] + frame[1]) / 2;
        bass += (sample - bass) * BASS_CUT;
        energySoFar.push_back(energySoFar.back() + double(sample - bass) * (sample - bass));
        const size_t now = energySoFar.size() - 1;
        loudest = std::max(loudest, energySoFar[now] - energySoFar[now - std::min(now, window)]);
    }
    return float(std::sqrt(loudest / double(window)));
}

void Wave::Scale(float gain) {
    for (Frame& frame : frames) frame = {frame[0] * gain, frame[1] * gain};
}

void Wave::Add(const Wave& other, double atSeconds, float gain, float pan) {
    const size_t start = FramesIn(atSeconds);
    frames.resize(std::max(frames.size(), start + other.frames.size()));
    // The centre leaves both sides at full gain, and panning only lowers the far side: 0.5 gives
    // left half and right all.
    const Frame gains{gain * std::min(1.0f, 1 - pan), gain * std::min(1.0f, 1 + pan)};
    for (size_t i = 0; i < other.frames.size(); ++i) {
        for (int side : {0, 1}) frames[start + i][side] += other.frames[i][side] * gains[side];
    }
}

void Wave::Reverberate(float amount) {
    if (amount <= 0) return;
    // The silence added here gives the halls room to ring out after the last sound.
    frames.resize(frames.size() + FramesIn(REVERB_TAIL_SECONDS));
    // Both halls hear the same mono input; the 29 extra samples make the sides echo differently,
    // which sounds wide.
    Hall halls[] = {Hall(0), Hall(29)};
    for (Frame& frame : frames) {
        const float input = (frame[0] + frame[1]) / 2;
        for (int side : {0, 1}) frame[side] += halls[side].Next(input) * amount;
    }
}

void Wave::TrimAndFade(float floor) {
    while (frames.size() > 1 && Magnitude(frames.back()) < floor) frames.pop_back();
    const auto fade = [](auto frame, size_t length) {
        for (size_t i = 0; i < length; ++i, ++frame) {
            for (float& sample : *frame) sample *= float(i) / float(length);
        }
    };
    fade(frames.begin(), std::min(FramesIn(0.002), frames.size()));
    // The cap of a third leaves a short sound its body: 3000 frames fade over 1000, not 4410.
    fade(frames.rbegin(), std::min(FramesIn(0.1), frames.size() / 3));
}

void Wave::WrapInto(double seconds) {
    const size_t length = std::max<size_t>(FramesIn(seconds), 1);
    // With a length of 4, frames 4 and 8 both land on 0. A wave that is too short is padded with
    // silence by the resize.
    for (size_t i = length; i < frames.size(); ++i) {
        for (int side : {0, 1}) frames[i % length][side] += frames[i][side];
    }
    frames.resize(length);
}

void Wave::SaveOgg(const fs::path& file) const {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, RATE, OGG_QUALITY) != 0) throw std::runtime_error("cannot encode Vorbis");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state encoder;
    vorbis_analysis_init(&encoder, &info);
    vorbis_block block;
    vorbis_block_init(&encoder, &block);

    OggWriter ogg;
    ogg_packet headers[3];
    vorbis_analysis_headerout(&encoder, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) ogg.AddHeader(header);

    // A last write of no frames ends the stream.
    for (size_t done = 0, count = 1; count > 0; done += count) {
        // 5000 frames go out as 4096, 904 and 0; the initial count of 1 only lets the loop begin.
        count = std::min<size_t>(4096, frames.size() - done);
        float** channels = vorbis_analysis_buffer(&encoder, int(count));
        for (size_t i = 0; i < count; ++i) {
            for (int side : {0, 1}) channels[side][i] = frames[done + i][side];
        }
        vorbis_analysis_wrote(&encoder, int(count));
        while (vorbis_analysis_blockout(&encoder, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&encoder, &packet);) ogg.Add(packet);
        }
    }

    vorbis_block_clear(&block);
    vorbis_dsp_clear(&encoder);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    ogg.Save(file);
}

Wave Wave::LoadOgg(const fs::path& file) {
    OggVorbis_File ogg;
    if (ov_fopen(file.c_str(), &ogg) != 0) throw std::runtime_error("cannot read back " + file.string());
    Wave wave;
    float** channels = nullptr;
    int section = 0;
    for (long count; (count = ov_read_float(&ogg, &channels, 4096, &section)) != 0;) {
        // A negative count is a decoding error, and zero is the end of the stream.
        if (count < 0) {
            ov_clear(&ogg);
            throw std::runtime_error("cannot decode " + file.string());
        }
        for (long i = 0; i < count; ++i) wave.frames.push_back({channels[0][i], channels[1][i]});
    }
    ov_clear(&ogg);
    return wave;
}
