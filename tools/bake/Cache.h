#pragma once

#include <functional>

#include "bake/Files.h"

/// Baked results by the hash of what they were made from, in $XDG_CACHE_HOME/pelluna/bake. Every checkout and
/// preset shares them, and bakers that run side by side wait for each other rather than do the same work twice.
namespace Cache {

/// The folder that holds the result for `inputs`. If there is none yet, `make` is given an empty folder to fill.
fs::path Get(std::string_view inputs, const std::function<void(const fs::path& folder)>& make);

/// Drops results that no bake has asked for in a week.
void Prune();

}  // namespace Cache
