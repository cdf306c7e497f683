#pragma once

#include "level/EntityTemplated.h"
#include "level/entities/IFishFood.h"
#include "level/entities/TemplateFood.h"

class CircleCollider2D;
class SpriteRenderer;

/// A food pellet that a feeder throws into the home tank: it flies out, is carried by the current, sinks, bounces on
/// the floor and turns to face its motion, until a fish eats it. It is never culled.
class LevelEntFood : public EntityTemplated<TemplateFood>, public IFishFood {
public:
    void Describe(Fields& fields) override;
    void UpdateEntity() override;

    /// Starts it moving; the feeder calls it right after the spawn.
    void Init(float velocityX, float velocityY);
    using EntityTemplated::Init;
    void SetupSpriteRenderer(bool resetRotation);
    void SetupCollider();

    Ref<SceneObject> Transform() const override { return EntityTemplated::Transform(); }
    Vec2 Position() const override { return EntityTemplated::Position(); }
    /// Eats it: its sound, its particle, and it is gone. False when it was eaten already.
    bool Consume() override;
    bool IsConsumed() const override { return !IsSpawned(); }

protected:
    bool InitTemplate() override;

private:
    void UpdateMovement();

    Ref<::SpriteRenderer> m_spriteRenderer;
    Ref<CircleCollider2D> m_collider;
    bool m_atRest = false;
    bool m_init = false;
};
