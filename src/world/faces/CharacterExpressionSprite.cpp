/*
 * Binds one renderer to a template's look and a set of frames, then swaps its sprite by
 * expression. InitTemplate drops the old binding first and makes a new one only when a template is
 * given. After a setup without one, the setters do nothing and HasExpression gives false.
 */
#include "world/faces/CharacterExpressionSprite.h"

#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsSprite.h"
#include "world/faces/CharacterExpressionSpriteFrames.h"

void CharacterExpressionSprite::InitTemplate(Ref<SceneObject> transform, Ref<SpriteRenderer> sprite,
                                             Ref<SpriteRenderer> templateSprite,
                                             Ref<CharacterExpressionSpriteFrames> frames) {
    m_sprite = nullptr;
    m_expressions = nullptr;
    m_transform = nullptr;
    if (!transform) return;
    if (templateSprite) {
        m_transform = transform;
        ExtensionsSprite::ApplyTemplateSprite(sprite, templateSprite);
        m_expressions = frames;
        m_sprite = sprite;
        transform->SetActive(true);
    } else {
        transform->SetActive(false);
    }
}

bool CharacterExpressionSprite::HasExpression(CharacterDisposition::ExpressionType type) const {
    return m_expressions && m_expressions->HasExpression(type);
}

void CharacterExpressionSprite::SetExpression(CharacterDisposition::ExpressionType type) {
    // Frames are optional: without them the renderer keeps the look copied from the template.
    if (m_sprite && m_expressions) m_sprite->SetSprite(m_expressions->GetExpression(type));
}

void CharacterExpressionSprite::SetLocalPos(Vec2 position) {
    if (m_transform) m_transform->SetLocalPosition({position, 0.0f});
}

void CharacterExpressionSprite::SetRotation(Quat rotation) {
    if (m_transform) m_transform->SetRotation(rotation);
}
