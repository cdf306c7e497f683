#pragma once

#include "bake/Files.h"

/// Draws every sprite whose name starts with one of the prefixes, with its name, on the game's dark ground.
void DrawContactSheet(const fs::path& artFolder, const std::vector<std::string>& prefixes, const fs::path& png);
