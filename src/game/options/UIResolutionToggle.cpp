/*
 * Drives a two-button choice that stays pending until the player goes back. Show paints the stored
 * side, a press repaints and records a choice through Mark, and OnClickedBack hands the last one
 * to the resolution handler and the player options before returning to the parent. Pressing low
 * and then high therefore applies high once.
 */
#include "game/options/UIResolutionToggle.h"

#include "engine/canvas/graphics/Label.h"
#include "framework/player/PlayerOptions.h"
#include "game/Game.h"
#include "game/options/UIOptions.h"
#include "ui/buttons/UIButtonPelluna.h"

REGISTER_TYPE(UIResolutionToggle);

void UIResolutionToggle::Describe(Fields& fields) {
    UIPanelBase::Describe(fields);
    fields.Required("m_lowQuality", m_lowQuality);
    fields.Required("m_highQuality", m_highQuality);
    fields("m_buttonOn", m_buttonOn);
    fields("m_buttonOff", m_buttonOff);
    fields("m_textOn", m_textOn);
    fields("m_textOff", m_textOff);
    fields("m_text", m_text);
    fields.Callable("OnClickedLow", this, &UIResolutionToggle::OnClickedLow);
    fields.Callable("OnClickedHigh", this, &UIResolutionToggle::OnClickedHigh);
    fields.Callable("OnClickedBack", this, &UIResolutionToggle::OnClickedBack);
}

void UIResolutionToggle::Show() {
    UIPanelBase::Show();
    // Any stored value but MANUAL_LOW, an unset one included, shows as high. Mark also records a
    // pending choice, so the reset below must follow it, or leaving without a press would apply
    // the side shown.
    Mark(Game::PlayerOptions().GetCustomOptionInt("RESOLUTION_STATE") ==
         static_cast<int>(ResolutionSettingDefines::MANUAL_LOW));
    // Only a press chooses: opening and closing the panel changes nothing.
    m_resolutionScaleToApply = ResolutionSettingDefines::TO_BE_DETERMINED;
}

void UIResolutionToggle::Mark(bool low) {
    const Ref<UIButtonPelluna> chosen = low ? m_lowQuality : m_highQuality;
    const Ref<UIButtonPelluna> other = low ? m_highQuality : m_lowQuality;
    chosen->SetColor(m_buttonOn);
    chosen->SetTextColor(m_textOn);
    other->SetColor(m_buttonOff);
    other->SetTextColor(m_textOff);
    if (m_text) m_text->SetTerm(low ? "GAME/RESOLUTION_LOW_DESC" : "GAME/RESOLUTION_HIGH_DESC");
    m_resolutionScaleToApply = low ? ResolutionSettingDefines::MANUAL_LOW : ResolutionSettingDefines::MANUAL_HIGH;
}

void UIResolutionToggle::OnClickedLow() { Mark(true); }

void UIResolutionToggle::OnClickedHigh() { Mark(false); }

void UIResolutionToggle::OnClickedBack() {
    Hide();
    // TO_BE_DETERMINED here means no button was pressed since Show, so neither record is written.
    if (m_resolutionScaleToApply != ResolutionSettingDefines::TO_BE_DETERMINED) {
        // The handler stores the choice in its own record too, which is what the next start applies.
        Game::AutoResolution().SetResolutionOption(m_resolutionScaleToApply);
        Game::PlayerOptions().SetCustomOption("RESOLUTION_STATE", static_cast<int>(m_resolutionScaleToApply));
    }
    // The parent is null until Init has run.
    if (m_parent) m_parent->FromLanguageSelect();
}
