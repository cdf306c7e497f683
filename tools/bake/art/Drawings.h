#pragma once

#include "bake/Bakery.h"

/// One sprite of an SVG file, rendered into the cache.
struct Drawing {
    std::string name;
    std::string sheet;  ///< The file it comes from, without ".svg": what is drawn together.
    fs::path png;
    int width = 0;  ///< Pixels.
    int height = 0;
    bool ownTexture = false;
    Json entry;  ///< Its manifest entry, but for "file" and "rect".
};

/// The most pixels a side of a sprite that shares an atlas page; larger ones get a texture of their own.
inline constexpr int LARGEST_IN_ATLAS = 1024;

/// The sprites of `artFolder / file`: the document or each of its top-level symbols, and their colour variants.
std::vector<Drawing> RenderDrawings(const fs::path& artFolder, const fs::path& file);
/// The same, for a drawing that is not a file of the content: `name` is what its path would have been, without ".svg".
std::vector<Drawing> RenderDrawingText(const std::string& name, const std::string& svg);
