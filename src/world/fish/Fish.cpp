/*
 * Dresses a pooled fish from its template, advances it each frame and strips it again on despawn.
 * OnAllocate builds the movement objects once, InitTemplate starts the fish in AQUARIUM, and
 * SetMovementType changes which object m_movement points at. In a frame the movement runs first,
 * then glow, squash, effects and face; trails wait for the late update, when the scale is settled.
 * The scaler child carries facing, size and squash, while the root carries the position. After
 * OnDespawn m_movement is null until the next InitTemplate.
 */
#include "world/fish/Fish.h"

#include <algorithm>
#include <cmath>

#include "aquarium/movement/AquariumMovementProps.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsColor.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsSprite.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "foundation/extensions/ExtensionsVector.h"
#include "game/camera/GameCamera.h"
#include "home/FishNewBadge.h"
#include "minigames/missions/MissionDefinition.h"
#include "minigames/missions/MissionInstance.h"
#include "world/faces/CharacterFaceBase.h"
#include "world/fish/FishMovement.h"
#include "world/fish/FishMovementAquarium.h"
#include "world/fish/FishPartFactory.h"
#include "world/fish/FishTrail.h"
#include "world/fish/FishTrailTemplate.h"
#include "world/fish/FishWorld.h"
#include "world/fish/Limb.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidVelocityBrush.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(Fish);

using namespace ExtensionsFloat;

Fish::Fish() { m_trails.reserve(2); }

// Defaulted here because the header only declares MovementBase, and destroying the array of
// unique_ptr needs the complete type.
Fish::~Fish() = default;

// The fields listed without Required may be left unset, which is why the code tests the face, the
// brushes and the default movement props before using them.
void Fish::Describe(Fields& fields) {
    EntityTemplated<FishTemplate>::Describe(fields);
    fields.Required("m_scaler", m_scaler);
    fields.Required("m_rigidBody", m_rigidBody);
    fields("m_baseSpeed", m_baseSpeed);
    fields("m_inkBrush", m_inkBrush);
    fields("m_velocityBrush", m_velocityBrush);
    fields.Required("m_body", m_body);
    fields.Required("m_bodyGlow", m_bodyGlow);
    fields.Required("m_deathCollider", m_deathCollider);
    fields.Required("m_pickupCollider", m_pickupCollider);
    fields.Required("m_pachinkoCollider", m_pachinkoCollider);
    fields("m_face", m_face);
    fields("m_defaultMovementProps", m_defaultMovementProps);
    fields("m_movementLoop", m_movementLoop);
}

// Fills every slot of m_movementTypes. InitTemplate and SetMovementType index the array without a
// null check, so this has to run before either of them.
void Fish::OnAllocate() {
    EntityTemplated<FishTemplate>::OnAllocate();
    if (m_face) m_face->Init();
    if (m_inkBrush) m_inkBrush->Init();
    if (m_velocityBrush) m_velocityBrush->Init();
    // In the order of their slots in the array, which is that of `MovementType`.
    m_movementTypes[static_cast<int>(MovementType::IN_GAME)] = std::make_unique<MovementPlaying>(*this);
    m_movementTypes[static_cast<int>(MovementType::AQUARIUM)] = std::make_unique<MovementAquarium>(*this);
    m_movementTypes[static_cast<int>(MovementType::PRIZE)] = std::make_unique<MovementPrize>(*this);
    m_movementTypes[static_cast<int>(MovementType::WORMHOLE_EXIT)] = std::make_unique<MovementWormholeExit>(*this);
    m_movementTypes[static_cast<int>(MovementType::CONTROLLED)] = std::make_unique<MovementControlled>(*this);
    m_trails.clear();
}

