#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Math.h"
#include "world/entities/EntityPool.h"

class CharacterEye;
class CharacterEyeTemplate;
class CharacterTemplateLimb;
class FishNewBadge;
class FishSensor;
class FishTrail;
class FishTrailTemplate;
class HazardSensor;
class Limb;
class PhysicsMaterial2D;
class SceneObject;
class SpriteEntity;
class SpriteRenderer;

/// The pools that fish are assembled from: ribbon trails, eyes, limbs and their sprites, the sensor that leads a home
/// fish and the probe some pickups use. Each spawn comes back already placed like the template object it is built
/// from, in its parent's space. The data asset "fishPartFactory"; the game builds it once while loading, before the
/// entity manager.
///
/// A spawned part belongs to whoever spawned it, which gives it back with `EntityBase::Despawn`.
class FishPartFactory : public Asset {
public:
    /// The game's, or in a scene that runs without the game, the last one set up.
    static Ref<FishPartFactory> Active();

    void Describe(Fields& fields) override;
    /// Makes "FishParts" and a container for each pool below it, and fills the pools.
    void Init();

    /// From the long pool when the short blueprint has fewer points than the template asks for.
    Ref<FishTrail> SpawnTrail(Ref<FishTrailTemplate> tpl, Ref<SceneObject> templateTransform, Ref<SceneObject> parent);
    Ref<CharacterEye> SpawnEye(Ref<CharacterEyeTemplate> tpl, Ref<SceneObject> parent);
    Ref<Limb> SpawnLimb(Ref<CharacterTemplateLimb> tpl, Ref<SceneObject> parent);
    /// Null when the pool's blueprint is not a sprite entity. The template's local placement applies under `parent`.
    Ref<SpriteEntity> SpawnSprite(Ref<SpriteRenderer> templateSprite, Ref<SceneObject> parent);
    /// At that world position, unrotated and at unit scale; the caller then initialises it.
    Ref<FishSensor> SpawnFishSensor(Vec3 position);
    Ref<HazardSensor> SpawnHazardSensor(Vec3 position);
    Ref<PhysicsMaterial2D> GetSensorMaterial(bool physical) const;

    Ref<CharacterEye> EyeBlueprint() const { return m_eyeBlueprint; }
    Ref<::FishNewBadge> FishNewBadge() const { return m_newBadge; }
    Ref<SceneObject> Container() const { return m_container; }
    EntityPool& TrailsShort() { return m_trailsShort; }
    EntityPool& TrailsLong() { return m_trailsLong; }

private:
    Ref<CharacterEye> m_eyeBlueprint;
    EntityPool m_trailsShort;
    EntityPool m_trailsLong;
    EntityPool m_eyes;
    EntityPool m_limbs;
    EntityPool m_fishSprites;
    EntityPool m_fishSensors;
    EntityPool m_hazardSensors;
    Ref<::FishNewBadge> m_newBadge;
    Ref<PhysicsMaterial2D> m_sensorMaterialNormal;
    Ref<PhysicsMaterial2D> m_sensorMaterialPhysics;
    Ref<SceneObject> m_container;
};
