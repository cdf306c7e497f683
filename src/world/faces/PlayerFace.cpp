/*
 * Animates a self-contained face from two countdowns. When the gaze timer ends, NewGlance picks a
 * world point to look at, a drift and tilt for the face, and perhaps another expression; when the
 * blink timer ends, SetBlink toggles the lids. Update then moves the pupils and eases the face
 * toward its goals every frame. Eye sprites go through ApplyBlink, so a change of expression and a
 * blink cannot overwrite each other.
 */
#include "world/faces/PlayerFace.h"

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsVector.h"

REGISTER_TYPE(PlayerFace);

void PlayerFace::Eye::Describe(Fields& fields) {
    fields("m_eyeSprites", m_eyeSprites);
    fields("m_eyeMask", m_eyeMask);
    fields("m_pupil", m_pupil);
    fields("m_isLeftEye", m_isLeftEye);
}

void PlayerFace::Expression::Describe(Fields& fields) {
    fields("eyeSprite", eyeSprite);
    fields("mouthSprite", mouthSprite);
    fields("expressionTime", expressionTime);
}

void PlayerFace::FaceSettings::Describe(Fields& fields) {
    fields("expressionTimeDefault", expressionTimeDefault);
    fields("blinkClosed", blinkClosed);
    fields("blinkOpen", blinkOpen);
    fields("faceMoveRadius", faceMoveRadius);
    fields("pupilRadius", pupilRadius);
    fields("faceSmoothSpeed", faceSmoothSpeed);
    fields("chanceOfIdleEyes", chanceOfIdleEyes);
    fields("chanceOfAlternateExpression", chanceOfAlternateExpression);
    fields("faceTilt", faceTilt);
}

float PlayerFace::FaceSettings::FaceTiltDegrees() const {
    const float tilt = faceTilt.GetValue();
    // The coin flip lets a range of positive values tilt the face to both sides.
    return Random::Value() < 0.5f ? tilt : -tilt;
}

bool PlayerFace::FaceSettings::ChanceIdleEyes() const { return Random::Value() < chanceOfIdleEyes; }
bool PlayerFace::FaceSettings::ChanceOfAlternateExpression() const {
    return Random::Value() < chanceOfAlternateExpression;
}

void PlayerFace::Describe(Fields& fields) {
    fields("m_eyeLeft", m_eyeLeft);
    fields("m_eyeRight", m_eyeRight);
    fields("m_blinkSprite", m_blinkSprite);
    fields("m_expressions", m_expressions);
    fields("m_mouth", m_mouth);
    fields("m_settings", m_settings);
}

void PlayerFace::OnStart() {
    m_parent = Owner()->Parent();
    m_eyeTarget = m_parent ? m_parent->Position2D() : Owner()->Position2D();
    for (Eye* eye : {&m_eyeLeft, &m_eyeRight}) {
        eye->m_face = this;
        if (!eye->m_eyeSprites.empty() && eye->m_eyeSprites.front()) {
            // The sprites set in the scene are remembered as the neutral face, to which NewGlance
            // returns when it picks no expression.
            eye->m_defaultSprite = eye->m_eyeSprites.front()->Sprite();
            eye->m_currentSprite = eye->m_defaultSprite;
        }
        if (eye->m_pupil) eye->m_basePos = Vec2(eye->m_pupil->LocalPosition());
    }
    m_eyeFixTimer = 0.0f;
    m_blinkTimer = 0.0f;
    m_transform = Owner();
    if (m_mouth) m_mouthDefault = m_mouth->Sprite();
    for (Eye* eye : {&m_eyeLeft, &m_eyeRight}) {
        // Starts with closed eyes and replaces the blink timer set above. SetBlink covers both
        // eyes, so one pupil is enough to trigger it.
        if (eye->m_pupil) SetBlink(true);
    }
}

void PlayerFace::Update() {
    const float dt = Time::Delta();
    m_eyeFixTimer -= dt;
    if (m_eyeFixTimer <= 0.0f) NewGlance();
    m_blinkTimer -= dt;
    if (m_blinkTimer <= 0.0f) SetBlink(!m_blinking);

    const Vec2 facePosition = m_transform->Position2D();
    for (Eye* eye : {&m_eyeLeft, &m_eyeRight}) {
        // The target is a fixed world point while the face moves, so the offset is worked out
        // afresh each frame.
        UpdatePupil(*eye, m_eyeTarget ? std::optional<Vec2>(*m_eyeTarget - facePosition) : std::nullopt);
    }

    const Vec3 local = m_transform->LocalPosition();
    const Vec2 drifted = ExtensionsVector::DampToTarget(Vec2(local), m_faceTarget, m_settings.FaceSmoothSpeed(), dt);
    m_transform->SetLocalPosition({drifted, 0.0f});
    const float tilt = m_transform->LocalEulerAngles().z;
    // The step is one minus the smooth speed: at the default 0.9, a tenth of the remaining turn.
    m_transform->SetLocalEulerAngles(
        {0.0f, 0.0f, ExtensionsFloat::DegreesLerpToward(tilt, m_faceTargetTilt, 1.0f - m_settings.FaceSmoothSpeed())});
    m_transform->SetLocalScale(1.0f);
    if (m_mouth) m_mouth->Owner()->SetActive(true);
}