bool Fish::InitTemplate() {
    const FishTemplate& tpl = *m_template;
    const auto transform = Transform();
    // Moves the rotation the object was spawned with from the root to the scaler. The angle must
    // be read before the next line resets the root, or the fish would lose its facing.
    SetFacing(transform->LocalEulerAngles().z);
    transform->SetLocalRotation(Quat(1, 0, 0, 0));
    transform->SetLocalScale(1.0f);
    // A glow tween left from the instance's previous use would go on changing the sprite that is
    // set up below.
    if (m_bodyGlow) Tween::CancelAll(m_bodyGlow->Owner());
    ExtensionsSprite::ApplyTemplateSprite(m_body, tpl.Body());
    ExtensionsSprite::ApplyTemplateSprite(m_bodyGlow, tpl.BodyGlow());
    InitTrails(tpl.Trails());
    InitLimbs();
    if (m_face) m_face->InitTemplate(this, tpl.Disposition(), tpl.Eyes());
    if (const auto shape = tpl.Collider()) {
        for (const auto& collider : {m_pickupCollider, m_deathCollider}) {
            if (!collider) continue;
            collider->SetPoints(shape->Points());
            collider->SetOffset(shape->Offset());
        }
    }
    m_transitioningToGame = false;
    m_moveTarget.reset();
    m_hasMoveCurve = false;
    // The cast holds because OnAllocate puts a MovementAquarium in this slot. The template's own
    // props win, then the instance's default asset, then default values; they are set before
    // SetMovementType starts the movement.
    auto* aquarium = static_cast<MovementAquarium*>(m_movementTypes[static_cast<int>(MovementType::AQUARIUM)].get());
    if (const auto* props = tpl.AquariumMovementProps())
        aquarium->InitProps(*props);
    else if (m_defaultMovementProps)
        aquarium->InitProps(m_defaultMovementProps->m_props);
    else
        aquarium->InitProps({});
    SetMovementType(MovementType::AQUARIUM, false);
    SetScaleMultiplier(1.0f);
    if (m_inkBrush) ExtensionsTransform::SetLocalPosY(m_inkBrush->Owner(), tpl.InkOffset());
    if (m_velocityBrush) ExtensionsTransform::SetLocalPosY(m_velocityBrush->Owner(), tpl.VelocityOffset());
    UpdateEffects();
    InitGlowColours();
    if (const auto persistent = tpl.ParticlePersistentAquarium()) {
        const auto particles = FishWorld::Particles();
        m_persistentParticle = particles ? particles->Spawn(persistent, Vec3(0.0f)) : nullptr;
        // Under the scaler the particle turns, grows and squashes with the body. The trail
        // particle hangs from the root instead and takes none of that.
        if (m_persistentParticle) m_persistentParticle->Owner()->SetParent(m_scaler, false);
    }
    return true;
}

void Fish::InitGlowColours() {
    m_minGlow = m_bodyGlow ? m_bodyGlow->Color() : Color();
    const float saturation = m_minGlow.ToHsv().y;
    const float raise = saturation < 0.0f ? 0.2f : 0.2f + 0.3f * std::min(saturation, 1.0f);
    m_maxGlow = m_minGlow;
    m_maxGlow.a = m_minGlow.a + raise;
    m_glowTimer = 0.0f;
}

// Appends to m_trails without clearing it, so a call while trails are still listed adds a second
// set. OnDespawn empties the list for the next spawn. Null templates and failed spawns are
// skipped, so the list can be shorter than the template's.
void Fish::InitTrails(const std::vector<Ref<FishTrailTemplate>>& trails) {
    const auto factory = FishWorld::PartFactory();
    if (!factory || !m_body) return;
    for (const auto& trailTemplate : trails) {
        if (!trailTemplate) continue;
        const auto trail = factory->SpawnTrail(trailTemplate, trailTemplate->Owner(), m_body->Owner());
        if (!trail) continue;
        trail->SetSortingOrder(m_body->SortingLayerName(), trailTemplate->m_trailProps.m_sortingOrder);
        m_trails.push_back(trail);
    }
}

