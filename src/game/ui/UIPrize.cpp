#include "game/ui/UIPrize.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/tween/Tween.h"

REGISTER_TYPE(UIPrize);

void UIPrize::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    fields.Required("m_tapToContinue", m_tapToContinue);
}

void UIPrize::Show() {
    UiScreenLegacy::Show();
    Tween::CancelAll(m_tapToContinue);
    // Starting below zero keeps the prompt away for half of each blink.
    Tween::Alpha(m_tapToContinue, 1, 2).From(-1.0f).PingPong();
}

void UIPrize::Hide() {
    UiScreenLegacy::Hide();
    Tween::CancelAll(m_tapToContinue);
}
