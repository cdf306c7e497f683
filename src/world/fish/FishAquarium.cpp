/*
 * Steers a fish or a crab around its home tank with a state machine that moves on with each
 * update. UpdateMovement first deals with leaving the water and with food, then runs the handler
 * of the current state, and last either carries the swimming path forward or copies back the
 * position a crab state has set. Swimming goes through SwimTowards, where the sensor held ahead of
 * the fish bends the course while it is pushed. For a crab the sensor also serves as the body that
 * falls and clings and as the feeler for its next foothold, and terrain contacts drive its state
 * changes. Taps and other fish change the state or target from outside that loop.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "aquarium/movement/AquariumMovementProps.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/animation/AnimationUtils.h"
#include "foundation/extensions/ExtensionsBounds.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsVector.h"
#include "foundation/scene/Layers.h"
#include "home/AquariumEventType.h"
#include "level/entities/IFishFood.h"
#include "world/fish/FishMovementAquarium.h"
#include "world/fish/FishPartFactory.h"
#include "world/fish/FishSensor.h"
#include "world/fish/FishWorld.h"

using namespace ExtensionsFloat;
using State = Fish::MovementAquarium::StateType;

namespace {

/// How far inside the fish's water the points they meander to keep: 3 units, in water at least 9 across each way, or
/// a third of its width or height where it is smaller, as the first tank's water is in a wide window, only about 6
/// units high, so that the points do not collapse onto one line over the clam.
Vec2 IdleTargetMargin(const Rect& water) {
    constexpr float MARGIN = 3.0f;
    // Water 6 high gets a margin of 2 at top and bottom, which leaves a band 2 high; the full 3
    // would leave none.
    return {std::min(MARGIN, water.width / 3), std::min(MARGIN, water.height / 3)};
}

}  // namespace

Fish::MovementAquarium::MovementAquarium(Fish& fish) : MovementBase(fish) {
    m_terrainLayerMask = Layers::ToMask(Layers::LayerIds::Terrain);
    // Other fish are looked for on the Player layer: PickChaseTarget queries with this mask and
    // keeps the bodies that own a Fish.
    m_chaseLayerMask = Layers::ToMask(Layers::LayerIds::Player);
    m_foodLayerMask = Layers::ToMask(Layers::LayerIds::Food);
    // Never pushed yet, so the course is wholly the target's.
    m_sincePushedOffCourseTimer = 2.0f;
}

Fish::MovementAquarium::~MovementAquarium() = default;

// The given centre is ignored and the fish starts from where it is. A move target set beforehand
// is kept, because ToSwim does not touch it.
void Fish::MovementAquarium::StartMovement(Vec2 /*initialCenterPos*/, float currentSoundIntensity) {
    MovementBase::StartMovement(m_fish.Position(), currentSoundIntensity);
    ResetBehaviour();
    m_facing = m_fish.m_facing;
    if (!m_sensor) SpawnSensor();
    if (m_fish.m_moveTarget) {
        ToSwim(-1.0f);
        m_behaviourSpeed = m_props.GetSpeedNormalMax();
        // A target it was given holds until it arrives, rather than for an idle target's short life.
        m_targetExpiryTimer = std::numeric_limits<float>::max();
    } else if (IsCrab()) {
        // A crab starts by falling. For the first 0.1 s OnSenseTerrain ignores terrain, after that
        // the first contact lands it.
        ToPhysics(0.1f);
    } else {
        ToSwim(-1.0f);
    }
}

void Fish::MovementAquarium::StopMovement() {
    MovementBase::StopMovement();
    // Dropping the reference as well as despawning lets the next StartMovement spawn a new sensor.
    if (m_sensor) m_sensor->Despawn();
    m_sensor = nullptr;
}

// Without a factory m_sensor stays null and UpdateMovement tries again on its next run, so code
// that uses the sensor has to cope with having none.
void Fish::MovementAquarium::SpawnSensor() {
    const auto factory = FishWorld::PartFactory();
    if (!factory) return;
    m_sensor = factory->SpawnFishSensor(Vec3(m_fish.Position(), 0.0f));
    if (m_sensor) m_sensor->Init(m_fish.m_pachinkoCollider, m_props.SensorRadius(), this);
}

// The left and bottom edges count as inside, the right and top ones as outside. Because the whole
// test is negated, a position that is not a number also counts as outside.
bool Fish::MovementAquarium::IsOutsideTank(Vec2 p) {
    const Rect bounds = FishWorld::TankBounds();
    return !(p.x >= bounds.x && p.x < bounds.x + bounds.width && p.y >= bounds.y && p.y < bounds.y + bounds.height);
}

