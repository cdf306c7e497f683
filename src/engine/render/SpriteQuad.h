#pragma once

#include <algorithm>
#include <vector>

#include "engine/render/Batcher.h"
#include "engine/render/Sprite.h"

/// The geometry that sprite renderers and sprite masks share.
namespace SpriteQuad {

/// The local rectangle of a sprite shown at a size.
inline Rect AreaOf(const Sprite& sprite, Vec2 size) {
    return {-sprite.Pivot().x * size.x, -sprite.Pivot().y * size.y, size.x, size.y};
}

/// Where a local rectangle lies in the world: its lower left corner, and its sides from there.
struct Placed {
    Vec3 corner, across, up;
};

inline Placed Place(const Mat4& toWorld, const Rect& area) {
    const Vec2 min = area.Min();
    return {Vec3(toWorld[3]) + Vec3(toWorld[0]) * min.x + Vec3(toWorld[1]) * min.y, Vec3(toWorld[0]) * area.width,
            Vec3(toWorld[1]) * area.height};
}

/// The four vertices of a placed rectangle. Shaders get the place within the quad, 0..1, as vParams.xy, and the local
/// position as vParams.zw.
inline void Write(std::span<Vertex> quad, const Placed& placed, const Rect& area, const Rect& uv, uint32_t color) {
    const Vec2 min = area.Min(), max = area.Max();
    quad[0] = {placed.corner, uv.Min(), color, 0, {0, 0, min.x, min.y}};
    quad[1] = {placed.corner + placed.across, {uv.Max().x, uv.y}, color, 0, {1, 0, max.x, min.y}};
    quad[2] = {placed.corner + placed.across + placed.up, uv.Max(), color, 0, {1, 1, max.x, max.y}};
    quad[3] = {placed.corner + placed.up, {uv.x, uv.Max().y}, color, 0, {0, 1, min.x, max.y}};
}

inline void Add(Batcher& batcher, const Mat4& toWorld, const Rect& area, const Rect& uv, uint32_t color) {
    const Placed placed = Place(toWorld, area);
    batcher.LaysMainTexture(placed.corner, placed.across, placed.up, uv);
    Write(batcher.AddQuads(1), placed, area, uv, color);
}

/// The same rectangle in the sprite's columns, each covering only the rows that it draws. Neighbours meet on one edge,
/// reaching at their shared side as far as either of them does, so that no pixel along it is filled twice or missed;
/// and every corner takes what it would take on the whole quad, so that what is drawn stays as it was.
inline void AddColumns(Batcher& batcher, const Mat4& toWorld, const Rect& area, const Rect& uv,
                       const std::vector<Vec2>& columns, uint32_t color) {
    const Vec3 origin = Vec3(toWorld[3]) + Vec3(toWorld[0]) * area.x + Vec3(toWorld[1]) * area.y;
    const Vec3 across = Vec3(toWorld[0]) * area.width;
    const Vec3 up = Vec3(toWorld[1]) * area.height;
    const auto corner = [&](float x, float y) {
        const Vec2 local = area.Min() + Vec2(x, y) * area.Size();
        return Vertex{
            origin + across * x + up * y, uv.Min() + Vec2(x, y) * uv.Size(), color, 0, {x, y, local.x, local.y}};
    };
    batcher.LaysMainTexture(origin, across, up, uv);
    const auto drawn = [&](size_t column) { return column < columns.size() && columns[column].y > columns[column].x; };
    // The rows at the side left of a column, between it and the one before.
    const auto side = [&](size_t column) {
        Vec2 rows(1.0f, 0.0f);
        for (const size_t next : {column - 1, column}) {
            if (drawn(next)) rows = {std::min(rows.x, columns[next].x), std::max(rows.y, columns[next].y)};
        }
        return rows;
    };
    const std::span<Vertex> quads =
        batcher.AddQuads(size_t(std::ranges::count_if(columns, [](Vec2 rows) { return rows.y > rows.x; })));
    const float count = float(columns.size());
    size_t at = 0;
    for (size_t column = 0; column < columns.size(); ++column) {
        if (!drawn(column)) continue;
        const float left = float(column) / count, right = float(column + 1) / count;
        const Vec2 leftRows = side(column), rightRows = side(column + 1);
        quads[at++] = corner(left, leftRows.x);
        quads[at++] = corner(right, rightRows.x);
        quads[at++] = corner(right, rightRows.y);
        quads[at++] = corner(left, leftRows.y);
    }
}

/// The same rectangle in the sprite's mesh. Neighbouring triangles share their corners, so that no pixel along a seam
/// is filled twice or missed; and every corner takes what it would take at its place on the whole quad, so that what is
/// drawn stays as it was.
inline void AddMesh(Batcher& batcher, const Mat4& toWorld, const Rect& area, const Rect& uv,
                    const Sprite::Layout::Mesh& mesh, uint32_t color) {
    const Vec3 origin = Vec3(toWorld[3]) + Vec3(toWorld[0]) * area.x + Vec3(toWorld[1]) * area.y;
    const Vec3 across = Vec3(toWorld[0]) * area.width;
    const Vec3 up = Vec3(toWorld[1]) * area.height;
    batcher.LaysMainTexture(origin, across, up, uv);
    const std::span<Vertex> vertices = batcher.AddTriangles(mesh.points.size(), mesh.triangles);
    for (size_t i = 0; i < mesh.points.size(); ++i) {
        const Vec2 at = mesh.points[i];
        const Vec2 local = area.Min() + at * area.Size();
        vertices[i] = {origin + across * at.x + up * at.y, uv.Min() + at * uv.Size(), color, 0, {at, local}};
    }
}

}  // namespace SpriteQuad
