#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/DistanceField.h"

/// One glyph of a shaped run. Lengths are in ems, y up.
struct ShapedGlyph {
    uint32_t id = 0;
    int character = 0;  ///< Index, in the run, of the first character that it stands for.
    float advance = 0;
    Vec2 offset;
};

/// A glyph's distance field and the box that it covers, in ems from the pen.
struct GlyphPicture {
    GreyImage field;  ///< Empty for a glyph without ink.
    Vec2 min;
    Vec2 max;
};

/// One font file: which characters it has, how they are spaced, and what they look like.
class Typeface {
public:
    /// How far from a glyph's edge its distance field reaches, in ems. Outlines cannot be wider.
    static constexpr float SPREAD = 0.25f;

    /// Takes the bytes of the file, and throws if they are not a font.
    explicit Typeface(std::string bytes);
    ~Typeface();

    bool Has(char32_t character) const;
    /// Kerns a left-to-right run and places its accents. Forms no ligatures, so that letters can appear one by one.
    std::vector<ShapedGlyph> Shape(std::u32string_view run) const;
    GlyphPicture Draw(uint32_t glyph) const;

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
};
