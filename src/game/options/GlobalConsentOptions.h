#pragma once

#include "ui/screens/UIPanelBase.h"

class Image;
class Label;
class Slider;
class UIButtonPelluna;
class UIOptions;

/// The options' privacy panel: the age (when one is asked for), taking back the consent given, and the way on to the
/// two switches of the GDPR panel for those who have them.
class GlobalConsentOptions : public UIPanelBase {
public:
    static constexpr int MIN_AGE_VALUE = 0;
    static constexpr int MAX_AGE_VALUE = 80;

    void Describe(Fields& fields) override;
    void Init(UIOptions& parent);
    void Show() override;

    void OnAgeSliderMove();
    void SubtractAge();
    void AddAge();
    void OnConfirmButtonPressed();
    void OnRevokeConsentPressed();
    void OnClickedOk();
    void OnClickGDPR();
    /// The options' privacy policy link, offered beside the choices it explains.
    void OpenPrivacyLink();

private:
    int SliderAge() const;

    UIOptions* m_parent = nullptr;
    Ref<Image> m_titleImage;
    Ref<UIButtonPelluna> m_confirmAgeButton;
    Ref<Slider> m_ageSlider;
    Ref<SceneObject> m_ageGateArea;
    Ref<Label> m_ageValue;
};
