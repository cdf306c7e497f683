/*
 * Lists the settings that describe a fish species, gathers the eye, trail and limb templates found
 * below its object, and computes the ink ramp's scroll and the body's wiggle. Init fills the lists
 * that the indexed getters read, so it has to run before them. The two calculations keep no state
 * of their own: the scroll follows the game clock, and the wiggle depends on its arguments alone.
 */
#include "world/fish/FishTemplate.h"

#include "aquarium/movement/AquariumMovementProps.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "world/faces/CharacterEyeTemplate.h"
#include "world/faces/CharacterTemplateLimb.h"
#include "world/fish/FishTrailTemplate.h"
#include "world/particles/EntityParticle.h"

REGISTER_TYPE(FishTemplate);

// The eye, trail and limb lists have no entry here because Init collects them from the object's
// children.
void FishTemplate::Describe(Fields& fields) {
    EntityTemplateBase::Describe(fields);
    fields("m_body", m_body);
    fields("m_bodyGlow", m_bodyGlow);
    fields("m_collider", m_collider);
    fields("m_disposition", m_disposition);
    fields("m_minInkStrength", m_minInkStrength);
    fields("m_maxInkStrength", m_maxInkStrength);
    fields("m_minInkScale", m_minInkScale);
    fields("m_maxInkScale", m_maxInkScale);
    fields("m_minVelocityStrength", m_minVelocityStrength);
    fields("m_maxVelocityStrength", m_maxVelocityStrength);
    fields("m_minVelocityScale", m_minVelocityScale);
    fields("m_maxVelocityScale", m_maxVelocityScale);
    fields("m_inkOffset", m_inkOffset);
    fields("m_velocityOffset", m_velocityOffset);
    fields("m_inkColor", m_inkColor);
    fields("m_inkScrollType", m_inkScrollType);
    fields("m_inkScrollSpeed", m_inkScrollSpeed);
    fields("m_innerVortexColor", m_innerVortexColor);
    fields("m_outerVortexColor", m_outerVortexColor);
    fields("m_effectsColor", m_effectsColor);
    fields("m_primaryUIColor", m_primaryUIColor);
    fields("m_secondaryUIColor", m_secondaryUIColor);
    fields("m_textColor", m_textColor);
    fields("m_patternColor", m_patternColor);
    fields("m_behaviourSpeed", m_behaviourSpeed);
    fields("m_behaviourIntensity", m_behaviourIntensity);
    fields("m_behaviourSkew", m_behaviourSkew);
    fields("m_spinningSpeed", m_spinningSpeed);
    fields("m_inGameScale", m_inGameScale);
    fields("m_aquariumScale", m_aquariumScale);
    fields("m_aquariumMovementProps", m_aquariumMovementProps);
    fields.Particle("m_deathParticle", m_deathParticle);
    fields("m_trailParticle", m_trailParticle);
    fields("m_particlePersistentAquarium", m_particlePersistentAquarium);
}

void FishTemplate::Init() {
    if (m_disposition) m_disposition->Init();
    const Ref<SceneObject> root = Owner();
    // The size taken before each search marks where the new entries begin, so that Init runs only
    // on those and not on ones already in the list.
    const size_t firstEye = m_eyeTemplates.size();
    ExtensionsTransform::GetComponentsInChildrenTemplate(root, m_eyeTemplates);
    for (size_t i = firstEye; i < m_eyeTemplates.size(); ++i) m_eyeTemplates[i]->Init();
    const size_t firstTrail = m_trails.size();
    ExtensionsTransform::GetComponentsInChildrenTemplate(root, m_trails);
    for (size_t i = firstTrail; i < m_trails.size(); ++i) m_trails[i]->Init();
    const size_t firstLimb = m_limbMarkers.size();
    ExtensionsTransform::GetComponentsInChildrenTemplate(root, m_limbMarkers);
    for (size_t i = firstLimb; i < m_limbMarkers.size(); ++i) m_limbMarkers[i]->Init();

    // The lasting aquarium effect is kept only if it has a particle system that loops. Otherwise
    // the reference is dropped, and callers of its getter must expect null.
    if (m_particlePersistentAquarium) {
        const Ref<ParticleSystem> system = m_particlePersistentAquarium->GetComponent<ParticleSystem>();
        if (!system || !system->Emitter().loop) m_particlePersistentAquarium = nullptr;
    }
}

const AquariumMovementProps* FishTemplate::AquariumMovementProps() const {
    return m_aquariumMovementProps ? &m_aquariumMovementProps->m_props : nullptr;
}

// The value is not wrapped to 0..1: at speed 0.5 it is 5 after ten seconds.
float FishTemplate::GetInkScroll() const {
    return m_inkScrollType == InkScrollType::LINEAR ? Time::Now() * m_inkScrollSpeed : 0.0f;
}

float FishTemplate::WiggleWave(float phase, float skew) {
    // The formula divides by the skew, so values near zero become 0.0001 with their sign kept,
    // which gives almost a plain sine. A skew between -1 and 1 keeps the inner denominator above
    // zero. With 0.5 the crest comes at 60 degrees instead of 90 and reaches about 1.05.
    const float s = std::abs(skew) < 0.0001f ? (skew < 0.0f ? -0.0001f : 0.0001f) : skew;
    return std::atan(s * std::sin(phase) / (1.0f - s * std::cos(phase))) / s;
}
