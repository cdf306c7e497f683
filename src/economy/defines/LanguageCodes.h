#pragma once

/// Languages that code treats specially.
namespace LanguageCodes {

inline constexpr const char* ENGLISH = "en";
inline constexpr const char* JAPANESE = "ja";
inline constexpr const char* CHINESE_S = "zh-cn";
inline constexpr const char* CHINESE_T = "zh-tw";
inline constexpr const char* PERSIAN = "fa";
inline constexpr const char* KOREAN = "ko";

}  // namespace LanguageCodes
