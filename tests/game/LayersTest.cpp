// The layers, lowest first: engine, platform, foundation, framework, ui, then the game's folders, which may use one
// another, and app over all. A file includes only from its own layer and those below it, so that the generic layers
// can be read, tested and reused without the game. The build holds every source to it, since each layer compiles
// against an include root of its own; this test also reads the headers that no source of their layer includes, and the
// includes written from the including file's own folder ("../ui/UI.h"), which the compiler finds without the root.

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include <unistd.h>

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

/// What an include names, as a path below `sources`: a quoted one is looked for beside the including file first, as the
/// compiler does, so "../ui/UI.h" counts as ui's.
std::string Included(const fs::path& sources, const fs::path& file, const std::string& quotes,
                     const std::string& name) {
    if (quotes == "\"") {
        const fs::path beside = (file.parent_path() / name).lexically_normal();
        if (fs::exists(beside)) return beside.lexically_relative(sources).generic_string();
    }
    return name;
}

/// Every include of a project header below `sources` that reaches a layer above the including file's.
std::set<Include> UpwardIncludes(const fs::path& sources) {
    const std::regex include(R"re(^\s*#\s*include\s*(["<])([^">]+)[">])re");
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
            if (!std::regex_search(line, match, include)) continue;
            const std::string header = Included(sources, entry.path(), match[1], match[2]);
            if (LayerOf(header) > own) upward.insert({file, header});
        }
    }
    return upward;
}

}  // namespace

TEST(Layers, NoFileIncludesFromALayerAboveItsOwn) {
    ASSERT_TRUE(fs::is_directory(PELLUNA_SOURCES));
    for (const auto& [file, header] : UpwardIncludes(PELLUNA_SOURCES)) {
        ADD_FAILURE() << file << " includes " << header << ", from a layer above its own. Give it what it needs from "
                      << "below: an interface, a callback or a registration that the game fills in.";
    }
}

TEST(Layers, AnIncludeIsTakenForWhatItReachesHoweverItIsWritten) {
    const fs::path sources = fs::temp_directory_path() / ("pelluna-layers-" + std::to_string(getpid()));
    const auto write = [&](const std::string& file, const std::string& text) {
        fs::create_directories((sources / file).parent_path());
        std::ofstream(sources / file) << text;
    };
    write("ui/UI.h", "#pragma once\n");
    write("framework/host/Host.h", "#pragma once\n");
    write("framework/host/Beside.cpp", "#include \"Host.h\"\n#include \"../../ui/UI.h\"\n");
    write("framework/Angled.h", "#include <ui/UI.h>\n#include <vector>\n");
    write("ui/Down.cpp", "#include \"../framework/host/Host.h\"\n");
    const std::set<Include> expected = {{"framework/host/Beside.cpp", "ui/UI.h"}, {"framework/Angled.h", "ui/UI.h"}};
    EXPECT_EQ(UpwardIncludes(sources), expected);
    fs::remove_all(sources);
}
