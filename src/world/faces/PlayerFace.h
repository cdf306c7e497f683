/*
 * Declares a face that keeps all its state itself: authored sprites and settings on one side, and
 * the current glance, blink and timers on the other. NewGlance writes the goals, and Update moves
 * the pupils and the face toward them. Both eyes share one target and one blink flag, while each
 * holds its own sprites.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/random/RandomRange.h"

class Sprite;
class SpriteMask;
class SpriteRenderer;

/// A two-eyed face of separate eye and mouth sprites that needs no owner: it glances about, drifts and tilts a little
/// toward where it looks, blinks, and now and then pulls another face.
class PlayerFace : public Component {
public:
    static constexpr float MAX_EYE_TARGET_WORLD = 15.0f;  ///< World units: the farthest glance.

    // One eye. The sprites, mask, pupil and side are described fields; the rest is filled in by
    // OnStart.
    struct Eye {
        void Describe(Fields& fields);

        std::vector<Ref<SpriteRenderer>> m_eyeSprites;
        Ref<SpriteMask> m_eyeMask;
        Ref<SceneObject> m_pupil;
        bool m_isLeftEye = true;
        PlayerFace* m_face = nullptr;
        Ref<Sprite> m_defaultSprite;
        // What the eye shows when open; during a blink it waits here while the lid is drawn.
        Ref<Sprite> m_currentSprite;
        // The pupil's local position at start, used again when there is no target.
        Vec2 m_basePos{0.0f};
    };

    // An alternative face. Either sprite may be empty, and the time says how long it stays before
    // the next glance.
    struct Expression {
        void Describe(Fields& fields);
        Ref<Sprite> EyeSprite() const { return eyeSprite; }
        Ref<Sprite> MouthSprite() const { return mouthSprite; }
        float ExpressionTime() const { return expressionTime.GetValue(); }

        Ref<Sprite> eyeSprite;
        Ref<Sprite> mouthSprite;
        RandomRange expressionTime{1.0f, 2.0f};
    };

    // Tuning values. The ranges are drawn anew on each call, so two calls of the same getter may
    // differ.
    struct FaceSettings {
        void Describe(Fields& fields);
        float ExpressionTimeDefault() const { return expressionTimeDefault.GetValue(); }
        float BlinkOpenTime() const { return blinkOpen.GetValue(); }
        /// A random magnitude with a random sign.
        float FaceTiltDegrees() const;
        bool ChanceIdleEyes() const;
        bool ChanceOfAlternateExpression() const;
        float BlinkClosedTime() const { return blinkClosed; }
        float FaceMoveRadius() const { return faceMoveRadius; }
        float FaceSmoothSpeed() const { return faceSmoothSpeed; }
        float PupilRange() const { return pupilRadius; }

        RandomRange expressionTimeDefault{3.0f, 4.0f};
        // Seconds, a fixed length, unlike the random time the eyes stay open.
        float blinkClosed = 0.2f;
        RandomRange blinkOpen{3.0f, 4.0f};
        float faceMoveRadius = 0.2f;
        float pupilRadius = 0.1f;
        // The share of the remaining tilt kept each frame, so values nearer 1 turn the face more
        // slowly.
        float faceSmoothSpeed = 0.9f;
        // Compared with a random value: 0.2 is about one glance in five.
        float chanceOfIdleEyes = 0.2f;
        float chanceOfAlternateExpression = 0.2f;
        RandomRange faceTilt{0.0f, 0.0f};
    };

    void Describe(Fields& fields) override;
    bool Blinking() const { return m_blinking; }
    std::optional<Vec2> EyeTarget() const { return m_eyeTarget; }

protected:
    void OnStart() override;
    void Update() override;

private:
    void NewGlance();
    void SetBlink(bool closed);
    void SetEyeSprite(Eye& eye, Ref<Sprite> sprite);
    void UpdatePupil(Eye& eye, std::optional<Vec2> offset) const;
    void ApplyBlink(Eye& eye) const;

    Eye m_eyeLeft;
    Eye m_eyeRight;
    Ref<Sprite> m_blinkSprite;
    std::vector<Expression> m_expressions;
    Ref<SpriteRenderer> m_mouth;
    Ref<Sprite> m_mouthDefault;
    FaceSettings m_settings;
    Ref<SceneObject> m_transform;
    Ref<SceneObject> m_parent;
    // A world position; empty during an idle glance.
    std::optional<Vec2> m_eyeTarget;
    // A local position, at which the face's own transform is aimed.
    Vec2 m_faceTarget{0.0f};
    float m_faceTargetTilt = 0.0f;
    // Seconds until the next glance; it also times the expression, as both change together.
    float m_eyeFixTimer = 0.0f;
    float m_blinkTimer = 0.0f;
    bool m_blinking = true;
};
