/*
 * Turns each score below music/ into one clip per level and chunk. A queued job parses the text,
 * and each voice is then rendered on a thread of its own: every chunk goes through abc2midi to
 * MIDI and through a SoundFont to a wave. The waves are mixed by level and chunk, given one common
 * gain and saved in a cache folder, from which the clips are added to the manifest. The level and
 * chunk form the file stem, which the rendering and the adding side must build alike.
 */
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <future>
#include <sstream>

#include "bake/Cache.h"
#include "bake/Stages.h"
#include "bake/sound/SoundFont.h"
#include "bake/sound/SoundStage.h"

namespace {

/// Raise this when the same score should now sound different.
constexpr const char* VERSION = "music 2\n";
// These four settings are not part of the cache key, so changing one takes effect on unchanged
// scores only with a new VERSION.
constexpr float SONG_LOUDNESS = 0.1f;
constexpr double LOUDNESS_WINDOW = 4;
constexpr float HIGHEST_PEAK = 0.75f;
constexpr float ROOM = 0.55f;

struct Voice {
    std::string name;
    std::string setup;  ///< Its %%MIDI lines.
    float gain = 1;     ///< Its loudness beside the other voices, whatever the instrument.
    float pan = 0;
    std::string level;  ///< The one level that it plays in; empty for all.
};

/// A song: an ABC tune whose parts are its chunks. See docs/content.md.
struct Score {
    // The lines before the first voice; they open the tune of each voice and chunk.
    std::string header;
    std::vector<std::string> levels;
    std::vector<Voice> voices;
    std::map<std::string, std::map<std::string, std::string>> music;  ///< By chunk, then by voice.
    std::map<std::string, std::string> chunkLevels;  ///< The one level that a chunk is heard in; absent for all.

    // Both limits must allow the level: the voice's own and the chunk's.
    bool Plays(const std::string& chunk, const Voice& voice, const std::string& level) const {
        const auto only = chunkLevels.find(chunk);
        return (voice.level.empty() || voice.level == level) && (only == chunkLevels.end() || only->second == level);
    }
};

// Commas count as spaces, so "easy,hard" and "easy hard" give the same two words.
std::vector<std::string> Words(std::string text) {
    std::ranges::replace(text, ',', ' ');
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), {}};
}

// The first word is the name and the rest are options, as in "lead gain=0.8 pan=-0.2".
Voice ParseVoice(const std::string& declaration) {
    Voice voice;
    for (const std::string& word : Words(declaration)) {
        // Without a "=", find gives npos, and adding 1 wraps it to 0. The value is then the whole
        // word, which is of no use to the branches below.
        const std::string value = word.substr(word.find('=') + 1);
        if (voice.name.empty()) {
            voice.name = word;
        } else if (word.starts_with("gain=")) {
            voice.gain = std::stof(value);
        } else if (word.starts_with("pan=")) {
            voice.pan = std::stof(value);
        } else if (word.starts_with("level=")) {
            voice.level = value;
        } else {
            throw std::runtime_error("a voice has no option " + word);
        }
    }
    return voice;
}

// An empty `chunk` means that no part has begun. Until then, unmarked lines belong to the header,
// or to the latest voice once there is one. After it, only lines starting with [V: may carry
// music.
Score ParseScore(const std::string& text) {
    Score score;
    std::string chunk;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // A comment needs the space after its "%", so that %%MIDI lines get through to the voices'
        // setup.
        if (line.empty() || line.starts_with("% ")) continue;
        if (line.starts_with("%%levels")) {
            score.levels = Words(line.substr(8));
        } else if (line.starts_with("V:")) {
            score.voices.push_back(ParseVoice(line.substr(2)));
        } else if (line.starts_with("P:")) {
            const std::vector<std::string> words = Words(line.substr(2));
            if (words.empty()) throw std::runtime_error("a part needs a name");
            chunk = words[0];
            for (size_t i = 1; i < words.size(); ++i) {
                if (!words[i].starts_with("level=")) throw std::runtime_error("a part has no option " + words[i]);
                score.chunkLevels[chunk] = words[i].substr(6);
            }
        } else if (line.starts_with("[V:") && !chunk.empty()) {
            const size_t end = line.find(']');
            // One line can serve several voices: "[V:lead,bass] CDEF" adds " CDEF" to both.
            for (const std::string& name : Words(line.substr(3, end - 3))) {
                if (!std::ranges::count(score.voices, name, &Voice::name)) throw std::runtime_error("no voice " + name);
                score.music[chunk][name] += line.substr(end + 1) + "\n";
            }
        } else if (chunk.empty()) {
            (score.voices.empty() ? score.header : score.voices.back().setup) += line + "\n";
        } else {
            throw std::runtime_error("a line of a part starts with [V:name]: " + line);
        }
    }
    if (score.levels.empty() || score.music.empty()) throw std::runtime_error("a song needs %%levels and a P: part");
    // Checked after the last line, so %%levels may stand below the parts that refer to it.
    for (const auto& [chunk, level] : score.chunkLevels) {
        if (!std::ranges::count(score.levels, level))
            throw std::runtime_error(fmt::format("part {} has no level {}", chunk, level));
    }
    return score;
}

