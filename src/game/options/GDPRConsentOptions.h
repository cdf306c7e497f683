/*
 * Declares the panel where a player gives or withdraws two consents, with handlers for its
 * controls and helpers that keep each status text matching its switch.
 */
#pragma once

#include "ui/screens/UIPanelBase.h"

class Image;
class Label;
class UIOptions;
class UIToggleSlider;

/// Two switches: connecting to our servers, and personalised adverts. A change is stored at once.
class GDPRConsentOptions : public UIPanelBase {
public:
    void Describe(Fields& fields) override;
    void Init(UIOptions& parent);
    void Show() override;

    void OnChangeOnlineConnectionToggle();
    void OnChangeAdvertisingToggle();
    void OnClickPrivacy();
    void OnClickedBack();

private:
    void ShowServerStatus(bool on);
    void ShowAdvertisingStatus(bool on);

    // Null until Init; going back then only hides the panel.
    UIOptions* m_parent = nullptr;
    Ref<UIToggleSlider> m_serverToggle;
    Ref<UIToggleSlider> m_advertisingToggle;
    Ref<Label> m_serverCurrentStatusText;
    Ref<Label> m_advertisingStatusText;
    Ref<Image> m_titleImage;
    // True only while Show fills in the switches.
    bool m_settingUp = false;
};
