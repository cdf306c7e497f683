/*
 * Turns a sprite, or a plain colour, into quads in the way that `Type` picks. Simple images take
 * one quad, sliced ones up to nine, tiled ones a grid, and filled ones a bar or a sweep round the
 * middle. Bars, tiles and covering pictures are built whole and then trimmed by `Crop`, so that
 * the picture is cut and not squeezed.
 */
#include "engine/canvas/graphics/Image.h"

#include "engine/canvas/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

REGISTER_TYPE(Image);

namespace {

constexpr float MOST_TILES_ACROSS = 64;

/// The part of `rect` between two shares of its size.
Rect Portion(const Rect& rect, Vec2 from, Vec2 to) {
    return Rect::FromMinMax(rect.Min() + rect.Size() * from, rect.Min() + rect.Size() * to);
}

/// Cuts upright quads to a box, picture and all.
void Crop(QuadMesh& mesh, const Rect& keep) {
    for (QuadMesh::Quad& quad : mesh.quads) {
        // Copies, because the loop below overwrites the corners that it measures from. A quad from
        // x 0 to 100 cut at 50 gets a share of 0.5 there, and so half of its picture. One wholly
        // outside shrinks to no area but stays in the list.
        const QuadMesh::Corner low = quad.corners[0], high = quad.corners[2];
        for (QuadMesh::Corner& corner : quad.corners) {
            corner.position = glm::clamp(corner.position, keep.Min(), keep.Max());
            for (int axis = 0; axis < 2; ++axis) {
                const float share = Math::InverseLerp(low.position[axis], high.position[axis], corner.position[axis]);
                corner.uv[axis] = Math::Lerp(low.uv[axis], high.uv[axis], share);
            }
        }
    }
}

}  // namespace

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("m_sprite", m_sprite);
    fields("m_type", m_type);
    fields("m_fill", m_fill);
    fields("m_fillAmount", m_fillAmount);
    fields("m_preserveAspect", m_preserveAspect);
    fields("m_cover", m_cover);
    fields("m_borderScale", m_borderScale);
}

void Image::SetSprite(Ref<::Sprite> sprite) {
    m_sprite = sprite;
    SetMeshDirty();
}

bool Image::HasBorder() const { return m_sprite && m_sprite->Border() != Vec4(); }

ImageType Image::Type() const {
    // Worked out at each call, so an image without a named type follows a new sprite or fill
    // method.
    return m_type.value_or(m_fill ? ImageType::FILLED : HasBorder() ? ImageType::SLICED : ImageType::SIMPLE);
}

Vec2 Image::NativeSize() const { return m_sprite ? m_sprite->Size() : Vec2(); }

void Image::SetNativeSize() {
    if (m_sprite) RectTransform()->SetSize(NativeSize());
}

float Image::PreferredAlong(int axis) const { return m_sprite ? NativeSize()[axis] : -1; }

Rect Image::DrawnRect(const Rect& rect, bool cover) const {
    if ((!m_preserveAspect && !cover) || !m_sprite || NativeSize().x <= 0 || NativeSize().y <= 0) return rect;
    const Vec2 scales = rect.Size() / NativeSize();
    // A 100 by 50 sprite in a 200 by 200 rectangle has scales 2 and 4: fitting takes 2 and gives
    // 200 by 100, covering takes 4 and gives 400 by 200.
    const Vec2 half = NativeSize() * (cover ? std::max(scales.x, scales.y) : std::min(scales.x, scales.y)) / 2.0f;
    return Rect::FromMinMax(rect.Center() - half, rect.Center() + half);
}

void Image::BuildMesh(QuadMesh& mesh, const Rect& rect) const {
    if (rect.width <= 0 || rect.height <= 0) return;
    const FillMethod method = m_fill.value_or(FillMethod::FROM_LEFT);
    switch (Type()) {
        case ImageType::SIMPLE:
            AddWhole(mesh, DrawnRect(rect, m_cover));
            if (m_cover) Crop(mesh, rect);
            return;
        case ImageType::SLICED: return AddSlices(mesh, rect);
        case ImageType::TILED: return AddTiles(mesh, rect);
        case ImageType::FILLED:
            // Relies on the enum listing the four straight directions before the two radial ones.
            if (method < FillMethod::CLOCKWISE) return AddBar(mesh, DrawnRect(rect), method);
            return AddSweep(mesh, DrawnRect(rect), method == FillMethod::CLOCKWISE);
    }
}

void Image::AddWhole(QuadMesh& mesh, const Rect& rect) const {
    mesh.Add(rect, m_sprite ? m_sprite->Uv() : Rect{0, 0, 1, 1}, GetColor(), m_sprite ? m_sprite->Texture() : nullptr);
}

