/*
 * Turns a row of points into a strip of textured quads. Measure has to run before Draw, which
 * takes each point's `along` as its place along the texture. Draw works out two corners at each
 * point and starts every quad from the pair that ended the last, so neighbours meet without a gap.
 */
#include "engine/render/Ribbon.h"

#include <algorithm>

#include "engine/render/Batcher.h"
#include "engine/render/Material.h"

namespace {

/// A corner is widened so that its two sides keep their width, but a hairpin must not throw out a spike.
constexpr float MAX_MITRE = 2.0f;

/// From the middle of the strip to its left edge.
Vec3 SideAt(std::span<const Ribbon::Point> points, size_t i) {
    const auto heading = [&](size_t from, size_t to) {
        return Math::Normalized(Vec2(points[to].position - points[from].position));
    };
    const Vec2 in = heading(i > 0 ? i - 1 : i, i);
    const Vec2 out = heading(i, std::min(i + 1, points.size() - 1));
    const Vec2 tangent = Math::Normalized(in + out);
    // At a right-angled turn the tangent lies 45 degrees from both sides, so the cosine is about
    // 0.71 and the half width grows 1.41 times. The floor of 0.5 stops sharper turns at twice.
    const float cosine = std::max({glm::dot(tangent, in), glm::dot(tangent, out), 1.0f / MAX_MITRE});
    return Vec3(-tangent.y, tangent.x, 0.0f) * (points[i].width / 2 / cosine);
}

}  // namespace

namespace Ribbon {

void Measure(std::span<Point> points) {
    float length = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) length += Math::Length(points[i].position - points[i - 1].position);
        points[i].along = length;
    }
    // With no points, or all in one place, `along` stays 0 and nothing is divided by zero.
    if (length <= 0.0f) return;
    for (Point& point : points) point.along /= length;
}

void Draw(Batcher& batcher, const Material& material, std::span<const Point> points) {
    if (points.size() < 2) return;
    const Rect place = material.MainUv();
    const auto edge = [&](size_t i, float across) {
        const Vec2 uv(points[i].along, across);
        return Vertex{.position = points[i].position + SideAt(points, i) * (across * 2 - 1),
                      .uv = place.Min() + uv * place.Size(),
                      .color = PackColor(points[i].color),
                      .params = Vec4(uv, 0.0f, 0.0f)};
    };

    batcher.Use(&material);
    Vertex right = edge(0, 0), left = edge(0, 1);
    for (size_t i = 1; i < points.size(); ++i) {
        // The corners go round the quad, not across it.
        const Vertex quad[] = {left, right, edge(i, 0), edge(i, 1)};
        batcher.AddQuads(quad);
        right = quad[2];
        left = quad[3];
    }
}

Bounds BoundsOf(std::span<const Point> points) {
    Bounds bounds{points.front().position, {}};
    // Reaches half a width each way, which a widened corner may exceed.
    for (const Point& point : points) bounds.Encapsulate(Bounds{point.position, {point.width, point.width, 0.0f}});
    return bounds;
}

}  // namespace Ribbon