void PlayerFace::NewGlance() {
    const Vec2 facePosition = m_transform ? m_transform->Position2D() : Owner()->Position2D();
    // An idle glance has no target: the pupils go to their base positions and the face drifts back
    // to its centre.
    if (m_settings.ChanceIdleEyes()) {
        m_eyeTarget.reset();
    } else {
        const float angle = Random::Range(0.0f, 360.0f);
        const float distance = Random::Range(0.0f, MAX_EYE_TARGET_WORLD);
        float x = distance * ExtensionsFloat::CosOfDegrees(angle);
        // Keeps each glance at least 3 units to one side. A distance of 2 at 60 degrees gives x =
        // 1, which becomes 3. It also means the vector normalised below never has zero length.
        if (std::abs(x) < 3.0f) x = x < 0.0f ? -3.0f : 3.0f;
        m_eyeTarget = facePosition + Vec2(x, distance * ExtensionsFloat::SinOfDegrees(angle));
    }
    if (m_eyeTarget) {
        const Vec2 toTarget = *m_eyeTarget - facePosition;
        const float reach = Math::Length(toTarget);
        // The drift grows with the distance of the glance: a target 7.5 units away is half of 15,
        // so with the default radius of 0.2 the face moves 0.1 toward it.
        m_faceTarget = (reach / MAX_EYE_TARGET_WORLD) * Math::Normalized(toTarget) * m_settings.FaceMoveRadius();
    } else {
        m_faceTarget = Vec2(0.0f);
    }
    m_faceTargetTilt = m_settings.FaceTiltDegrees();

    const Expression* expression = nullptr;
    if (!m_expressions.empty() && m_settings.ChanceOfAlternateExpression()) {
        expression = &m_expressions[Random::Range(0, static_cast<int>(m_expressions.size()))];
    }
    for (Eye* eye : {&m_eyeLeft, &m_eyeRight}) SetEyeSprite(*eye, expression ? expression->EyeSprite() : nullptr);
    if (m_mouth) {
        // An expression may leave out its mouth, or its eyes above; the default sprite then stands
        // in.
        m_mouth->SetSprite(expression && expression->MouthSprite() ? expression->MouthSprite() : m_mouthDefault);
    }
    // This must be set on each glance, since Update calls NewGlance for as long as the timer is at
    // or below 0.
    m_eyeFixTimer = expression ? expression->ExpressionTime() : m_settings.ExpressionTimeDefault();
}

void PlayerFace::SetBlink(bool closed) {
    m_blinking = closed;
    m_blinkTimer = closed ? m_settings.BlinkClosedTime() : m_settings.BlinkOpenTime();
    for (Eye* eye : {&m_eyeLeft, &m_eyeRight}) ApplyBlink(*eye);
}

// Shows the lid or the current eye sprite, depending on m_blinking. The mask gets the same sprite
// as the eye, so its outline follows the shape on show, and the pupil is switched off while the
// eye is closed.
void PlayerFace::ApplyBlink(Eye& eye) const {
    if (eye.m_pupil) eye.m_pupil->SetActive(!m_blinking);
    const Ref<Sprite> shown = m_blinking ? m_blinkSprite : eye.m_currentSprite;
    for (const Ref<SpriteRenderer>& sprite : eye.m_eyeSprites) {
        if (sprite) sprite->SetSprite(shown);
    }
    if (eye.m_eyeMask) eye.m_eyeMask->SetSprite(shown);
}

void PlayerFace::SetEyeSprite(Eye& eye, Ref<Sprite> sprite) {
    // Stored even in the middle of a blink; ApplyBlink keeps the lid up and the new sprite appears
    // when the eye opens.
    eye.m_currentSprite = sprite ? sprite : eye.m_defaultSprite;
    ApplyBlink(eye);
}

void PlayerFace::UpdatePupil(Eye& eye, std::optional<Vec2> offset) const {
    if (!eye.m_pupil) return;
    if (!offset) {
        eye.m_pupil->SetLocalPosition({eye.m_basePos, 0.0f});
        return;
    }
    // The clamp keeps the direction and limits the length: an offset of (3, 4) with the default
    // range of 0.1 becomes (0.06, 0.08), and (-0.06, 0.08) on an eye not marked as left.
    Vec2 shift = Math::ClampLength(*offset, m_settings.PupilRange());
    if (!eye.m_isLeftEye) shift.x = -shift.x;
    eye.m_pupil->SetLocalPosition({shift, 0.0f});
}
