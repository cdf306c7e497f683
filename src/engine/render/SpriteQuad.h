#pragma once

#include "engine/render/Batcher.h"
#include "engine/render/Sprite.h"

/// The geometry that sprite renderers and sprite masks share.
namespace SpriteQuad {

/// The local rectangle of a sprite shown at a size.
inline Rect AreaOf(const Sprite& sprite, Vec2 size) {
    return {-sprite.Pivot().x * size.x, -sprite.Pivot().y * size.y, size.x, size.y};
}

/// Shaders get the place within the quad, 0..1, as vParams.xy, and the local position as vParams.zw.
inline void Add(Batcher& batcher, const Mat4& toWorld, const Rect& area, const Rect& uv, uint32_t color) {
    const Vec2 min = area.Min(), max = area.Max();
    const Vec3 corner = Vec3(toWorld[3]) + Vec3(toWorld[0]) * min.x + Vec3(toWorld[1]) * min.y;
    const Vec3 across = Vec3(toWorld[0]) * area.width;
    const Vec3 up = Vec3(toWorld[1]) * area.height;
    const std::span<Vertex> quad = batcher.AddQuads(1);
    quad[0] = {corner, uv.Min(), color, 0, {0, 0, min.x, min.y}};
    quad[1] = {corner + across, {uv.Max().x, uv.y}, color, 0, {1, 0, max.x, min.y}};
    quad[2] = {corner + across + up, uv.Max(), color, 0, {1, 1, max.x, max.y}};
    quad[3] = {corner + up, {uv.x, uv.Max().y}, color, 0, {0, 1, min.x, max.y}};
}

}  // namespace SpriteQuad
