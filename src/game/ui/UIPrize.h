#pragma once

#include "game/ui/UiScreenLegacy.h"

class CanvasGroup;

/// The screen of the prize level: nothing but a pulsing prompt to tap.
class UIPrize : public UiScreenLegacy {
public:
    /// The faintest the prompt grows in its pulse.
    static constexpr float MIN_PROMPT_ALPHA = 0.6f;

    void Describe(Fields& fields) override;
    void Show() override;
    void Hide() override;

private:
    Ref<CanvasGroup> m_tapToContinue;
};
