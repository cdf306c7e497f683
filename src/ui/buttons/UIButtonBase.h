#pragma once

#include "engine/canvas/pointer/PointerEvent.h"
#include "ui/audio/PlaySoundConfig.h"
#include "ui/element/UIElement.h"

/// An element that answers the pointer. It takes only states set on itself, so a panel's show and hide pass it by,
/// and it ignores the pointer while it or its screen is coming or going.
class UIButtonBase : public UIElement, public PointerHandler {
public:
    UIButtonBase() { m_initialState = UIElementStateDefines::ENABLED; }
    void Describe(Fields& fields) override;
    void InitElement() override;
    void SetTreeState(const UIElementState& state, Ref<UIElement> origin) override;
    void ReceiveMessageFromParent(std::string_view message) override;

    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    bool IsInit() const { return m_initialized; }
    bool IsDisabled() const { return !m_buttonEnabled; }
    bool Interactable() const { return m_interactive && !m_transitioning; }

    virtual void Enable();
    virtual void Disable();
    /// Greys the button out or back in. `Component::SetEnabled`, which this hides, switches the component itself.
    void SetEnabled(bool enabled) { enabled ? Enable() : Disable(); }
    /// Takes or refuses input without looking disabled.
    void SetInteractive(bool interactive);
    void SetUpdatePressedState(bool update) { m_updatePressedState = update; }
    void Show();
    void Hide();

private:
    void RememberRestingState();
    void RestoreStateBeforePress(Ref<UIElement>);

    bool m_buttonEnabled = false;
    bool m_updatePressedState = true;
    bool m_initialized = false;
    bool m_transitioning = false;
    bool m_interactive = false;
    UIElementState m_stateBeforePress;
    PlaySoundConfigAdvanced m_onClickSound;
};
