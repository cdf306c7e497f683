#pragma once

#include "world/entities/EntityBase.h"

class SpriteRenderer;

/// A pooled sprite that takes the look of a template sprite at every spawn: what a limb hangs its fins and legs from.
class SpriteEntity : public EntityBase {
public:
    void Describe(Fields& fields) override;
    /// Gives its own object a sprite renderer.
    void OnAllocate() override;
    /// Copies the template's sprite, sorting, colour and material; without a sprite on the template it stays
    /// spawned but inactive, and gives false.
    bool Init(Ref<SceneObject> templateObject, Vec3 pos, Quat rot, Vec3 scale) override;

    Ref<::SpriteRenderer> SpriteRenderer() const { return m_renderer; }
    bool IsBodyColoured() const { return m_isBodyColoured; }
    void SetIsBodyColoured(bool coloured) { m_isBodyColoured = coloured; }

private:
    bool m_isBodyColoured = false;
    Ref<::SpriteRenderer> m_renderer;
};

/// The look and local placement of a template sprite, to lay onto another object that has a sprite renderer.
struct SpriteTemplate {
    void Init(Ref<SceneObject> spriteObject);
    /// Deactivates the target unless the record is valid and the target has a renderer.
    void ApplyTo(Ref<SceneObject> target, bool ignorePosition) const;

    Ref<SceneObject> Transform() const { return m_transform; }
    bool IsValid() const { return static_cast<bool>(m_transform); }
    Ref<class Sprite> Sprite() const;
    Vec2 SpriteScale() const;
    std::string SpriteLayer() const;
    Vec2 Position() const { return Vec2(m_transform->LocalPosition()); }

    Ref<::SpriteRenderer> m_spriteRen;
    Ref<SceneObject> m_transform;
};
