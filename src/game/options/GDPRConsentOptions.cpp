/*
 * Shows two consent switches, each with a status text, and writes a flip straight to the consent
 * feature. Show copies the feature's state into the switches, while the change handlers carry the
 * player's choice the other way. m_settingUp keeps the two directions apart, so that filling in
 * the panel stores nothing.
 */
#include "game/options/GDPRConsentOptions.h"

#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "framework/device/NativeUtils.h"
#include "game/Game.h"
#include "game/options/UIOptions.h"
#include "game/options/UIToggleSlider.h"
#include "services/consent/ConsentFeature.h"

REGISTER_TYPE(GDPRConsentOptions);

void GDPRConsentOptions::Describe(Fields& fields) {
    fields("m_serverToggle", m_serverToggle);
    fields("m_advertisingToggle", m_advertisingToggle);
    fields("m_serverCurrentStatusText", m_serverCurrentStatusText);
    fields("m_advertisingStatusText", m_advertisingStatusText);
    fields("m_titleImage", m_titleImage);
    // The handlers are exposed under these strings, so renaming a method must leave its string
    // alone or whatever refers to it by name loses it.
    fields.Callable("OnChangeOnlineConnectionToggle", this, &GDPRConsentOptions::OnChangeOnlineConnectionToggle);
    fields.Callable("OnChangeAdvertisingToggle", this, &GDPRConsentOptions::OnChangeAdvertisingToggle);
    fields.Callable("OnClickPrivacy", this, &GDPRConsentOptions::OnClickPrivacy);
    fields.Callable("OnClickedBack", this, &GDPRConsentOptions::OnClickedBack);
}

// The parent is kept as a bare pointer and is not owned, so it must outlive its use by this panel.
void GDPRConsentOptions::Init(UIOptions& parent) { m_parent = &parent; }

void GDPRConsentOptions::Show() {
    UIPanelBase::Show();
    const ConsentFeature* consent = Game::GetFeature<ConsentFeature>();
    // Raised before the switches are touched: a change handler that runs meanwhile returns before
    // it stores anything.
    m_settingUp = true;
    // Without a consent feature both switches and both texts show "off".
    const bool server = consent && consent->IsTrackingAllowed();
    const bool advertising = consent && consent->IsTargetedAdsAllowed();
    if (m_serverToggle) m_serverToggle->SetValueWithoutNotify(server ? 1 : 0);
    if (m_advertisingToggle) m_advertisingToggle->SetValueWithoutNotify(advertising ? 1 : 0);
    ShowServerStatus(server);
    ShowAdvertisingStatus(advertising);
    m_settingUp = false;
    if (m_titleImage) {
        // If the sprite cannot be loaded, the image keeps the one it has.
        if (const Ref<Sprite> sprite = Resources::Load<Sprite>("Cards/prawnPurple")) m_titleImage->SetSprite(sprite);
    }
}

void GDPRConsentOptions::ShowServerStatus(bool on) {
    if (m_serverCurrentStatusText) {
        m_serverCurrentStatusText->SetTerm(on ? "GAME/GDPR_OPTIONS_SERVER_DESCRIPTION_YES"
                                              : "GAME/GDPR_OPTIONS_SERVER_DESCRIPTION_NO");
    }
}

void GDPRConsentOptions::ShowAdvertisingStatus(bool on) {
    if (m_advertisingStatusText) {
        m_advertisingStatusText->SetTerm(on ? "GAME/GDPR_OPTIONS_ADVERTISING_DESCRIPTION_YES"
                                            : "GAME/GDPR_OPTIONS_ADVERTISING_DESCRIPTION_NO");
    }
}

void GDPRConsentOptions::OnChangeOnlineConnectionToggle() {
    if (m_settingUp || !m_serverToggle) return;
    const bool on = m_serverToggle->IsOn();
    // The text follows the switch even when there is no consent feature to store the choice.
    ShowServerStatus(on);
    if (ConsentFeature* consent = Game::GetFeature<ConsentFeature>()) {
        consent->SetConsentServerConnect(on ? ConsentStateType::YES : ConsentStateType::NO);
    }
}

void GDPRConsentOptions::OnChangeAdvertisingToggle() {
    if (m_settingUp || !m_advertisingToggle) return;
    const bool on = m_advertisingToggle->IsOn();
    ShowAdvertisingStatus(on);
    if (ConsentFeature* consent = Game::GetFeature<ConsentFeature>()) {
        consent->SetConsentTargettedAds(on ? ConsentStateType::YES : ConsentStateType::NO);
    }
}

void GDPRConsentOptions::OnClickPrivacy() { NativeUtils::OpenPrivacyPolicyLink(); }

// The panel hides itself first, then the parent brings the options back.
void GDPRConsentOptions::OnClickedBack() {
    Hide();
    if (m_parent) m_parent->FromGDPRToggleToOptions();
}
