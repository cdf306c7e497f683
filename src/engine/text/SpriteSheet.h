#pragma once

#include <string>
#include <vector>

#include "engine/assets/Asset.h"

class Sprite;

/// The sprites that a text can show inline. `<sprite=1>` counts along the list; `<sprite name=gem>` is the listed
/// sprite whose name ends in "gem", or else the sprite "gem" in the sheet's folder of art.
class SpriteSheet : public Asset {
public:
    /// The sheet of labels that name none, and the one that is asked for what another sheet lacks.
    static constexpr const char* DEFAULT_NAME = "inlineSprites";

    void Describe(Fields& fields) override;

    const std::vector<Ref<Sprite>>& Sprites() const { return m_sprites; }
    Ref<Sprite> Find(const std::string& indexOrName) const;

private:
    std::vector<Ref<Sprite>> m_sprites;
    std::string m_folder;
};