void Image::AddSlices(QuadMesh& mesh, const Rect& rect) const {
    if (!HasBorder()) return AddWhole(mesh, rect);
    const Vec4 border = m_sprite->Border();
    const Vec2 low(border.x, border.y), high(border.z, border.w);
    // Borders that do not fit shrink along both axes, and an axis without any scales its ends: round corners stay
    // round.
    float scale = m_borderScale;
    for (int axis = 0; axis < 2; ++axis) {
        const float fixed = low[axis] + high[axis];
        // With borders only left and right, a 50 high sprite in a 100 high rectangle doubles the
        // scale, so that its ends grow as wide as they grow tall.
        if (fixed == 0) scale *= rect.Size()[axis] / NativeSize()[axis];
    }
    for (int axis = 0; axis < 2; ++axis) {
        const float fixed = low[axis] + high[axis];
        // A loop of its own, since the limit must apply to the finished scale: ends of 20 and 20
        // in a width of 60 allow at most 1.5, where they just meet.
        if (fixed > 0) scale = std::min(scale, rect.Size()[axis] / fixed);
    }

    const Vec2 places[] = {rect.Min(), rect.Min() + low * scale, rect.Max() - high * scale, rect.Max()};
    const Vec2 shares[] = {Vec2(0), low / NativeSize(), 1.0f - high / NativeSize(), Vec2(1)};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            const Vec2 min(places[x].x, places[y].y), max(places[x + 1].x, places[y + 1].y);
            // A side without a border, or a middle that the ends have used up, leaves cells
            // without area.
            if (max.x <= min.x || max.y <= min.y) continue;
            const Rect uv = Portion(m_sprite->Uv(), {shares[x].x, shares[y].y}, {shares[x + 1].x, shares[y + 1].y});
            mesh.Add(Rect::FromMinMax(min, max), uv, GetColor(), m_sprite->Texture());
        }
    }
}

void Image::AddTiles(QuadMesh& mesh, const Rect& rect) const {
    if (!m_sprite) return AddWhole(mesh, rect);
    // The lower limit bounds the number of quads: 10 wide tiles in a 6400 wide rectangle become
    // 100 wide. It also keeps the steps below above zero when the sprite has no size, without
    // which the loops would not end.
    const Vec2 tile = glm::max(NativeSize() * m_borderScale, rect.Size() / MOST_TILES_ACROSS);
    for (float y = 0; y < rect.height; y += tile.y) {
        for (float x = 0; x < rect.width; x += tile.x) AddWhole(mesh, {rect.x + x, rect.y + y, tile.x, tile.y});
    }
    Crop(mesh, rect);
}

void Image::AddBar(QuadMesh& mesh, const Rect& rect, FillMethod method) const {
    const int axis = method == FillMethod::FROM_LEFT || method == FillMethod::FROM_RIGHT ? 0 : 1;
    Vec2 from(0), to(1);
    if (method == FillMethod::FROM_LEFT || method == FillMethod::FROM_BOTTOM) {
        to[axis] = Math::Clamp01(m_fillAmount);
    } else {
        from[axis] = 1 - Math::Clamp01(m_fillAmount);
    }
    // Laid out at full length first, so the slices stay put as the amount changes. From the right,
    // 0.3 keeps the shares 0.7 to 1.
    AddSlices(mesh, rect);
    Crop(mesh, Portion(rect, from, to));
}

void Image::AddSweep(QuadMesh& mesh, const Rect& rect, bool clockwise) const {
    const Rect uv = m_sprite ? m_sprite->Uv() : Rect{0, 0, 1, 1};
    const auto cornerAt = [&](Vec2 share) {
        return QuadMesh::Corner{rect.Min() + rect.Size() * share, uv.Min() + uv.Size() * share, GetColor()};
    };
    const auto rimAt = [&](float turns) {
        const Vec2 way(std::sin(turns * Math::TWO_PI) * (clockwise ? 1 : -1), std::cos(turns * Math::TWO_PI));
        // Dividing by the larger part pushes the direction out to the edge: an eighth of a turn
        // clockwise gives (1, 1), the top right corner, whatever the rectangle's proportions.
        return cornerAt(0.5f + 0.5f * way / std::max(std::abs(way.x), std::abs(way.y)));
    };
    // A quad for each quarter: the middle, where the quarter starts, the rectangle's corner, and where it ends.
    const float amount = Math::Clamp01(m_fillAmount);
    // The last quarter is cut short by the amount. At 0.3 the second quad runs from 0.25 to 0.3
    // and its last two corners coincide, which leaves a triangle.
    for (float start = 0; start < amount; start += 0.25f) {
        AddWhole(mesh, rect);
        mesh.quads.back().corners = {cornerAt(Vec2(0.5f)), rimAt(start), rimAt(std::min(start + 0.125f, amount)),
                                     rimAt(std::min(start + 0.25f, amount))};
    }
}
