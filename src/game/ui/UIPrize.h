#pragma once

#include "game/ui/UiScreenLegacy.h"

class CanvasGroup;

/// The screen of the prize level: nothing but a blinking prompt.
class UIPrize : public UiScreenLegacy {
public:
    void Describe(Fields& fields) override;
    void Show() override;
    void Hide() override;

private:
    Ref<CanvasGroup> m_tapToContinue;
};
