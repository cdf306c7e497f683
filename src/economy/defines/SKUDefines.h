/*
 * Lists the strings that tell one store or platform build from another; case counts, as "SG" is in
 * capitals and the others are not.
 */
#pragma once

/// Store and platform flavours.
namespace SKUDefines {

inline constexpr const char* IOS = "ios";
inline constexpr const char* ANDROID_GOOGLE = "google";
inline constexpr const char* ANDROID_UNDERGROUND = "underground";
inline constexpr const char* ANDROID_APPSCLUB = "appsclub";
inline constexpr const char* ANDROID_AMAZON = "amazon";
inline constexpr const char* ANDROID_GALAXY = "SG";
inline constexpr const char* PC = "pc";
inline constexpr const char* WIN8 = "win8";

}  // namespace SKUDefines
