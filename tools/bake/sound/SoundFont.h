#pragma once

#include <fluidsynth.h>

#include <optional>

#include "bake/sound/Wave.h"

/// A synthesiser that plays Debian's General MIDI sound font, dry, into waves.
class SoundFont {
public:
    struct Note {
        double start;  ///< Seconds.
        double hold;
        int key;
        int velocity;
    };

    /// The program of an instrument that recipes can name.
    static std::optional<int> Program(std::string_view instrument);

    SoundFont();
    SoundFont(const SoundFont&) = delete;
    ~SoundFont();

    Wave PlayNotes(int program, const std::vector<Note>& notes);
    Wave PlayMidi(const std::string& midiFile);

private:
    void RenderUntil(Wave& wave, size_t frame);
    void RenderTail(Wave& wave);

    fluid_settings_t* m_settings;
    fluid_synth_t* m_synth;
};
