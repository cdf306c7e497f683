#pragma once

#include <string>
#include <vector>

/// Lists of named defines by category, for tools to offer as choices, and the codes of the store editions.
namespace Defines {

namespace SKUDefines {
inline constexpr char IOS[] = "ios";
inline constexpr char IOS_APPLE_ARCADE[] = "iosapplearcade";
inline constexpr char ANDROID_GOOGLE[] = "google";
inline constexpr char ANDROID_UNDERGROUND[] = "underground";
inline constexpr char ANDROID_APPSCLUB[] = "appsclub";
inline constexpr char ANDROID_AMAZON[] = "amazon";
inline constexpr char PC[] = "pc";
inline constexpr char WIN8[] = "win8";
}  // namespace SKUDefines

// NOLINTNEXTLINE(readability-identifier-naming): names the design fixes
enum class SkuEnum { ios, google, amazon, pc };

/// Lists the define and hands it back, so that it can initialise a constant.
std::string EditorCategoryDefine(const std::string& category, const std::string& define);
std::vector<std::string> GetEditorDefineList(const std::string& category);

}  // namespace Defines
