#pragma once

#include "bake/Files.h"

/// Prepares the local server's folder: its data files as they are, each SVG drawn into a PNG of the same name, and
/// the game's baked bundles from `bundles`. Gives false if a drawing failed.
bool BakeServerContent(const fs::path& source, const fs::path& bundles, const fs::path& output);
