#pragma once

#include "engine/physics/ContactListener.h"
#include "level/EntityTemplated.h"
#include "level/generator/TemplatePrize.h"

class CircleCollider2D;
class EntityParticle;
class PrizeLevelPlacement;
class SpriteRenderer;

/// A peg or bumper of the prize level: the fish bounces off it; some pop after enough bumps, some pay shells, gems,
/// a warp gate or the final pegs, and some belong to a group that pays together.
class LevelEntPrizeBumper : public EntityTemplated<TemplatePrizeBumper>, public ContactListener {
public:
    using BumperType = TemplatePrizeBumper::BumperType;
    using GroupTriggeringType = TemplatePrizeBumper::GroupTriggeringType;

    /// Moving bumpers circulate through a band this wide.
    static constexpr float WRAP_WIDTH = 16;
    /// Degrees off the line of the machine's pull that a bump always sends the fish at least.
    static constexpr float MIN_BUMP_TIP_DEGREES = 15;

    void Describe(Fields& fields) override;

    void OnAllocate() override;
    void OnDespawn() override;
    void UpdateEntity() override;
    void UpdateEntityFixed() override;

    void OnCollisionEnter(const Collision2D& collision) override { DoCollision(collision); }
    void OnCollisionStay(const Collision2D& collision) override { DoCollision(collision); }
    void DoCollision(const Collision2D& collision);
    /// Counts a bump and answers the speed the fish leaves with.
    float Bump();
    /// The way a bump sends the fish: away from the bumper's centre (`apart`, from it to the fish), but never within
    /// `MIN_BUMP_TIP_DEGREES` of straight back against the pull; a dead-centre hit tips to alternate sides by the
    /// count.
    static Vec2 BumpDirection(Vec2 apart, Vec2 pull, int bumpCount);
    void BumpEffects();
    void Pop();
    void PopEffects();
    void GiveReward();
    void SetGroupTriggerCompletion(float completion);
    void ToTriggered();
    void SetLiveEventTheme();
    int GetPlacementGroupId() const;
    PrizeLevelPlacement* GetPlacement() const { return m_placement; }

    void SetPlacement(PrizeLevelPlacement* placement) { m_placement = placement; }
    void SetInvincible(bool invincible) { m_invincible = invincible; }
    void SetGroupDespawnIndex(int index) { m_groupDespawnIndex = index; }
    int BumpCount() const { return m_bumpCount; }
    Ref<SpriteRenderer> Glow() const { return m_glowRenderer; }
    float RotationSpeed() const { return m_rotationSpeed; }

protected:
    bool InitTemplate() override;

private:
    bool InDespawnGroup() const;

    Ref<SpriteRenderer> m_spriteRenderer;
    Ref<SpriteRenderer> m_backing;
    Ref<SpriteRenderer> m_glowRenderer;
    Ref<CircleCollider2D> m_collider;
    Ref<SceneObject> m_visualsTransform;
    Vec3 m_initialVisualsScale{1};
    Ref<EntityParticle> m_persistentParticle;
    float m_rotationSpeed = 0;
    float m_baseRotationSpeed = -100;
    int m_bumpCount = 0;
    int m_groupDespawnIndex = 0;
    bool m_justBumped = false;
    bool m_invincible = false;
    PrizeLevelPlacement* m_placement = nullptr;
};
