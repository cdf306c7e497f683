#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "bake/Files.h"

/// Stereo samples at the rate that the game mixes at.
struct Wave {
    static constexpr int RATE = 44100;
    using Frame = std::array<float, 2>;

    std::vector<Frame> frames;

    static size_t FramesIn(double seconds) { return size_t(std::llround(std::max(seconds, 0.0) * RATE)); }

    float Peak() const;
    /// The RMS of the loudest stretch of that length, with the deep bass, which the ear underrates, taken out.
    float Loudness(double windowSeconds) const;

    void Scale(float gain);
    /// Adds another wave, growing to hold it. `pan` runs from -1, left, to 1.
    void Add(const Wave& other, double atSeconds, float gain, float pan);
    /// Adds the echo of a soft hall, and its tail. 0.2 is a hint and 1 a cavern.
    void Reverberate(float amount);
    /// Cuts the tail where it has sunk below `floor`, and fades both ends so that they cannot click.
    void TrimAndFade(float floor);
    /// Lays what lies beyond `seconds` over the start, which makes a seamless loop.
    void WrapInto(double seconds);

    void SaveOgg(const fs::path& file) const;
    /// What a player will hear of a saved file, which Vorbis makes a little louder in places.
    static Wave LoadOgg(const fs::path& file);
};
