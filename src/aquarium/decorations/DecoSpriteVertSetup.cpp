/*
 * Refreshes the encoded colour every frame, so it follows the sprite as it moves or changes size.
 */
#include "aquarium/decorations/DecoSpriteVertSetup.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(DecoSpriteVertSetup);

void DecoSpriteVertSetup::Describe(Fields& fields) { fields("m_spriteRenderer", m_spriteRenderer); }

void DecoSpriteVertSetup::OnCreated() {
    if (!m_spriteRenderer) m_spriteRenderer = GetComponent<SpriteRenderer>();
}

void DecoSpriteVertSetup::Update() {
    if (!m_spriteRenderer) return;
    const Vec3 at = Owner()->Position();
    const float halfHeight = m_spriteRenderer->WorldBounds().size.y * 0.5f;
    // A sprite at (51, -51) with a half height of 2.55 gives red 0.7, green 0.3 and blue 0.01.
    m_spriteRenderer->SetColor({at.x / 255 + 0.5f, at.y / 255 + 0.5f, halfHeight / 255, 1});
}