// Limbs of the previous use are taken down here and not in OnDespawn. The IsSpawned test keeps a
// limb that has already been despawned from being despawned twice.
void Fish::InitLimbs() {
    for (const auto& limb : m_limbsAdded)
        if (limb && limb->IsSpawned()) limb->Despawn();
    m_limbsAdded.clear();
    const auto factory = FishWorld::PartFactory();
    if (!factory || !m_body) return;
    for (int i = 0; i < m_template->GetNumLimbs(); ++i)
        if (const auto limb = factory->SpawnLimb(m_template->GetLimb(i), m_body->Owner())) m_limbsAdded.push_back(limb);
}

// The frame.

void Fish::UpdateEntity() {
    // A paused game (frame time 0) moves nothing, and nothing below may divide by it.
    if (!Owner() || Time::Delta() == 0.0f) return;
    // An inactive fish neither moves nor fades its glow, but its squash, effects and face below
    // still update.
    if (Owner()->ActiveInHierarchy()) {
        if (m_movement) {
            m_movement->UpdateInput();
            m_movement->UpdateSound();
            m_movement->UpdateMovement();
        }
        UpdateGlow();
    }
    // The movement may have despawned the fish; what follows needs it spawned.
    if (!IsSpawned()) return;
    UpdateSquash();
    UpdateEffects();
    if (m_face) m_face->UpdateFace();
}

// The width comes from the scaler after UpdateSquash, so trails narrow as the body stretches. Only
// in a run does vertical speed count: with a width of 0.8 and a combined velocity of 6 upwards the
// trails get 4.8, in other modes 0.
void Fish::UpdateEntityLate() {
    if (!IsSpawned() || !Owner()->ActiveInHierarchy() || !m_scaler) return;
    const float widthScale = m_scaler->LocalScale().x;
    const float yMult = m_movement && IsMovementTypeInGame() ? m_movement->CombinedVelocity().y : 0.0f;
    for (const auto& trail : m_trails)
        if (trail) trail->UpdateTrail(widthScale, 1.0f, yMult * widthScale);
}

void Fish::OnDespawn() {
    EntityTemplated<FishTemplate>::OnDespawn();
    if (const auto camera = FishWorld::Camera()) camera->ReleaseTarget(this);
    // Stopped while the pointer is still valid. The movement object itself stays in
    // m_movementTypes for the next spawn.
    if (m_movement) m_movement->StopMovement();
    m_movement = nullptr;
    if (m_face) m_face->Despawn();
    ClearTrails();
    DestroyNewBadge();
    EnableTrailParticle(false);
    if (m_persistentParticle && m_persistentParticle->IsSpawned()) m_persistentParticle->Despawn();
    m_persistentParticle = nullptr;
}

// Motion is kept in the plane by dropping z. The cached magnitude is refreshed here, so a velocity
// set by another route would leave VelocityMagnitude out of date.
void Fish::SetVelocity(Vec3 velocity) {
    velocity.z = 0.0f;
    EntityTemplated<FishTemplate>::SetVelocity(velocity);
    m_velocityMagnitude = Math::Length(velocity);
}

// Movement modes.

