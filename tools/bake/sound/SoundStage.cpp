/*
 * Bakes the cue files below sound/ into clips and manifest entries. One job per file reads the
 * cues and queues a further job for each, which renders its recipes and then adds the cue with its
 * clips' names. Clips pass through the cache as an .ogg with a .json of measurements; songs use
 * the same two steps, SaveClip and AddClip.
 */
#include "bake/sound/SoundStage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "bake/Cache.h"
#include "bake/Stages.h"

namespace {

/// What a cue can say besides "play", and what holds when neither it nor its file's "*" entry does.
const Json DEFAULTS = {{"volume", 0.5}, {"room", 0.25}, {"loop", 0}, {"bus", "SFX"}, {"pitch", {1, 1}}, {"limit", 4}};

// Expects a cue already merged with its defaults, so that all keys but "play" are present.
void BakeCue(Bakery& bakery, const std::string& name, const Json& cue, const fs::path& origin) {
    for (const auto& [key, value] : cue.items()) {
        if (key != "play" && !DEFAULTS.contains(key)) throw std::runtime_error("unknown key " + key);
    }
    const Json& play = cue.value("play", Json());
    const auto isRecipe = [](const Json& layers) { return layers.is_string() && !layers.get<std::string>().empty(); };
    if (!(isRecipe(play) || (play.is_array() && !play.empty() && std::ranges::all_of(play, isRecipe)))) {
        throw std::runtime_error("names no recipe: \"play\" is a recipe, or a list of them");
    }
    std::vector<std::string> clips;
    for (const Json& layers : play.is_array() ? play : Json::array({play})) {
        // The first clip bears the cue's name and later ones a number: jump, jump/2, jump/3.
        clips.push_back(clips.empty() ? name : fmt::format("{}/{}", name, clips.size() + 1));
        // The braces fill Recipe's fields in the order of their declaration.
        BakeClip(bakery, clips.back(), {layers, cue["volume"], cue["room"], cue["loop"]}, origin);
    }
    const Json entry = {{"file", origin.string()}, {"clips", clips},          {"bus", cue["bus"]},
                        {"pitch", cue["pitch"]},   {"loop", cue["loop"] > 0}, {"limit", cue["limit"]}};
    bakery.Add("cue", name, entry, origin);
}

void QueueCues(Bakery& bakery, const fs::path& origin) {
    const std::string text = Files::Read(bakery.Source() / origin);
    bakery.Put(origin, text);
    Json cues = ParseJson(text);
    Json defaults = DEFAULTS;
    // Later updates win. With a volume of 0.3 under "*", a cue that says 0.8 gets 0.8 and one that
    // says nothing gets 0.3.
    defaults.update(cues.value("*", Json::object()));
    // Otherwise the defaults would be baked as a cue themselves.
    cues.erase("*");
    for (const auto& [key, written] : cues.items()) {
        Json cue = defaults;
        // A cue may be just its recipe, or a list of them, in place of an object.
        cue.update(written.is_object() ? written : Json{{"play", written}});
        // Queued while QueueCues is itself running as a job, so the bakery has to accept new work
        // at that point. The job owns copies of the cue and its name, as the parsed file is gone
        // by then.
        bakery.Queue(origin, [&bakery, name = key, cue, origin] {
            try {
                BakeCue(bakery, name, cue, origin);
            } catch (const std::exception& failure) {
                throw std::runtime_error(fmt::format("cue {}: {}", name, failure.what()));
            }
        });
    }
}

}  // namespace

// The length is that of the rendered wave, while the peak and both ends come from the decoded
// file, since lossy coding can shift them.
void SaveClip(const Wave& wave, const fs::path& folder, const std::string& stem) {
    const fs::path file = folder / (stem + ".ogg");
    wave.SaveOgg(file);
    // Measured on what the game will decode, for the content check.
    const Wave heard = Wave::LoadOgg(file);
    const auto magnitude = [&](size_t i) {
        return std::max(std::abs(heard.frames[i][0]), std::abs(heard.frames[i][1]));
    };
    const Json measured = {{"frames", wave.frames.size()},
                           {"peak", heard.Peak()},
                           {"start", heard.frames.empty() ? 0 : magnitude(0)},
                           {"end", heard.frames.empty() ? 0 : magnitude(heard.frames.size() - 1)}};
    Files::Write(folder / (stem + ".json"), measured.dump());
}

// Needs both files that SaveClip wrote under this stem; the measurements become the base of the
// manifest entry.
void AddClip(Bakery& bakery, const std::string& name, const fs::path& folder, const std::string& stem,
             const fs::path& origin) {
    Json entry = ParseJson(Files::Read(folder / (stem + ".json")));
    entry["file"] = bakery.PutCached(Files::WithoutExtension(origin), folder / (stem + ".ogg"));
    bakery.Add("sound", name, std::move(entry), origin);
}

void BakeClip(Bakery& bakery, const std::string& name, const Recipe& recipe, const fs::path& origin) {
    // These are all of the recipe's values, so a change to one renders it anew. The clip's name is
    // left out: equal recipes share a cache entry, which is why the stem is always "clip".
    const std::string inputs =
        fmt::format("recipe {} {} {} {} {}", Recipe::VERSION, recipe.volume, recipe.room, recipe.loop, recipe.layers);
    const auto render = [&](const fs::path& draft) { SaveClip(recipe.Render(), draft, "clip"); };
    AddClip(bakery, name, Cache::Get(inputs, render), "clip", origin);
}

void Stages::Sound(Bakery& bakery) {
    for (const fs::path& file : Files::Below(bakery.Source() / "sound")) {
        const fs::path origin = "sound" / file;
        // Only the path is captured; the file is read when the job runs.
        bakery.Queue(origin, [&bakery, origin] { QueueCues(bakery, origin); });
    }
}
