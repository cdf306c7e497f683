/*
 * Follows another rectangle's height until a counter reaches two, after which updates do nothing.
 */
#include "ui/layout/UiResizer.h"

#include "engine/canvas/RectTransform.h"

REGISTER_TYPE(UiResizer);

void UiResizer::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_resizeController", m_resizeController);
    fields("m_padding", m_padding);
}

void UiResizer::Update() {
    if (m_validSizeCount > 1) return;
    const Ref<RectTransform> own = GetComponent<RectTransform>();
    if (!own || !m_resizeController) {
        // Failures use the same counter, so the error is logged at most twice.
        ++m_validSizeCount;
        return Log::Error("Missing rects on UiResizer: {}", Name());
    }
    // An inactive controller counts as height 0, leaving the padding alone.
    const float height =
        m_padding + (m_resizeController->Owner()->ActiveInHierarchy() ? m_resizeController->SizeDelta().y : 0);
    // Compared before it is set, so only a height already in place counts.
    if (own->SizeDelta().y == height) ++m_validSizeCount;
    own->SetSizeDelta({own->SizeDelta().x, height});
}