bool Fish::MovementAquarium::IsSwimmingOutOfTank() const {
    // A fish that goes for food or chases another slows down or is stopped as it comes to it, in the water.
    const StateType state = State();
    if (state != StateType::SWIM && state != StateType::EVADING) return false;
    // Its next target may send it on at up to its top normal speed, on a wider circle.
    const Vec2 velocity = m_fish.Velocity();
    // In radians, so that speed divided by turn rate is the radius of the turning circle: 3 units
    // a second at 90 degrees a second (1.57 radians) gives about 1.9 units.
    const float turnRate = m_props.m_turnSpeedMax * Math::DEG_TO_RAD;
    const float speed = std::max(Math::Length(velocity), m_props.GetSpeedNormalMax());
    // A turn rate of zero is ruled out before the division, and a fish at rest before its velocity
    // is normalized.
    return turnRate > 0.0f && Math::SqrLength(velocity) > 0.0f &&
           IsOutsideTank(m_fish.Position() + Math::Normalized(velocity) * (speed / turnRate));
}

void Fish::MovementAquarium::TurnBackIn() {
    // A fish out of the water, past a wall's face or under the floor, or let out there by the home, takes its next
    // point in the water at once and heads straight for it, as off the glass. On a turn at its top speed it would
    // first swim on, as far again as the turn is wide, and come up from under the floor or through a wall.
    PickTargetIdle(true);
    if (!m_fish.m_moveTarget) return;
    const Vec2 in = *m_fish.m_moveTarget - m_fish.Position();
    // Set outright, so the limit of m_turnSpeedMax in SwimTowards does not apply to this turn.
    // This is the heading of travel; the body's own facing follows it gradually in
    // ApplySwimMovement.
    if (Math::SqrLength(in) > 0.0f) m_facing = ExtensionsVector::ToDegrees(in);
}

void Fish::MovementAquarium::UpdateMovement() {
    const float dt = Time::Delta();
    // With no time passed nothing moves and no timer runs.
    if (dt <= 0.0f) return;
    MovementBase::UpdateMovement();
    if (!m_sensor) SpawnSensor();
    // The early return comes before the timers, so the crab's state is frozen until it is within 2
    // units of the screen again. A swimming crab is let through and keeps moving.
    if (IsCrab() && State() != State::SWIM && !FishWorld::IsOnScreen(m_fish.Position().x, 2.0f)) {
        // Off screen a crab stays where it is; one that was falling swims, and lands again when it meets terrain.
        if (State() == State::PHYSICS) ToSwim(-1.0f);
        return;
    }
    m_sincePushedOffCourseTimer += dt;
    m_state.Update(dt);
    m_sinceTurnedBack += dt;
    // A fish turns back before the walls, the floor or the water's top, not after them: it also leaves the tank as
    // soon as the point one turning circle's radius ahead of it does, and its turn back then stays in the water. That
    // can come again a moment later, even while its sensor is quiet, so that one turn back cannot carry it out the
    // other side of a small tank. A fish that leaves the water is not turned again while its sensor is suppressed,
    // unless its last turn was one made ahead, in the water: the water's edge may still come onto it before that turn
    // is done, as when the window turns and the water's top comes down, and it must not swim on round its wide turn.
    const bool suppressed = m_sensor && m_sensor->IsSuppressed();
    // The mark lasts only as long as the suppression that came with the turn; after that, being
    // outside is enough by itself to turn the fish.
    m_turnedBackAhead = m_turnedBackAhead && suppressed;
    const bool outside = IsOutsideTank(m_fish.Position()) && (!suppressed || m_turnedBackAhead);
    if (outside || (m_sinceTurnedBack >= TURN_BACK_AGAIN && IsSwimmingOutOfTank())) {
        m_sinceTurnedBack = 0.0f;
        // True when the turn began while the fish was still in the water, which is what allows
        // another turn during suppression if it then ends up outside.
        m_turnedBackAhead = !IsOutsideTank(m_fish.Position());
        // Clearing the target makes UpdateSwim choose a new one in this same update, unless
        // TurnBackIn below has already done so.
        m_fish.m_moveTarget.reset();
        m_behaviourSpeed = m_props.GetSpeedNormalMax();
        ToSwim(-1.0f);
        if (m_sensor) m_sensor->SuppressSensor(2.0f);
        if (IsOutsideTank(m_fish.Position())) TurnBackIn();
    }
    // The owner is tested before the food is called, so IsConsumed is reached only while both are
    // set. As long as there is no food the search repeats on each update, and a find switches the
    // fish to HUNGRY from whatever state it is in.
    if (!m_foodTarget || !m_foodOwner || m_foodTarget->IsConsumed()) {
        m_foodTarget = nullptr;
        DetectFood();
    }
    UpdateState();
    // The state is read again because UpdateState may just have changed it. This relies on the
    // order of the enum: states below CRAB_FIRST are moved here, while the others place the fish
    // themselves.
    if (State() < CRAB_FIRST) {
        ApplySwimMovement();
        MoveSensorToAngleAboutFish(0.0f, false);
    } else {
        // Keeping the path's centre on the crab lets a later swim go on from where it is, and the
        // copied velocity is what UpdateSound measures.
        m_centeredPos = Vec3(m_fish.Position(), 0.0f);
        m_combinedVelocity = m_fish.Velocity();
    }
}

