#pragma once

#include "engine/assets/Asset.h"

struct SpriteAnimKey {
    void Describe(Fields& fields);

    int m_spriteIndex = 0;
    int m_frames = 1;  ///< Rendered frames, not seconds.
};

/// One animated icon. Its pictures are the inline sprites "<id>_<index>".
struct TextSpriteDefinition {
    void Describe(Fields& fields);

    std::string m_id;
    std::string m_substitution;
    std::vector<SpriteAnimKey> m_keys;
};

/// The animated icons that a text can hold as tokens, such as "[xp]". The asset "textSprites".
class TextSpriteManager : public Asset {
public:
    void Describe(Fields& fields) override;
    enum class TextSprite { soft, xp, timer, premium, star };
    static Ref<TextSpriteManager> Load();
    /// The token to write in a text; empty if there is no such sprite.
    std::string GetTextSpriteName(TextSprite sprite) const;
    const std::vector<TextSpriteDefinition>& TextSprites() const { return m_textSprites; }

private:
    std::vector<TextSpriteDefinition> m_textSprites;
};
