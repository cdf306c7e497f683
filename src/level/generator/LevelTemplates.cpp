/*
 * Lists the data fields of the level's templates and draws the random values they hand out. Each
 * Describe passes its base's fields to the Fields object first and then its own, so a derived
 * template carries the shared spin and fluid brush settings as well. The spin getters read the
 * described ranges and draw afresh at each call, so a caller that needs a steady speed has to keep
 * the result. CurrencySwapper is the exception among the types: it is a component that changes a
 * pickup once, when it is created.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "level/generator/LevelTemplateBase.h"
#include "level/generator/TemplateBinary.h"
#include "level/generator/TemplateEgg.h"
#include "level/generator/TemplateGate.h"
#include "level/generator/TemplateHazard.h"
#include "level/generator/TemplateLaser.h"
#include "level/generator/TemplateOrbital.h"
#include "level/generator/TemplatePickup.h"
#include "level/generator/TemplatePrize.h"
#include "level/generator/TemplateSupernova.h"
#include "world/fish/FishTrailTemplate.h"

// Every type with a Describe below has its line here, and a new template needs both.
REGISTER_TYPE(LevelTemplateBase);
REGISTER_TYPE(TemplateBinary);
REGISTER_TYPE(TemplateEgg);
REGISTER_TYPE(TemplateGate);
REGISTER_TYPE(TemplateHazard);
REGISTER_TYPE(TemplateLaser);
REGISTER_TYPE(TemplateOrbital);
REGISTER_TYPE(TemplatePickup);
REGISTER_TYPE(CurrencySwapper);
REGISTER_TYPE(TemplatePrize);
REGISTER_TYPE(TemplatePrizeBumper);
REGISTER_TYPE(TemplateSupernova);

namespace {

/// From the range, turning either way.
float SignedSpin(Vec2 range) {
    float speed = Random::Range(range.x, range.y);
    // The sign is drawn apart from the size, so a range of (30, 60) gives speeds from 30 to 60 or
    // from -60 to -30, but nothing in between. A range of (0, 0) means no spin.
    if (Random::Value() < 0.5f) speed = -speed;
    return speed;
}

}  // namespace

// The strings match the member names and serve as the fields' keys, so renaming one also changes
// the key under which its value is described. Derived templates call this before adding their own
// fields.
void LevelTemplateBase::Describe(Fields& fields) {
    EntityTemplateBase::Describe(fields);
    fields("m_rotationSpeed", m_rotationSpeed);
    fields("m_inkBrush", m_inkBrush);
    fields("m_inkStrength", m_inkStrength);
    fields("m_inkScaleMultiplier", m_inkScaleMultiplier);
    fields("m_inkRotationSpeed", m_inkRotationSpeed);
    fields("m_velocityBrush", m_velocityBrush);
    fields("m_fluidVelocity", m_fluidVelocity);
    fields("m_fluidVelocityScaleMultiplier", m_fluidVelocityScaleMultiplier);
}

float LevelTemplateBase::GetRotationSpeed() const { return SignedSpin(m_rotationSpeed); }
float LevelTemplateBase::GetInkRotationSpeed() const { return SignedSpin(m_inkRotationSpeed); }

void TemplateBinary::Describe(Fields& fields) {
    LevelTemplateBase::Describe(fields);
    fields("m_hazard", m_hazard);
}

void TemplateEgg::Describe(Fields& fields) {
    LevelTemplateBase::Describe(fields);
    // Particle effects go through Particle and sound cues through Cue, not through the plain call.
    // A new field of either kind should follow suit.
    fields.Particle("m_collectParticle", m_collectParticle);
    fields("m_eggSprite", m_eggSprite);
    fields("m_glowColor", m_glowColor);
}

void TemplateGate::Describe(Fields& fields) {
    LevelTemplateBase::Describe(fields);
    fields("m_leftSpriteRenderer", m_leftSpriteRenderer);
    fields("m_rightSpriteRenderer", m_rightSpriteRenderer);
    fields("m_maxRotation", m_maxRotation);
}

void TemplateHazard::Describe(Fields& fields) {
    LevelTemplateBase::Describe(fields);
    fields("m_behaviour", m_behaviour);
    fields("m_collider", m_collider);
    fields("m_rotateVelocityBrush", m_rotateVelocityBrush);
    // The loop and pre-loop clips are described as plain fields, unlike m_soundFire, which is a
    // cue.
    fields("m_soundLoopClip", m_soundLoopClip);
    fields("m_volume", m_volume);
    fields("m_pitch", m_pitch);
    fields("m_doppler", m_doppler);
    fields.Cue("m_soundFire", m_soundFire);
    fields("m_soundPreLoopClip", m_soundPreLoopClip);
    fields("m_meshRenderer", m_meshRenderer);
    fields("m_useColorMatrix", m_useColorMatrix);
    fields("m_colorMatrix", m_colorMatrix);
    fields("m_3DRotateMaxSpeed", m_3DRotateMaxSpeed);
    fields("m_numSidesOfPrism", m_numSidesOfPrism);
    fields("m_meshThicknessMultiplier", m_meshThicknessMultiplier);
    fields("m_texScrollSpeed", m_texScrollSpeed);
    fields("m_spriteRenderer", m_spriteRenderer);
    fields("m_glowSprite", m_glowSprite);
    fields("m_warningSpriteRenderer", m_warningSpriteRenderer);
}

// One factor from 0.4 to 1 and one sign apply to all three axes, so the axis of rotation is kept
// and only speed and direction vary. A maximum of (10, 20, 0) with a draw of 0.5 gives a factor of
// 0.7, hence (7, 14, 0) or its negative.
Vec3 TemplateHazard::GetRotationSpeed3D() const {
    const float factor = 0.4f + 0.6f * Random::Value();
    const float sign = Random::Value() > 0.5f ? 1.0f : -1.0f;
    return m_3DRotateMaxSpeed * factor * sign;
}

void TemplateLaser::Describe(Fields& fields) {
    LevelTemplateBase::Describe(fields);
    fields("m_warningTime", m_warningTime);
}

void TemplateOrbital::Describe(Fields& fields) {
    LevelTemplateBase::Describe(fields);
    fields("m_centreObject", m_centreObject);
    fields("m_centerScaleMin", m_centerScaleMin);
    fields("m_centerScaleMax", m_centerScaleMax);
    fields("m_orbitalObject", m_orbitalObject);
    fields("m_minOrbitalObjs", m_minOrbitalObjs);
    fields("m_maxOrbitalObjs", m_maxOrbitalObjs);
    fields("m_scaleRamp", m_scaleRamp);
    fields("m_scaleMin", m_scaleMin);
    fields("m_scaleMax", m_scaleMax);
}

void TemplatePickup::Describe(Fields& fields) {
    LevelTemplateBase::Describe(fields);
    fields("m_trail", m_trail);
    fields("m_spriteRenderer", m_spriteRenderer);
    fields("m_glowRenderer", m_glowRenderer);
    fields("m_type", m_type);
    fields("m_value", m_value);
    fields.Particle("m_persistentParticle", m_persistentParticle);
    fields("m_comboSize", m_comboSize);
    fields.Cue("m_collectSound", m_collectSound);
    fields.Particle("m_collectParticle", m_collectParticle);
    fields("m_collectColor", m_collectColor);
    fields("m_collectColorDoubled", m_collectColorDoubled);
    fields("m_sinFreq", m_sinFreq);
    fields("m_wanderChange", m_wanderChange);
    fields("m_playerRelativeSpeed", m_playerRelativeSpeed);
}

// The base here is Component and not LevelTemplateBase, so there are no spin or fluid fields.
void CurrencySwapper::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_templatePickup", m_templatePickup);
    fields("m_coinValue", m_coinValue);
    fields("m_coinSprite", m_coinSprite);
    fields("m_percentageChance", m_percentageChance);
}

// A draw above the chance leaves the pickup as it was: with a chance of 25, a draw of 20 swaps and
// one of 60 does not. A chance of 100 swaps every time.
void CurrencySwapper::OnCreated() {
    if (!m_templatePickup || Random::Range(0.0f, 100.0f) > m_percentageChance) return;
    // The value changes even when the renderer or the coin sprite is missing, in which case the
    // pickup keeps its old look.
    m_templatePickup->SetValue(m_coinValue);
    const Ref<SpriteRenderer> renderer = m_templatePickup->SpriteRenderer();
    if (renderer && m_coinSprite) renderer->SetSprite(m_coinSprite);
}

void TemplatePrize::Describe(Fields& fields) {
    LevelTemplateBase::Describe(fields);
    fields("m_isRare", m_isRare);
    fields.Cue("m_soundCollect", m_soundCollect);
}

void TemplatePrizeBumper::Describe(Fields& fields) {
    LevelTemplateBase::Describe(fields);
    fields("m_requiredBumps", m_requiredBumps);
    fields("m_bumpSpeed", m_bumpSpeed);
    fields("m_bumpSpeedPop", m_bumpSpeedPop);
    fields("m_glowRotSpeed", m_glowRotSpeed);
    fields("m_spriteRenderer", m_spriteRenderer);
    fields("m_backgroundSpriteRenderer", m_backgroundSpriteRenderer);
    fields("m_meshRenderer", m_meshRenderer);
    fields("m_glowRenderer", m_glowRenderer);
    fields("m_bumpColor", m_bumpColor);
    fields("m_bumperType", m_bumperType);
    fields.Particle("m_particleBump", m_particleBump);
    fields.Particle("m_particleReward", m_particleReward);
    fields.Particle("m_particlePop", m_particlePop);
    fields("m_groupTriggering", m_groupTriggering);
    fields("m_rewardType", m_rewardType);
    fields("m_rewardAmount", m_rewardAmount);
    fields.Particle("m_persistentParticle", m_persistentParticle);
    fields("m_rewardOnBump", m_rewardOnBump);
    fields.Cue("m_soundPop", m_soundPop);
    fields.Cue("m_soundBump", m_soundBump);
}

// Varies by up to a tenth either way and keeps its sign: 100 gives 90 to 110. Unlike SignedSpin,
// it does not pick a direction.
float TemplatePrizeBumper::GetGlowRotSpeed() const { return m_glowRotSpeed * Random::Range(0.9f, 1.1f); }

// Adds no fields of its own.
void TemplateSupernova::Describe(Fields& fields) { LevelTemplateBase::Describe(fields); }