void Fish::MovementAquarium::UpdateState() {
    switch (State()) {
        case State::SWIM: return UpdateSwim();
        case State::PAUSED: return UpdatePaused();
        case State::EVADING: return UpdateEvading();
        case State::CHASE: return UpdateChase();
        case State::SINK: return UpdateSink();
        case State::HUNGRY: return UpdateHungry();
        case State::CRAB_HOP: return UpdateCrabHop();
        case State::CRAB_CLING: return UpdateCrabCling();
        case State::CRAB_SENSE: return UpdateCrabSense();
        case State::PHYSICS: return UpdatePhysics();
    }
    // A state added to the enum needs a case above, or the first update in it throws.
    throw std::out_of_range("Fish: no aquarium state " + std::to_string(static_cast<int>(State())));
}

// State entries.

void Fish::MovementAquarium::ToSwim(float time) {
    m_state.Set(State::SWIM);
    m_state.SetTimeDown(time < 0.0f ? m_props.GetSwimTime() : time);
    if (m_sensor) {
        m_sensor->SetActive(true);
        m_sensor->SetRadiusDefault();
        m_sensor->SetCollisionToTerrainAndSensors();
        // Undoes what the crab states set: the sensor is no longer a physical body, and below the
        // fish's own collider stops being a trigger.
        m_sensor->SetPhysical(false, 1.0f, true);
    }
    if (m_fish.m_pachinkoCollider) m_fish.m_pachinkoCollider->SetTrigger(false);
    MoveSensorToAngleAboutFish(0.0f, true);
}

void Fish::MovementAquarium::ToPause(std::optional<float> time) {
    // The velocity is kept, and UpdatePaused lets it die away.
    m_state.Set(State::PAUSED);
    m_state.SetTimeDown(time ? *time : m_props.GetPauseTime());
    if (m_sensor) m_sensor->SetCollisionToTerrainAndSensors();
}

void Fish::MovementAquarium::ForceToPause(float time) { ToPause(time); }

// Sets no target. OnChased supplies one straight after, and without one UpdateEvading would go
// back to swimming.
void Fish::MovementAquarium::ToEvade() {
    m_state.Set(State::EVADING);
    m_state.SetTimeDown(m_props.GetEvadeTime());
    m_behaviourSpeed = m_props.GetHurrySpeed();
}

void Fish::MovementAquarium::ToChase() {
    m_chaseTarget = PickChaseTarget(m_props.m_chaseAllInRange);
    // With nobody to chase in view, a choice to chase becomes an ordinary swim.
    if (!m_chaseTarget) return ToSwim(-1.0f);
    m_state.Set(State::CHASE);
    m_state.SetTimeDown(m_props.GetChaseTime());
    m_behaviourSpeed = m_props.GetHurrySpeed();
}

void Fish::MovementAquarium::ToHungry() {
    m_state.Set(State::HUNGRY);
    m_state.SetTimeDown(Random::Range(8.0f, 12.0f));
    m_behaviourSpeed = m_props.GetSpeedNormalMax();
}

void Fish::MovementAquarium::ToSink() {
    m_state.Set(State::SINK);
    if (m_sensor) {
        m_sensor->SetRadiusDefault();
        m_sensor->SetActive(true);
    }
    // At 180 degrees the sensor sits under an upright crab, where it meets the ground first.
    MoveSensorToAngleAboutFish(180.0f, true);
}

// Hands the motion to the sensor's body, which UpdatePhysics then follows. The time is not how
// long the fall lasts but how long OnSenseTerrain ignores terrain at its start.
void Fish::MovementAquarium::ToPhysics(float time) {
    m_state.Set(State::PHYSICS);
    m_state.SetTimeDown(time);
    if (m_fish.m_pachinkoCollider) m_fish.m_pachinkoCollider->SetTrigger(true);
    m_facing = m_fish.m_scaler ? m_fish.m_scaler->LocalEulerAngles().z : m_fish.m_facing;
    if (!m_sensor) return;
    m_sensor->SetPosition(m_fish.Position(), true);
    // The sensor takes the size of the fish's collider, or 0.5 without one, since it now stands in
    // for the body.
    m_sensor->SetPhysical(true, m_fish.m_pachinkoCollider ? m_fish.m_pachinkoCollider->Radius() : 0.5f, true);
    m_sensor->SetActive(true);
    // The body carries on with the fish's motion: a jump is thrown, a fall starts from where it swam.
    if (const auto body = m_sensor->GetComponent<Rigidbody2D>()) {
        body->SetVelocity(m_fish.Velocity());
        body->SetRotation(m_fish.m_facing);
    }
}

