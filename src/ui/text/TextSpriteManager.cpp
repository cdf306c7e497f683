/*
 * Describes the shared list of text icons and looks up their tokens. The game reads definitions
 * through Load, while the key-building methods derive a definition's keys from its sprite sheet.
 * Those methods rebuild keys through the SpriteAnimKey constructor, which raises a hold of less
 * than one frame to 1.
 */
#include "ui/text/TextSpriteManager.h"

#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/text/SpriteSheet.h"

REGISTER_TYPE(TextSpriteManager);
REGISTER_TYPE(SpriteAnimation);

void TextSpriteManager::Describe(Fields& fields) {
    Asset::Describe(fields);
    fields("m_baseSpriteAsset", m_baseSpriteAsset);
    fields("m_textSprites", m_textSprites);
}

void SpriteAnimKey::Describe(Fields& fields) {
    fields("m_spriteIndex", m_spriteIndex);
    fields("m_frames", m_frames);
    fields("m_sprite", m_sprite);
}

void SpriteAnimation::Describe(Fields& fields) {
    Asset::Describe(fields);
    fields("m_keys", m_keys);
}

void TextSpriteDefinition::Describe(Fields& fields) {
    fields.Required("m_id", m_id);
    fields.Required("m_substitution", m_substitution);
    fields("m_spriteAsset", m_spriteAsset);
    fields("m_ticksPerKey", m_ticksPerKey);
    fields.Required("m_keys", m_keys);
}

bool TextSpriteDefinition::HasMultipleSprites() const { return m_spriteAsset && m_spriteAsset->Sprites().size() > 1; }

void TextSpriteDefinition::AutoGenerateKeys() {
    // Old keys go even if there is no sheet, which leaves the list empty.
    m_keys.clear();
    if (!m_spriteAsset) return;
    const std::vector<Ref<Sprite>>& sprites = m_spriteAsset->Sprites();
    for (size_t i = 0; i < sprites.size(); ++i) m_keys.emplace_back(int(i), m_ticksPerKey, sprites[i]);
}

void TextSpriteDefinition::InitSprites() {
    // A missing sheet is treated like a sheet of one sprite. With several sprites the existing
    // keys stay, and only their pictures are refreshed.
    if (!HasMultipleSprites()) m_keys = {SpriteAnimKey(0, m_ticksPerKey)};
    SetupSprites();
}

void TextSpriteDefinition::SetupSprites() {
    if (!m_spriteAsset) return;
    const std::vector<Ref<Sprite>>& sprites = m_spriteAsset->Sprites();
    for (SpriteAnimKey& key : m_keys) {
        // A key whose index is negative or past the end of the sheet keeps its index and hold but
        // gets no picture.
        const bool inSheet = key.m_spriteIndex >= 0 && size_t(key.m_spriteIndex) < sprites.size();
        key = SpriteAnimKey(key.m_spriteIndex, key.m_frames, inSheet ? sprites[size_t(key.m_spriteIndex)] : nullptr);
    }
}

Ref<TextSpriteManager> TextSpriteManager::Load() { return Resources::Require<TextSpriteManager>("textSprites"); }

std::string TextSpriteManager::GetTextSpriteName(TextSprite sprite) const {
    for (const TextSpriteDefinition& definition : m_textSprites) {
        // Matches by the enumerator's name, so `TextSprite::xp` needs a definition with the id
        // "xp", and renaming either one breaks the lookup. The first match wins.
        if (definition.m_id == EnumName(sprite)) return definition.m_substitution;
    }
    return {};
}
