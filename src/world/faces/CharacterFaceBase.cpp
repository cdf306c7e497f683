/*
 * Runs the gaze, blinking and expression of a face with pooled eyes. InitTemplate binds the owner
 * and spawns the eyes; from then on UpdateFace counts down a blink timer and a gaze timer, and
 * SetEyeFix picks a new target and expression when the gaze timer runs out. SetLookTarget and
 * TriggerStimulus step in from outside by writing the same timer and expression, so their choice
 * gives way to an idle one once the time is up. UpdateEyes, filled in by a subclass, carries the
 * result to the eyes.
 */
#include "world/faces/CharacterFaceBase.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "world/entities/EntityExtensions.h"
#include "world/faces/CharacterEye.h"
#include "world/faces/CharacterEyeTemplate.h"
#include "world/faces/IFaced.h"
#include "world/fish/FishExpressionManager.h"
#include "world/fish/FishPartFactory.h"

namespace {

// Null when there is no game instance or no expression manager. The face then has no disposition,
// and UpdateFace leaves its blink and gaze timers alone.
Ref<CharacterDisposition> DefaultDisposition() {
    const Ref<FishExpressionManager> manager = Game::Instance() ? Game::ExpressionManager() : nullptr;
    return manager ? manager->DefaultDisposition() : nullptr;
}

bool IsInRun() {
    const Ref<GameStateMachine> state = Game::Instance() ? Game::State() : nullptr;
    return state && state->IsNormalMode();
}

}  // namespace

void CharacterFaceBase::Describe(Fields& fields) { Component::Describe(fields); }

void CharacterFaceBase::Init() {
    m_transform = Owner();
    m_faceBody = GetComponent<Rigidbody2D>();
}

void CharacterFaceBase::SetDispositionOverride(Ref<CharacterDisposition> disposition) {
    m_disposition = disposition ? disposition : DefaultDisposition();
}

void CharacterFaceBase::InitTemplate(IFaced* owner, Ref<CharacterDisposition> disposition,
                                     const std::vector<Ref<CharacterEyeTemplate>>& eyeTemplates) {
    // The eyes are spawned on m_transform, so it has to be set before the loop.
    if (!m_transform) Init();
    m_parent = owner;
    m_disposition = disposition ? disposition : DefaultDisposition();
    const Ref<::FishPartFactory> factory = ::FishPartFactory::Active();
    for (const Ref<CharacterEyeTemplate>& eyeTemplate : eyeTemplates) {
        if (!factory) break;
        // Eyes are appended, so a face that is set up again must go through Despawn first, or it
        // keeps driving the earlier ones as well.
        if (const Ref<CharacterEye> eye = factory->SpawnEye(eyeTemplate, m_transform)) m_eyes.push_back(eye);
    }
    // A spent timer makes the next UpdateFace with a disposition choose a gaze at once.
    m_eyeFixTimer = 0.0f;
}

void CharacterFaceBase::Despawn() {
    for (const Ref<CharacterEye>& eye : m_eyes) {
        // An eye that has already gone back to its pool must not be given back a second time.
        if (EntityExtensions::NotNullOrDespawned(eye)) eye->Despawn();
    }
    m_eyes.clear();
}

void CharacterFaceBase::LateUpdate() {
    if (EntityExtensions::IsNullOrDespawned(m_lookAtTarget)) m_lookAtTarget = nullptr;
}

void CharacterFaceBase::UpdateFace(CharacterTwitchControl* /*twitch*/) {
    // The followed entity may have despawned since the last frame, and its position is read
    // further down.
    if (EntityExtensions::IsNullOrDespawned(m_lookAtTarget)) m_lookAtTarget = nullptr;
    if (!m_disposition) {
        UpdateEyes();
        return;
    }
    const float dt = Time::Delta();
    m_blinkTimer -= dt;
    if (m_blinkTimer <= 0.0f) {
        // The length is picked from the state that is ending: closed eyes are about to open and
        // get the long interval, open eyes are about to close and get the blink time. m_blinking
        // starts true with a timer of 0, so the first update opens the eyes.
        m_blinkTimer = m_blinking ? m_disposition->GetBlinkInterval() : m_disposition->GetBlinkTime();
        m_blinking = !m_blinking;
    }

    m_eyeFixTimer -= dt;
    if (m_eyeFixTimer <= 0.0f) {
        m_eyeFixTimer = m_disposition->GetFixTime();
        SetEyeFix();
    } else if (m_eyeTarget && !IsTargetWithinAngleRange(*m_eyeTarget, 0.0f)) {
        // The target has left the look cone. The eyes keep it for this frame, and the zeroed timer
        // makes the next update choose another.
        m_eyeFixTimer = 0.0f;
        UpdateEyes();
        return;
    } else if (m_lookAtTarget && Time::Now() > m_lastEyeSaccade + EYE_SACCADE_INTERVAL) {
        // Copying the position only after the interval makes the gaze jump rather than glide. At a
        // steady 60 frames a second, 0.06 s is first exceeded on the fourth frame (0.067 s).
        m_lastEyeSaccade = Time::Now();
        m_eyeTarget = m_lookAtTarget->Owner()->Position2D();
    }
    UpdateEyes();
}

