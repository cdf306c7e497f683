/*
 * Text helpers for number tests, letter case, checked formatting and timer display. The number
 * tests trim and strip a view of the text before handing it to a strict parser. Formatting checks
 * the template before it is used, and both timer forms split a duration into the same array of
 * units and write into the caller's string, clearing it first.
 */
#include "foundation/extensions/ExtensionsStringBuilder.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Utf.h"
#include "platform/encoding/Base64.h"

namespace ExtensionsStringBuilder {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view WHITE_SPACE = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(WHITE_SPACE);
    // Blank text has no first character to cut from, so it ends here as an empty view.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(WHITE_SPACE) - first + 1);
}

// Removes one occurrence at most, trying the front before the back, and trims what remains. The
// view is left untouched when neither end matches.
bool StripAffix(std::string_view& text, std::string_view affix) {
    if (text.starts_with(affix)) {
        text.remove_prefix(affix.size());
    } else if (text.ends_with(affix)) {
        text.remove_suffix(affix.size());
    } else {
        return false;
    }
    text = Trimmed(text);
    return true;
}

/// Whether all of the text is one number.
template <class Number>
bool Parses(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Comparing the end rejects trailing characters, such as those in "12abc"; a number out of
    // range fails through the error code.
    return error == std::errc() && end == text.data() + text.size();
}

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

bool CanFormat(std::string_view format, size_t argumentCount) {
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '{' && format[i] != '}') continue;
        // A doubled brace stands for a literal one, so both characters are skipped.
        if (i + 1 < format.size() && format[i + 1] == format[i]) {
            ++i;
            continue;
        }
        const size_t close = format.find('}', i + 1);
        if (format[i] == '}' || close == std::string_view::npos) return false;
        // Starts out of range so that a placeholder without a number, such as "{}", fails the
        // check below: from_chars leaves the index alone when it reads nothing.
        size_t index = argumentCount;
        const char* afterIndex = std::from_chars(format.data() + i + 1, format.data() + close, index).ptr;
        if (index >= argumentCount || std::string_view("}:,").find(*afterIndex) == std::string_view::npos) return false;
        i = close;
    }
    return true;
}

/// Indexed by TimerComponent.
std::array<int, 5> ComponentsOf(TimeSpan duration) {
    return {duration.Milliseconds() / 10, duration.Seconds(), duration.Minutes(), duration.Hours(), duration.Days()};
}

/// The digits of a positive number, most significant first, one character at a time: timer texts are rewritten every
/// second into a builder that the caller keeps, and make no text of their own.
void AppendIntRecursive(std::string& builder, int number) {
    // Ends the recursion, and so writes nothing for a plain 0; AppendPositiveInt handles that
    // case.
    if (number == 0) return;
    AppendIntRecursive(builder, number / 10);
    builder += static_cast<char>(CHAR_ZERO + number % 10);
}

constexpr int SPLITS = static_cast<int>(TimerComponent::SPLITS);
constexpr int SECONDS = static_cast<int>(TimerComponent::SECONDS);
constexpr int DAYS = static_cast<int>(TimerComponent::DAYS);

}  // namespace

// Accepts one currency sign, outside or inside the sign or parentheses, and a plus or minus at
// either end: "(5)" and "5-" both pass.
bool IsNumeric(std::string_view text) {
    constexpr std::string_view CURRENCY_SIGN = "¤";
    text = Trimmed(text);
    const bool hadCurrency = StripAffix(text, CURRENCY_SIGN);
    if (text.starts_with('(') && text.ends_with(')')) {
        text = Trimmed(text.substr(1, text.size() - 2));
    } else if (!StripAffix(text, "-")) {
        StripAffix(text, "+");
    }
    if (!hadCurrency) StripAffix(text, CURRENCY_SIGN);
    if (text == "NaN" || text == "Infinity") return true;
    // The parser would itself accept a further minus or words such as "inf", so the first
    // character is checked here.
    if (text.empty() || !(IsDigit(text.front()) || text.front() == CHAR_POINT)) return false;

    // Commas are dropped only before the point or exponent: "1,234.5" is read as 1234.5, while
    // "1.2,3" fails. Their spacing is not checked.
    const size_t wholeLength = std::min(text.find_first_of(".eE"), text.size());
    std::string plain(text.substr(0, wholeLength));
    std::erase(plain, ',');
    return Parses<double>(plain.append(text.substr(wholeLength)));
}