void Fish::SetMovementType(MovementType type, std::optional<bool> showEffects) {
    const int index = std::clamp(static_cast<int>(type), 0, static_cast<int>(MovementType::TOTAL) - 1);
    struct Setup {
        bool death, pachinko, pickup;
        float pickupScale;
        bool simulated;
        RigidbodyType2D body;
    };
    // Rows are picked by the numeric value of MovementType, so a new type needs its row here in
    // the same place as its slot in m_movementTypes. The pickup scale matters only where pickup is
    // true: 1.2 in a run, 1.0 in the prize level.
    static constexpr std::array<Setup, 5> SETUPS{{
        {true, false, true, 1.2f, true, RigidbodyType2D::KINEMATIC},     // IN_GAME
        {false, true, false, 1.2f, true, RigidbodyType2D::KINEMATIC},    // AQUARIUM
        {false, true, true, 1.0f, true, RigidbodyType2D::DYNAMIC},       // PRIZE
        {false, false, false, 1.0f, false, RigidbodyType2D::KINEMATIC},  // WORMHOLE_EXIT
        {false, true, false, 1.2f, true, RigidbodyType2D::KINEMATIC},    // CONTROLLED
    }};
    const Setup& setup = SETUPS[index];
    if (m_deathCollider) m_deathCollider->Owner()->SetActive(setup.death);
    if (m_pachinkoCollider) m_pachinkoCollider->SetEnabled(setup.pachinko);
    if (m_pickupCollider) {
        m_pickupCollider->Owner()->SetActive(setup.pickup);
        m_pickupCollider->Owner()->SetLocalScale(setup.pickupScale);
    }
    if (m_rigidBody) {
        m_rigidBody->SetSimulated(setup.simulated);
        m_rigidBody->SetBodyType(setup.body);
    }
    // Leaving the prize level the fish carries on with the motion of its body.
    if (IsMovementTypePrize() && m_rigidBody) SetVelocity(m_rigidBody->Velocity());
    // Path position and sound level are read before the old movement stops and are handed to the
    // new one. On the first start after a spawn there is no old movement, so it gets the origin
    // and silence.
    Vec2 keptPosition{0.0f};
    float keptIntensity = 0.0f;
    if (m_movement) {
        keptPosition = ExtensionsVector::ToVector2(m_movement->CenteredPos());
        keptIntensity = m_movement->SoundIntensity();
        m_movement->StopMovement();
    }
    m_movement = m_movementTypes[index].get();
    m_movement->StartMovement(keptPosition, keptIntensity);
    if (showEffects) m_movement->SetFluidEffects(*showEffects);
}

// A dynamic_cast of a null pointer gives null, so these tests answer false, and the getters below
// null, on a fish without a movement.
bool Fish::IsMovementTypeInGame() const { return dynamic_cast<MovementPlaying*>(m_movement) != nullptr; }
bool Fish::IsMovementTypePrize() const { return dynamic_cast<MovementPrize*>(m_movement) != nullptr; }
bool Fish::IsMovementTypeWormhole() const { return dynamic_cast<MovementWormholeExit*>(m_movement) != nullptr; }

Fish::MovementAquarium* Fish::GetAquariumMovement() const { return dynamic_cast<MovementAquarium*>(m_movement); }

Fish::MovementWormholeExit* Fish::GetWormholeMovement() const {
    return dynamic_cast<MovementWormholeExit*>(m_movement);
}

// The target, action and callback are stored before SetMovementType, so they are in place when the
// movement starts. A point and a curve exclude each other: this clears the curve flag, and
// SetMoveTargetCurve clears the point.
void Fish::SetMoveTarget(Vec2 point, MovementType type, ReachTargetAction action, ReachCallback onReach) {
    m_hasMoveCurve = false;
    m_reachTargetAction = action;
    m_onReachMoveTarget = std::move(onReach);
    m_moveTarget = point;
    SetMovementType(type);
}

void Fish::SetMoveTargetCurve(const MathUtils::CatmullRomCurve2D& curve, float time, ReachTargetAction action,
                              ReachCallback onReach, float /*inkStrength*/) {
    m_moveCurveTime = time;
    m_onReachMoveTarget = std::move(onReach);
    m_reachTargetAction = action;
    m_moveTarget.reset();
    m_moveTargetCurve = curve;
    m_hasMoveCurve = true;
    SetMovementType(MovementType::CONTROLLED);
}

// Passing false turns the fluid effects off in the mode entered, where the two setters above leave
// that flag alone.
void Fish::ClearMoveTarget(MovementType type) {
    m_moveTarget.reset();
    m_hasMoveCurve = false;
    SetMovementType(type, false);
}

void Fish::SetPosition(Vec2 position) { Owner()->SetPosition(Vec3(position, 0.0f)); }

