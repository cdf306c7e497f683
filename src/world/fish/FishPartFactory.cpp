/*
 * Builds fish parts from entity pools and places them like the template objects they copy. Init
 * creates one container per pool under a common root, and after that the spawn methods can draw
 * from the pools. Most go through SpawnUnder, which takes an entity, parents it and casts it,
 * before the part's own Init applies the template's local placement. A spawn that cannot deliver
 * returns null, so callers have to check the result.
 */
#include "world/fish/FishPartFactory.h"

#include "engine/core/ResetHook.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game.h"
#include "home/FishNewBadge.h"
#include "world/entities/SpriteEntity.h"
#include "world/faces/CharacterEye.h"
#include "world/faces/CharacterEyeTemplate.h"
#include "world/faces/CharacterTemplateLimb.h"
#include "world/fish/FishSensor.h"
#include "world/fish/FishTrail.h"
#include "world/fish/FishTrailTemplate.h"
#include "world/fish/HazardSensor.h"
#include "world/fish/Limb.h"

REGISTER_TYPE(FishPartFactory);

namespace {

Ref<FishPartFactory> s_lastInitialised;
const ResetHook RESET_LAST([] { s_lastInitialised = nullptr; });

}  // namespace

// Falls through to the last factory set up also when the game exists but holds no factory yet. The
// result is null before any Init has run, so callers check it.
Ref<FishPartFactory> FishPartFactory::Active() {
    if (Game::Instance()) {
        if (const Ref<FishPartFactory> factory = Game::FishPartFactory()) return factory;
    }
    return s_lastInitialised;
}

namespace {

/// A spawned part, parented before it is initialised so that its initialisation places it in the parent's space.
template <class T>
Ref<T> SpawnUnder(EntityPool& pool, Ref<SceneObject> parent) {
    // A null parent is allowed and leaves the entity where the pool put it.
    if (!pool.IsValid()) return nullptr;
    const Ref<EntityBase> entity = pool.Spawn();
    if (!entity) return nullptr;
    if (parent) entity->Owner()->SetParent(parent, true);
    return entity.As<T>();
}

Vec3 LocalPosition(Ref<SceneObject> object) { return object->LocalPosition(); }

}  // namespace

// The container is not listed because Init creates it at run time; the pools, blueprints, badge
// and materials come from the described data.
void FishPartFactory::Describe(Fields& fields) {
    fields("m_eyeBlueprint", m_eyeBlueprint);
    fields("m_trailsShort", m_trailsShort);
    fields("m_trailsLong", m_trailsLong);
    fields("m_eyes", m_eyes);
    fields("m_limbs", m_limbs);
    fields("m_fishSprites", m_fishSprites);
    fields("m_fishSensors", m_fishSensors);
    fields("m_hazardSensors", m_hazardSensors);
    fields("m_newBadge", m_newBadge);
    fields("m_sensorMaterialNormal", m_sensorMaterialNormal);
    fields("m_sensorMaterialPhysics", m_sensorMaterialPhysics);
}

void FishPartFactory::Init() {
    s_lastInitialised = this;
    // Has to exist before the loop below, which hangs each pool's own container under it.
    m_container = SceneObject::Create("FishParts");
    // Holds pointers, so that the loop initialises the member pools themselves and not copies of
    // them.
    const std::pair<EntityPool*, const char*> pools[] = {
        {&m_trailsShort, "trails"},
        {&m_trailsLong, "trailsLong"},
        {&m_eyes, "eyes"},
        {&m_limbs, "limbs"},
        {&m_fishSprites, "sprites"},
        {&m_fishSensors, "sensors"},
        {&m_hazardSensors, "hazardSensors"},
    };
    for (const auto& [pool, name] : pools) pool->Init(SceneObject::Create(name, m_container));
}

