/*
 * Drives FluidSynth without an audio device, drawing samples into a Wave as fast as they can be
 * computed. The wave's own length serves as the clock: notes are struck after rendering up to
 * their frame, and a MIDI player advances as blocks are drawn. Both ways of playing end in the
 * same tail, which lets the notes ring out and leaves the synthesiser quiet for the next call.
 */
#include "bake/sound/SoundFont.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>

namespace {

constexpr const char* FILE_NAME = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";
constexpr double LONGEST_TAIL_SECONDS = 4;
constexpr size_t BLOCK = 1024;

// The names that recipes may use, with program numbers counted from 0.
const std::map<std::string_view, int> PROGRAMS = {
    {"piano", 0},    {"keys", 4},       {"celesta", 8},   {"glock", 9},     {"musicbox", 10}, {"vibes", 11},
    {"marimba", 12}, {"xylophone", 13}, {"bells", 14},    {"guitar", 24},   {"bass", 32},     {"pizzicato", 45},
    {"harp", 46},    {"timpani", 47},   {"strings", 48},  {"choir", 52},    {"oohs", 53},     {"horn", 60},
    {"brass", 61},   {"bassoon", 70},   {"clarinet", 71}, {"flute", 73},    {"panflute", 75}, {"ocarina", 79},
    {"pad", 89},     {"halo", 94},      {"koto", 107},    {"kalimba", 108}, {"steel", 114},   {"woodblock", 115},
    {"taiko", 116},  {"applause", 126},
};

/// FluidSynth fills its tables with the first synthesiser, unguarded.
std::mutex s_creating;

}  // namespace

std::optional<int> SoundFont::Program(std::string_view instrument) {
    const auto found = PROGRAMS.find(instrument);
    return found == PROGRAMS.end() ? std::nullopt : std::optional(found->second);
}

SoundFont::SoundFont() {
    const std::scoped_lock lock(s_creating);
    // Drops FluidSynth's warnings, for the whole process.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    m_settings = new_fluid_settings();
    fluid_settings_setnum(m_settings, "synth.sample-rate", Wave::RATE);
    // Reverberation is left to the callers, who add it to the finished mix.
    fluid_settings_setint(m_settings, "synth.reverb.active", 0);
    fluid_settings_setint(m_settings, "synth.chorus.active", 0);
    fluid_settings_setint(m_settings, "synth.lock-memory", 0);
    // Unpacking every instrument would take seconds.
    fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
    // A reset at the end of a tune would cut off the notes that RenderTail lets ring.
    fluid_settings_setint(m_settings, "player.reset-synth", 0);
    m_synth = new_fluid_synth(m_settings);
    if (fluid_synth_sfload(m_synth, FILE_NAME, 0) == FLUID_FAILED) {
        throw std::runtime_error(std::string("cannot load ") + FILE_NAME);
    }
}

SoundFont::~SoundFont() {
    // The synthesiser uses the settings, so it has to go first.
    delete_fluid_synth(m_synth);
    delete_fluid_settings(m_settings);
}

void SoundFont::RenderUntil(Wave& wave, size_t frame) {
    const size_t start = wave.frames.size();
    // Events that share a frame need no rendering between them.
    if (frame <= start) return;
    wave.frames.resize(frame);
    float* samples = wave.frames[start].data();
    // Left and right are written into the same array, at offsets 0 and 1 with a stride of 2, to
    // match the wave's frames.
    fluid_synth_write_float(m_synth, int(frame - start), samples, 0, 2, samples, 1, 2);
}

void SoundFont::RenderTail(Wave& wave) {
    // Stops instruments that would ring on for long; the last block may pass the limit.
    const size_t limit = wave.frames.size() + Wave::FramesIn(LONGEST_TAIL_SECONDS);
    do {
        RenderUntil(wave, wave.frames.size() + BLOCK);
    } while (fluid_synth_get_active_voice_count(m_synth) > 0 && wave.frames.size() < limit);
    // A SoundFont can play again, as it does for a voice's chunks. The discarded block takes up
    // what is left of the old notes, which would otherwise open the next wave.
    fluid_synth_all_sounds_off(m_synth, -1);
    Wave discarded;
    RenderUntil(discarded, BLOCK);
    wave.TrimAndFade(wave.Peak() / 2000);
}

Wave SoundFont::PlayNotes(int program, const std::vector<Note>& notes) {
    // Notes take the channels in turn, so that the end of one never cuts short a repeat of it.
    constexpr int CHANNELS = 8;
    // Eight channels, 0 to 7, stay clear of the drums on channel 9.
    for (int channel = 0; channel < CHANNELS; ++channel) fluid_synth_program_change(m_synth, channel, program);

    struct Event {
        int channel, key, velocity;
    };
    // Sorted by frame; events of the same frame keep the order in which they were added.
    std::multimap<size_t, Event> events;
    int channel = 0;
    for (const Note& note : notes) {
        events.insert({Wave::FramesIn(note.start), {channel, note.key, note.velocity}});
        // Striking a key with velocity 0 releases it. With Recipe's default step and hold, a run
        // comes back to a channel after 0.56 seconds, when the 0.4 of its earlier note are over.
        events.insert({Wave::FramesIn(note.start + note.hold), {channel, note.key, 0}});
        channel = (channel + 1) % CHANNELS;
    }

    Wave wave;
    for (const auto& [frame, event] : events) {
        RenderUntil(wave, frame);
        fluid_synth_noteon(m_synth, event.channel, event.key, event.velocity);
    }
    RenderTail(wave);
    return wave;
}

Wave SoundFont::PlayMidi(const std::string& midiFile) {
    // MIDI's tenth channel, counted from 0.
    constexpr int DRUM_CHANNEL = 9;
    fluid_synth_program_change(m_synth, DRUM_CHANNEL, 0);
    fluid_player_t* player = new_fluid_player(m_synth);
    fluid_player_add_mem(player, midiFile.data(), midiFile.size());
    // Starting the player makes no sound by itself: it moves on only while the synthesiser
    // renders, so the loop below both draws the samples and advances the tune.
    fluid_player_play(player);
    Wave wave;
    while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) RenderUntil(wave, wave.frames.size() + BLOCK);
    delete_fluid_player(player);
    RenderTail(wave);
    return wave;
}
