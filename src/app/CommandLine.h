#pragma once

#include <optional>
#include <string>

#include "engine/Application.h"
#include "engine/core/Math.h"

/// What the program was asked to do.
struct CommandLine {
    /// Gives an exit code when there is nothing more to do: after --help, --version, or a mistake that it has reported.
    std::optional<int> Parse(int argc, char** argv);

    std::string profile;
    std::string gamesAccount;
    std::string gamesFolder;
    std::optional<Vec2Int> size;
    std::string scene = Application::FIRST_SCENE;
    bool checkContent = false;
    /// A link to open the game with, such as a friend's gift.
    std::string link;
};
