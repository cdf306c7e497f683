#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

/// Red, green, blue and straight alpha. Channels may leave 0..1; they are clamped only when drawn.
/// Content writes one as "#rrggbb", "#rrggbbaa" or [r, g, b, a].
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

    static const Color WHITE, BLACK, CLEAR, GRAY, RED, GREEN, BLUE, YELLOW, CYAN, MAGENTA;

    /// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
    static std::optional<Color> Parse(std::string_view text);
    /// Hue, saturation and value, each 0..1.
    static Color FromHsv(float hue, float saturation, float value);
    Vec3 ToHsv() const;
    /// "RRGGBBAA".
    std::string ToHex() const;

    Vec4 ToVec4() const { return {r, g, b, a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color Color::WHITE{1, 1, 1}, Color::BLACK{0, 0, 0}, Color::CLEAR{0, 0, 0, 0};
inline constexpr Color Color::GRAY{0.5f, 0.5f, 0.5f}, Color::RED{1, 0, 0}, Color::GREEN{0, 1, 0}, Color::BLUE{0, 0, 1};
inline constexpr Color Color::YELLOW{1, 0.92f, 0.016f}, Color::CYAN{0, 1, 1}, Color::MAGENTA{1, 0, 1};

/// A colour as four bytes.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    // Only positive values reach the cast, where adding a half and truncating rounds to nearest; lround is not
    // constexpr.
    static constexpr uint8_t ToByte(float v) {
        return v >= 1 ? 255 : v > 0 ? static_cast<uint8_t>(v * 255 + 0.5f) : 0;  // NOLINT(bugprone-incorrect-roundings)
    }
    static constexpr Color32 From(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr bool operator==(const Color32&) const = default;
};

namespace Math {
constexpr Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
constexpr Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
}  // namespace Math