Ref<FishTrail> FishPartFactory::SpawnTrail(Ref<FishTrailTemplate> tpl, Ref<SceneObject> templateTransform,
                                           Ref<SceneObject> parent) {
    if (!tpl) return nullptr;
    const Ref<FishTrail> shortBlueprint = m_trailsShort.EntityBlueprint().As<FishTrail>();
    // The short pool serves up to and including its blueprint's point count: with 20 points
    // allocated, a template asking for 20 gets a short trail and one asking for 21 a long one.
    // Without a usable short blueprint the long pool is used.
    const bool needsLong = !shortBlueprint || shortBlueprint->GetTotalAllocatedPoints() < tpl->m_trailProps.m_numPoints;
    const Ref<FishTrail> trail = SpawnUnder<FishTrail>(needsLong ? m_trailsLong : m_trailsShort, parent);
    if (!trail) return nullptr;
    // An explicit transform replaces only the placement; the trail is still initialised from the
    // template's own object.
    const Ref<SceneObject> placed = templateTransform ? templateTransform : Ref<SceneObject>(tpl->Owner());
    trail->Init(tpl->Owner(), placed->LocalPosition(), placed->LocalRotation(), placed->LocalScale());
    return trail;
}

Ref<CharacterEye> FishPartFactory::SpawnEye(Ref<CharacterEyeTemplate> tpl, Ref<SceneObject> parent) {
    if (!tpl) return nullptr;
    const Ref<CharacterEye> eye = SpawnUnder<CharacterEye>(m_eyes, parent);
    if (!eye) return nullptr;
    const Ref<SceneObject> object = tpl->Owner();
    // Local values are passed on, so the eye sits under its new parent as the template sits under
    // its own.
    eye->Init(object, LocalPosition(object), object->LocalRotation(), object->LocalScale());
    return eye;
}

Ref<Limb> FishPartFactory::SpawnLimb(Ref<CharacterTemplateLimb> tpl, Ref<SceneObject> parent) {
    if (!tpl) return nullptr;
    const Ref<Limb> limb = SpawnUnder<Limb>(m_limbs, parent);
    if (!limb) return nullptr;
    const Ref<SceneObject> object = tpl->Owner();
    // Same placement rule as for eyes: the limb copies the template's local position, rotation and
    // scale.
    limb->Init(object, LocalPosition(object), object->LocalRotation(), object->LocalScale());
    return limb;
}

// Does not use SpawnUnder, because here the order is reversed: the sprite is initialised first and
// parented afterwards.
Ref<SpriteEntity> FishPartFactory::SpawnSprite(Ref<SpriteRenderer> templateSprite, Ref<SceneObject> parent) {
    if (!templateSprite || !m_fishSprites.IsValid()) return nullptr;
    const Ref<EntityBase> entity = m_fishSprites.Spawn();
    const Ref<SpriteEntity> sprite = entity ? entity.As<SpriteEntity>() : nullptr;
    if (!sprite) return nullptr;
    const Ref<SceneObject> object = templateSprite->Owner();
    sprite->Init(object, object->LocalPosition(), object->LocalRotation(), object->LocalScale());
    // Passing false keeps the local placement just set, which then counts relative to the new
    // parent. Parenting that preserved the world placement would shift the sprite away from the
    // template's layout.
    if (parent) sprite->Owner()->SetParent(parent, false);
    return sprite;
}

Ref<FishSensor> FishPartFactory::SpawnFishSensor(Vec3 position) {
    const Ref<FishSensor> sensor = SpawnUnder<FishSensor>(m_fishSensors, nullptr);
    // The qualified call runs EntityBase's own Init without virtual dispatch. It only places the
    // sensor; the overload that takes a collider, a radius and a movement is left to the caller.
    if (sensor) sensor->EntityBase::Init(nullptr, position, glm::identity<Quat>(), Vec3(1.0f));
    return sensor;
}

Ref<HazardSensor> FishPartFactory::SpawnHazardSensor(Vec3 position) {
    const Ref<HazardSensor> sensor = SpawnUnder<HazardSensor>(m_hazardSensors, nullptr);
    // Placed in the same way as the fish sensor, with no template object and no parent.
    if (sensor) sensor->EntityBase::Init(nullptr, position, glm::identity<Quat>(), Vec3(1.0f));
    return sensor;
}

// FishSensor::SetPhysical asks for this each time it switches between sensing and falling.
Ref<PhysicsMaterial2D> FishPartFactory::GetSensorMaterial(bool physical) const {
    return physical ? m_sensorMaterialPhysics : m_sensorMaterialNormal;
}
