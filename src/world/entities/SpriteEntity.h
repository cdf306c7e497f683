#pragma once

#include "ui/util/SpriteTemplate.h"
#include "world/entities/EntityBase.h"

class SpriteRenderer;

/// The look of one sprite read from a template object and laid onto another; the same record the interface uses.
using SpriteTemplate = Orvex::SpriteTemplate;

/// A pooled sprite that takes the look of a template sprite at every spawn: a piece of a character's limb.
class SpriteEntity : public EntityBase {
public:
    void Describe(Fields& fields) override;

    /// Gives its own object a sprite renderer.
    void OnAllocate() override;
    /// Copies sprite, sorting, colour and material from the template object's renderer, and shows itself; without
    /// one it stays spawned but hidden, and gives false.
    bool Init(Ref<SceneObject> templateObject, Vec3 pos, Quat rot, Vec3 scale) override;

    Ref<::SpriteRenderer> SpriteRenderer() const { return m_renderer; }
    bool IsBodyColoured() const { return m_isBodyColoured; }
    void SetIsBodyColoured(bool col) { m_isBodyColoured = col; }

private:
    bool m_isBodyColoured = false;
    Ref<::SpriteRenderer> m_renderer;
};

/// Stands in the scene to be found; it does nothing by itself.
class ResourceManager : public Component {};
