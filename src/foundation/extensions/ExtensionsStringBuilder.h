#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"

/// Tests and transforms on texts, and timer texts. A "builder" is a string that the caller keeps and reuses.
namespace ExtensionsStringBuilder {

constexpr char CHAR_SPACE = ' ';
constexpr char CHAR_COLON = ':';
constexpr char CHAR_ZERO = '0';
constexpr char CHAR_POINT = '.';

/// SPLITS are hundredths of a second.
enum class TimerComponent { SPLITS, SECONDS, MINS, HOURS, DAYS };

constexpr bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
constexpr bool NotNullOrEmpty(std::string_view text) { return !text.empty(); }
/// Any usual way to write a number: "-1,234.5", "(12)", "3e8", "12-".
bool IsNumeric(std::string_view text);
/// A 32-bit integer with an optional sign, and white space around it.
bool IsInteger(std::string_view text);
constexpr bool ComparePrefix(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
constexpr bool ComparePostfix(std::string_view text, std::string_view postfix) { return text.ends_with(postfix); }
bool CompareCaseInsensitive(std::string_view text, std::string_view other);

std::string ToTitleCase(std::string_view text);
std::string ToFirstLetterUppercase(std::string_view text);
/// Character by character, so that none is torn apart.
std::string Reverse(std::string_view text);
std::string ToBase64(std::string_view text);

std::string SafeFormatList(std::string_view format, std::span<const FormatArg> arguments);

/// Fills "{0}" placeholders. A format with a stray brace or too few arguments is logged and returned as it is.
template <class... Args>
std::string SafeFormat(std::string_view format, const Args&... arguments) {
    return SafeFormatList(format, std::initializer_list<FormatArg>{FormatArg(arguments)...});
}

inline void Clear(std::string& builder) { builder.clear(); }
/// A negative number appends "0".
void AppendPositiveInt(std::string& builder, int number);

/// "3:04:05:06.07", cut down to the given components. Larger ones are dropped, not carried over.
void FormatTimer(std::string& builder, TimeSpan duration, TimerComponent minComponent, TimerComponent maxComponent);
/// "1d 2h " or, without tags, "1:2:": at most `numberOfComponents`, from the largest that is not zero. A text that the
/// count cuts short keeps its last separator.
void FormatTimer(std::string& builder, TimeSpan duration, TimerComponent minComponent, int numberOfComponents,
                 std::string_view dayTag, std::string_view hourTag, std::string_view minTag, std::string_view secTag,
                 bool appendHourMinuteTags = true);

}  // namespace ExtensionsStringBuilder
