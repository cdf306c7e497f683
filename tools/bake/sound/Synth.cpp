/*
 * Computes the synthetic instruments sample by sample. Most are a formula handed to Generate,
 * which calls it once per frame in order; the formulas keep a running phase or filter state and
 * depend on that. Randomness comes only from the given seeds, so equal arguments give equal waves.
 * Hum and Wash come out longer than asked by a short join, for their end to be laid over their
 * start in a loop.
 */
#include "bake/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double TURN = 2 * std::numbers::pi;
constexpr double JOIN_SECONDS = 0.25;

/// `sample` is given the time, and the part of the length that has passed.
Wave Generate(double length, auto sample) {
    Wave wave;
    wave.frames.resize(Wave::FramesIn(length));
    for (size_t i = 0; i < wave.frames.size(); ++i) {
        const double time = double(i) / Wave::RATE;
        // Both channels get the same sample.
        wave.frames[i].fill(float(sample(time, time / length)));
    }
    return wave;
}

// From 0 to 1, both included. It avoids the library's distributions, whose results may differ
// between implementations.
double Unit(std::mt19937& random) { return double(random()) / std::mt19937::max(); }
// Moves by equal ratios, as pitch is heard: halfway from 200 to 800 is 400. Both ends must be
// above 0.
double Between(double from, double to, double part) { return from * std::pow(to / from, part); }
// Rises within 3 ms to avoid a click, then decays; the last factor brings it to zero at the end.
double Strike(double time, double part) { return std::min(time / 0.003, 1.0) * std::exp(-4 * part) * (1 - part); }
// For a length of 2, the gain at 0.125 seconds is 0.5, and so is that at 2.125. Laid over each
// other, the two ends add up to 1.
double Join(double time, double length) {
    return std::clamp(std::min(time, length + JOIN_SECONDS - time) / JOIN_SECONDS, 0.0, 1.0);
}

/// White noise through a band-pass and then a low-pass filter, which takes the hiss off.
class BandNoise {
public:
    BandNoise(double q, uint32_t seed) : m_damping(1 / q), m_random(seed) {}

    double Next(double frequency) {
        // The tangent grows without bound towards half the sample rate, hence the cap.
        const double g = std::tan(std::numbers::pi * std::min(frequency, 15000.0) / Wave::RATE);
        // Uses both states from the previous sample, so it has to come before their updates.
        // Solving for the new value directly keeps the filter stable while its frequency sweeps.
        const double band = (m_band + g * (Unit(m_random) * 2 - 1 - m_low)) / (1 + g * (g + m_damping));
        m_band = 2 * band - m_band;
        m_low += 2 * g * band;
        // The low-pass follows the band's frequency; a step above 1 would overshoot.
        m_soft += (band - m_soft) * std::min(1.0, 3 * g);
        // A higher band is wider, and would be louder.
        return m_soft / std::sqrt(g);
    }

private:
    double m_damping;
    std::mt19937 m_random;
    double m_band = 0;
    double m_low = 0;
    double m_soft = 0;
};

}  // namespace

Wave Synth::Bubble(double frequency, double length) {
    double phase = 0;
    return Generate(length, [&](double time, double part) {
        // The pitch rises from 0.8 to 2.4 times the frequency. Adding up the phase keeps the wave
        // continuous while it does.
        phase += TURN * frequency * (0.8 + 1.6 * part) / Wave::RATE;
        return std::sin(phase) * Strike(time, part);
    });
}

Wave Synth::Bubbles(double lowest, double highest, int count, double length, uint32_t seed) {
    std::mt19937 random(seed);
    Wave wave;
    for (int i = 0; i < count; ++i) {
        // Each bubble starts at random within its own slot of the length, so they neither bunch up
        // nor tick evenly.
        const double part = (i + Unit(random) * 0.9) / count;
        // A third of the pitch follows the position and the rest is chance, so the bubbles tend to
        // rise.
        const double frequency = Between(lowest, highest, (part + 2 * Unit(random)) / 3);
        // Gain and pan are drawn in separate statements because the order in which arguments are
        // evaluated is not fixed, and the seed's sound would depend on it.
        const auto gain = float(0.3 + 0.7 * Unit(random));
        const auto pan = float(Unit(random) - 0.5);
        // Lower bubbles last longer: 0.14 seconds at 300 Hz. The last ones may ring on past the
        // length.
        wave.Add(Bubble(frequency, 0.04 + 30 / frequency), part * length, gain, pan);
    }
    return wave;
}

Wave Synth::Thump(double frequency, double length) {
    double phase = 0;
    return Generate(length, [&](double time, double part) {
        // Starts at 2.5 times the frequency and falls within a fraction of a second, however long
        // the thump is.
        phase += TURN * frequency * (1 + 1.5 * std::exp(-time * 35)) / Wave::RATE;
        // The overtones of gentle saturation let small speakers carry it.
        return std::tanh(2 * std::sin(phase) * Strike(time, part));
    });
}

Wave Synth::Glide(double from, double to, double length) {
    double phase = 0;
    return Generate(length, [&](double time, double part) {
        // Eases the glide in and out, so that the pitch rests at both ends.
        const double eased = part * part * (3 - 2 * part);
        phase += TURN * Between(from, to, eased) * (1 + 0.012 * std::sin(TURN * 6.5 * time)) / Wave::RATE;
        const double tone = std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
        // Silent at both ends and loudest about 37% of the way through.
        return tone * std::sin(std::numbers::pi * std::pow(part, 0.7));
    });
}

Wave Synth::Whoosh(double from, double to, double length, double peak, double q, uint32_t seed) {
    BandNoise noise(q, seed);
    // Keeps both divisions below away from zero.
    peak = std::clamp(peak, 0.005, 0.98);
    return Generate(length, [&](double, double part) {
        const double swell = part < peak ? part / peak : (1 - part) / (1 - peak);
        return noise.Next(Between(from, to, part)) * std::pow(swell, 2.2);
    });
}

Wave Synth::Hum(double frequency, double length) {
    // Whole numbers of cycles, so that the end meets the start in phase.
    const auto partial = [&](double time, double wanted) {
        // 110.3 Hz over 2 seconds would be 220.6 cycles; rounded to 221, it becomes 110.5 Hz.
        return std::sin(TURN * std::round(wanted * length) / length * time);
    };
    return Generate(length + JOIN_SECONDS, [&](double time, double) {
        // The second partial lies about 2 Hz above the first, and their beating makes the hum
        // waver.
        const double tone = partial(time, frequency) + 0.35 * partial(time, frequency + 2) +
                            0.4 * partial(time, 2 * frequency - 1) + 0.15 * partial(time, 3 * frequency);
        return tone * Join(time, length);
    });
}

Wave Synth::Wash(double frequency, double length, double q, uint32_t seed) {
    BandNoise noise(q, seed);
    return Generate(length + JOIN_SECONDS, [&](double time, double) {
        // The band sways by a fifth either way, once per length, so it is back in place at the
        // join. Noise adds up by power and not by amplitude, so the root of Join keeps the
        // loudness even where Hum takes Join itself.
        return noise.Next(frequency * (1 + 0.2 * std::sin(TURN * time / length))) * std::sqrt(Join(time, length));
    });
}
