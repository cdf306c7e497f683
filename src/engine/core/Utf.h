#pragma once

#include <string>
#include <string_view>

/// Unicode. Every `std::string` in the game is UTF-8; whatever is malformed decodes as U+FFFD.
namespace Utf {

/// Decodes the character at `offset` and moves past it.
char32_t Next(std::string_view text, size_t& offset);
void Append(std::string& text, char32_t character);

std::u32string ToUtf32(std::string_view text);
std::u16string ToUtf16(std::string_view text);
std::string FromUtf32(std::u32string_view text);
std::string FromUtf16(std::u16string_view text);

bool IsLetter(char32_t character);
bool IsNumber(char32_t character);
bool IsWhiteSpace(char32_t character);
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

}  // namespace Utf
