/*
 * Fades an image's alpha and a canvas group's alpha together towards the opacity of the running
 * entry. Each keeps its own starting value, and a missing target is skipped.
 */
#include "ui/transitions/UIFadeTransition.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/Image.h"

REGISTER_TYPE(UIFadeTransition);

void UIFadeEntry::Describe(Fields& fields) {
    UITransitionEntry::Describe(fields);
    fields("opacity", opacity);
}

void UIFadeTransition::Describe(Fields& fields) {
    UIStateTransitionOf::Describe(fields);
    fields("m_image", m_image);
    fields("m_canvasGroup", m_canvasGroup);
}

void UIFadeTransition::CheckForImage() {
    // Looks only when the reference is empty, so an authored image on another object is kept.
    if (!m_image) m_image = GetComponent<Image>();
}

void UIFadeTransition::CheckForCanvasGroup() {
    if (!m_canvasGroup) m_canvasGroup = GetComponent<CanvasGroup>();
}

void UIFadeTransition::StartTransition() {
    CheckForImage();
    CheckForCanvasGroup();
    if (m_image) m_startImageOpacity = m_image->GetColor().a;
    if (m_canvasGroup) m_startCanvasGroupOpacity = m_canvasGroup->Alpha();
}

void UIFadeTransition::ApplyTransition(float progress) {
    const float opacity = Current().opacity;
    // The colour is read afresh at each step and only its alpha replaced, so a tint set meanwhile
    // by other code survives.
    if (m_image)
        m_image->SetColor(m_image->GetColor().WithAlpha(Math::LerpUnclamped(m_startImageOpacity, opacity, progress)));
    if (m_canvasGroup) m_canvasGroup->SetAlpha(Math::LerpUnclamped(m_startCanvasGroupOpacity, opacity, progress));
}
