#include "ui/text/TextSpriteManager.h"

#include "engine/assets/Resources.h"

REGISTER_TYPE(TextSpriteManager);

void TextSpriteManager::Describe(Fields& fields) {
    Asset::Describe(fields);
    fields("m_textSprites", m_textSprites);
}

void SpriteAnimKey::Describe(Fields& fields) {
    fields("m_spriteIndex", m_spriteIndex);
    fields("m_frames", m_frames);
}

void TextSpriteDefinition::Describe(Fields& fields) {
    fields.Required("m_id", m_id);
    fields.Required("m_substitution", m_substitution);
    fields.Required("m_keys", m_keys);
}

Ref<TextSpriteManager> TextSpriteManager::Load() { return Resources::Require<TextSpriteManager>("textSprites"); }

std::string TextSpriteManager::GetTextSpriteName(TextSprite sprite) const {
    for (const TextSpriteDefinition& definition : m_textSprites) {
        if (definition.m_id == EnumName(sprite)) return definition.m_substitution;
    }
    return {};
}