/// A warning counts as an error, since the usual one is a bar of the wrong length.
std::string ToMidi(const std::string& abc, const fs::path& scratch) {
    // The names are fixed and each call overwrites them, so calls that run at the same time need
    // different scratch folders.
    const fs::path source = scratch / "voice.abc", midi = scratch / "voice.mid", log = scratch / "voice.log";
    Files::Write(source, abc);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The converter's messages go to a file, because the loop below has to search them.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const char* arguments[] = {"abc2midi", source.c_str(), "-o", midi.c_str(), nullptr};
    pid_t child = 0;
    const int failure = posix_spawnp(&child, arguments[0], &actions, nullptr, const_cast<char**>(arguments), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // posix_spawnp returns its error instead of setting errno. A status other than 0 covers both a
    // failing exit code and death by a signal.
    if (failure || waitpid(child, &status, 0) < 0 || status != 0) throw std::runtime_error("abc2midi failed");

    std::istringstream report(Files::Read(log));
    for (std::string line; std::getline(report, line);) {
        if (line.starts_with("Error") || line.starts_with("Warning")) throw std::runtime_error(line);
    }
    return Files::Read(midi);
}

/// One voice's waves by chunk, brought to the loudness that it asks for.
std::map<std::string, Wave> RenderVoice(const Score& score, const Voice& voice, const fs::path& scratch) {
    // One synthesiser serves all of the voice's chunks, which relies on RenderTail silencing it
    // after each.
    SoundFont font;
    std::map<std::string, Wave> waves;
    float loudness = 0;
    for (const auto& [chunk, lines] : score.music) {
        const auto heard = [&](const std::string& level) { return score.Plays(chunk, voice, level); };
        // Skips chunks in which the voice has no lines, or which it plays in at none of the song's
        // levels.
        if (!lines.contains(voice.name) || std::ranges::none_of(score.levels, heard)) continue;
        try {
            waves[chunk] = font.PlayMidi(ToMidi(score.header + voice.setup + lines.at(voice.name), scratch));
        } catch (const std::exception& failure) {
            throw std::runtime_error(fmt::format("part {}, voice {}: {}", chunk, voice.name, failure.what()));
        }
        loudness = std::max(loudness, waves[chunk].Loudness(LOUDNESS_WINDOW));
    }
    // Also reached when no chunk was rendered, for instance because the voice names a level that
    // the song lacks.
    if (loudness < 1e-5f) throw std::runtime_error(fmt::format("voice {} is silent", voice.name));
    // The loudest chunk sets one factor for all, which keeps their differences. With gain 0.8,
    // chunks at 0.05 and 0.2 are both scaled by 4, to 0.2 and 0.8.
    for (auto& [chunk, wave] : waves) wave.Scale(voice.gain / loudness);
    return waves;
}

void RenderSong(const Score& score, const fs::path& folder) {
    // The voices render side by side, each with a synthesiser and scratch folder of its own.
    std::vector<std::future<std::map<std::string, Wave>>> rendering;
    for (const Voice& voice : score.voices) {
        const fs::path scratch = folder / ("voice-" + voice.name);
        fs::create_directories(scratch);
        // The score and voice are taken by reference and must outlive the task. They do even if
        // this function throws, since the future of std::async waits in its destructor. The
        // scratch path ends with each turn of the loop, so it is copied.
        rendering.push_back(std::async(std::launch::async, [&score, &voice, scratch] {
            auto waves = RenderVoice(score, voice, scratch);
            // The scratch folder lies inside the folder that gets cached, where only the clips
            // should stay.
            fs::remove_all(scratch);
            return waves;
        }));
    }
    std::map<std::string, Wave> mixes;
    for (size_t i = 0; i < score.voices.size(); ++i) {
        const Voice& voice = score.voices[i];
        // Passes on whatever the voice's task threw.
        for (const auto& [chunk, wave] : rendering[i].get()) {
            for (const std::string& level : score.levels) {
                if (score.Plays(chunk, voice, level))
                    mixes[fmt::format("{}-{}", level, chunk)].Add(wave, 0, 1, voice.pan);
            }
        }
    }
    // One gain for the whole song keeps its quiet chunks quiet.
    float gain = std::numeric_limits<float>::max();
    for (auto& [stem, mix] : mixes) {
        mix.Reverberate(ROOM);
        // The strictest limit of any mix wins. A mix with loudness 0.2 and peak 0.9 allows 0.5 for
        // loudness and 0.83 for its peak, so the song's gain is at most 0.5.
        gain = std::min({gain, SONG_LOUDNESS / mix.Loudness(LOUDNESS_WINDOW), HIGHEST_PEAK / mix.Peak()});
    }
    // A second pass, since the gain is known only once every mix has its reverberation.
    for (auto& [stem, mix] : mixes) {
        mix.Scale(gain);
        // This limit is a fixed level, so it has to follow the scaling.
        mix.TrimAndFade(0.0005f);
        SaveClip(mix, folder, stem);
    }
}

void BakeSong(Bakery& bakery, const fs::path& origin) {
    const std::string text = Files::Read(bakery.Source() / origin);
    const Score score = ParseScore(text);
    // The key holds the whole text, so even an edited comment line renders the song anew.
    const fs::path folder = Cache::Get(VERSION + text, [&](const fs::path& draft) { RenderSong(score, draft); });
    for (const std::string& level : score.levels) {
        for (const auto& [chunk, lines] : score.music) {
            // RenderSong saves no clip for a chunk at a level that it is not heard in, so there is
            // none to add.
            if (score.chunkLevels.contains(chunk) && score.chunkLevels.at(chunk) != level) continue;
            const std::string name = fmt::format("{}/{}/{}", Files::WithoutExtension(origin), level, chunk);
            AddClip(bakery, name, folder, fmt::format("{}-{}", level, chunk), origin);
        }
    }
}

}  // namespace

void Stages::Music(Bakery& bakery) {
    for (const fs::path& file : Files::Below(bakery.Source() / "music")) {
        const fs::path origin = "music" / file;
        // The origin is copied because the job runs after this loop has moved on.
        bakery.Queue(origin, [&bakery, origin] { BakeSong(bakery, origin); });
    }
}
