#pragma once

#include <string>

#include "level/generator/LevelTemplateBase.h"

class CircleCollider2D;
class EntityParticle;
class SpriteRenderer;

/// One kind of fish food: the pellet's look and size, and what it sounds and looks like when it is eaten.
class TemplateFood : public LevelTemplateBase {
public:
    void Describe(Fields& fields) override;

    /// Material, colour, sprite, rotation and scale of the pellet.
    Ref<::SpriteRenderer> SpriteRenderer() const { return m_spriteRenderer; }
    /// Only its radius counts.
    Ref<CircleCollider2D> Collider() const { return m_collider; }
    const std::string& CollectSound() const { return m_collectSound; }
    Ref<EntityParticle> ParticleConsumed() const { return m_particleConsumed; }

private:
    Ref<::SpriteRenderer> m_spriteRenderer;
    Ref<CircleCollider2D> m_collider;
    std::string m_collectSound;
    Ref<EntityParticle> m_particleConsumed;
};
