/*
 * Derives glow tints, parses hexadecimal colours and scales channels by their sum. HexToColor
 * first strips the prefixes and then reads the remaining digits in pairs.
 */
#include "foundation/extensions/ExtensionsColor.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace ExtensionsColor {

namespace {

uint8_t ParseHexPair(std::string_view pair) {
    // One space may stand in for a digit, so " F" reads as 15.
    if (pair.front() == ' ') {
        pair.remove_prefix(1);
    } else if (pair.back() == ' ') {
        pair.remove_suffix(1);
    }
    uint8_t byte = 0;
    const char* end = pair.data() + pair.size();
    // Parsing must use up the whole pair, or a bad second character would pass unnoticed.
    if (std::from_chars(pair.data(), end, byte, 16).ptr != end) {  // NOLINT(bugprone-suspicious-stringview-data-usage)
        throw std::invalid_argument("Not a hexadecimal number: " + std::string(pair));
    }
    return byte;
}

}  // namespace

Color GetGlowColor(Color color) {
    const float hue = color.ToHsv().x;
    // The weighted sum becomes the saturation: pure blue gets 0.114 and is nearly white, while
    // yellow gets 0.886.
    const Color weighted = Color::FromHsv(hue, 1.0f, 1.0f) * HCYWeights;
    return Color::FromHsv(hue, weighted.r + weighted.g + weighted.b, 1.0f);
}

Color HexToColor(std::string_view hex) {
    std::string digits;
    for (size_t i = 0; i < hex.size(); ++i) {
        if (hex.substr(i).starts_with("0x")) {
            // Together with the loop's own step this skips both characters.
            ++i;
        } else if (hex[i] != '#') {
            digits += hex[i];
        }
    }
    if (digits.size() < 6) throw std::invalid_argument("Too short for a colour: " + std::string(hex));

    const auto byteAt = [&](size_t position) { return ParseHexPair(std::string_view(digits).substr(position, 2)); };
    return Color32{byteAt(0), byteAt(2), byteAt(4), digits.size() == 8 ? byteAt(6) : uint8_t{255}}.ToColor();
}

Color Normalised(Color color) {
    const float sum = color.r + color.g + color.b;
    return sum == 0.0f ? color : Color(color.r / sum, color.g / sum, color.b / sum, color.a / sum);
}

}  // namespace ExtensionsColor
