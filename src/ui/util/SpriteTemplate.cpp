/*
 * Remembers a source object and its sprite renderer, then copies their look onto other objects. It
 * holds references, not values, so each copy reads the source as it is at that moment.
 */
#include "ui/util/SpriteTemplate.h"

void Orvex::SpriteTemplate::Init(Ref<SceneObject> source) {
    m_transform = source;
    m_spriteRen = source ? source->GetComponent<SpriteRenderer>() : nullptr;
}

void Orvex::SpriteTemplate::ApplyTo(Ref<SceneObject> target, bool ignorePosition) const {
    if (!target) return;
    if (!m_spriteRen) return target->SetActive(false);
    if (!ignorePosition) target->SetLocalPosition({Position(), 0});
    target->SetLocalRotation(m_transform->LocalRotation());
    // The target keeps its own z scale, because the template's scale covers only x and y.
    target->SetLocalScale({SpriteScale(), target->LocalScale().z});

    const Ref<SpriteRenderer> renderer = target->GetComponent<SpriteRenderer>();
    if (renderer) {
        renderer->SetSprite(Sprite());
        renderer->SetSortingLayerId(m_spriteRen->SortingLayerId());
        renderer->SetSortingOrder(m_spriteRen->SortingOrder());
        renderer->SetColor(m_spriteRen->GetColor());
    }
    target->SetActive(renderer.Get() != nullptr);
}
