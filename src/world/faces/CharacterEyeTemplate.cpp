/*
 * Exposes the authored look of one eye as named fields, and on Init adds the one part that is
 * found rather than listed.
 */
#include "world/faces/CharacterEyeTemplate.h"

#include "engine/render/SpriteRenderer.h"
#include "world/faces/CharacterExpressionSpriteFrames.h"

REGISTER_TYPE(CharacterEyeTemplate);

void CharacterEyeTemplate::Describe(Fields& fields) {
    EntityTemplateBase::Describe(fields);
    fields("m_pupil", m_pupil);
    fields("m_pupilShine", m_pupilShine);
    fields("m_eyelidSprite", m_eyelidSprite);
    fields("m_eyeTargetStyle", m_eyeTargetStyle);
    fields("m_hasEyebrows", m_hasEyebrows);
    fields("m_pupilTemplate", m_pupilTemplate);
    fields("m_eyelidFrames", m_eyelidFrames);
    fields("m_pupilShineTemplate", m_pupilShineTemplate);
    fields("m_rotator", m_rotator);
}

void CharacterEyeTemplate::Init() {
    EntityTemplateBase::Init();
    // m_eyeBase is not among the described fields, so SpriteEyeBase() has nothing to give until
    // this has run.
    m_eyeBase = GetComponent<SpriteRenderer>();
}