bool IsInteger(std::string_view text) {
    text = Trimmed(text);
    // from_chars takes no leading plus. Requiring a digit after it keeps "+-5" from passing.
    if (text.size() > 1 && text[0] == '+' && IsDigit(text[1])) text.remove_prefix(1);
    return Parses<int32_t>(text);
}

bool CompareCaseInsensitive(std::string_view text, std::string_view other) {
    return Utf::ToUpper(text) == Utf::ToUpper(other);
}

std::string ToTitleCase(std::string_view text) {
    std::string title;
    bool inWord = false;
    for (const char32_t character : Utf::ToUtf32(Utf::ToLower(text))) {
        std::string encoded;
        Utf::Append(encoded, character);
        const bool isLetter = Utf::IsLetter(character);
        title += isLetter && !inWord ? Utf::ToUpper(encoded) : encoded;
        // Apostrophes and digits continue a word but cannot start one: "don't" gives "Don't" and
        // "b2b" gives "B2b", but "3rd" gives "3Rd".
        inWord = isLetter || (inWord && (character == U'\'' || Utf::IsNumber(character)));
    }
    return title;
}

std::string ToFirstLetterUppercase(std::string_view text) {
    if (text.empty()) return {};
    size_t firstLength = 0;
    // The first character may take several bytes, so its length is measured before the text is
    // split.
    Utf::Next(text, firstLength);
    return Utf::ToUpper(text.substr(0, firstLength)).append(text.substr(firstLength));
}

// Works on code points rather than bytes, which keeps multi-byte characters whole.
std::string Reverse(std::string_view text) {
    std::u32string characters = Utf::ToUtf32(text);
    std::ranges::reverse(characters);
    return Utf::FromUtf32(characters);
}

std::string ToBase64(std::string_view text) { return Base64::Encode(text); }

// A template with unbalanced braces or an index beyond the arguments is logged and returned
// unformatted.
std::string SafeFormatList(std::string_view format, std::span<const FormatArg> arguments) {
    if (CanFormat(format, arguments.size())) return FormatList(format, arguments);
    Log::Error("String SafeFormat Error: ");
    return std::string(format);
}

void AppendPositiveInt(std::string& builder, int number) {
    if (number <= 0) {
        builder += CHAR_ZERO;
        return;
    }
    AppendIntRecursive(builder, number);
}

// Writes each unit from the largest to the smallest, zeros included: 65.45 s from minutes to
// splits gives "01:05.45". Time above the largest unit is not carried into it, and days are not
// padded.
void FormatTimer(std::string& builder, TimeSpan duration, TimerComponent minComponent, TimerComponent maxComponent) {
    builder.clear();
    const auto values = ComponentsOf(duration);
    for (int unit = static_cast<int>(maxComponent); unit >= static_cast<int>(minComponent); --unit) {
        if (!builder.empty()) builder += unit == SPLITS ? CHAR_POINT : CHAR_COLON;
        if (unit != DAYS && values.at(unit) <= 9) builder += CHAR_ZERO;
        AppendPositiveInt(builder, values.at(unit));
    }
}

void FormatTimer(std::string& builder, TimeSpan duration, TimerComponent minComponent, int numberOfComponents,
                 std::string_view dayTag, std::string_view hourTag, std::string_view minTag, std::string_view secTag,
                 bool appendHourMinuteTags) {
    builder.clear();
    const auto values = ComponentsOf(duration);
    const std::array<std::string_view, 5> tags = {"", secTag, minTag, hourTag, dayTag};
    const int smallest = static_cast<int>(minComponent);

    int written = 0;
    // Splits are never shown here. With tags and room for three units, 1 day and 5 seconds gives
    // "1d 0h 5s": the zero hours follow a non-zero day, but the zero minutes follow zero hours.
    // Testing for days first also keeps the look at the next larger unit inside the array.
    for (int unit = DAYS; unit >= std::max(smallest, SECONDS); --unit) {
        // A zero is shown only right after a unit that is not zero.
        if (values[unit] <= 0 && (unit == DAYS || values[unit + 1] <= 0)) continue;
        AppendPositiveInt(builder, values[unit]);
        if (appendHourMinuteTags) builder += tags[unit];
        if (unit != SECONDS) builder += appendHourMinuteTags ? CHAR_SPACE : CHAR_COLON;
        if (++written >= numberOfComponents) return;
    }
    // Nothing was large enough to show, so the text becomes a zero with the smallest unit's tag,
    // even when tags are switched off.
    if (written == 0) (builder += CHAR_ZERO) += tags.at(smallest);
}

}  // namespace ExtensionsStringBuilder
