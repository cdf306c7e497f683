/*
 * Turns the program's arguments into the fields of CommandLine: the parser writes most values
 * straight into the bound members, while --size goes through ParseSize. A mistake is thrown inside
 * the parse and caught at its end, where Parse makes an exit code of it; an empty result means
 * that the program goes on.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <sstream>

namespace {

constexpr int MIN_SIDE = 180;
constexpr int MAX_SIDE = 8192;

Vec2Int ParseSize(const std::string& text) {
    std::istringstream in(text);
    Vec2Int size;
    char separator = 0;
    in >> size.x >> separator >> size.y;
    // The stream reaches its end only if nothing follows the second number: 540x960 passes,
    // 540x960px does not. The clamp compares both sides at once: 100x960 becomes 180x960, differs
    // from what was read and is refused.
    if (!in || !in.eof() || separator != 'x' || size != glm::clamp(size, MIN_SIDE, MAX_SIDE)) {
        throw CLI::ValidationError("--size", fmt::format("give WxH, each from {} to {}", MIN_SIDE, MAX_SIDE));
    }
    return size;
}

}  // namespace

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App parser("Steer a fish through the ink of space, and bring shells home to your aquarium.", "pelluna");
    parser.add_option("--profile", profile, "Keep the save in this folder instead of $XDG_DATA_HOME/pelluna")
        ->type_name("DIR");
    parser.add_option("--games-account", gamesAccount, "Sign in to the games service as this account (default: $USER)")
        ->type_name("NAME");
    parser
        .add_option("--games-folder", gamesFolder,
                    "Keep the games service's accounts here instead of $XDG_DATA_HOME/pelluna-games; profiles that "
                    "share it share their accounts' saved games")
        ->type_name("DIR");
    parser
        .add_option_function<std::string>(
            "--size", [this](const std::string& text) { size = ParseSize(text); },
            "The window's size (default: 9:16, to fit the display)")
        ->type_name("WxH");
    parser.add_option("--scene", scene, "Start with this template instead of the game")->type_name("NAME");
    parser.add_flag("--check-content", checkContent, "Load all content, report its mistakes and exit");
    parser
        .add_option("link", link,
                    "A link to open, such as a friend's gift (https://gifts.pelluna.game/pelluna/?gift=... or "
                    "pelluna://gift/?gift=...). When the game already runs on this profile, the link goes to it")
        ->type_name("LINK");
    parser.set_version_flag("--version", "Pelluna " PELLUNA_VERSION);

    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for --help and --version too; exit prints what is due and gives 0 for them.
        return parser.exit(error);
    }
    return std::nullopt;
}
