#include "engine/text/QuadMesh.h"

#include "engine/render/Batcher.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"

namespace {

/// Whether a quad lays its picture's upright rectangle over the parallelogram of its corners, as Add makes it, so that
/// the batcher can tell how small the picture is drawn. A quad bent out of that, as a radial fill's wedge is, is not.
bool LaysItsPictureFlat(const QuadMesh::Quad& quad) {
    const auto& [bottomLeft, topLeft, topRight, bottomRight] = quad.corners;
    if (topLeft.uv != Vec2(bottomLeft.uv.x, topRight.uv.y) || bottomRight.uv != Vec2(topRight.uv.x, bottomLeft.uv.y)) {
        return false;
    }
    // Turned corners may miss a parallelogram by a rounding; a miss of a ten-thousandth of the quad's size changes
    // nothing in how small it is drawn.
    const Vec2 miss = bottomLeft.position + topRight.position - topLeft.position - bottomRight.position;
    const float size = Math::Length(topRight.position - bottomLeft.position);
    return Math::Length(miss) <= 1e-4f * size;
}

}  // namespace

QuadMesh::Quad& QuadMesh::Add(const Rect& box, const Rect& uv, Color color, Ref<Texture> texture) {
    Quad& quad = quads.emplace_back();
    quad.texture = texture;
    const Vec2 steps[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = {box.Min() + box.Size() * steps[i], uv.Min() + uv.Size() * steps[i], color};
    }
    return quad;
}

void QuadMesh::Draw(Batcher& batcher, const Mat4& toWorld, const Material* material, float alpha) const {
    const Vec3 right(toWorld[0]), up(toWorld[1]), origin(toWorld[3]);
    for (const Quad& quad : quads) {
        batcher.Use(quad.role == Role::PICTURE ? material : &GlyphAtlas::Instance().GlyphMaterial(), quad.texture);
        // An outline lies under its whole letter, and would darken it while both fade if it did not go first.
        const float fade = quad.role == Role::GLYPH_OUTLINE ? alpha * alpha : alpha;
        if (quad.role == Role::PICTURE && LaysItsPictureFlat(quad)) {
            const auto at = [&](const Corner& corner) {
                return origin + right * corner.position.x + up * corner.position.y;
            };
            const Vec3 corner = at(quad.corners[0]);
            batcher.LaysMainTexture(corner, at(quad.corners[3]) - corner, at(quad.corners[1]) - corner,
                                    Rect::FromMinMax(quad.corners[0].uv, quad.corners[2].uv));
        }
        const std::span<Vertex> vertices = batcher.AddQuads(1);
        for (int i = 0; i < 4; ++i) {
            const Corner& corner = quad.corners[i];
            vertices[i] = {.position = origin + right * corner.position.x + up * corner.position.y,
                           .uv = corner.uv,
                           .color = PackColor(corner.color.WithAlpha(Math::Clamp01(corner.color.a) * fade)),
                           .params = Vec4(quad.level, 0, 0, 0)};
        }
    }
}
