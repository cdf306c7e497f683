#pragma once

#include <string>

#include "engine/core/Color.h"
#include "level/generator/LevelTemplateBase.h"

/// An egg: its sprite, glow and the particle of its collection.
class TemplateEgg : public LevelTemplateBase {
public:
    void Describe(Fields& fields) override;

    const std::string& CollectParticle() const { return m_collectParticle; }
    Ref<Sprite> EggSprite() const { return m_eggSprite; }
    Color GlowColor() const { return m_glowColor; }

protected:
    std::string m_collectParticle;
    Ref<Sprite> m_eggSprite;
    Color m_glowColor = Color::WHITE;
};
