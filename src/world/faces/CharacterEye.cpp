/*
 * Aims a pupil at a target and swaps the open parts of the eye for the lid during a blink. Init
 * copies a template's look onto the parts, and UpdateEye then poses them on each call. Both go
 * through m_tpl, which is null whenever setup failed and so keeps UpdateEye from running.
 * LookRotation holds the geometry of each style and works from the offset between eye and target.
 */
#include "world/faces/CharacterEye.h"

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumClam.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsSprite.h"
#include "game/Game.h"
#include "world/faces/CharacterEyeTemplate.h"

REGISTER_TYPE(CharacterEye);

namespace {

/// Degrees into [-180, 180).
float Wrap180(float degrees) {
    // fmod keeps the sign of its input, hence the extra turn: -190 gives -10, then 350, and ends
    // as 170. An input of 180 comes out as -180.
    float wrapped = std::fmod(degrees + 180.0f, 360.0f);
    if (wrapped < 0.0f) wrapped += 360.0f;
    return wrapped - 180.0f;
}

/// Distances are measured up to this many world units.
constexpr float LOOK_DISTANCE = 30.0f;

}  // namespace

void CharacterEye::Describe(Fields& fields) {
    EntityBase::Describe(fields);
    fields("m_rotator", m_rotator);
    fields("m_eyeSprite", m_eyeSprite);
    fields("m_shine", m_shine);
    fields("m_eyelidSprite", m_eyelidSprite);
    fields("m_spriteMask", m_spriteMask);
    fields("m_eyeTargetStyle", m_eyeTargetStyle);
}

void CharacterEye::OnCreated() { m_eyeSpriteBase = GetComponent<SpriteRenderer>(); }

bool CharacterEye::Init(Ref<SceneObject> templateObject, Vec3 localPosition, Quat localRotation, Vec3 localScale) {
    EntityBase::Init(templateObject, localPosition, localRotation, localScale);
    InitTemplate(templateObject ? templateObject->GetComponent<CharacterEyeTemplate>() : nullptr);
    // True even when the template was unusable; IsEnabled tells whether the eye works.
    return true;
}

void CharacterEye::InitTemplate(Ref<CharacterEyeTemplate> tpl) {
    if (!tpl || !tpl->SpritePupil()) {
        Log::Error("Character eye has no pupil linked.");
        Owner()->SetActive(false);
        // Keeps a reused eye from being posed by its previous template if the object is activated
        // again.
        m_tpl = nullptr;
        return;
    }
    m_pupilControl.InitTemplate(m_rotator, m_eyeSprite, tpl->SpritePupil(), tpl->PupilTemplate());
    const Vec3 placed = tpl->Owner()->LocalPosition();
    m_eyeTargetStyle = tpl->EyeTargetStyle();
    if (m_shine) ExtensionsSprite::ApplyTemplateSprite(m_shine, tpl->PupilShineSprite());
    if (m_eyeSpriteBase) ExtensionsSprite::ApplyTemplateSprite(m_eyeSpriteBase, tpl->SpriteEyeBase());
    // The template's local position replaces whatever place the base Init gave.
    Owner()->SetLocalPosition(placed);
    if (m_spriteMask && tpl->SpriteEyeBase()) m_spriteMask->SetSprite(tpl->SpriteEyeBase()->Sprite());
    if (m_eyelidSprite) {
        m_eyelid.InitTemplate(m_eyelidSprite->Owner(), m_eyelidSprite, tpl->EyelidSprite(), tpl->EyelidFrames());
    }
    Vec3 scale = Owner()->LocalScale();
    scale.z = 0.0f;  // The pupil turns in 3D; a flat eye keeps it on the picture plane.
    Owner()->SetLocalScale(scale);
    // Runs after the pupil has taken its template's look, so that the mask reads the sorting layer
    // in use now.
    UpdateMask();
    Owner()->SetActive(true);
    m_tpl = tpl;
}

void CharacterEye::UpdateMask() {
    if (!m_spriteMask || !m_eyeSprite) return;
    m_spriteMask->SetSortingLayerId(m_eyeSprite->SortingLayerId());
}

bool CharacterEye::IsEnabled() const { return Owner()->ActiveInHierarchy() && m_tpl; }

