/*
 * Combines nested groups from the outermost object inwards: alphas multiply, and a switch stays on
 * only if it is on throughout. Groups at 0.5 and 0.4 come to 0.2.
 */
#include "engine/canvas/CanvasGroup.h"

REGISTER_TYPE(CanvasGroup);

void CanvasGroup::Describe(Fields& fields) {
    fields("m_alpha", m_alpha);
    fields("m_interactable", m_interactable);
    fields("m_blocksRaycasts", m_blocksRaycasts);
    fields("m_ignoreParentGroups", m_ignoreParentGroups);
}

CanvasGroup::Effect CanvasGroup::EffectOn(Ref<SceneObject> object) {
    if (!object) return {};
    const Effect outer = EffectOn(object->Parent());
    const Ref<CanvasGroup> group = object->GetComponent<CanvasGroup>();
    return group && group->Enabled() ? group->Within(outer) : outer;
}

CanvasGroup::Effect CanvasGroup::Within(const Effect& outer) const {
    // Starting from a fresh effect discards what was gathered above, including its switches.
    const Effect from = m_ignoreParentGroups ? Effect{} : outer;
    return {from.alpha * Math::Clamp01(m_alpha), from.interactable && m_interactable,
            from.blocksRaycasts && m_blocksRaycasts};
}
