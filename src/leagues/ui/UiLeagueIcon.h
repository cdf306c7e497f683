#pragma once

#include <optional>

#include "engine/scene/Component.h"

class Image;
class SpriteRenderer;

/// The icon of the player's league rank, in the world or in a screen. It hides while the league is off or signed out,
/// and for a rank it has no picture of.
class UiLeagueIcon : public Component {
public:
    void Describe(Fields& fields) override;

    /// Without a rank, the player's current one.
    void UpdateSprite(std::optional<int> rank = std::nullopt);
    void Disable();

private:
    Ref<SpriteRenderer> m_spriteRenderer;
    Ref<Image> m_image;
};
