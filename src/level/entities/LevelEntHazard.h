#pragma once

#include "level/EntityTemplated.h"
#include "level/generator/TemplateHazard.h"

class AudioSource;
class FluidInkBrush;
class FluidVelocityBrush;
class MeshRenderer;
class PolygonCollider2D;
class SortingGroup;
class SpriteRenderer;
class UVScroll;

/// The obstacle of a run, one class for every look and behaviour: it spins, stirs the water, hums as it passes and
/// runs its behaviour against the fish. It never kills by itself: its colliders sit on the layer `Death`, and the
/// fish's death outline reacts to them, so a hazard is deadly exactly while one of its collider objects is active.
/// Binaries and orbitals spawn hazards as their children.
class LevelEntHazard : public EntityTemplated<TemplateHazard> {
public:
    /// A beam pulses once in this many seconds of the fixed-step clock, deadly for the first `BEAM_FLASH` of them.
    static constexpr float BEAM_PERIOD = 0.96775f;
    static constexpr float BEAM_FLASH = 0.25f;

    void Describe(Fields& fields) override;

    void OnAllocate() override;
    void OnDespawn() override;
    void UpdateEntity() override;
    /// Also turns the velocity brush along the way it goes.
    void SetVelocity(Vec3 velocity) override;

    /// Fires a popper or a laser.
    void Pop();
    /// Despawns this spawn of it after `delay` scaled seconds, on the game's scheduler, unless it has gone back to
    /// its pool before then.
    void DestroyAfterTime(float delay);

    void UpdateSound();
    void SetupMainSprite();
    void SetupGlowSprite();
    void SetupMesh();
    void SetupInkBrush();
    void SetupVelocityBrush();

    bool Activated() const { return m_activated; }
    float Progress() const { return m_progress; }
    Ref<SceneObject> CircleCollider() const { return m_circleCollider; }
    Ref<PolygonCollider2D> PolyCollider() const { return m_polyCollider; }
    Ref<SceneObject> Rotator() const { return m_rotator; }
    Ref<SpriteRenderer> FrontSprite() const { return m_frontSpriteRenderer; }
    Ref<SpriteRenderer> GlowSprite() const { return m_glowSpriteRenderer; }
    Ref<::MeshRenderer> Mesh() const { return m_meshRenderer; }
    /// Sides of the prism whose turning narrows the glow; 0 when it has no mesh.
    int GlowPolyScale() const { return m_glowPolyScale; }
    Ref<::AudioSource> SoundLoop() const { return m_soundLoop; }

protected:
    bool InitTemplate() override;

private:
    void UpdatePopper(bool playerPresent, float playerHeight);
    void UpdateLaser(bool playerPresent, float playerHeight);
    void UpdateBeam();
    void UpdateShrinker(bool playerPresent, float playerHeight);
    void UpdateGrower(bool playerPresent, float playerHeight);
    void UpdateWobbler();
    void UpdatePrismGlow();
    bool IsUnburstPopper() const {
        return m_template->Behaviour() == TemplateHazard::BehaviourType::POPPER && !m_activated;
    }
    void SetUniformScale(float scale);
    void SetSortingLayer(const char* layer);
    static Sequence CoDestroyAfterTime(Ref<LevelEntHazard> hazard, int spawn, float delay);

    Ref<SpriteRenderer> m_frontSpriteRenderer;
    Ref<SpriteRenderer> m_glowSpriteRenderer;
    Ref<::MeshRenderer> m_meshRenderer;
    Ref<UVScroll> m_uvScroller;
    Ref<::SortingGroup> m_sortingGroup;
    Ref<FluidInkBrush> m_fluidInkBrush;
    Ref<FluidVelocityBrush> m_fluidVelocityBrush;
    Ref<SceneObject> m_rotator;
    Ref<SceneObject> m_circleCollider;
    Ref<PolygonCollider2D> m_polyCollider;
    Ref<::AudioSource> m_soundLoop;

    float m_rotationSpeed = 0;  ///< Degrees a second.
    Vec3 m_rotationSpeed3D{0};  ///< Euler degrees a second.
    float m_inkRotationSpeed = 0;
    float m_finalScale = 1;
    float m_activatePos = 0;  ///< Popper: height above the fish where it pops. Laser: the fish's height.
    bool m_activated = false;
    float m_startPos = 0;
    float m_progress = 0;
    int m_glowPolyScale = 0;  ///< Sides of the prism; 0 without one.
    bool m_primed = false;
    float m_lifeTime = 0;
    float m_frequencyMod = 1;
    float m_slant = 0;  ///< Beam: degrees about the view's axis that the level tilted it by.
    Vec3 m_levelSpeed{0, 6, 0};
    bool m_initialized = false;
    int m_spawnCount = 0;  ///< Which use of the instance this is; a timed despawn belongs to one.
};
