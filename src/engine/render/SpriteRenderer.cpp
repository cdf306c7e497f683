#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <array>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteQuad.h"
#include "engine/render/Texture.h"

REGISTER_TYPE(SpriteRenderer);

namespace {

/// The four lines that cut one axis into border, middle and border. Borders shrink when they do not both fit.
std::array<float, 4> Cuts(float start, float length, float low, float high) {
    const float fit = low + high > std::abs(length) ? length / (low + high) : Math::Sign(length);
    return {start, start + low * fit, start + length - high * fit, start + length};
}

/// A world-space stretch along `shift` of a drawing whose quad is `area` under `toWorld`: its front stays where it is
/// and its back reaches where its back was before the shift. `stretch` is how many times longer it grows along it.
Mat4 SweptBack(const Mat4& toWorld, const Rect& area, Vec2 shift, float& stretch) {
    stretch = 1.0f;
    const float length = Math::Length(shift);
    if (length <= 0.0f) return Mat4(1.0f);
    const Vec2 along = shift / length;
    float low = 1e30f, high = -1e30f;
    for (const Vec2& corner :
         {area.Min(), area.Max(), Vec2(area.Min().x, area.Max().y), Vec2(area.Max().x, area.Min().y)}) {
        const float at = glm::dot(Vec2(toWorld * Vec4(corner, 0.0f, 1.0f)), along);
        low = std::min(low, at);
        high = std::max(high, at);
    }
    const float extent = high - low;
    if (extent <= 1e-6f) return Mat4(1.0f);
    stretch = (extent + length) / extent;
    // p' = p + (stretch - 1) (p . along - high) along: the front line (at `high`) stays, the back moves back by
    // `length`.
    Mat4 sweep(1.0f);
    const float grow = stretch - 1.0f;
    sweep[0][0] += grow * along.x * along.x;
    sweep[0][1] += grow * along.x * along.y;
    sweep[1][0] += grow * along.y * along.x;
    sweep[1][1] += grow * along.y * along.y;
    sweep[3][0] = -grow * high * along.x;
    sweep[3][1] = -grow * high * along.y;
    return sweep;
}

// A stroke reaches back twice the way it came, so that each point of the trail lies under two strokes or more, as it
// lies under several dots in short frames: strokes that only met end to end would leave a bead at every frame.
constexpr float REACH = 2.0f;

}  // namespace

void SpriteRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("m_sprite", m_sprite);
    fields("m_color", m_color);
    fields("m_flipX", m_flipX);
    fields("m_flipY", m_flipY);
    fields("m_size", m_size);
    fields("m_hidesWhatLiesBehind", m_hides);
}

void SpriteRenderer::OnEnabled() {
    Renderer::OnEnabled();
    if (m_hides) SceneRenderer::AddHider(*this);
}

void SpriteRenderer::OnDisabled() {
    Renderer::OnDisabled();
    if (m_hides) SceneRenderer::RemoveHider(*this);
}

void SpriteRenderer::SetHidesWhatLiesBehind(bool hides) {
    if (hides == m_hides) return;
    m_hides = hides;
    if (!hides) return SceneRenderer::RemoveHider(*this);
    if (SceneRenderer::IsAdded(*this)) SceneRenderer::AddHider(*this);
}