void Fish::MovementAquarium::ToCrabHop(Vec2 contact, Vec2 normal) {
    m_state.Set(State::CRAB_HOP);
    m_state.SetTimeDown(0.2f);
    m_crabAnchor = contact;
    if (m_sensor) {
        m_sensor->SetPhysical(false, 1.0f, true);
        // Switched off for the length of the hop, so that the surface being approached does not
        // start another one.
        m_sensor->SetActive(false);
    }
    m_prevHopFacing = m_fish.m_facing;
    // Despite its name this holds the place the hop starts from; UpdateCrabHop blends from it to
    // the move target.
    m_prevMoveTarget = m_fish.Position();
    // The contact lies on the surface, so the body's centre is set off along the normal by a
    // little over its own radius.
    m_fish.m_moveTarget = contact + normal * DepthOffset();
    m_crabNormal = normal;
}

void Fish::MovementAquarium::ToCrabCling() {
    m_state.Set(State::CRAB_CLING);
    m_state.SetTimeDown(m_props.GetPauseTime());
    // It has just landed, so the grip starts fresh.
    m_crabDisengageTimer = 0.0f;
    if (m_sensor) {
        m_sensor->SetCollisionToTerrainAndSensors();
        // The sensor becomes a body again so that it can be pressed against the surface by the
        // push in OnSenseTerrain.
        m_sensor->SetPhysical(true, m_fish.m_pachinkoCollider ? m_fish.m_pachinkoCollider->Radius() : 0.5f, false);
        m_sensor->SetActive(true);
    }
    if (m_fish.m_pachinkoCollider) m_fish.m_pachinkoCollider->SetTrigger(true);
}

// Sends a small feeler round the last contact point, at hop distance, to find the next foothold.
void Fish::MovementAquarium::ToCrabSense() {
    m_state.Set(State::CRAB_SENSE);
    m_state.SetTimeDown(0.2f);
    if (m_sensor) {
        m_sensor->SetCollisionToTerrainOnly();
        m_sensor->SetRadius(0.2f);
        m_sensor->SetActive(true);
    }
    MoveSensorToAngleAboutAnchor(0.0f, m_props.m_hopDistance, true);
}

// Chosen after a swim runs out or a chase ends on contact.
void Fish::MovementAquarium::PickNextState() {
    if (m_props.GetShouldChase())
        ToChase();
    else
        ToPause(m_props.GetPauseTime());
}

// State updates.

void Fish::MovementAquarium::UpdateSwim() {
    // The swim time overrides the target's own expiry: once it is over the target is dropped. A
    // crab then lets itself fall, with no delay before it can land.
    if (m_state.IsTimeDownComplete()) {
        m_fish.m_moveTarget.reset();
        if (IsCrab())
            ToPhysics(0.0f);
        else
            PickNextState();
        return;
    }
    m_targetExpiryTimer -= Time::Delta();
    if (m_targetExpiryTimer < 0.0f) m_fish.m_moveTarget.reset();
    if (!m_fish.m_moveTarget) PickTargetIdle(true);
    // On arrival the next point is chosen at once, so the fish does not stop between targets.
    if (m_fish.m_moveTarget && SwimTowards(*m_fish.m_moveTarget, m_behaviourSpeed, true)) PickTargetIdle(true);
}

void Fish::MovementAquarium::UpdatePaused() {
    // Per frame, whatever the frame time.
    m_fish.SetVelocity(m_fish.Velocity3() * 0.96f);
    if (m_state.IsTimeDownComplete()) ToSwim(-1.0f);
}

void Fish::MovementAquarium::UpdateEvading() {
    if (m_fish.m_moveTarget && !m_state.IsTimeDownComplete()) {
        // Arriving ends the evasion early; otherwise it ends with its timer.
        if (SwimTowards(*m_fish.m_moveTarget, m_props.EvadeSpeed(), true)) {
            m_fish.m_moveTarget.reset();
            ToSwim(-1.0f);
        }
        return;
    }
    ToSwim(-1.0f);
}

