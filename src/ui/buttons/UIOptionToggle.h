#pragma once

#include <memory>
#include <string>

#include "framework/player/UIOptionHandler.h"
#include "ui/buttons/UIButtonBase.h"

class Image;
class Label;

/// A switch bound to an on/off player option, with a check mark and an optional status line.
class UIOptionToggle : public UIButtonBase {
public:
    void Describe(Fields& fields) override;
    void InitElement() override;
    /// Flips the option even while the toggle is not interactive; only the click sound stays away then.
    void OnPointerClick(const PointerEvent& event) override;

    bool IsOn() const { return m_handler && m_handler->GetOptionState() > 0; }
    void OnValueChanged(bool on);
    void UpdateCheckState();
    /// Plays a moment later, when a sound option that was just switched on has taken effect.
    void PlaySoundCheck();
    void SetRootObjectEnabledInMenu(bool enabled) { m_toogleRootObject->SetActive(enabled); }

protected:
    virtual void OnReturnToApp() { UpdateCheckState(); }

private:
    Ref<SceneObject> m_toogleRootObject;
    Ref<Image> m_check;
    OptionDefine m_option;
    PlaySoundConfigAdvanced m_valueChangedSound;
    PlaySoundConfigAdvanced m_soundCheckSound;
    Ref<Label> m_statusText;
    std::string m_checkedStatusText;
    std::string m_uncheckedStatusText;
    std::unique_ptr<UIOptionHandler> m_handler;
};
