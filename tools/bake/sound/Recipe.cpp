/*
 * Renders a recipe such as "bubble 400 len=0.1 + harp C4..C6" to one wave. The text is split into
 * layers, and each is parsed, made by Synth or a SoundFont, brought to a common loudness and added
 * to the mix. The mix then gets its reverberation, is wrapped or trimmed, and is scaled last.
 * Errors thrown inside a layer leave with that layer's text in front.
 */
#include "bake/sound/Recipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <sstream>

#include "bake/sound/SoundFont.h"
#include "bake/sound/Synth.h"

namespace {

// The loudness that volume 1 asks for; a recipe's default of 0.5 aims at 0.1.
constexpr float FULL_LOUDNESS = 0.2f;
constexpr double LOUDNESS_WINDOW = 0.15;
constexpr float HIGHEST_PEAK = 0.75f;  ///< Leaves room below -1 dBFS for what Vorbis adds.
constexpr float SILENCE = 1e-4f;       ///< -80 dBFS.

// Gives one piece more than there are separators, so a text without one comes back whole. The
// separator must not be empty, or the search would never advance.
std::vector<std::string> Split(const std::string& text, std::string_view separator) {
    std::vector<std::string> pieces;
    for (size_t start = 0, end = 0; end != std::string::npos; start = end + separator.size()) {
        end = text.find(separator, start);
        pieces.push_back(text.substr(start, end - start));
    }
    return pieces;
}

double Number(const std::string& text) {
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    // The number has to use up the whole text: "0.5s" is refused.
    if (text.empty() || *end) throw std::runtime_error(fmt::format("\"{}\" is not a number", text));
    return number;
}

/// There are no sharps or flats: everything is in the music's key.
int Key(const std::string& note) {
    // The position in the string is the number of semitones above C; the dots stand for the black
    // keys.
    const size_t semitone = std::string_view("C.D.EF.G.A.B").find(note.empty() ? '?' : note[0]);
    if (note.size() != 2 || semitone == std::string::npos || !std::isupper(note[0]) || !std::isdigit(note[1])) {
        throw std::runtime_error(fmt::format("\"{}\" is not a note of C major, such as G4", note));
    }
    // MIDI counts C4 as 60, so G4 is 12 * (4 + 1) + 7 = 67.
    return 12 * (note[1] - '0' + 1) + int(semitone);
}

/// The keys struck at each step. "C4..C6" is a pentatonic run, "C4,E4" a chord and "-" a rest.
std::vector<std::vector<int>> Steps(const std::vector<std::string>& words) {
    std::vector<std::vector<int>> steps;
    for (const std::string& word : words) {
        if (const auto ends = Split(word, ".."); ends.size() == 2) {
            const int from = Key(ends[0]);
            const int to = Key(ends[1]);
            // The run stops short of its last key, which is then added whether or not it belongs
            // to the scale. C4..F4 gives 60, 62, 64 and 65. Equal ends give a single step.
            for (int key = from; key != to; key += to > from ? 1 : -1) {
                if (std::string_view("C.D.E..G.A..")[key % 12] != '.') steps.push_back({key});
            }
            steps.push_back({to});
        } else {
            // A rest stays as an empty step, which still takes its time in Notes.
            steps.emplace_back();
            if (word == "-") continue;
            for (const std::string& note : Split(word, ",")) steps.back().push_back(Key(note));
        }
    }
    return steps;
}

/// "kind word word option=number".
class Layer {
public:
    Layer(const std::string& text, double loop) : m_loop(loop) {
        // The seed comes from the text alone, so a layer's noise is the same on every run, and
        // rewording the layer can change it.
        m_seed = std::accumulate(text.begin(), text.end(), 0u, [](uint32_t sum, char c) { return sum * 31 + c; });
        std::istringstream in(text);
        in >> m_kind;
        for (std::string word; in >> word;) {
            if (const auto pair = Split(word, "="); pair.size() == 2) {
                m_options[pair[0]] = Number(pair[1]);
            } else {
                m_words.push_back(word);
            }
        }
    }

    // Options leave the map as they are read. Whatever remains after Render is unknown, or is not
    // used by this kind of layer, so the check must come after it.
    void AddTo(Wave& mix) {
        const double at = Take("at", 0);
        const double volume = Take("vol", 1);
        const double pan = Take("pan", 0);
        const int times = int(Take("times", 1));
        const double every = Take("every", 0.1);
        const double grow = Take("grow", 1);
        const Wave wave = Render();
        if (!m_options.empty()) throw std::runtime_error("it has no option " + m_options.begin()->first);
        // Dividing by the layer's own loudness makes `vol` mean the same for every instrument.
        const float loudness = wave.Loudness(LOUDNESS_WINDOW);
        if (!(loudness > 0)) throw std::runtime_error("it is silent");
        for (int i = 0; i < times; ++i) {
            // With times=3 and grow=0.5 the repeats have 1, 0.75 and 0.5 of the volume. The max
            // avoids dividing by zero for a single one.
            const double swell = std::lerp(1.0, grow, double(i) / std::max(times - 1, 1));
            mix.Add(wave, at + i * every, float(volume * swell) / loudness, float(pan));
        }
    }

private:
    double Take(const std::string& option, double fallback) {
        const auto found = m_options.extract(option);
        return found ? found.mapped() : fallback;
    }