void Fish::InitPos() {
    if (m_movement) m_movement->ResetBehaviour();
}

// Meant for angles at most one turn out of range: 190 gives -170, but 900 gives 540. The ends
// swap, 180 becoming -180 and -180 becoming 180.
float Fish::WrapRotation(float degrees) {
    if (degrees <= -180.0f) return degrees + 360.0f;
    if (degrees >= 180.0f) return degrees - 360.0f;
    return degrees;
}

void Fish::SetFacing(float degrees) {
    m_facing = Wrap(degrees, -180.0f, 180.0f);
    if (m_scaler) m_scaler->SetLocalRotation(Math::RotationZ(m_facing));
}

// Read back from the scaler and not from m_facing, and not wrapped: a facing of -90 reads as 270
// there and gives 360.
float Fish::GetFacing() { return (m_scaler ? m_scaler->LocalEulerAngles().z : 0.0f) + 90.0f; }

Vec2 Fish::GetCenteredPos() const {
    return m_movement ? ExtensionsVector::ToVector2(m_movement->CenteredPos()) : Vec2(0.0f);
}

// Scale, squash and glow.

void Fish::SetScaleMultiplier(float scale) {
    m_scaleMult = scale;
    ApplyScale();
}

// Dividing x and multiplying y by the same factor keeps the body's area: at multiplier 1 a factor
// of 1.25 gives 0.8 by 1.25. The factor must stay above zero; TargetSquash only asks for values
// from 0.7 to 1.6.
void Fish::ApplyScale() {
    if (m_scaler) m_scaler->SetLocalScale({m_scaleMult / m_squashFactor, m_scaleMult * m_squashFactor, m_scaleMult});
}

void Fish::TweenScale(float scale, float time, EaseType ease) {
    // Cancels every tween on the root, not just an earlier scale tween, so that two of them never
    // write the multiplier in turn.
    Tween::CancelAll(Owner());
    Tween::Value(Owner(), m_scaleMult, scale, time, {this, [this](float value) { SetScaleMultiplier(value); }})
        .Ease(ease);
}

void Fish::SetScaleMultiplierAquarium() {
    // A running TweenScale would overwrite the value set here on its next step.
    Tween::CancelAll(Owner());
    if (m_template) SetScaleMultiplier(m_template->AquariumScale());
}

// Gives the stretch along the body that UpdateSquash eases towards: above 1 is long and thin,
// below 1 short and wide.
float Fish::TargetSquash() const {
    float total = 0.0f;
    if (IsMovementTypePrize()) {
        // The speed of the physics body alone decides: at rest the target is 0.7, at 12 units per
        // second 1, and from 36 upwards the full 1.6.
        total = (m_rigidBody ? Math::Length(m_rigidBody->Velocity()) : 0.0f) / 40.0f - 0.3f;
    } else if (IsMovementTypeWormhole()) {
        return 1.2f;
    } else {
        const float dt = Time::Delta();
        const float t = ToRadians(m_scaler ? m_scaler->LocalEulerAngles().z : 0.0f);
        // The unit vector the body points along: (0, 1) at facing 0 and (-1, 0) at 90 degrees.
        const Vec3 forward{-std::sin(t), std::cos(t), 0.0f};
        const Vec3 velocity = Velocity3();
        const Vec3 previous = m_movement ? Vec3(m_movement->PreviousVelocity(), 0.0f) : velocity;
        // Dividing by 60 and by dt makes this the velocity change per sixtieth of a second,
        // whatever the frame rate. At 60 frames per second it equals the frame's own change, at 30
        // half of it. UpdateEntity has already returned when dt is 0.
        const Vec3 accel = (velocity - previous) / 60.0f / dt;
        const float accelLength = Math::Length(accel);
        const float dotA = accelLength <= 0.00001f ? 0.0f : glm::dot(forward, accel) / accelLength;
        // In a run the steady climb at m_baseSpeed counts as standing still, and departures from
        // it count double. With a base of 6, a velocity of (0, 8) is measured as (0, 4).
        const Vec3 measured = IsMovementTypeInGame()
                                  ? Vec3(2.0f * velocity.x, 2.0f * (velocity.y - m_baseSpeed), 2.0f * velocity.z)
                                  : velocity;
        const float measuredLength = Math::Length(measured);
        const float dotV = measuredLength <= 0.00001f ? 0.0f : glm::dot(forward, measured) / measuredLength;
        const Vec2 combined = m_movement ? m_movement->CombinedVelocity() : Vec2(0.0f);
        const Vec2 previousCombined = m_movement ? m_movement->PreviousCombinedVelocity() : combined;
        const Vec3 cAccel = Vec3(combined - previousCombined, 0.0f) / 60.0f / dt;
        // Adds acceleration along the body, speed weighed by direction, and the acceleration that
        // the combined velocity has beyond the plain one. The 0.5 makes motion within 60 degrees
        // of the facing stretch the fish and other motion shorten it: a steady 20 units per second
        // straight ahead outside a run gives 0.5 * 0.5 = 0.25, so a target of 1.25.
        total = 0.1f * accelLength * dotA + (measuredLength / 40.0f) * (dotV - 0.5f) +
                0.5f * glm::dot(forward, cAccel - accel);
    }
    return total < -0.3f ? 0.7f : 1.0f + std::min(total, 0.6f);
}