void CharacterFaceBase::SetEyeFix() {
    // Both are cleared before the early return, so a face without an owner or disposition ends up
    // with no target instead of a stale one.
    m_eyeTarget.reset();
    m_lookAtTarget = nullptr;
    if (!m_parent || !m_disposition) return;

    std::span<Ref<Collider2D>> points;
    int count = 0;
    if (const Ref<FishExpressionManager> manager = Game::Instance() ? Game::ExpressionManager() : nullptr) {
        count = manager->GetPointsOfInterest(m_parent->GetPosition(), m_disposition->lookTargetDistance, points);
    }
    // The count is used to index the span, so it may not exceed the span's size.
    count = std::min(count, static_cast<int>(points.size()));
    const Ref<SceneObject> own = m_parent->GetGameObj();
    for (int i = 0; i < count;) {
        const Ref<Collider2D>& point = points[i];
        const bool drop = !point || point->Owner() == own.Get() ||
                          !IsTargetWithinAngleRange(point->Owner()->Position2D(), LOOKAT_ANGLE_SELECTION_PADDING);
        if (drop) {
            // The last point fills the gap and i stays put, because the point moved in has not
            // been tested yet. With three points and the first dropped, the third lands in slot 0,
            // count becomes 2 and slot 0 is tested again. The order of the points is not kept.
            points[i] = points[--count];
        } else {
            ++i;
        }
    }
    const Response* expression = nullptr;
    m_disposition->ChooseLookAtIdle(count, points, m_eyeTarget, expression, m_transform->Position2D(),
                                    m_parent->GetFacing(), true, IsInRun());
    // Still null if nothing was chosen, which Expression() reports as IDLE.
    SetNewExpression(expression);
}

// Measures the direction to the point against the facing turned by lookTargetAngle. The shortest
// arc is needed because angles wrap: 170 and -170 degrees are 20 apart, not 340. lookTargetRange
// is the half-width of the cone, so a range of 60 with a padding of 6 accepts arcs below 54 to
// either side. Without an owner or disposition every point passes.
bool CharacterFaceBase::IsTargetWithinAngleRange(Vec2 point, float padding) const {
    if (!m_parent || !m_disposition) return true;
    const Vec2 toPoint = point - m_parent->GetPosition();
    const float angle = ExtensionsFloat::ToDegrees(std::atan2(toPoint.y, toPoint.x));
    const float arc =
        ExtensionsFloat::DegreesShortestArcTo(angle, m_parent->GetFacing() + m_disposition->lookTargetAngle);
    return std::abs(arc) < m_disposition->lookTargetRange - padding;
}

void CharacterFaceBase::SetLookTarget(Ref<SceneObject> target, float time, CharacterDisposition::ExpressionType type) {
    if (!target || !IsTargetWithinAngleRange(target->Position2D(), 0.0f)) return;
    const Ref<EntityBase> entity = target->GetComponent<EntityBase>();
    // An object without a live entity is not followed; the gaze stays on the position it has now.
    m_lookAtTarget = EntityExtensions::NotNullOrDespawned(entity) ? entity : nullptr;
    m_lastEyeSaccade = Time::Now();
    m_eyeTarget = target->Position2D();
    m_eyeFixTimer = time;
    SetNewExpression(m_disposition ? m_disposition->FindExpressionResponse(type) : nullptr);
}

void CharacterFaceBase::SetLookTarget(Vec2 point, float time, CharacterDisposition::ExpressionType type) {
    m_eyeFixTimer = time;
    m_eyeTarget = point;
    SetNewExpression(m_disposition ? m_disposition->FindExpressionResponse(type) : nullptr);
}

void CharacterFaceBase::SetLookTarget(Vec2 point, std::optional<float> time,
                                      std::optional<CharacterDisposition::ExpressionType> type) {
    if (!IsTargetWithinAngleRange(point, 0.0f)) return;
    // Letting go of the followed entity keeps the next jump in UpdateFace from pulling the gaze
    // off this point.
    m_lookAtTarget = nullptr;
    m_eyeFixTimer = time ? *time : (m_disposition ? m_disposition->GetFixTime() : 0.0f);
    m_eyeTarget = point;
    if (!m_disposition) return SetNewExpression(nullptr);
    SetNewExpression(type ? m_disposition->FindExpressionResponse(*type) : m_disposition->GetRandomExpression());
}

// Returns true only if the stimulus brought a new expression. A response of VOCALISE counts as
// none, and then the current expression and its timer stay as they were. A forceFixTime of 0 or
// less means the disposition's own fix time.
bool CharacterFaceBase::TriggerStimulus(CharacterDisposition::StimulusType stimulus, float forceFixTime) {
    if (!m_disposition) return false;
    const Response* expression = nullptr;
    if (!m_disposition->ChooseExpressionExternal(stimulus, m_eyeTarget, expression)) return false;
    if (!expression || expression->m_response == CharacterDisposition::ExpressionType::VOCALISE) return false;
    SetNewExpression(expression);
    m_eyeFixTimer = forceFixTime > 0.0f ? forceFixTime : m_disposition->GetFixTime();
    return true;
}

CharacterDisposition::ExpressionType CharacterFaceBase::Expression() const {
    return m_expression ? m_expression->m_response : CharacterDisposition::ExpressionType::IDLE;
}
