#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/text/Typeface.h"

/// A typeface as a resource. content/fonts.json lists them.
class Font : public Asset {
public:
    static constexpr std::string_view RESOURCE_KIND = "font";

    explicit Font(std::string bytes) : m_typeface(std::move(bytes)) {}

    /// The typefaces to try for each character: that of `first`, if given, and then the game's Latin, Cyrillic and
    /// East Asian ones.
    static std::vector<const Typeface*> WithFallbacks(Ref<Font> first);

private:
    Typeface m_typeface;
};
