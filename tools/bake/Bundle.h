#pragma once

#include "bake/Files.h"

/// Zips a baked content root, manifest and all. The same content always gives the same bytes.
void PackBundle(const fs::path& bakedRoot, const fs::path& zipFile);
