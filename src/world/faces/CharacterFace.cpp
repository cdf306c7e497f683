/*
 * Passes the state kept by the base class on to each eye: one expression, one blink flag and one
 * target go to them all, so the eyes blink together. Empty entries in the list are skipped.
 */
#include "world/faces/CharacterFace.h"

#include "foundation/extensions/ExtensionsTransform.h"
#include "world/faces/CharacterEye.h"

REGISTER_TYPE(CharacterFace);

void CharacterFace::Init() { CharacterFaceBase::Init(); }

float CharacterFace::PlayExpressionSound(CharacterDisposition::ExpressionType /*type*/) { return 0.0f; }

void CharacterFace::UpdateEyes() {
    for (const Ref<CharacterEye>& eye : m_eyes) {
        if (eye) eye->UpdateEye(Expression(), m_blinking, m_eyeTarget);
    }
}

void CharacterFace::SetMaterialOnEyes(Ref<Material> material) {
    for (const Ref<CharacterEye>& eye : m_eyes) {
        if (eye) ExtensionsTransform::SetMaterialOnAllSpriteRenderers(eye->Owner(), material);
    }
}
