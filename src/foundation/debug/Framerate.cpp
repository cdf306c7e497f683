/*
 * Writes the rate implied by the latest frame time into a label on its own entity, adding the
 * label at the start if there is none.
 */
#include "foundation/debug/Framerate.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"

REGISTER_TYPE(Framerate);

void Framerate::Describe(Fields& fields) { fields("rect", m_rect); }

void Framerate::OnStart() {
    m_label = GetComponent<Label>();
    if (!m_label) m_label = Owner()->AddComponent<Label>();
    const Ref<RectTransform> place = RectTransform::Of(Owner());
    place->SetAnchors({}, {});
    place->SetOffsets({m_rect.x, 0.0f}, {m_rect.Max().x, m_rect.height});
}

void Framerate::Update() {
    // A zero delta would divide by zero, so the old text stays. A delta of 0.016 gives 62.5, shown
    // as FPS62.
    if (Time::Delta() > 0.0f) m_label->SetText(fmt::format("FPS{}", Math::TruncateToInt(1.0f / Time::Delta())));
}
