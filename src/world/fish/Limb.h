#pragma once

#include "world/entities/EntityBase.h"

class CharacterTemplateLimb;

/// A fin, leg or antenna hung on a fish's body. Its sprites swing after the body like a stiff spring: a hidden mover
/// chases a point below the joint, and the sprite pivot turns toward it and shifts with it.
class Limb : public EntityBase {
public:
    void Describe(Fields& fields) override;
    void OnAllocate() override;
    void OnDespawn() override;
    bool Init(Ref<SceneObject> templateObject, Vec3 localPosition, Quat localRotation, Vec3 localScale) override;

    void InitTemplate(Ref<CharacterTemplateLimb> tpl);
    /// A point `m_stiffnessTargetDistance` below the joint, in the limb's own frame.
    Vec2 GetStiffLimbTarget() const;
    bool IsInUse() const { return static_cast<bool>(m_template); }
    void Show();
    void Hide();
    Ref<CharacterTemplateLimb> Template() const { return m_template; }
    void DespawnSubSprites();
    void SetScaleMultiplier(float /*scale*/) {}
    /// One frame of the swing, `dt` seconds long.
    void StepStiffLimb(float dt);

    Ref<SceneObject> SpritePivot() const { return m_transformSprite; }
    Vec2 MoverPosition() const { return m_stiffLimbMoverPos; }
    Vec2 MoverVelocity() const { return m_stiffLimbMoverVel; }
    void SetMover(Vec2 position, Vec2 velocity) {
        m_stiffLimbMoverPos = position;
        m_stiffLimbMoverVel = velocity;
    }

protected:
    void Update() override;

private:
    Ref<CharacterTemplateLimb> m_template;
    Ref<SceneObject> m_transformSprite;
    Vec2 m_baseSpriteLocalPos{0.0f};
    Vec2 m_stiffLimbMoverPos{0.0f};
    Vec2 m_stiffLimbMoverVel{0.0f};
};
