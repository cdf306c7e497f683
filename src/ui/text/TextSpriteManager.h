#pragma once

#include <vector>

#include "engine/assets/Asset.h"

class Sprite;
class SpriteSheet;

/// One picture of an animated icon, and how long it holds.
struct SpriteAnimKey {
    SpriteAnimKey() = default;
    SpriteAnimKey(int spriteIndex, int frames, Ref<::Sprite> sprite = {})
        : m_spriteIndex(spriteIndex), m_frames(std::max(frames, 1)), m_sprite(sprite) {}
    void Describe(Fields& fields);

    int SpriteIndex() const { return m_spriteIndex; }
    int Frames() const { return m_frames; }
    Ref<::Sprite> Sprite() const { return m_sprite; }

    int m_spriteIndex = 0;
    int m_frames = 1;  ///< Rendered frames, not seconds; at least 1.
    Ref<::Sprite> m_sprite;
};

/// An animation of keys on its own. Nothing plays these yet; a definition holds its keys itself.
class SpriteAnimation : public Asset {
public:
    void Describe(Fields& fields) override;
    const std::vector<SpriteAnimKey>& Keys() const { return m_keys; }

private:
    std::vector<SpriteAnimKey> m_keys;
};

/// One animated icon. Its pictures are the inline sprites "<id>_<index>".
struct TextSpriteDefinition {
    void Describe(Fields& fields);

    const std::string& Id() const { return m_id; }
    const std::string& Substitution() const { return m_substitution; }
    Ref<::SpriteSheet> SpriteAsset() const { return m_spriteAsset; }
    const std::vector<SpriteAnimKey>& Keys() const { return m_keys; }

    // For authoring: they fill the keys from the sheet, and the game never calls them.

    bool HasMultipleSprites() const;
    /// A key for each sprite of the sheet in turn, each held `m_ticksPerKey` frames.
    void AutoGenerateKeys();
    /// A sheet of one sprite gets exactly one key.
    void InitSprites();
    /// Each key takes the sheet's sprite at its index again.
    void SetupSprites();

    std::string m_id;
    std::string m_substitution;
    Ref<::SpriteSheet> m_spriteAsset;
    int m_ticksPerKey = 1;
    std::vector<SpriteAnimKey> m_keys;
};

/// The animated icons that a text can hold as tokens, such as "[xp]". The asset "textSprites".
class TextSpriteManager : public Asset {
public:
    void Describe(Fields& fields) override;
    // NOLINTNEXTLINE(readability-identifier-naming): names the design fixes
    enum class TextSprite { soft, xp, timer, premium, star };
    static Ref<TextSpriteManager> Load();
    /// The token to write in a text; empty if there is no such sprite.
    std::string GetTextSpriteName(TextSprite sprite) const;
    const std::vector<TextSpriteDefinition>& TextSprites() const { return m_textSprites; }
    /// The sheet of every label that holds animated icons.
    Ref<SpriteSheet> BaseSpriteAsset() const { return m_baseSpriteAsset; }

private:
    Ref<SpriteSheet> m_baseSpriteAsset;
    std::vector<TextSpriteDefinition> m_textSprites;
};
