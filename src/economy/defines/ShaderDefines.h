#pragma once

/// Names of material values.
namespace ShaderDefines {

inline constexpr const char* COLOR = "_Color";
inline constexpr const char* COLOR2 = "_Color2";
inline constexpr const char* COLOR3 = "_Color3";
inline constexpr const char* TEXTURE_MAIN = "_MainTex";

}  // namespace ShaderDefines
