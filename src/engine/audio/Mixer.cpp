/*
 * Mixes voices into stereo blocks under one lock, so the audio callback and game code can share
 * the state. Render lays each voice into the block from its start frame, limits the sum, moves the
 * clock on and drops the voices that ended. Skip moves positions, fades and the clock alike but
 * computes no sound. The private helpers take no lock themselves and rely on their caller holding
 * it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float STOP_SECONDS = 0.008f;
// After 256 frames, about 6 ms, a gain has gone some 63% of the way.
constexpr float GAIN_GLIDE = 1.0f / 256;  ///< The part of the way that a gain goes with each frame.
constexpr float CEILING = 0.89f;          ///< -1 dBFS.
// Added per frame, this brings the limiter from 0 back to full in a quarter of a second.
constexpr float LIMITER_RECOVERY = 1.0f / (0.25f * Mixer::RATE);
constexpr float HIGHEST_PITCH = 8;
constexpr float HIGHEST_VOLUME = 8;
// Bounds the walk through parents, so that buses naming each other cannot hang the mixer.
constexpr int DEEPEST_BUS = 8;

/// Game code works these out from speeds and distances; one NaN must not silence the whole mix.
VoiceSettings Sanitised(VoiceSettings settings) {
    const auto bound = [](float& value, float min, float max) {
        value = std::isnan(value) ? 0 : std::clamp(value, min, max);
    };
    bound(settings.volume, 0, HIGHEST_VOLUME);
    bound(settings.pitch, 0.01f, HIGHEST_PITCH);
    bound(settings.pan, -1, 1);
    return settings;
}

}  // namespace

double Mixer::Clock() const {
    const std::scoped_lock lock(m_mutex);
    return double(m_frame) / RATE;
}

VoiceId Mixer::Play(std::shared_ptr<const AudioData> data, const VoiceSettings& settings, const std::string& bus,
                    double startTime) {
    // Refusing empty recordings also keeps Advance from taking a remainder by a length of 0.
    if (!data || data->frames <= 0) return 0;
    const std::scoped_lock lock(m_mutex);
    // The id is raised before use, so the first voice gets 1 and 0 stays free. A start at 1.5 s
    // becomes frame 66150.
    m_voices.push_back(
        {++m_lastId, AudioReader(std::move(data)), Sanitised(settings), bus, std::llround(startTime * RATE)});
    return m_lastId;
}

// A stopped voice is hidden here while it dies away, so callers can no longer change it though
// Render still mixes it.
const Mixer::Voice* Mixer::Find(VoiceId id) const {
    const auto voice = std::ranges::find(m_voices, id, &Voice::id);
    return voice == m_voices.end() || voice->stopped ? nullptr : &*voice;
}

bool Mixer::IsPlaying(VoiceId id) const { return Settings(id).has_value(); }

std::optional<VoiceSettings> Mixer::Settings(VoiceId id) const {
    const std::scoped_lock lock(m_mutex);
    const Voice* voice = Find(id);
    return voice ? std::optional(voice->settings) : std::nullopt;
}

void Mixer::SetSettings(VoiceId id, const VoiceSettings& settings) {
    const std::scoped_lock lock(m_mutex);
    if (Voice* voice = Find(id)) voice->settings = Sanitised(settings);
}

void Mixer::Stop(VoiceId id) {
    const std::scoped_lock lock(m_mutex);
    Voice* voice = Find(id);
    if (!voice) return;
    voice->stopped = true;
    // About 0.0028 a frame, which takes a full voice to silence in 353 frames.
    voice->fadeStep = 1 / (STOP_SECONDS * RATE);
    // A voice that is unheard or paused has nothing to fade, and a paused one would never advance
    // its fade. At 0, the next Render or Skip that is not paused removes it.
    if (voice->position == 0 || voice->settings.paused) voice->fade = 0;
}

void Mixer::FadeOut(VoiceId id, float seconds) {
    const std::scoped_lock lock(m_mutex);
    // Dividing what is left of the fade makes it last the full time from the present level: from
    // 0.5 over 2 s, each frame loses 0.5 / 88200. The lower limit rules out a division by 0.
    if (Voice* voice = Find(id)) voice->fadeStep = voice->fade / (std::max(seconds, STOP_SECONDS) * RATE);
}

BusSettings Mixer::Bus(const std::string& name) const {
    const std::scoped_lock lock(m_mutex);
    const auto bus = m_buses.find(name);
    return bus == m_buses.end() ? BusSettings{} : bus->second;
}

void Mixer::SetBus(const std::string& name, const BusSettings& settings) {
    const std::scoped_lock lock(m_mutex);
    m_buses[name] = settings;
}

void Mixer::SetPaused(bool paused) {
    const std::scoped_lock lock(m_mutex);
    m_paused = paused;
}

void Mixer::Clear() {
    const std::scoped_lock lock(m_mutex);
    // The clock and the last id are kept, so time never jumps back and old ids cannot match new
    // voices.
    m_voices.clear();
    m_buses.clear();
    m_limiterGain = 1;
    m_paused = false;
}

StereoFrame Mixer::TargetGain(const Voice& voice) const {
    float gain = voice.settings.volume;
    std::string name = voice.bus;
    // Multiplies the volumes up the chain, the master's included. A voice of volume 1 on a bus at
    // 0.5 under a master at 0.8 gets 0.4. An unknown bus counts as 1 and leads to the master.
    for (int depth = 0; depth < DEEPEST_BUS; ++depth) {
        const auto bus = m_buses.find(name);
        if (bus != m_buses.end()) gain *= bus->second.muted ? 0 : bus->second.volume;
        if (name == MASTER) break;
        name = bus == m_buses.end() ? MASTER : bus->second.parent;
    }
    const float pan = voice.settings.pan;
    // Pan only lowers the far side: 0.5 gives left 0.5 and right 1, and the centre leaves both at
    // full.
    return {gain * std::min(1.0f, 1 - pan), gain * std::min(1.0f, 1 + pan)};
}

void Mixer::Advance(Voice& voice, int64_t frames) {
    const double length = double(voice.reader.Frames());
    voice.position += double(voice.settings.pitch) * double(frames);
    // A remainder, since Skip may pass several loops in one step. It keeps the fraction: 1002.5 in
    // a recording of 1000 frames becomes 2.5.
    if (voice.settings.loop && voice.position >= length) voice.position = std::fmod(voice.position, length);
    voice.fade -= voice.fadeStep * float(frames);
}

void Mixer::Mix(Voice& voice, std::span<StereoFrame> output) const {
    const StereoFrame target = TargetGain(voice);
    // The first block starts at its target, so the attack of a sound is not softened by the glide.
    StereoFrame gain = voice.gain.value_or(target);
    for (StereoFrame& out : output) {
        if (voice.HasEnded()) break;
        // Position 10.25 blends three parts of frame 10 with one part of frame 11.
        const auto frame = int64_t(voice.position);
        const auto between = float(voice.position - double(frame));
        const StereoFrame from = voice.reader.At(frame);
        // Past the end the reader gives silence, so the last frame is held rather than blended
        // with it.
        const bool isLast = frame + 1 == voice.reader.Frames();
        const StereoFrame to = isLast ? from : voice.reader.At(frame + 1);
        gain.left += (target.left - gain.left) * GAIN_GLIDE;
        gain.right += (target.right - gain.right) * GAIN_GLIDE;
        out.left += std::lerp(from.left, to.left, between) * gain.left * voice.fade;
        out.right += std::lerp(from.right, to.right, between) * gain.right * voice.fade;
        Advance(voice, 1);
    }
    // Gliding toward 0 for ever would end in denormal numbers, which are slow.
    const bool arrived = std::abs(target.left - gain.left) + std::abs(target.right - gain.right) < 1e-4f;
    voice.gain = arrived ? target : gain;
}

void Mixer::Limit(std::span<StereoFrame> output) {
    for (StereoFrame& frame : output) {
        const float peak = std::max(std::abs(frame.left), std::abs(frame.right));
        m_limiterGain = std::min(1.0f, m_limiterGain + LIMITER_RECOVERY);
        // Gain drops at once but recovers slowly. A peak of 2 at full gain sets it to 0.445, for
        // both sides alike so that the stereo balance holds.
        if (peak * m_limiterGain > CEILING) m_limiterGain = CEILING / peak;
        frame.left *= m_limiterGain;
        frame.right *= m_limiterGain;
    }
}

void Mixer::Render(std::span<StereoFrame> output) {
    // Filled before the pause check, so a paused mixer hands out silence and not old memory.
    std::ranges::fill(output, StereoFrame{});
    const std::scoped_lock lock(m_mutex);
    if (m_paused) return;
    for (Voice& voice : m_voices) {
        // With the clock at 1000, a voice due at 1100 is mixed from frame 100 of this block.
        const int64_t wait = std::max<int64_t>(voice.startFrame - m_frame, 0);
        if (wait < std::ssize(output) && !voice.settings.paused) Mix(voice, output.subspan(wait));
    }
    Limit(output);
    m_frame += std::ssize(output);
    std::erase_if(m_voices, [](const Voice& voice) { return voice.HasEnded(); });
}

void Mixer::Skip(int64_t frames) {
    const std::scoped_lock lock(m_mutex);
    if (m_paused) return;
    for (Voice& voice : m_voices) {
        const int64_t wait = std::max<int64_t>(voice.startFrame - m_frame, 0);
        if (wait < frames && !voice.settings.paused) Advance(voice, frames - wait);
    }
    m_frame += frames;
    std::erase_if(m_voices, [](const Voice& voice) { return voice.HasEnded(); });
}
