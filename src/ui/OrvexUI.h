#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/dialogs/UIWaitingBlocker.h"

class Canvas;
class UIButton;
class UiScreen;

/// The root of the interface. It advances the element trees, owns the dialog queue and the one waiting blocker, hands
/// the back key to the button that asked for it last, and lets only one button be clicked in a frame.
class OrvexUI : public Component {
public:
    void Describe(Fields& fields) override;
    /// The host calls it once, while the game loads.
    virtual void Init();

    UIDialogManager& DialogManager() { return m_dialogs; }
    Ref<Canvas> ScreenCanvas() const { return m_screenCanvas; }
    const std::string& ConsentDialogResource() const { return m_consentDialogResource; }
    /// The screens that the framework's options screen leads to, if the game has them.
    virtual Ref<UiScreen> Credits() const { return {}; }
    virtual Ref<UiScreen> Language() const { return {}; }

    virtual void RegisterBackButton(Ref<UIButton> button);
    virtual void UnregisterBackButton(Ref<UIButton> button);
    bool ShouldIgnoreBackKey() const { return m_shouldIgnoreBackKey || !CanClickButtons(); }
    void SetShouldIgnoreBackKey(bool ignore) { m_shouldIgnoreBackKey = ignore; }
    bool CanClickButtons() const { return !m_lastButtonPressed.IsSet(); }
    virtual void RegisterUiButtonClick(Ref<UIButton> button) { m_lastButtonPressed = button; }

    /// False, and `onComplete` never runs, if a blocker is already up or `variant` names no template.
    virtual bool ShowWaitingBlocker(Action<> onComplete = {}, const std::string& variant = {},
                                    std::optional<UIWaitingBlocker::TimeoutConfig> timeout = {});
    virtual void HideWaitingBlocker(Action<> onComplete = {});
    /// A blocker that has timed out is still on screen, but no longer counts.
    bool IsShowingWatingBlocker() const;
    Sequence CoWaitForDialogAndBlocker();

    virtual void ToggleHideUi();
    /// Makes a copy of the template on the screen canvas, above every earlier panel.
    template <class T>
    Ref<T> AddPanel(Ref<T> panelTemplate) {
        const Ref<SceneObject> panel = panelTemplate ? AddPanelObject(panelTemplate->Owner()) : nullptr;
        return panel ? panel->GetComponent<T>() : nullptr;
    }

    virtual void AddUIElement(Ref<UIElement> element) { m_uiElements.push_back(element); }
    virtual void RemoveElement(Ref<UIElement> element) { m_removedUiElements.push_back(element); }

protected:
    void Update() override;
    void LateUpdate() override { m_lastButtonPressed = nullptr; }

    virtual void SetupScreens() {}
    virtual Ref<SceneObject> AddPanelObject(Ref<SceneObject> panelTemplate);
    virtual void OnPanelAdded() {}

private:
    void OnBackKey();
    void UpdateElements();
    void CleanupRemovedElements();

    Ref<Canvas> m_screenCanvas;
    Ref<Canvas> m_worldCanvas;
    float m_uiTimeScale = 1;
    Ref<UIDialogBasic> m_dialogGeneric;
    Ref<UIWaitingBlocker> m_defaultWaitBlocker;
    std::string m_consentDialogResource = "dialogConsent";

    UIDialogManager m_dialogs{*this};
    std::vector<Ref<UIElement>> m_uiElements;
    std::vector<Ref<UIElement>> m_removedUiElements;
    Ref<UIWaitingBlocker> m_currentWaitingBlocker;
    bool m_shouldIgnoreBackKey = false;
    std::vector<Ref<UIButton>> m_backButtonStack;
    Ref<UIButton> m_lastButtonPressed;
};
