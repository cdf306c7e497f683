#include "world/entities/SpriteEntity.h"

#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsTransform.h"

REGISTER_TYPE(SpriteEntity);

namespace {

void CopyLook(::SpriteRenderer& to, const ::SpriteRenderer& from) {
    to.SetSprite(from.Sprite());
    to.SetSortingLayerId(from.SortingLayerId());
    to.SetSortingOrder(from.SortingOrder());
    to.SetColor(from.Color());
}

}  // namespace

void SpriteEntity::Describe(Fields& fields) {
    EntityBase::Describe(fields);
    fields("m_isBodyColoured", m_isBodyColoured);
}

void SpriteEntity::OnAllocate() {
    m_renderer = Owner()->GetComponent<::SpriteRenderer>();
    if (!m_renderer) m_renderer = Owner()->AddComponent<::SpriteRenderer>();
}

bool SpriteEntity::Init(Ref<SceneObject> templateObject, Vec3 pos, Quat rot, Vec3 scale) {
    EntityBase::Init(templateObject, pos, rot, scale);
    const Ref<::SpriteRenderer> source = templateObject ? templateObject->GetComponent<::SpriteRenderer>() : nullptr;
    if (!source) {
        Owner()->SetActive(false);
        return false;
    }
    CopyLook(*m_renderer, *source);
    m_renderer->SetFlipX(source->FlipX());
    m_renderer->SetFlipY(source->FlipY());
    m_renderer->SetSharedMaterial(source->SharedMaterial());
    Owner()->SetActive(true);
    return true;
}

void SpriteTemplate::Init(Ref<SceneObject> spriteObject) {
    m_spriteRen = nullptr;
    m_transform = nullptr;
    if (!spriteObject) return;
    m_transform = spriteObject;
    m_spriteRen = spriteObject->GetComponent<::SpriteRenderer>();
}

Ref<Sprite> SpriteTemplate::Sprite() const { return m_spriteRen ? m_spriteRen->Sprite() : nullptr; }
Vec2 SpriteTemplate::SpriteScale() const { return Vec2(m_spriteRen->Owner()->LocalScale()); }
std::string SpriteTemplate::SpriteLayer() const { return SortingLayers::IdToName(m_spriteRen->SortingLayerId()); }

void SpriteTemplate::ApplyTo(Ref<SceneObject> target, bool ignorePosition) const {
    if (!target) return;
    bool applied = false;
    if (m_transform && m_spriteRen) {
        if (!ignorePosition) target->SetLocalPosition({Position(), 0.0f});
        target->SetLocalRotation(m_transform->LocalRotation());
        ExtensionsTransform::SetLocalScale2D(target, SpriteScale());
        if (const Ref<::SpriteRenderer> renderer = target->GetComponent<::SpriteRenderer>()) {
            CopyLook(*renderer, *m_spriteRen);
            applied = true;
        }
    }
    target->SetActive(applied);
}
