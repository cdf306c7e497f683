/*
 * Converts between UTF-8, UTF-16 and UTF-32 and classifies characters, with utf8proc doing the
 * decoding and the category lookup. Every conversion passes through Next or Append, or both, and
 * these two put U+FFFD in place of what is malformed. So conversions never fail, but malformed
 * input does not survive a round trip.
 */
#include "engine/core/Utf.h"

#include <utf8proc.h>

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Relies on the order of utf8proc's category enum: LU to LO spans all the letter categories, ND to
// NO the numbers, ZS to ZP the separators.
bool InCategories(char32_t character, utf8proc_category_t first, utf8proc_category_t last) {
    const utf8proc_category_t category = utf8proc_category(static_cast<int32_t>(character));
    return category >= first && category <= last;
}

// Maps one character to one character, so the count stays the same though the length in bytes may
// change.
std::string MapCharacters(std::string_view text, int32_t (*map)(int32_t)) {
    std::string result;
    for (const char32_t c : Utf::ToUtf32(text))
        Utf::Append(result, static_cast<char32_t>(map(static_cast<int32_t>(c))));
    return result;
}

}  // namespace

namespace Utf {

// `offset` must be below the text's size. A malformed sequence advances by a single byte, so a
// loop over the text always ends.
char32_t Next(std::string_view text, size_t& offset) {
    int32_t character = 0;
    const auto length = utf8proc_iterate(reinterpret_cast<const uint8_t*>(text.data() + offset),
                                         static_cast<utf8proc_ssize_t>(text.size() - offset), &character);
    offset += length > 0 ? static_cast<size_t>(length) : 1;
    return length > 0 ? static_cast<char32_t>(character) : REPLACEMENT;
}

void Append(std::string& text, char32_t character) {
    // Rejects surrogates and values above 0x10FFFF; what remains fits in four bytes.
    if (!utf8proc_codepoint_valid(static_cast<int32_t>(character))) character = REPLACEMENT;
    uint8_t bytes[4];
    text.append(bytes, bytes + utf8proc_encode_char(static_cast<int32_t>(character), bytes));
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string result;
    for (size_t at = 0; at < text.size();) result += Next(text, at);
    return result;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string result;
    for (const char32_t c : ToUtf32(text)) {
        if (c < 0x10000) {
            result += static_cast<char16_t>(c);
        } else {
            // U+1F600 leaves 0xF600 after the subtraction; its upper bits, 0x3D, give 0xD83D and
            // its low ten bits, 0x200, give 0xDE00.
            result += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            result += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return result;
}

std::string FromUtf32(std::u32string_view text) {
    std::string result;
    for (const char32_t c : text) Append(result, c);
    return result;
}

std::string FromUtf16(std::u16string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // Only a high surrogate directly followed by a low one is joined. A lone half goes to
        // Append as it is and becomes U+FFFD.
        if ((c & 0xFC00) == 0xD800 && i + 1 < text.size() && (text[i + 1] & 0xFC00) == 0xDC00) {
            c = 0x10000 + ((c & 0x3FF) << 10) + (text[++i] & 0x3FF);
        }
        Append(result, c);
    }
    return result;
}

bool IsLetter(char32_t c) { return InCategories(c, UTF8PROC_CATEGORY_LU, UTF8PROC_CATEGORY_LO); }
bool IsNumber(char32_t c) { return InCategories(c, UTF8PROC_CATEGORY_ND, UTF8PROC_CATEGORY_NO); }

// Tab to carriage return and U+0085 are control characters by category, so they are tested apart
// from the separators.
bool IsWhiteSpace(char32_t c) {
    return (c >= '\t' && c <= '\r') || c == 0x85 || InCategories(c, UTF8PROC_CATEGORY_ZS, UTF8PROC_CATEGORY_ZP);
}

std::string ToUpper(std::string_view text) { return MapCharacters(text, utf8proc_toupper); }
std::string ToLower(std::string_view text) { return MapCharacters(text, utf8proc_tolower); }

}  // namespace Utf