void Fish::MovementAquarium::UpdateChase() {
    const auto target = m_chaseTarget.Get();
    MovementAquarium* theirs = target && target->IsSpawned() ? target->GetAquariumMovement() : nullptr;
    // Calling OnChased each time keeps the other fish fleeing with a fresh target, and its refusal
    // ends the chase. The timer is tested first, so a chase that is over no longer alarms the
    // other fish.
    if (!m_state.IsTimeDownComplete() && theirs && theirs->OnChased(m_fish)) {
        SwimTowards(target->Position(), m_behaviourSpeed, false);
        return;
    }
    m_chaseTarget = nullptr;
    ToSwim(-1.0f);
}

void Fish::MovementAquarium::UpdateSink() {
    const float dt = Time::Delta();
    // One degree a frame.
    m_fish.SetFacing(DegreesTurnToward(m_fish.m_facing, 0.0f, 1.0f));
    Vec3 velocity = m_fish.Velocity3();
    // The fall gains 2 units a second each second up to the sink speed: from rest, a limit of 1 is
    // reached after half a second.
    velocity.y = std::max(velocity.y - 2.0f * dt, -m_props.CrabSinkSpeed());
    m_fish.SetVelocity(velocity);
    m_fish.Transform()->SetPosition(m_fish.Transform()->Position() + velocity * dt);
    MoveSensorToAngleAboutFish(180.0f, false);
}

void Fish::MovementAquarium::UpdateHungry() {
    if (!m_state.IsTimeDownComplete() && m_foodTarget && m_foodOwner && !m_foodTarget->IsConsumed()) {
        // Pushes are not allowed here, so an obstacle does not bend the course away from the food.
        // Arrival is ignored as well: the state ends when the food is consumed or gone, or when
        // time runs out.
        SwimTowards(m_foodTarget->Position(), m_behaviourSpeed, false);
        return;
    }
    m_foodTarget = nullptr;
    m_foodOwner = nullptr;
    m_state.SetTimeDown(1.0f);
    // Looks for another piece before giving up; DetectFood itself restarts the state if it finds
    // one.
    if (!DetectFood()) ToSwim(-1.0f);
}

void Fish::MovementAquarium::UpdateCrabHop() {
    if (!m_fish.m_moveTarget) return ToSwim(-1.0f);
    // For a crab this timer is its walking time and runs down during hops, not while it feels for
    // a foothold: 2 s of it last about ten hops of 0.2 s.
    m_targetExpiryTimer -= Time::Delta();
    const float t = AnimationUtils::DoTweenFunc(EaseType::IN_OUT_CIRC, 0.0f, 1.0f, m_state.GetTimeDownScaled());
    // The turn factor goes no further than 0.5 by the end of the hop; UpdateCrabCling sets the
    // full facing. Taking 90 off the normal's angle makes a floor normal of (0, 1), at 90 degrees,
    // an upright facing of 0.
    m_fish.SetFacing(DegreesLerpToward(m_prevHopFacing, ExtensionsVector::ToDegrees(m_crabNormal) - 90.0f, t * 0.5f));
    const Vec2 before = m_fish.Position();
    const Vec2 now = ExtensionsVector::Lerp(m_prevMoveTarget, *m_fish.m_moveTarget, t);
    m_fish.Transform()->SetPosition(Vec3(now, 0.0f));
    // The step of this frame, not divided by the frame time.
    m_fish.SetVelocity(now - before);
    if (m_state.GetTimeDownScaled() >= 1.0f) {
        // Walking time left means feeling for the next foothold; otherwise the crab rests where it
        // landed.
        if (m_targetExpiryTimer > 0.0f)
            ToCrabSense();
        else
            ToCrabCling();
    }
}

void Fish::MovementAquarium::UpdateCrabCling() {
    m_crabDisengageTimer += Time::Delta();
    if (m_sensor) m_fish.Transform()->SetPosition(Vec3(m_sensor->Position(), 0.0f));
    // Terrain contacts set this timer back to zero, so more than 0.1 s without one means the grip
    // is lost and the crab falls.
    if (m_crabDisengageTimer > 0.1f) return ToPhysics(2.0f);
    if (m_state.IsTimeDownComplete()) {
        if (m_props.GetShouldCrabJump()) return CrabJump();
        // Chosen once for each walk, so that its hops keep going the same way round.
        m_crabDirection = Random::Value() < 0.5f;
        m_targetExpiryTimer = m_props.GetSwimTime();
        return ToCrabSense();
    }
    m_fish.SetFacing(ExtensionsVector::ToDegrees(m_crabNormal) - 90.0f);
}

