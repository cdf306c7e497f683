/*
 * Steers the played fish sideways from touch or pointer movement while it swims at the level's
 * speed. UpdateInput turns the frame's finger travel into an input amount, which UpdateMovement
 * adds to a store of fuel; burning the fuel sets the sideways speed. UpdateInput has to run before
 * UpdateMovement in each frame, since the input is cleared there and not where it is used. The
 * centre is moved and held inside the column first, then the wiggle, rotation and sound follow
 * from the resulting velocity.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsVector.h"
#include "world/fish/FishMovement.h"
#include "world/fish/FishWorld.h"

using namespace ExtensionsFloat;

// The width is a fraction of the screen at both sides: with 0.05 on a screen 1000 pixels wide,
// touches left of 50 or right of 950 are ignored. Height plays no part.
bool Fish::MovementPlaying::InDeadZone(Vec2 pos) {
    const float x = pos.x / static_cast<float>(Screen::Width());
    return x > 1.0f - DEAD_ZONE_WIDTH || x < DEAD_ZONE_WIDTH;
}

void Fish::MovementPlaying::StartMovement(Vec2 initialCenterPos, float currentSoundIntensity) {
    MovementBase::StartMovement(initialCenterPos, currentSoundIntensity);
    ResetVelocity();
}

void Fish::MovementPlaying::ResetVelocity() {
    m_velocityFuel = 0.0f;
    // Makes the next input update take the pointer's position as its starting point, so that
    // travel from before the reset is not counted.
    m_resetVelocity = true;
    m_inputVelocity = 0.0f;
    m_combinedVelocity = Vec2(0.0f);
}

void Fish::MovementPlaying::UpdateInput() { UpdateInputBuffer(); }

void Fish::MovementPlaying::UpdateInputBuffer() {
    const float dt = Time::Delta();
    // Leaves the last input in place, which does no harm because UpdateMovement skips such a frame
    // too.
    if (dt == 0.0f) return;
    m_inputVelocity = 0.0f;
    if (m_resetVelocity) {
        if (Input::IsPointerHeld()) m_currentMousePos = m_lastMousePos = Input::PointerPosition();
        m_resetVelocity = false;
        return;
    }
    bool handled = false;
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (InDeadZone(touch.position)) continue;
        if (Input::TouchCount() == 1 && touch.phase == TouchPhase::BEGAN) {
            // A new finger cuts the drive.
            m_velocityFuel = 0.0f;
            break;
        }
        // The finger that moved furthest sideways wins: travels of -3 and 8 give 8, while 5 and -4
        // give 5.
        if (i == 0 || std::abs(touch.deltaPosition.x) > std::abs(m_inputVelocity)) {
            m_inputVelocity = touch.deltaPosition.x;
            handled = true;
        }
    }
    // The pointer is read only when no touch supplied the input, so one movement is not taken from
    // both.
    if (!handled && Input::IsPointerHeld() && !InDeadZone(Input::PointerPosition())) {
        m_lastMousePos = m_currentMousePos;
        m_currentMousePos = Input::PointerPosition();
        if (Input::WasPointerPressed()) {
            m_velocityFuel = 0.0f;
            m_inputVelocity = 0.0f;
            // The press itself must not count as travel from wherever the pointer was last.
            m_lastMousePos = m_currentMousePos;
        } else {
            const float d = m_currentMousePos.x - m_lastMousePos.x;
            if (std::abs(d) > std::abs(m_inputVelocity)) m_inputVelocity = d;
        }
    }
    // Half the distance travelled, in inches, at a resolution scale of 1.
    m_inputVelocity *= 0.5f / FishWorld::ScaledDpi();
}

void Fish::MovementPlaying::UpdateMovement() {
    if (Time::Delta() == 0.0f) return;
    KeepPreviousVelocities();
    const float dt = Time::Delta();
    // The frame's input goes in with the first step; at sixty frames a second a frame is a single step.
    const int steps = std::max(static_cast<int>(std::ceil(dt / BURN_STEP - 1e-3f)), 1);
    for (int step = 0; step < steps; ++step) {
        // Adding the input in every step would multiply the finger's travel by the number of
        // steps.
        UpdateVelocity(step == 0 ? m_inputVelocity : 0.0f, dt / static_cast<float>(steps));
        MoveWithinTheColumn(dt / static_cast<float>(steps));
    }
    UpdatePosition();
    UpdateRotation();
}

void Fish::MovementPlaying::UpdateVelocity(float input, float dt) {
    m_velocityFuel += input * m_inputMultiplier;
    // The burn follows the fuel up to a cap and keeps its sign, so fuel on either side drains
    // towards zero. With a rate of 4 and a cap of 10, fuel of 2 burns at 8 a second and fuel of 15
    // at 40.
    const float burn = m_burnRate * Clamp(m_velocityFuel, -m_maxBurnAmount, m_maxBurnAmount);
    m_velocityFuel -= dt * burn;
    const float target = burn * m_xVelocityMultiplier;
    Vec3 velocity = m_fish.Velocity3();
    // The sideways speed eases towards the burn with a different drag while the finger is down
    // than after it lifts.
    velocity.x = DampToTarget(velocity.x, target, Input::IsPointerHeld() ? m_activeDrag : m_passiveDrag, dt);
    velocity.y = DampToTarget(velocity.y, FishWorld::LevelSpeed(), 0.9f, dt);
    m_fish.SetVelocity(velocity);
}

void Fish::MovementPlaying::MoveWithinTheColumn(float dt) {
    Vec3 velocity = m_fish.Velocity3();
    m_centeredPos += Vec3(velocity.x, velocity.y, 0.0f) * dt;
    const float centre = FishWorld::PlayColumnCentre();
    // A column 10 wide with a radius of 0.5 lets the centre go 4.5 to either side. The limit holds
    // for the centre only; the wiggle is added afterwards.
    const float limit = FishWorld::PlayWidth() * 0.5f - SCREEN_COLLISION_RADIUS;
    if (std::abs(m_centeredPos.x - centre) > limit) {
        // It stops dead at the side, with no fuel left to cancel when the finger turns.
        velocity.x = 0.0f;
        m_fish.SetVelocity(velocity);
        m_velocityFuel = 0.0f;
        m_centeredPos.x = Clamp(m_centeredPos.x, centre - limit, centre + limit);
    }
}

void Fish::MovementPlaying::UpdatePosition() {
    const float dt = Time::Delta();
    const FishTemplate& tpl = *m_template;
    // In world axes: the wiggle's x is sideways whichever way the fish goes.
    const Vec3 offset = GetBehaviourOffset(tpl.BehaviourSpeed(), tpl.BehaviourIntensity(), tpl.BehaviourSkew());
    const auto transform = m_fish.Transform();
    const Vec3 next = m_centeredPos + offset;
    // Measured against the old position before the transform moves, so it includes the wiggle;
    // rotation and sound both use it.
    m_combinedVelocity = (ExtensionsVector::ToVector2(next) - transform->Position2D()) / dt;
    transform->SetPosition(next);
}

void Fish::MovementPlaying::UpdateRotation() {
    const float dt = Time::Delta();
    const FishTemplate& tpl = *m_template;
    const auto body = m_fish.m_body, glow = m_fish.m_bodyGlow;
    if (tpl.SpinningSpeed() != 0.0f && body) {
        // The spin fades as the fish goes sideways: full at 0, half at a speed of 2.5, none from 5
        // on. The direction changes only above 5, where the spin has stopped, so it never visibly
        // reverses.
        const float a = std::abs(m_combinedVelocity.x) / 5.0f;
        if (a > 1.0f) m_spinDir = Sign(m_combinedVelocity.x);
        const float step = tpl.SpinningSpeed() * dt * m_spinDir;
        const Vec3 euler = body->Owner()->LocalEulerAngles();
        body->Owner()->SetLocalEulerAngles(
            {euler.x, euler.y, euler.z + step * (1.0f - std::min(std::max(a, 0.0f), 1.0f))});
        if (glow) glow->Owner()->SetLocalRotation(body->Owner()->LocalRotation());
    }
    const auto scaler = m_fish.m_scaler;
    const float target = ExtensionsVector::ToDegrees(m_combinedVelocity) - 90.0f;
    const float current = scaler->LocalEulerAngles().z;
    // Takes the short way round: from 350 to 10 degrees the fish turns 20 forward and not 340
    // back.
    const float delta = WrapRotation(target - current);
    // The stored facing is left as it is in this mode.
    scaler->SetLocalRotation(Math::RotationZ(DampToTarget(current, current + delta, 0.5f, dt)));
}

void Fish::MovementPlaying::UpdateSound() {
    // The added 3 keeps the loop audible when the fish swims straight up. Raising comes first
    // because the base method plays the intensity and then lets it decay.
    RaiseSoundIntensity(std::abs(m_combinedVelocity.x) + 3.0f);
    MovementBase::UpdateSound();
}