    double Hertz(size_t index) const {
        if (index >= m_words.size()) throw std::runtime_error("it needs another pitch");
        const std::string& word = m_words[index];
        // A capital marks a note, anything else is in hertz. A4 is key 69 and gives 440; C5 is 72
        // and gives 440 * 2^(3/12), about 523.
        const double hertz = std::isupper(word[0]) ? 440 * std::exp2((Key(word) - 69) / 12.0) : Number(word);
        // Written as a negation so that "nan", which strtod accepts, fails too.
        if (!(hertz >= 20 && hertz <= 15000)) throw std::runtime_error("a pitch is 20 to 15000 Hz");
        return hertz;
    }

    Wave Render() {
        // Sustained sounds last as long as the recipe's loop unless told otherwise, or one second
        // when there is none.
        const double steady = m_loop > 0 ? m_loop : 1;
        if (m_kind == "bubble") return Synth::Bubble(Hertz(0), Take("len", 0.1));
        if (m_kind == "thump") return Synth::Thump(Hertz(0), Take("len", 0.25));
        if (m_kind == "glide") return Synth::Glide(Hertz(0), Hertz(1), Take("len", 0.3));
        if (m_kind == "hum") return Synth::Hum(Hertz(0), Take("len", steady));
        if (m_kind == "wash") return Synth::Wash(Hertz(0), Take("len", steady), Take("q", 1.2), m_seed);
        if (m_kind == "bubbles") {
            return Synth::Bubbles(Hertz(0), Hertz(1), int(Take("count", 8)), Take("len", 0.4), m_seed);
        }
        if (m_kind == "whoosh" || m_kind == "splash") {
            // The two differ only in this default: a whoosh swells to its middle, a splash starts
            // almost at full strength.
            const double peak = Take("peak", m_kind == "whoosh" ? 0.5 : 0.02);
            return Synth::Whoosh(Hertz(0), Hertz(1), Take("len", 0.35), peak, Take("q", 1.5), m_seed);
        }
        if (const auto program = SoundFont::Program(m_kind)) return SoundFont().PlayNotes(*program, Notes());
        throw std::runtime_error("there is no such instrument");
    }

    std::vector<SoundFont::Note> Notes() {
        const double step = Take("step", 0.07);
        const double hold = Take("hold", 0.4);
        std::vector<SoundFont::Note> notes;
        double start = 0;
        for (const std::vector<int>& chord : Steps(m_words)) {
            // The keys of a chord share a start. "C4 - E4" with the default step starts its notes
            // at 0 and 0.14 seconds.
            for (int key : chord) notes.push_back({start, hold, key, 88});
            start += step;
        }
        return notes;
    }

    std::string m_kind;
    std::vector<std::string> m_words;
    // Those not yet taken.
    std::map<std::string, double> m_options;
    double m_loop;
    uint32_t m_seed;
};

}  // namespace

Wave Recipe::Render() const {
    Wave mix;
    for (const std::string& layer : Split(layers, " + ")) {
        try {
            Layer(layer, loop).AddTo(mix);
        } catch (const std::exception& failure) {
            throw std::runtime_error(fmt::format("\"{}\": {}", layer, failure.what()));
        }
    }
    // A layer may be silenced by its own vol=0, or drowned by its neighbours' cancelling.
    if (!(mix.Peak() > SILENCE)) throw std::runtime_error("it renders silent");
    // Comes before the wrapping or trimming, so that these deal with the reverberation's tail as
    // well.
    mix.Reverberate(room);
    if (loop > 0) {
        mix.WrapInto(loop);
    } else {
        // Relative to the peak, because the mix is not at its final level yet.
        mix.TrimAndFade(mix.Peak() / 400);
    }
    // The smaller gain wins, so a sound with sharp peaks may stay quieter than asked. At volume
    // 0.5, loudness 0.05 and peak 0.9, loudness would allow 2 but the peak only 0.83.
    mix.Scale(std::min(volume * FULL_LOUDNESS / mix.Loudness(LOUDNESS_WINDOW), HIGHEST_PEAK / mix.Peak()));
    return mix;
}
