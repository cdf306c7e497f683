#pragma once

#include "engine/core/Color.h"
#include "ui/dialogs/UIDialogBasic.h"

class Image;
class Slider;

/// Asks the player's age with a slider. Outside the first start it also offers the privacy policy, the terms of use
/// and a way to take back the consent given in the consent form.
class UIDialogAgeGate : public UIDialogBasic {
public:
    struct Setup : UIDialogSetup {
        bool firstTime = false;
    };

    static constexpr int MIN_AGE_VALUE = 0;
    static constexpr int MAX_AGE_VALUE = 80;

    void Describe(Fields& fields) override;
    void UpdateElement(float dt) override;
    void InitDialog(std::shared_ptr<UIDialogSetup> setup) override;
    void SetUpDialog() override;

    Setup* AgeGateSetup() const { return SetupAs<Setup>(); }
    void AddAge();
    void SubtractAge();
    void OnAgeConfirmButtonPressed();
    void OnPrivacyButtonPressed();
    void OnTermsOfUseButtonPressed();
    void OnConsentRevoked();
    /// The age the slider shows, whole and within its range.
    int SliderAge() const;
    static std::string AgeText(int age);
    static std::string CategoriseAge(int age);

protected:
    void ShowDialog() override;
    void HideDialog() override;
    void SetupBackButton() override;

private:
    Ref<Slider> m_ageSlider;
    Ref<Label> m_ageText;
    Ref<SceneObject> m_agePanel;
    Ref<Image> m_sliderHandleImage;
    Color m_sliderHandleInitialColor;
    Ref<SceneObject> m_ageArea;
    Ref<UIButton> m_privacyPolicyButton;
    Ref<UIButton> m_termsOfUseButton;
    Ref<UIButton> m_revokeConsentButton;
    // NOLINTNEXTLINE(readability-identifier-naming): named as templates and saves name it
    bool RegisterBackButton = false;
    bool m_needsAge = true;
};
