#pragma once

#include "world/entities/EntityTemplateBase.h"
#include "world/faces/CharacterEye.h"

class CharacterExpressionSpriteFrames;
class SpriteRenderer;

/// Where an eye sits on a species or character, and how it looks: a child of the template object whose own renderer
/// is the eye's white. A pooled `CharacterEye` is built from it.
class CharacterEyeTemplate : public EntityTemplateBase {
public:
    void Describe(Fields& fields) override;
    /// Takes the renderer on its own object as the eye base.
    void Init() override;

    Ref<SpriteRenderer> SpritePupil() const { return m_pupil; }
    Ref<SpriteRenderer> PupilShineSprite() const { return m_pupilShine; }
    Ref<SpriteRenderer> EyelidSprite() const { return m_eyelidSprite; }
    Ref<SpriteRenderer> SpriteEyeBase() const { return m_eyeBase; }
    CharacterEye::EyeTargetStyle EyeTargetStyle() const { return m_eyeTargetStyle; }
    bool HasEyebrows() const { return m_hasEyebrows; }
    Ref<CharacterExpressionSpriteFrames> PupilTemplate() const { return m_pupilTemplate; }
    Ref<CharacterExpressionSpriteFrames> EyelidFrames() const { return m_eyelidFrames; }
    Ref<CharacterExpressionSpriteFrames> PupilShineTemplate() const { return m_pupilShineTemplate; }
    Ref<SceneObject> Rotator() const { return m_rotator; }
    bool IsOmniStyle(bool value) const { return !value || m_eyeTargetStyle == CharacterEye::EyeTargetStyle::OMNI; }

private:
    Ref<SpriteRenderer> m_pupil;
    Ref<SpriteRenderer> m_pupilShine;
    Ref<SpriteRenderer> m_eyelidSprite;
    Ref<SpriteRenderer> m_eyeBase;
    CharacterEye::EyeTargetStyle m_eyeTargetStyle = CharacterEye::EyeTargetStyle::FORWARD;
    bool m_hasEyebrows = false;
    Ref<CharacterExpressionSpriteFrames> m_pupilTemplate;
    Ref<CharacterExpressionSpriteFrames> m_eyelidFrames;
    Ref<CharacterExpressionSpriteFrames> m_pupilShineTemplate;
    Ref<SceneObject> m_rotator;
};
