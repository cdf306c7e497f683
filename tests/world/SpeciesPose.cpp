/*
 * Assembles a species from its template and keeps it moving. OnStart creates the body object and
 * hangs sprites, limbs, trails and face on it; the other methods rely on those parts. Update sways
 * the body and then updates the face, and LateUpdate feeds the trails. Look targets go straight
 * through to the face.
 */
#include "world/SpeciesPose.h"

#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsSprite.h"
#include "world/faces/CharacterFace.h"
#include "world/faces/CharacterTemplateLimb.h"
#include "world/fish/FishPartFactory.h"
#include "world/fish/FishTemplate.h"
#include "world/fish/FishTrail.h"
#include "world/fish/FishTrailTemplate.h"
#include "world/fish/Limb.h"

REGISTER_TYPE(SpeciesPose);

void SpeciesPose::Describe(Fields& fields) {
    fields.Required("m_species", m_species);
    fields("m_phase", m_phase);
    fields("m_swayDegrees", m_swayDegrees);
}

void SpeciesPose::OnStart() {
    const Ref<FishPartFactory> factory = FishPartFactory::Active();
    const FishTemplate& tpl = *m_species;
    // The sway turns and shifts this child, which leaves the owner's own transform to whoever
    // moves the species.
    m_bodyObject = SceneObject::Create("body", Owner());
    const Ref<SceneObject> glow = SceneObject::Create("glow", m_bodyObject);
    m_glow = glow->AddComponent<SpriteRenderer>();
    const Ref<SceneObject> body = SceneObject::Create("sprite", m_bodyObject);
    m_body = body->AddComponent<SpriteRenderer>();
    ExtensionsSprite::ApplyTemplateSprite(m_glow, tpl.BodyGlow());
    ExtensionsSprite::ApplyTemplateSprite(m_body, tpl.Body());
    for (int i = 0; i < tpl.GetNumLimbs(); ++i) {
        // Only limbs that were really spawned are kept, so m_limbs can be shorter than the
        // template's list.
        if (const Ref<Limb> limb = factory->SpawnLimb(tpl.GetLimb(i), m_bodyObject)) m_limbs.push_back(limb);
    }
    for (const Ref<FishTrailTemplate>& trail : tpl.Trails()) {
        if (const Ref<FishTrail> spawned = factory->SpawnTrail(trail, trail->Owner(), m_bodyObject)) {
            spawned->SetSortingOrder("Player", trail->m_trailProps.m_sortingOrder);
            m_trails.push_back(spawned);
        }
    }
    m_face = m_bodyObject->AddComponent<CharacterFace>();
    m_face->Init();
    m_face->InitTemplate(this, tpl.Disposition(), tpl.Eyes());
}

void SpeciesPose::Update() {
    // A swimmer's sway: the body turns from side to side, and the fins and tail swing after it.
    m_phase += Time::Delta() * m_species->BehaviourSpeed() * 0.25f;
    m_bodyObject->SetLocalEulerAngles({0.0f, 0.0f, m_swayDegrees * std::sin(m_phase)});
    // The shift lags the turn by 0.6 radians: at phase 0.6 the body is at x 0 but already turned
    // by 14 * sin(0.6), about 7.9 degrees.
    m_bodyObject->SetLocalPosition({m_species->BehaviourIntensity().x * std::sin(m_phase - 0.6f), 0.0f, 0.0f});
    m_face->UpdateFace();
}

void SpeciesPose::LateUpdate() {
    for (const Ref<FishTrail>& trail : m_trails) trail->UpdateTrail(1.0f, 0.3f, 1.0f);
}

void SpeciesPose::SetLookTarget(Ref<SceneObject> target, std::optional<float> time,
                                std::optional<CharacterDisposition::ExpressionType> type) {
    // Fills in 2 and HAPPY for missing values here; the overload for a point passes the empty
    // optionals on.
    m_face->SetLookTarget(target, time.value_or(2.0f), type.value_or(CharacterDisposition::ExpressionType::HAPPY));
}

void SpeciesPose::SetLookTarget(Vec2 point, std::optional<float> time,
                                std::optional<CharacterDisposition::ExpressionType> type) {
    m_face->SetLookTarget(point, time, type);
}
