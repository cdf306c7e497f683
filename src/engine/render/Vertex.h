#pragma once

#include <cstdint>

#include "engine/core/Color.h"

/// The one vertex format that everything is drawn with. Shaders see the members as vUv, vColor, vColor2 and vParams.
struct Vertex {
    Vec3 position;                ///< World space.
    Vec2 uv;                      ///< (0, 0) is the texture's bottom left corner.
    uint32_t color = 0xffffffff;  ///< From PackColor; not premultiplied.
    uint32_t color2 = 0;          ///< Free for the shader: the outline colour of text.
    Vec4 params;                  ///< Free for the shader: outline width and dilation of text, for instance.
};

/// Packs a colour for a vertex, red in the lowest byte.
inline uint32_t PackColor(Color32 color) {
    return uint32_t(color.r) | uint32_t(color.g) << 8 | uint32_t(color.b) << 16 | uint32_t(color.a) << 24;
}
/// Clamps to 0..1 first.
inline uint32_t PackColor(const Color& color) { return PackColor(Color32::From(color)); }
