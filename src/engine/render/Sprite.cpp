#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

Sprite::Sprite(Ref<::Texture> texture, Vec2 pivot, float pixelsPerUnit)
    : m_texture(texture), m_layout{.size = texture->Size(), .pivot = pivot, .pixelsPerUnit = pixelsPerUnit} {}

Sprite::Sprite(std::shared_ptr<::Texture> page, const Layout& layout)
    : m_page(std::move(page)), m_texture(m_page.get()), m_layout(layout) {}

Bounds Sprite::LocalBounds() const { return {Vec3((0.5f - Pivot()) * WorldSize(), 0.0f), Vec3(WorldSize(), 0.0f)}; }
