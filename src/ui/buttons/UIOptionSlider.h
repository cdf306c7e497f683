/*
 * Declares a slider element that passes its moves to an option handler it owns and writes the
 * option's value in a label.
 */
#pragma once

#include <memory>

#include "framework/player/UIOptionHandler.h"
#include "ui/audio/PlaySoundConfig.h"
#include "ui/element/UIElement.h"

class Label;
class Slider;

/// A slider bound to a ranged player option, with the value written beside it.
class UIOptionSlider : public UIElement {
public:
    void Describe(Fields& fields) override;
    void InitElement() override;

    void OnValueChanged(float value);
    void UpdateSliderState();
    void SetRootObjectEnabledInMenu(bool enabled) { m_toogleRootObject->SetActive(enabled); }

protected:
    virtual void OnReturnToApp() { UpdateSliderState(); }

private:
    // Reads the limits from the handler, so it may be called only once that exists.
    float OptionAt(float progress) const;

    Ref<SceneObject> m_toogleRootObject;
    Ref<Slider> m_slider;
    Ref<Label> m_valueText;
    OptionDefine m_option;
    PlaySoundConfigAdvanced m_valueChangedSound;
    // Stays null when the slider is missing or no handler fits the option.
    std::unique_ptr<UIOptionHandler> m_handler;
};
