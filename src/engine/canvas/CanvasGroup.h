#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Tinted.h"

/// Fades the graphics at and below its object together, and can take them out of the pointer's reach.
class CanvasGroup : public Component, public Tinted {
public:
    /// What all the groups at and above an object come to.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };

    void Describe(Fields& fields) override;

    static Effect EffectOn(Ref<SceneObject> object);
    Effect Within(const Effect& outer) const;

    /// Only the alpha counts.
    Color GetColor() const override { return Color::WHITE.WithAlpha(m_alpha); }
    void SetColor(Color color) override { m_alpha = color.a; }
    /// Off, the pointer goes through to whatever is behind.
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    /// Off, sliders and text inputs still stop the pointer but do not answer it.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    /// On, the groups above it count for nothing at and below its object: it fades and takes the pointer by itself.
    bool IgnoresParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignores) { m_ignoreParentGroups = ignores; }

private:
    float m_alpha = 1;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};
