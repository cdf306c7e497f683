/*
 * Draws a sprite's shape as a cutout and decides which places in the drawing order it affects. The
 * alpha cutoff travels in the vertex colour, so masks with different cutoffs share one material.
 * SceneRenderer holds the mask while it is enabled.
 */
#include "engine/render/SpriteMask.h"

#include "engine/render/Batcher.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteQuad.h"

REGISTER_TYPE(SpriteMask);

namespace {

constexpr const char* CUTOUT_SHADER = R"(
#pragma fragment
vec4 Fragment() {
    if (MainTexel().a < vColor.a) discard;
    return vec4(1.0);
}
)";

const Material& CutoutMaterial() {
    static Shader shader("mask", CUTOUT_SHADER);
    static Material material;
    material.SetShader(&shader);
    return material;
}

}  // namespace

void SpriteMask::Describe(Fields& fields) {
    fields("m_sprite", m_sprite);
    fields("m_alphaCutoff", m_alphaCutoff);
    fields("m_customRange", m_customRange);
    m_front.Describe(fields, "m_frontLayer", "m_frontOrder");
    m_back.Describe(fields, "m_backLayer", "m_backOrder");
}

// Moves both ends of the range to the same layer and leaves their orders alone.
void SpriteMask::SetSortingLayerId(int id) {
    m_front.SetLayerId(id);
    m_back.SetLayerId(id);
}

bool SpriteMask::Affects(const SortingPlace& place) const {
    // The back end is excluded and the front included: within one layer, a back order of 2 and a
    // front of 5 affect orders 3, 4 and 5. Equal ends affect nothing.
    return m_sprite && (!m_customRange || (place.Key() > m_back.Key() && place.Key() <= m_front.Key()));
}

Bounds SpriteMask::WorldBounds() const {
    return TransformBounds(Owner()->LocalToWorld(), m_sprite ? m_sprite->LocalBounds() : Bounds());
}

// Needs a sprite to be set, whereas WorldBounds also copes with none.
void SpriteMask::Draw(Batcher& batcher) const {
    batcher.Use(&CutoutMaterial(), m_sprite->Texture());
    SpriteQuad::Add(batcher, Owner()->LocalToWorld(), SpriteQuad::AreaOf(*m_sprite, m_sprite->WorldSize()),
                    m_sprite->Uv(), PackColor(Color::WHITE.WithAlpha(m_alphaCutoff)));
}

void SpriteMask::OnEnabled() { SceneRenderer::Add(*this); }
void SpriteMask::OnDisabled() { SceneRenderer::Remove(*this); }
