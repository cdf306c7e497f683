// The layers, lowest first: engine, platform, foundation, framework, ui, then the game's folders, which may use one
// another, and app over all. A file includes only from its own layer and those below it, so that the generic layers
// can be read, tested and reused without the game. The build holds every source to it, since each layer compiles
// against an include root of its own; this test also reads the headers that no source of their layer includes.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

const std::map<std::string, int> LAYERS = {
    {"engine", 0},  {"platform", 1}, {"foundation", 2}, {"framework", 3}, {"ui", 4},       {"game", 5},
    {"economy", 5}, {"world", 5},    {"level", 5},      {"home", 5},      {"aquarium", 5}, {"minigames", 5},
    {"live", 5},    {"leagues", 5},  {"services", 5},   {"app", 6},
};

using Include = std::pair<std::string, std::string>;

int LayerOf(const std::string& path) {
    const auto layer = LAYERS.find(path.substr(0, path.find('/')));
    return layer == LAYERS.end() ? -1 : layer->second;
}

/// Every include of a project header that reaches a layer above the including file's.
std::set<Include> UpwardIncludes() {
    const fs::path sources = PELLUNA_SOURCES;
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::set<Include> upward;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sources)) {
        if (!entry.is_regular_file()) continue;
        const std::string file = entry.path().lexically_relative(sources).generic_string();
        const int own = LayerOf(file);
        if (own < 0) {
            ADD_FAILURE() << file << " is in no layer: add its folder to the table.";
            continue;
        }
        std::ifstream text(entry.path());
        std::smatch match;
        for (std::string line; std::getline(text, line);) {
            if (std::regex_search(line, match, include) && LayerOf(match[1]) > own) upward.insert({file, match[1]});
        }
    }
    return upward;
}

}  // namespace

TEST(Layers, NoFileIncludesFromALayerAboveItsOwn) {
    ASSERT_TRUE(fs::is_directory(PELLUNA_SOURCES));
    for (const auto& [file, header] : UpwardIncludes()) {
        ADD_FAILURE() << file << " includes " << header << ", from a layer above its own. Give it what it needs from "
                      << "below: an interface, a callback or a registration that the game fills in.";
    }
}
