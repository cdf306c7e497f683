#pragma once

#include "bake/Bakery.h"
#include "bake/sound/Recipe.h"

/// Saves a wave into a cache folder as `stem`.ogg, with its measurements beside it.
void SaveClip(const Wave& wave, const fs::path& folder, const std::string& stem);

/// Names what `SaveClip` saved as a sound in the manifest.
void AddClip(Bakery& bakery, const std::string& name, const fs::path& folder, const std::string& stem,
             const fs::path& origin);

void BakeClip(Bakery& bakery, const std::string& name, const Recipe& recipe, const fs::path& origin);
