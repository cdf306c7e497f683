#pragma once

#include "services/consent/ConsentSettings.h"
#include "ui/dialogs/UIDialogBasic.h"

class UIOptionToggle;

/// Asks for one stored choice (connecting to our servers, or targeted adverts) with accept and decline, or shows the
/// combined options with their switches, which act through their own option handlers.
class UIDialogConsent : public UIDialogBasic {
public:
    struct Setup : UIDialogSetup {
        ConsentSettings::Variations variation = ConsentSettings::Variations::COMBINED_OPTIONS;
    };

    /// The title of the combined choices, which are queued without one.
    static constexpr const char* COMBINED_TITLE = "GAME/GDPR_OPTIONS_TITLE";

    void Describe(Fields& fields) override;
    void SetUpDialog() override;

    Setup* ConsentSetup() const { return SetupAs<Setup>(); }
    void OnConsentConfirmButtonPressed(ConsentSettings::Variations variation, bool accept);
    void OnTapPrivacyPolicy();
    void OnPrivacyButtonPressed() { OnTapPrivacyPolicy(); }
    static std::string CategoriseAge(int age);

protected:
    void ShowDialog() override;

private:
    void RefreshTickboxes();

    Ref<SceneObject> m_tickboxPanel;
    Ref<UIOptionToggle> m_serverTickbox;
    Ref<UIOptionToggle> m_advertisingTickbox;
    Ref<Label> m_questionText;
    Ref<Label> m_noSubText;
    Ref<Label> m_yesSubText;
    Ref<UIButton> m_privacyPolicyButton;
};
