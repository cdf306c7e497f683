#pragma once

#include <optional>

#include "world/entities/EntityBase.h"
#include "world/faces/CharacterDisposition.h"
#include "world/faces/CharacterExpressionSprite.h"

class CharacterEyeTemplate;
class SpriteMask;
class SpriteRenderer;

/// A pooled eye: a white, a pupil with a shine, a lid, and a mask in the eye's outline. The pupil hangs on a rotator
/// that turns in three dimensions toward what the face looks at, so the flat pupil slides and foreshortens inside the
/// mask as if a ball were turning. The eye's z scale is 0, which keeps that turn flat on screen.
class CharacterEye : public EntityBase {
public:
    enum class EyeTargetStyle {
        FORWARD,  ///< Fish eyes that look along the body's heading.
        OMNI,     ///< Eyes that tilt toward a target in any direction.
        CLAM,     ///< Tied to the clam's mood.
    };

    void Describe(Fields& fields) override;
    bool Init(Ref<SceneObject> templateObject, Vec3 localPosition, Quat localRotation, Vec3 localScale) override;
    void InitTemplate(Ref<CharacterEyeTemplate> tpl);
    /// Turns the pupil toward the target, or to rest without one, and shows the open eye or the lid.
    void UpdateEye(CharacterDisposition::ExpressionType expression, bool blinking, std::optional<Vec2> target);
    /// The mask cuts on the pupil's sorting layer.
    void UpdateMask();
    bool IsEnabled() const;
    Ref<CharacterEyeTemplate> Template() const { return m_tpl; }
    Ref<SceneObject> RotatorObject() const { return m_rotator; }

    /// The rotator's world rotation for a target, by style; `clamExpression` is the clam's mood as an integer.
    static Quat LookRotation(EyeTargetStyle style, Vec2 toTarget, float eyeWorldZ, bool hasEyebrows,
                             int clamExpression);

protected:
    void OnCreated() override;

private:
    /// The home clam's current expression, as the integer `LookRotation` takes; the default one without a clam.
    static int ClamMood();
    Ref<SceneObject> m_rotator;
    Ref<SpriteRenderer> m_eyeSprite;
    Ref<SpriteRenderer> m_eyeSpriteBase;
    Ref<SpriteRenderer> m_shine;
    Ref<SpriteRenderer> m_eyelidSprite;
    Ref<SpriteMask> m_spriteMask;
    EyeTargetStyle m_eyeTargetStyle = EyeTargetStyle::FORWARD;
    Ref<CharacterEyeTemplate> m_tpl;
    CharacterExpressionSprite m_pupilControl;
    CharacterExpressionSprite m_eyelid;
};