Quat CharacterEye::LookRotation(EyeTargetStyle style, Vec2 d, float eyeWorldZ, bool hasEyebrows, int clamExpression) {
    switch (style) {
        case EyeTargetStyle::FORWARD: {
            const float reach = std::min(Math::Length(d) / LOOK_DISTANCE, 1.0f);
            const float a = Wrap180(ExtensionsFloat::ToDegrees(std::atan2(d.y, d.x)));
            const float b = Wrap180(eyeWorldZ + 90.0f);
            // Wrapping the difference takes the short way round: 170 against -170 gives -20, not
            // 340. The clamp then holds the gaze within 100 degrees of the eye's own up direction.
            const float c = Math::Clamp(Wrap180(a - b), -100.0f, 100.0f);
            const float side = std::abs(c) / 100.0f;
            // The tilt grows from 32 to 45 degrees with distance and halves towards the side
            // limit. Straight ahead at 15 units it is 38.5; 90 degrees aside at 30 units it is
            // about 26.8.
            const float tip = (13.0f * reach + 32.0f) * (1.0f - 0.5f * side * side);
            // The right factor acts first: the pupil tips about x, and the turn about z then
            // swings that tip to the clamped direction.
            return Math::RotationZ(b + c + 90.0f) * Math::AngleAxis(tip, {-1.0f, 0.0f, 0.0f});
        }
        case EyeTargetStyle::OMNI: {
            // Limits the upward look under a brow. The cap precedes the reach, so a target 20
            // units straight up counts as 2 and tilts about 16.3 degrees instead of 28.3.
            if (hasEyebrows) d.y = std::min(d.y, 2.0f);
            const float reach = std::min(Math::Length(d) / LOOK_DISTANCE, 1.0f);
            // The axis lies in the picture plane at right angles to the offset, so the pupil tips
            // along the line to the target, by 15 to 35 degrees.
            return Math::AngleAxis(20.0f * reach + 15.0f, {d.y, -d.x, 0.0f});
        }
        case EyeTargetStyle::CLAM: {
            enum { EXCITED = 2, ASLEEP = 3, STRAIN = 4 };
            // A fixed 3 degrees: only the target's direction counts, not its distance.
            const Quat q = Math::AngleAxis(3.0f, {d.y, -d.x, 0.0f});
            if (clamExpression == EXCITED) return q;
            if (clamExpression == ASLEEP || clamExpression == STRAIN) return glm::identity<Quat>();
            Vec3 euler = Math::ToEuler(q);
            // The angle must be signed before the cap: 358 means -2 and passes, but unwrapped it
            // would be cut to 1.5.
            euler.x = std::min(Wrap180(euler.x), 1.5f);
            return Math::FromEuler(euler);
        }
    }
    return glm::identity<Quat>();
}

int CharacterEye::ClamMood() {
    const Ref<Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr;
    const Ref<AquariumClam> clam = aquarium ? aquarium->Clam() : nullptr;
    // Without a game, aquarium or clam the mood is 0, which LookRotation treats as none of its
    // special cases.
    return clam ? static_cast<int>(clam->CurrentExpression()) : 0;
}

void CharacterEye::UpdateEye(CharacterDisposition::ExpressionType /*expression*/, bool blinking,
                             std::optional<Vec2> target) {
    if (!IsEnabled()) return;
    // Without a target the pupil rests at the world rotation of the template's pupil.
    Quat rotation = m_tpl->SpritePupil()->Owner()->Rotation();
    if (target) {
        const int clamExpression = m_eyeTargetStyle == EyeTargetStyle::CLAM ? ClamMood() : 0;
        rotation = LookRotation(m_eyeTargetStyle, *target - Owner()->Position2D(), Owner()->EulerAngles().z,
                                m_tpl->HasEyebrows(), clamExpression);
    }
    if (m_rotator) m_rotator->SetRotation(rotation);
    for (const Ref<SpriteRenderer>& open : {m_eyeSprite, m_eyeSpriteBase, m_shine}) {
        // The shine also needs a sprite in the template, or it would show whatever the renderer
        // held before.
        if (open) open->SetEnabled(!blinking && (open != m_shine || m_tpl->PupilShineSprite()));
    }
    if (m_eyelidSprite) m_eyelidSprite->SetEnabled(blinking && m_tpl->EyelidSprite());
    // Set after the rotator has turned, so the highlight stays upright even if it hangs below it.
    if (m_shine && m_shine->Owner()->ActiveInHierarchy()) m_shine->Owner()->SetRotation(glm::identity<Quat>());
}