void Fish::MovementAquarium::UpdateCrabSense() {
    const float s = m_state.GetTimeDownScaled();
    if (s < 1.0f)
        MoveSensorToAngleAboutAnchor(m_crabDirection ? s * 180.0f : -s * 180.0f, m_props.m_hopDistance, false);
    else
        ToPhysics(0.4f);
}

// The state's timer is not looked at here: the fall goes on until OnSenseTerrain lands the crab or
// something else changes the state.
void Fish::MovementAquarium::UpdatePhysics() {
    if (!m_sensor) return;
    m_sensor->ApplyRightingForce(180.0f, 6.0f);
    m_fish.Transform()->SetPosition(Vec3(m_sensor->Position(), 0.0f));
    m_fish.SetFacing(m_sensor->Rotation());
}

// Leaps up to 30 degrees to either side of the surface normal. Velocity and facing must be set
// before ToPhysics, which copies them to the sensor's body.
void Fish::MovementAquarium::CrabJump() {
    const float angle = ExtensionsVector::ToDegrees(m_crabNormal) + Random::Range(-30.0f, 30.0f);
    m_fish.SetVelocity(DegreesToVector(angle) * m_props.GetJumpVelocity());
    m_fish.SetFacing(angle - 90.0f);
    ToPhysics(0.1f);
    // Keeps the surface just left from catching the crab again at once.
    if (m_sensor) m_sensor->SuppressSensor(0.1f);
}

// Contacts and taps.

void Fish::MovementAquarium::OnSenseTerrain(Vec2 contactPoint, Vec2 normal) {
    if (!m_fish.IsSpawned() || !IsCrab()) return;
    switch (State()) {
        case State::SWIM:
        // No walking time is given to a crab that lands, so it clings as soon as this hop is over.
        case State::SINK: m_targetExpiryTimer = 0.0f; return ToCrabHop(contactPoint, normal);
        case State::CRAB_SENSE: return ToCrabHop(contactPoint, normal);
        case State::PHYSICS:
            if (!m_state.IsTimeDownComplete()) return;
            m_targetExpiryTimer = 0.0f;
            return ToCrabHop(contactPoint, normal);
        case State::CRAB_CLING:
            m_crabDisengageTimer = 0.0f;
            m_crabAnchor = contactPoint;
            m_crabNormal = normal;
            // Pressing the sensor into the surface keeps the contacts coming that hold the grip.
            if (m_sensor) m_sensor->Push(normal * -20.0f);
            return;
        default: return;
    }
}

void Fish::MovementAquarium::OnFishCollide(Fish& /*other*/) {
    if (State() == State::CHASE) PickNextState();
}

void Fish::MovementAquarium::OnChaseCaughtTarget(Fish& fish) {
    // Only the fish being chased counts, unlike in OnFishCollide, where a touch from another fish
    // also ends the chase.
    if (State() == State::CHASE && m_chaseTarget.Get() == &fish) PickNextState();
}

bool Fish::MovementAquarium::OnChased(Fish& chaser) {
    // A fish whose sensor is suppressed, as after turning back at the tank's edge, refuses to
    // flee, and its chaser gives up.
    if (m_sensor && m_sensor->IsSuppressed()) return false;
    // The timer starts only on entry, so repeated calls move the target without prolonging the
    // evasion.
    if (State() != State::EVADING) ToEvade();
    const Vec2 position = m_fish.Position();
    const Vec2 ahead = chaser.Position() + DegreesToVector(chaser.m_facing) * 3.0f;
    // Flees from a point 3 units off the chaser rather than from the chaser itself. With the
    // chaser at (0, 0) facing 0 and this fish at (5, 0), that point is (3, 0) and the new target
    // is x = 7, with y up to 1.5 either way.
    const Vec2 away = position - ahead;
    const Vec2 u = Math::SqrLength(away) > 0.0f ? Math::Normalized(away) : DegreesToVector(m_fish.m_facing + 90.0f);
    const Vec2 side = ExtensionsVector::PerpendicularClockwise(u);
    m_fish.m_moveTarget = position + u * 2.0f + side * Random::Range(-1.5f, 1.5f);
    return true;
}