// Rewrites the scaler's scale every frame, so a lasting change of size has to go through
// m_scaleMult.
void Fish::UpdateSquash() {
    m_squashFactor = DampToTarget(m_squashFactor, TargetSquash(), 0.8f, Time::Delta());
    ApplyScale();
}

// A value of 0.5 glows for 1.25 s. A new call restarts the glow at its peak, and the length is at
// least 0.5 s, so UpdateGlow can divide by it.
void Fish::DoGlow(float value) {
    m_glowTime = value < 0.0f ? 0.5f : 0.5f + 1.5f * std::min(value, 1.0f);
    m_glowTimer = m_glowTime;
}

void Fish::UpdateGlow() {
    if (m_glowTimer <= 0.0f) return;
    m_glowTimer -= Time::Delta();
    if (!m_bodyGlow) return;
    // The last step writes the resting colour exactly. From then on the early return above leaves
    // the sprite's colour alone.
    if (m_glowTimer <= 0.0f)
        m_bodyGlow->SetColor(m_minGlow);
    else
        m_bodyGlow->SetColor(
            ExtensionsColor::LerpTo(m_minGlow, m_maxGlow, std::clamp(m_glowTimer / m_glowTime, 0.0f, 1.0f)));
}

// Sessions and selection.

void Fish::InitSessionGame() {
    SetMissionBadge(nullptr, false);
    if (m_template) TweenScale(m_template->InGameScale(), 1.0f, EaseType::LINEAR);
    EnableTrailParticle(true);
}

void Fish::InitSessionPrize() {
    // Facing 0 is heading 90, so an upright fish sets off straight up at 40 units per second.
    const float heading = (m_scaler ? m_scaler->LocalEulerAngles().z : 0.0f) + 90.0f;
    SetVelocity(Vec3(DegreesToVector(heading) * 40.0f, 0.0f));
    SetMovementType(MovementType::PRIZE, true);
}

