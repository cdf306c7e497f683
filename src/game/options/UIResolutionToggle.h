#pragma once

#include "engine/core/Color.h"
#include "game/quality/AutoResolutionHandler.h"
#include "ui/screens/UIPanelBase.h"

class Label;
class UIButtonPelluna;
class UIOptions;

/// The quality panel inside the options: sharp or light. The choice is applied when the panel closes, and kept for
/// the next start both in the options and in the resolution's own record.
class UIResolutionToggle : public UIPanelBase {
public:
    void Describe(Fields& fields) override;
    void Init(UIOptions& parent) { m_parent = &parent; }
    void Show() override;
    void OnClickedLow();
    void OnClickedHigh();
    void OnClickedBack();
    ResolutionSettingDefines Pending() const { return m_resolutionScaleToApply; }

private:
    void Mark(bool low);

    UIOptions* m_parent = nullptr;
    Ref<UIButtonPelluna> m_lowQuality;
    Ref<UIButtonPelluna> m_highQuality;
    Color m_buttonOn = Color::WHITE;
    Color m_buttonOff{0.55f, 0.55f, 0.7f, 1};
    Color m_textOn = Color::WHITE;
    Color m_textOff{0.75f, 0.75f, 0.85f, 1};
    Ref<Label> m_text;
    ResolutionSettingDefines m_resolutionScaleToApply = ResolutionSettingDefines::TO_BE_DETERMINED;
};
