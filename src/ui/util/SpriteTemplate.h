#pragma once

#include "engine/render/SpriteRenderer.h"

namespace Orvex {

/// The look of one sprite, to be copied onto others.
class SpriteTemplate {
public:
    void Init(Ref<SceneObject> source);
    /// Leaves the target active only if both it and the source have a sprite renderer.
    void ApplyTo(Ref<SceneObject> target, bool ignorePosition = false) const;

    bool IsValid() const { return m_transform; }
    Ref<SceneObject> Transform() const { return m_transform; }
    Ref<::Sprite> Sprite() const { return m_spriteRen->Sprite(); }
    Vec2 SpriteScale() const { return m_transform->LocalScale(); }
    std::string SpriteLayer() const { return m_spriteRen->SortingLayerName(); }
    Vec2 Position() const { return m_transform->LocalPosition(); }

private:
    Ref<SceneObject> m_transform;
    Ref<SpriteRenderer> m_spriteRen;
};

}  // namespace Orvex