std::optional<glm::ivec4> SpriteRenderer::HiddenPixels(const Mat4& viewProjection, Vec2Int targetSize,
                                                       std::vector<glm::ivec4>* narrower) const {
    const ::Sprite* sprite = m_sprite;
    if (!m_hides || !sprite || !sprite->Texture() || m_smearLongest > 0.0f || (m_size && sprite->Border() != Vec4())) {
        return std::nullopt;
    }
    // Its alpha must be its texels', which a colour of full alpha and the usual blend leave as they are.
    const Material& material = ActiveMaterial();
    if (m_color.a != 1.0f || material.Blend() != BlendMode::NORMAL || MaskInteraction() != ::MaskInteraction::NONE ||
        material.ActiveShader().MovesVertices()) {
        return std::nullopt;
    }
    const std::optional<glm::ivec4> block = sprite->OpaqueTexels();
    if (!block) return std::nullopt;
    const Texture& texture = *sprite->Texture();
    const Rect uv = sprite->Uv();
    const Vec2 texels = uv.Size() * texture.Size();
    const SpriteQuad::Placed placed =
        SpriteQuad::Place(DrawnMatrix(), SpriteQuad::AreaOf(*sprite, m_size.value_or(sprite->WorldSize())));
    const Vec2 half = Vec2(targetSize) * 0.5f;
    // Read from a smaller copy, its rows would blur into the clear ones about them.
    if (texture.HasSmallerCopies() &&
        !Batcher::DrawnAtFullSize(viewProjection, half, placed.corner, placed.across, placed.up, texels)) {
        return std::nullopt;
    }
    const Vec4 origin = viewProjection * Vec4(placed.corner, 1.0f);
    const Vec4 right = viewProjection * Vec4(placed.corner + placed.across, 1.0f);
    const Vec4 top = viewProjection * Vec4(placed.corner + placed.up, 1.0f);
    const float slant = origin.w * 1e-4f;
    if (origin.w <= 0.0f || std::abs(right.w - origin.w) > slant || std::abs(top.w - origin.w) > slant) {
        return std::nullopt;
    }
    const Vec2 start = (Vec2(origin) / origin.w + 1.0f) * half;
    const Vec2 across = (Vec2(right) / right.w + 1.0f) * half - start;
    const Vec2 up = (Vec2(top) / top.w + 1.0f) * half - start;
    // Upright on the target, so that its texel rows lie along rows of pixels.
    constexpr float UPRIGHT = 1e-3f;
    if (std::abs(across.y) > UPRIGHT || std::abs(up.x) > UPRIGHT || across.x == 0.0f || up.y == 0.0f) {
        return std::nullopt;
    }
    // A filtered read takes the two texels nearest on each axis: a pixel is sure of opaque ones a texel in from the
    // block's sides, give or take another for rounding on the way.
    const Vec2 low = uv.Min() * texture.Size();
    const auto pixelsOf = [&](const glm::ivec4& opaque) -> std::optional<glm::ivec4> {
        const float fromX = (float(opaque.x) + 1.5f - low.x) / texels.x;
        const float toX = (float(opaque.z) - 1.5f - low.x) / texels.x;
        const float fromY = (float(opaque.y) + 1.5f - low.y) / texels.y;
        const float toY = (float(opaque.w) - 1.5f - low.y) / texels.y;
        if (fromX >= toX || fromY >= toY) return std::nullopt;
        const auto pixels = [](float a, float b, int most) {
            // Pixels whose centres lie within, less one on either side.
            const int first = int(std::ceil(std::min(a, b) - 0.5f)) + 1;
            const int last = int(std::floor(std::max(a, b) - 0.5f)) - 1;
            return glm::ivec2(std::clamp(first, 0, most), std::clamp(last + 1, 0, most));
        };
        const glm::ivec2 columns = pixels(start.x + fromX * across.x, start.x + toX * across.x, targetSize.x);
        const glm::ivec2 lines = pixels(start.y + fromY * up.y, start.y + toY * up.y, targetSize.y);
        if (columns.x >= columns.y || lines.x >= lines.y) return std::nullopt;
        return glm::ivec4(columns.x, lines.x, columns.y, lines.y);
    };
    const std::optional<glm::ivec4> hidden = pixelsOf(*block);
    if (hidden && narrower) {
        for (const glm::ivec4& column : sprite->OpaqueColumns()) {
            if (const std::optional<glm::ivec4> pixels = pixelsOf(column)) narrower->push_back(*pixels);
        }
    }
    return hidden;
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
    // Most sprites are not mirrored, and are measured with their object's own matrix rather than a copy.
    Bounds bounds =
        m_flipX || m_flipY ? TransformBounds(FlippedMatrix(), local) : TransformBounds(Owner()->LocalToWorld(), local);
    if (const Vec2 shift = SmearShift(); shift != Vec2(0.0f)) {
        Bounds before = bounds;
        before.center -= Vec3(shift * REACH, 0.0f);
        bounds.Encapsulate(before);
    }
    return bounds;
}

