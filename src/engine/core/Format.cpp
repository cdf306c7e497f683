/*
 * Turns values into text and fills numbered placeholders in a text known at run time. FormatList
 * copies the text and, for each valid placeholder, hands the style after its colon to
 * FormatArg::ToString. Decimal styles take two steps: ReadStyle reduces a letter style or a digit
 * pattern to one NumberStyle, and Styled builds the digits from that.
 */
#include "engine/core/Format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

struct NumberStyle {
    size_t minDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
};

// Skips the style's first character, so the style must not be empty. Without digits after it, as
// in "N", from_chars leaves the fallback as it is.
int PrecisionOf(std::string_view style, int fallback) {
    std::from_chars(style.data() + 1, style.data() + style.size(), fallback);
    return std::clamp(fallback, 0, 20);
}

NumberStyle ReadStyle(std::string_view style) {
    const int decimals = PrecisionOf(style, 2);
    switch (std::toupper(static_cast<unsigned char>(style[0]))) {
        case 'N': return {1, decimals, decimals, true};
        case 'F': return {1, decimals, decimals, false};
        case 'D': return {static_cast<size_t>(PrecisionOf(style, 1))};
        default: break;
    }
    // A pattern: "0.##" needs one whole digit and allows two decimals, none required; "#,##0" has
    // no fraction and groups thousands.
    const std::string_view whole = style.substr(0, style.find('.'));
    const std::string_view fraction = style.substr(std::min(whole.size() + 1, style.size()));
    return {static_cast<size_t>(std::ranges::count(whole, '0')), static_cast<int>(std::ranges::count(fraction, '0')),
            static_cast<int>(std::min<size_t>(fraction.size(), 20)), whole.find(',') != std::string_view::npos};
}

std::string Styled(long double number, const NumberStyle& style) {
    const long double scale = std::pow(10.0L, style.maxDecimals);
    // Rounds ties away from zero, so 2.5 without decimals gives 3, where fmt alone would give 2.
    const long double rounded = std::round(std::abs(number) * scale) / scale;
    std::string text = fmt::format("{:.{}f}", rounded, style.maxDecimals);
    for (int spare = style.maxDecimals - style.minDecimals; spare > 0 && text.back() == '0'; --spare) text.pop_back();
    if (text.back() == '.') text.pop_back();

    size_t digits = std::min(text.find('.'), text.size());
    for (; digits < style.minDigits; ++digits) text.insert(0, "0");
    // Works leftwards from the point: 1234567 becomes 1234,567 and then 1,234,567.
    for (; style.grouped && digits > 3; digits -= 3) text.insert(digits - 3, ",");
    // The sign comes last, clear of padding and commas, and is dropped when the value rounds to
    // zero: -0.4 as "N0" is 0.
    return number < 0 && rounded != 0 ? "-" + text : text;
}

}  // namespace

std::string FormatArg::ToString(std::string_view style) const {
    return std::visit(
        [style]<class T>(const T& value) -> std::string {
            if constexpr (std::is_same_v<T, std::string>) {
                return value;
            } else {
                if (style.empty() || !std::isfinite(value)) return fmt::to_string(value);
                if constexpr (std::is_integral_v<T>) {
                    if (style[0] == 'X') return fmt::format("{:0{}X}", value, PrecisionOf(style, 1));
                    if (style[0] == 'x') return fmt::format("{:0{}x}", value, PrecisionOf(style, 1));
                }
                return Styled(static_cast<long double>(value), ReadStyle(style));
            }
        },
        m_value);
}

std::string FormatList(std::string_view text, std::span<const FormatArg> args) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            ++i;
        } else if (const size_t close = c == '{' ? text.find('}', i) : text.npos; close != text.npos) {
            // Out of range until a number is parsed, so "{name}" fails the check below and is
            // copied as written.
            size_t index = args.size();
            const char* end = text.data() + close;
            const char* rest = std::from_chars(text.data() + i + 1, end, index).ptr;
            if (index < args.size() && (rest == end || *rest == ':')) {
                result += args[index].ToString(rest == end ? std::string_view() : std::string_view(rest + 1, end));
                i = close;
                continue;
            }
        }
        result += c;
    }
    return result;
}
