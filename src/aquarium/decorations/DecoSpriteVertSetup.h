#pragma once

#include "engine/scene/Component.h"

class SpriteRenderer;

/// Writes where its sprite stands, and how tall it is, into the sprite's colour, so that a material can bend the
/// drawing about its foot as though the water moved it (`aquarium/spriteSway`). The colour is data, not a tint:
/// red and green are the world x and y over 255, shifted by a half, and blue the half height over 255.
class DecoSpriteVertSetup : public Component {
public:
    void Describe(Fields& fields) override;

protected:
    void OnCreated() override;
    void Update() override;

private:
    Ref<SpriteRenderer> m_spriteRenderer;
};