Vec2 SpriteRenderer::SmearShift() const {
    if (m_smearLongest <= 0.0f) return Vec2(0.0f);
    const int frame = Time::FrameCount();
    // Until it is drawn in this frame, where it was drawn last is where the stroke starts, if that was the frame
    // before.
    const std::optional<Vec2> from = m_smearFrame == frame       ? m_smearFrom
                                     : m_smearFrame == frame - 1 ? std::optional(m_smearAt)
                                                                 : std::nullopt;
    if (!from) return Vec2(0.0f);
    const Vec2 shift = Vec2(DrawnMatrix()[3]) - *from;
    return Math::Length(shift) > m_smearLongest ? Vec2(0.0f) : shift;
}

void SpriteRenderer::Draw(Batcher& batcher) {
    const ::Sprite* sprite = m_sprite;
    const Material& material = ActiveMaterial();
    // To a shader of its own, alpha may mean something else than opacity.
    if (!sprite || (m_color.a <= 0.0f && !material.Shader())) return;

    batcher.Use(&material, sprite->Texture());
    if (m_size && sprite->Border() != Vec4()) return DrawSliced(batcher, *sprite);
    const Rect area = SpriteQuad::AreaOf(*sprite, m_size.value_or(sprite->WorldSize()));
    if (m_smearLongest > 0.0f) return DrawSmeared(batcher, *sprite, area);
    const uint32_t color = PackColor(m_color);
    if (!sprite->Columns().empty()) {
        return SpriteQuad::AddColumns(batcher, m_flipX || m_flipY ? FlippedMatrix() : Owner()->LocalToWorld(), area,
                                      sprite->Uv(), sprite->Columns(), color);
    }
    if (!sprite->Mesh().triangles.empty()) {
        return SpriteQuad::AddMesh(batcher, m_flipX || m_flipY ? FlippedMatrix() : Owner()->LocalToWorld(), area,
                                   sprite->Uv(), sprite->Mesh(), color);
    }
    // Most sprites are not mirrored, and draw with their object's own matrix rather than a copy.
    if (m_flipX || m_flipY) return SpriteQuad::Add(batcher, FlippedMatrix(), area, sprite->Uv(), color);
    SpriteQuad::Add(batcher, Owner()->LocalToWorld(), area, sprite->Uv(), color);
}

bool SpriteRenderer::DrawsOneQuad(const Material*& material, const Texture*& texture) const {
    const ::Sprite* sprite = m_sprite;
    if (!sprite || m_smearLongest > 0.0f || (m_size && sprite->Border() != Vec4()) || !sprite->Columns().empty() ||
        !sprite->Mesh().triangles.empty() || MaskInteraction() != ::MaskInteraction::NONE ||
        !Owner()->IsWorldUpToDate()) {
        return false;
    }
    material = &ActiveMaterial();
    // What Draw leaves out is no quad either.
    if (m_color.a <= 0.0f && !material->Shader()) return false;
    texture = sprite->Texture();
    return true;
}

bool SpriteRenderer::WriteQuad(std::span<Vertex> quad, const Batcher::FullSizeTest& fullSize) const {
    const ::Sprite& sprite = *m_sprite;
    const Rect area = SpriteQuad::AreaOf(sprite, m_size.value_or(sprite.WorldSize()));
    const SpriteQuad::Placed placed = SpriteQuad::Place(DrawnMatrix(), area);
    SpriteQuad::Write(quad, placed, area, sprite.Uv(), PackColor(m_color));
    return fullSize(placed.corner, placed.across, placed.up, sprite.Uv());
}

void SpriteRenderer::DrawSmeared(Batcher& batcher, const ::Sprite& sprite, const Rect& area) {
    const Mat4 matrix = DrawnMatrix();
    const Vec2 shift = SmearShift();
    if (const int frame = Time::FrameCount(); m_smearFrame != frame) {
        m_smearFrom = m_smearFrame == frame - 1 ? std::optional(m_smearAt) : std::nullopt;
        m_smearAt = Vec2(matrix[3]);
        m_smearFrame = frame;
    }
    float stretch = 1.0f;
    const Mat4 sweep = SweptBack(matrix, area, shift * REACH, stretch);
    ::Color color = m_color;
    color.r /= stretch, color.g /= stretch, color.b /= stretch;
    SpriteQuad::Add(batcher, sweep * matrix, area, sprite.Uv(), PackColor(color));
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
