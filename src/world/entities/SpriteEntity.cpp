/*
 * Gives a pooled object its renderer at allocation and repaints that renderer from a template at
 * each spawn. Init writes into what OnAllocate stored, so without that earlier call it can only
 * hide the object.
 */
#include "world/entities/SpriteEntity.h"

#include "engine/render/SpriteRenderer.h"

REGISTER_TYPE(SpriteEntity);
REGISTER_TYPE(ResourceManager);

void SpriteEntity::Describe(Fields& fields) {
    EntityBase::Describe(fields);
    fields("m_isBodyColoured", m_isBodyColoured);
}

void SpriteEntity::OnAllocate() { m_renderer = Owner()->AddComponent<::SpriteRenderer>(); }

bool SpriteEntity::Init(Ref<SceneObject> templateObject, Vec3 pos, Quat rot, Vec3 scale) {
    EntityBase::Init(templateObject, pos, rot, scale);
    const Ref<::SpriteRenderer> source = templateObject ? templateObject->GetComponent<::SpriteRenderer>() : nullptr;
    // A null template object ends here too, after the base Init has run, so false means hidden,
    // not unplaced.
    if (!source || !m_renderer) {
        Owner()->SetActive(false);
        return false;
    }
    m_renderer->SetSprite(source->Sprite());
    m_renderer->SetSortingLayerId(source->SortingLayerId());
    m_renderer->SetSortingOrder(source->SortingOrder());
    m_renderer->SetColor(source->Color());
    m_renderer->SetSharedMaterial(source->SharedMaterial());
    Owner()->SetActive(true);
    return true;
}
