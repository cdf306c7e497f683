// The layers, lowest first: engine, platform, foundation, framework, ui, then the game's folders, which may use one
// another, and app over all. A file includes only from its own layer and those below it, so that the generic layers
// can be read, tested and reused without the game. engine and platform are held to it by the link of engine_tests as
// well; this test holds the rest.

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

/// Upward includes that are still to be undone, each a file below src and what it includes. The test fails for one
/// that is gone, so that the list only shrinks.
const std::set<Include> NOT_YET_UNDONE = {
    {"framework/debug/DebugOptionsOrvex.h", "live/central/ZarnowCentralClient.h"},
    {"framework/debug/DebugOptionsOrvex.h", "services/consent/ConsentFeature.h"},
    {"framework/debug/ScreenShots.cpp", "ui/OrvexUI.h"},
    {"framework/host/GameOrvex.cpp", "live/central/SupportDataLite.h"},
    {"framework/host/GameOrvex.cpp", "live/central/ZarnCentralHandlers.h"},
    {"framework/host/GameOrvex.cpp", "live/central/ZarnowCentralClient.h"},
    {"framework/host/GameOrvex.h", "leagues/UserProfileData.h"},
    {"framework/host/GameOrvexConsent.cpp", "services/consent/ConsentFeature.h"},
    {"framework/host/GameOrvexConsent.cpp", "ui/OrvexUI.h"},
    {"framework/host/GameOrvexInterface.cpp", "ui/OrvexUI.h"},
    {"framework/host/GameOrvexLoops.cpp", "live/central/ZarnowCentralClient.h"},
    {"framework/host/GameOrvexLoops.cpp", "services/crash/ARNCallback.h"},
    {"framework/host/GameOrvexLoops.cpp", "ui/OrvexUI.h"},
    {"framework/host/GameOrvexStartUp.cpp", "live/central/ZarnowCentralClient.h"},
    {"framework/host/GameOrvexStartUp.cpp", "ui/audio/Sound.h"},
    {"framework/host/GameOrvexStartUp.cpp", "ui/localisation/StringTable.h"},
    {"framework/player/PlayerOptionsUIHandler.cpp", "ui/audio/Sound.h"},
    {"framework/player/PlayerOptionsUIHandler.cpp", "ui/buttons/UIOptionToggle.h"},
    {"framework/save/SaveNoticeBoard.cpp", "ui/dialogs/UIDialogManager.h"},
    {"framework/save/SaveNoticeBoard.cpp", "ui/localisation/StringTable.h"},
    {"ui/dialogs/UIDialogManager.cpp", "services/consent/ConsentFeature.h"},
    {"ui/dialogs/UIDialogManager.cpp", "services/consent/UIDialogAgeGate.h"},
    {"ui/dialogs/UIDialogManager.cpp", "services/consent/UIDialogConsent.h"},
    {"ui/dialogs/UIDialogManager.h", "services/consent/ConsentSettings.h"},
    {"ui/localisation/TermDefines.h", "economy/catalog/ItemKinds.h"},
    {"ui/screens/UiOptions.cpp", "live/central/SupportDataLite.h"},
    {"ui/screens/UiOptions.cpp", "services/consent/ConsentFeature.h"},
};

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
    const std::set<Include> upward = UpwardIncludes();
    for (const auto& [file, header] : upward) {
        EXPECT_TRUE(NOT_YET_UNDONE.contains({file, header}))
            << file << " includes " << header << ", from a layer above its own. Give it what it needs from below: "
            << "an interface, a callback or a registration that the game fills in.";
    }
    for (const auto& [file, header] : NOT_YET_UNDONE) {
        EXPECT_TRUE(upward.contains({file, header}))
            << file << " no longer includes " << header << ": take it off the list of includes not yet undone.";
    }
}
