#include "engine/render/SpriteRenderer.h"

#include <array>

#include "engine/render/Material.h"
#include "engine/render/SpriteQuad.h"

REGISTER_TYPE(SpriteRenderer);

namespace {

/// The four lines that cut one axis into border, middle and border. Borders shrink when they do not both fit.
std::array<float, 4> Cuts(float start, float length, float low, float high) {
    const float fit = low + high > std::abs(length) ? length / (low + high) : Math::Sign(length);
    return {start, start + low * fit, start + length - high * fit, start + length};
}

}  // namespace

void SpriteRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("m_sprite", m_sprite);
    fields("m_color", m_color);
    fields("m_flipX", m_flipX);
    fields("m_flipY", m_flipY);
    fields("m_size", m_size);
}

Vec2 SpriteRenderer::Size() const { return m_size.value_or(m_sprite ? m_sprite->WorldSize() : Vec2()); }

Mat4 SpriteRenderer::FlippedMatrix() const {
    Mat4 matrix = Owner()->LocalToWorld();
    if (m_flipX) matrix[0] = -matrix[0];
    if (m_flipY) matrix[1] = -matrix[1];
    return matrix;
}

Bounds SpriteRenderer::WorldBounds() const {
    const ::Sprite* sprite = m_sprite;
    const Rect area = sprite ? SpriteQuad::AreaOf(*sprite, m_size.value_or(sprite->WorldSize())) : Rect();
    const Bounds local{Vec3(area.Center(), 0.0f), Vec3(area.Size(), 0.0f)};
    if (m_flipX || m_flipY) return TransformBounds(FlippedMatrix(), local);
    return TransformBounds(Owner()->LocalToWorld(), local);
}

void SpriteRenderer::Draw(Batcher& batcher) {
    const ::Sprite* sprite = m_sprite;
    const Material& material = ActiveMaterial();
    // To a shader of its own, alpha may mean something else than opacity.
    if (!sprite || (m_color.a <= 0.0f && !material.Shader())) return;

    batcher.Use(&material, sprite->Texture());
    if (m_size && sprite->Border() != Vec4()) return DrawSliced(batcher, *sprite);
    const Rect area = SpriteQuad::AreaOf(*sprite, m_size.value_or(sprite->WorldSize()));
    const uint32_t color = PackColor(m_color);
    // Most sprites are not mirrored, and draw with their object's own matrix rather than a copy.
    if (m_flipX || m_flipY) return SpriteQuad::Add(batcher, FlippedMatrix(), area, sprite->Uv(), color);
    SpriteQuad::Add(batcher, Owner()->LocalToWorld(), area, sprite->Uv(), color);
}

void SpriteRenderer::DrawSliced(Batcher& batcher, const ::Sprite& sprite) const {
    const Rect area = SpriteQuad::AreaOf(sprite, Size());
    const Vec4 border = sprite.Border() / sprite.PixelsPerUnit();
    const auto xs = Cuts(area.x, area.width, border.x, border.z);
    const auto ys = Cuts(area.y, area.height, border.y, border.w);

    const Rect& uv = sprite.Uv();
    const Vec2 uvPerUnit = uv.Size() / sprite.Size();
    const Vec4 uvBorder = sprite.Border() * Vec4(uvPerUnit, uvPerUnit);
    const auto us = Cuts(uv.x, uv.width, uvBorder.x, uvBorder.z);
    const auto vs = Cuts(uv.y, uv.height, uvBorder.y, uvBorder.w);

    const Mat4 matrix = FlippedMatrix();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            SpriteQuad::Add(batcher, matrix, Rect::FromMinMax({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}),
                            Rect::FromMinMax({us[x], vs[y]}, {us[x + 1], vs[y + 1]}), PackColor(m_color));
        }
    }
}