void Fish::SetMissionBadge(const MissionInstance* mission, bool doAttract) {
    // A mission the player has not yet seen wears a badge only when it is being shown off.
    if (!mission || !(doAttract || mission->HasBeenAcknowledged(MissionAck::SEEN))) {
        DestroyNewBadge();
        return;
    }
    // A badge already on the fish is reused and only given new contents. Without a badge template
    // to copy, the fish goes without one.
    Ref<FishNewBadge> badge = m_newBadge ? m_newBadge->GetComponent<FishNewBadge>() : nullptr;
    if (!badge) {
        const auto factory = FishWorld::PartFactory();
        if (!factory || !factory->FishNewBadge()) return;
        badge = Instantiate(factory->FishNewBadge(), Owner());
        if (!badge) return;
        m_newBadge = badge->Owner();
    }
    const MissionDefinition& definition = mission->Definition();
    // Only gems have sprites to count with; a mission paying shells keeps to its icon.
    const bool paysGems = definition.Reward() == MissionDefinition::RewardType::PREMIUM;
    badge->SetSprite(definition.Icon(), mission->GetProgressNormalised(), true, doAttract,
                     paysGems ? definition.RewardValue() : 0);
}

bool Fish::HasMissionBadge() const { return static_cast<bool>(m_newBadge); }

void Fish::SetSelected() { SetMissionBadge(nullptr, false); }

void Fish::DestroyNewBadge() {
    if (m_newBadge) Destroy(m_newBadge);
    // Clearing the reference makes HasMissionBadge answer false at once.
    m_newBadge = nullptr;
}

// Switching on while a particle is held keeps that one, so repeated calls do not stack effects.
void Fish::EnableTrailParticle(bool on) {
    if (!on) {
        if (m_trailParticle && m_trailParticle->IsSpawned()) m_trailParticle->Despawn();
        m_trailParticle = nullptr;
        return;
    }
    if (m_trailParticle || !m_template || !m_template->TrailParticle()) return;
    const auto particles = FishWorld::Particles();
    if (!particles) return;
    m_trailParticle = particles->Spawn(m_template->TrailParticle()->Name(), Vec3(0.0f));
    if (m_trailParticle) m_trailParticle->Owner()->SetParent(Owner(), false);
}

// Trails.

void Fish::ThrowTrails() {
    const float width = m_scaler ? m_scaler->LocalScale().x : 1.0f;
    for (const auto& trail : m_trails)
        if (trail) trail->ThrowTrail(width);
}

void Fish::ClearTrails() {
    for (const auto& trail : m_trails)
        if (trail && trail->IsSpawned()) trail->Despawn();
    m_trails.clear();
}

// Spawns the template's trails anew and relies on ClearTrails having emptied the list before.
void Fish::ReturnTrails() {
    if (m_template) InitTrails(m_template->Trails());
}

// Props with a width of 0 count as unset, and the trail keeps what it has.
void Fish::InitTemplateTrail(Ref<FishTrail> trail, const FishTrail::FishTrailProps& props) {
    if (trail && props.m_width != 0.0f) trail->InitTemplate(&props);
}

// Deactivating stops the movement but keeps m_movement, so activating restarts the same mode from
// the fish's present position with its sound at 0.
void Fish::SetActive(bool active) {
    Owner()->SetActive(active);
    if (m_movement) {
        if (active)
            m_movement->StartMovement(Position(), 0.0f);
        else
            m_movement->StopMovement();
    }
    for (const auto& trail : m_trails)
        if (trail) trail->SetVisible(active);
}

void Fish::ResetVelocity() {
    if (m_movement) m_movement->ResetVelocity();
}

// A null target is ignored and does not end a look in progress. The glance takes the target's
// position at this moment, so it does not follow later motion.
void Fish::SetLookTarget(Ref<SceneObject> target, std::optional<float> time,
                         std::optional<CharacterDisposition::ExpressionType> expression) {
    if (!m_face || !target) return;
    // Followed while it stays in view when the caller says for how long and with what face; else a glance at it.
    if (time && expression)
        m_face->SetLookTarget(target, *time, *expression);
    else
        m_face->SetLookTarget(target->Position2D(), time, expression);
}

void Fish::SetLookTarget(Vec2 target, std::optional<float> time,
                         std::optional<CharacterDisposition::ExpressionType> expression) {
    if (m_face) m_face->SetLookTarget(target, time, expression);
}