void Fish::MovementAquarium::OnAquariumEvent(AquariumEventType ev, Vec2 tapPos) {
    const Vec2 position = m_fish.Position();
    switch (ev) {
        case AquariumEventType::TAP_EMPTY: {
            // Crabs ignore taps on open water, and so does a fish that is busy evading, chasing or
            // feeding.
            if (IsCrab() || (State() != State::SWIM && State() != State::PAUSED)) return;
            if (m_props.GetShouldChase()) {
                ToSwim(-1.0f);
                m_fish.m_moveTarget = tapPos;
            } else if (m_props.GetShouldEvade()) {
                ToSwim(-1.0f);
                const Vec2 away = position - tapPos;
                const Vec2 u = Math::SqrLength(away) > 0.0f ? Math::Normalized(away) : DegreesToVector(m_facing);
                // Flees 2 to 5 units straight away from the tap.
                m_fish.m_moveTarget = position + u * (2.0f + Random::Value() * 3.0f);
            } else {
                return;
            }
            m_behaviourSpeed = m_props.GetHurrySpeed();
            return;
        }
        case AquariumEventType::TAP_TERRAIN:
        case AquariumEventType::TAP_CLAM:
            if (!IsCrab()) return;
            // In a hop or clinging the crab jumps at whatever distance the tap reached it; while
            // feeling for a foothold, only within 2 units.
            if (State() == State::CRAB_HOP || State() == State::CRAB_CLING ||
                (State() == State::CRAB_SENSE && ExtensionsVector::IsInRange(position, tapPos, 2.0f))) {
                CrabJump();
            }
            return;
        case AquariumEventType::TAP_HERMEE: return;
    }
}

// Steering.

void Fish::MovementAquarium::PickTargetIdle(bool useAnglePreference) {
    const Rect bounds = FishWorld::TankBounds();
    const Vec2 position = m_fish.Position();
    Vec2 point;
    if (useAnglePreference) {
        const float angle = m_fish.m_facing + 90.0f + m_props.GetTargetAngleChange();
        // Aims 8 units ahead of the body, turned by the angle from the props, then brings the
        // point back inside the margin. Near a wall this makes the target closer and can swing it
        // sideways.
        point = ExtensionsBounds::Constrain(ExtensionsBounds::Expand(bounds, -IdleTargetMargin(bounds)),
                                            position + DegreesToVector(angle) * 8.0f);
    } else {
        const Vec2 from = ExtensionsBounds::Constrain(ExtensionsBounds::Expand(bounds, -8.0f), position);
        point = from + DegreesToVector(Random::Range(0.0f, 360.0f)) * (3.0f + Random::Value() * 2.0f);
    }
    m_fish.m_moveTarget = point;
    // With both ends of the blend in SwimTowards equal, the fish steers for this point however
    // recent its last push.
    m_pushTarget = point;
    m_behaviourSpeed = m_props.GetSpeedNormal();
    m_targetExpiryTimer = m_props.GetChangeTargetTime();
}

// Returns true on arrival and leaves the velocity as it was; otherwise it sets the velocity for
// this frame. ApplySwimMovement does the actual moving.
bool Fish::MovementAquarium::SwimTowards(Vec2 target, float speed, bool allowPush) {
    const Vec2 position = m_fish.Position();
    Vec2 steer;
    if (allowPush && m_sensor && m_sensor->IsPushed()) {
        m_sincePushedOffCourseTimer = 0.0f;
        const Vec2 toSensor = m_sensor->Position() - position;
        // Steers 5 units toward where the sensor has been pushed, which leads the fish round
        // whatever pushed it.
        m_pushTarget = position + (Math::SqrLength(toSensor) > 0.0f ? Math::Normalized(toSensor) : Vec2(0.0f)) * 5.0f;
        steer = m_pushTarget;
    } else {
        // After a push the course comes back to the real target over 2 s.
        steer = ExtensionsVector::Lerp(m_pushTarget, target, Map(m_sincePushedOffCourseTimer, 0.0f, 2.0f, 0.0f, 1.0f));
    }
    const Vec2 d = steer - position;
    const float n = Math::Length(d);
    if (n < MIN_TURNING_CIRCLE) return true;
    // At 120 degrees a second and 60 frames a second the heading turns by at most 2 degrees a
    // frame.
    m_facing = DegreesTurnToward(m_facing, ExtensionsVector::ToDegrees(d), m_props.m_turnSpeedMax * Time::Delta());
    // Slows down over the last 2 units: full speed at 2, half at 1.
    if (n < 2.0f) speed *= n * 0.5f;
    m_fish.SetVelocity(DegreesToVector(m_facing) * speed);
    return false;
}

void Fish::MovementAquarium::ApplySwimMovement() {
    const float dt = Time::Delta();
    m_centeredPos += Vec3(m_fish.Velocity(), 0.0f) * dt;
    ApplyWiggleAlongVelocity();
    // Below a speed of 0.1 the direction of travel means little, so the body is rocked gently to
    // and fro by a sine instead.
    const float wanted = Math::SqrLength(m_combinedVelocity) > 0.01f
                             ? ExtensionsVector::ToDegrees(m_combinedVelocity) - 90.0f
                             : m_fish.m_facing + dt * std::sin(2.0f * FishWorld::GameTime()) * 50.0f;
    m_fish.SetFacing(DegreesDampToward(m_fish.m_facing, wanted, 0.8f, dt));
}

