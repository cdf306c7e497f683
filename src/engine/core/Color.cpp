/*
 * Converts colours from and to hexadecimal text and hue, saturation and value.
 */
#include "engine/core/Color.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    // More than four digits means two per channel. "#12345" is then refused for its odd length,
    // and "#12" for having two channels.
    const size_t digits = text.size() > 4 ? 2 : 1;
    const size_t count = text.size() / digits;
    if (text.size() % digits != 0 || count < 3 || count > 4) return std::nullopt;

    float channels[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < count; ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
        // Dividing by 15 makes a short digit equal its doubled form: 8/15 is 0x88/255.
        channels[i] = static_cast<float>(value) / (digits == 1 ? 15.0f : 255.0f);
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

Color Color::FromHsv(float hue, float saturation, float value) {
    const auto channel = [&](float offset) {
        // For hue 0, k is 5, 3 and 1, which gives full red and, at full saturation, no green or
        // blue.
        const float k = Math::Repeat(offset + hue * 6, 6);
        return value * (1 - saturation * Math::Clamp01(std::min(k, 4 - k)));
    };
    return {channel(5), channel(3), channel(1)};
}

Vec3 Color::ToHsv() const {
    const float high = std::max({r, g, b});
    const float spread = high - std::min({r, g, b});
    // Greys have no hue, and would divide by zero below.
    if (high == 0 || spread == 0) return {0, 0, high};
    const float sixths = high == r ? (g - b) / spread : high == g ? 2 + (b - r) / spread : 4 + (r - g) / spread;
    // Magenta gives -1 sixths, which wraps round to 5/6.
    return {Math::Repeat(sixths / 6, 1), spread / high, high};
}

std::string Color::ToHex() const {
    const Color32 bytes = Color32::From(*this);
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b, bytes.a);
}
