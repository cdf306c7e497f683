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
    // It pulses but never fades from sight: over the rising ink, a prompt that is away half the time reads as none,
    // and the player waits on the portal for nothing.
    Tween::Alpha(m_tapToContinue, 1, 0.8f).From(MIN_PROMPT_ALPHA).PingPong().Unscaled();
}

void UIPrize::Hide() {
    UiScreenLegacy::Hide();
    Tween::CancelAll(m_tapToContinue);
}