float Fish::MovementAquarium::SensorDistance() const {
    const float radius = m_fish.m_pachinkoCollider ? m_fish.m_pachinkoCollider->Radius() : 0.0f;
    const float scale = m_fish.m_scaler ? m_fish.m_scaler->LocalScale().x : 1.0f;
    // Puts the sensor's edge against the body's: radius 0.5 at scale 1.2 with a sensor of 0.4
    // gives 1.
    return radius * scale + m_props.SensorRadius();
}

float Fish::MovementAquarium::DepthOffset() const {
    const float radius = m_fish.m_pachinkoCollider ? m_fish.m_pachinkoCollider->Radius() : 0.0f;
    const float scale = m_fish.m_scaler ? m_fish.m_scaler->LocalScale().x : 1.0f;
    // A tenth more than the radius keeps the body just clear of the surface: 0.55 for a radius of
    // 0.5 at scale 1.
    return radius * scale * 1.1f;
}

// Angle 0 is ahead of the fish and 180 behind it; the 90 is added because a facing of 0 points up.
// State entries pass force, the updates that follow do not.
void Fish::MovementAquarium::MoveSensorToAngleAboutFish(float angle, bool force) {
    if (!m_sensor) return;
    m_sensor->SetPosition(m_fish.Position() + DegreesToVector(angle + 90.0f + m_fish.m_facing) * SensorDistance(),
                          force);
}

void Fish::MovementAquarium::MoveSensorToAngleAboutAnchor(float angle, float distance, bool force) {
    if (!m_sensor) return;
    m_sensor->SetPosition(m_crabAnchor + DegreesToVector(angle + 90.0f + m_fish.m_facing) * distance, force);
}

// What it sees.

Ref<Fish> Fish::MovementAquarium::PickChaseTarget(bool chaseAll) {
    const Vec2 position = m_fish.Position();
    const Vec2 centre = position + DegreesToVector(m_fish.m_facing) * (CHASE_VIEW_RADIUS * 0.5f);
    const int found = Physics::OverlapCircle(centre, CHASE_VIEW_RADIUS, m_colliderBuffer, m_chaseLayerMask);
    Ref<Fish> chosen;
    for (int i = 0; i < found; ++i) {
        const auto body = m_colliderBuffer[i] ? m_colliderBuffer[i]->AttachedRigidbody() : nullptr;
        const auto other = body ? body->Owner()->GetComponent<Fish>() : nullptr;
        if (!other || other.Get() == &m_fish) continue;
        if (chaseAll) {
            // Comes before the distance test, so fish too close to be chosen are alarmed too.
            if (auto* theirs = other->GetAquariumMovement()) theirs->OnChased(m_fish);
        }
        if (ExtensionsVector::IsInRange(position, other->Position(), MIN_CHASE_DISTANCE)) continue;
        // Takes the first fish far enough away; when all are chased the loop runs on and the last
        // such fish is kept.
        if (!chaseAll) return other;
        chosen = other;
    }
    return chosen;
}

bool Fish::MovementAquarium::DetectFood() {
    const Vec2 position = m_fish.Position();
    const Vec2 centre = position + DegreesToVector(m_fish.m_facing) * MIN_FOOD_DISTANCE;
    const int found = Physics::OverlapCircle(centre, FOOD_VIEW_RADIUS, m_colliderBuffer, m_foodLayerMask);
    for (int i = 0; i < found; ++i) {
        const auto body = m_colliderBuffer[i] ? m_colliderBuffer[i]->AttachedRigidbody() : nullptr;
        auto* food = body ? body->Owner()->GetInterface<IFishFood>() : nullptr;
        // Food nearer than MIN_FOOD_DISTANCE is passed over, and the first piece left is taken,
        // not the nearest.
        if (!food || food->IsConsumed() || ExtensionsVector::IsInRange(position, food->Position(), MIN_FOOD_DISTANCE))
            continue;
        m_foodTarget = food;
        m_foodOwner = dynamic_cast<Object*>(food);
        ToHungry();
        return true;
    }
    return false;
}

void Fish::MovementAquarium::UpdateSound() {
    const float k =
        Map(ExtensionsVector::DistanceTo(m_fish.Position(), FishWorld::CameraPosition()), 0.0f, 20.0f, 1.0f, 0.0f);
    // Louder when faster and nearer the camera: at 5 units the factor is 0.75, at 20 it is 0. It
    // is raised before the base class updates the sound.
    RaiseSoundIntensity(k * Math::Length(m_combinedVelocity));
    MovementBase::UpdateSound();
}
