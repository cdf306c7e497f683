#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

/// One character of a text, with the look that the tags around it give it. An inline sprite is one character.
struct StyledCharacter {
    static constexpr char32_t SPRITE = U'\uFFFC';

    char32_t code = 0;
    std::string sprite;          ///< The sprite's index or name, as written. Empty for a letter.
    std::optional<Color> color;  ///< In place of the label's colour.
    float scale = 1;
    float rise = 0;  ///< Ems above the baseline.
    bool bold = false;
    bool italic = false;
    bool noBreak = false;

    bool IsSprite() const { return !sprite.empty(); }
};

/// The tags that labels understand: `<b>`, `<i>`, `<sup>`, `<sub>`, `<nobr>`, `<size=80%>`, `<color=#rrggbb>` (or a
/// colour's name) and `<noparse>`, each with its closing tag, and `<br>`, `<sprite=0>` and `<sprite name=shell>`.
/// Anything else between angle brackets is shown as written.
namespace RichText {

std::vector<StyledCharacter> Parse(std::string_view text);
/// Every character as itself: for names that players chose.
std::vector<StyledCharacter> Literal(std::string_view text);
/// A form of `text` that can be put inside a rich text and is shown as it stands, whatever tags it holds.
std::string Escape(std::string_view text);

}  // namespace RichText
