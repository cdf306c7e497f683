/*
 * Maps expressions to sprites by searching a short list in order, with a default for those not
 * listed.
 */
#include "world/faces/CharacterExpressionSpriteFrames.h"

#include "engine/render/Sprite.h"

REGISTER_TYPE(CharacterExpressionSpriteFrames);

void CharacterExpressionSpriteFrames::ExpressionSpriteMap::Describe(Fields& fields) {
    fields("m_expression", m_expression);
    fields("m_sprite", m_sprite);
}

void CharacterExpressionSpriteFrames::Describe(Fields& fields) {
    fields("m_default", m_default);
    fields("m_expressions", m_expressions);
}

bool CharacterExpressionSpriteFrames::HasExpression(CharacterDisposition::ExpressionType type) const {
    // Tells a listed expression from a defaulted one, which the result of GetExpression cannot
    // show.
    return std::ranges::any_of(m_expressions,
                               [type](const ExpressionSpriteMap& map) { return map.m_expression == type; });
}

Ref<Sprite> CharacterExpressionSpriteFrames::GetExpression(CharacterDisposition::ExpressionType type) const {
    for (const ExpressionSpriteMap& map : m_expressions) {
        // A listed entry with no sprite returns null; the default serves only expressions missing
        // from the list.
        if (map.m_expression == type) return map.m_sprite;
    }
    return m_default;
}
