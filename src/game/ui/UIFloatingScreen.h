#pragma once

#include "game/ui/UiScreenLegacy.h"

class CanvasGroup;

/// A screen that pops up over the aquarium: a backdrop fades in, and then the inner panel grows from half size.
/// It takes no input until the subclass allows it in `OnShowComplete`.
class UIFloatingScreen : public UiScreenLegacy {
public:
    static constexpr float TRANSITION_TIME = 0.5f;
    static constexpr float TRANSITION_HALF_TIME = TRANSITION_TIME / 2;

    void Describe(Fields& fields) override;
    void Show() override;
    void Hide() override;

    bool IsInteractive() const;
    void SetInteractive(bool interactive);

protected:
    void OnCreated() override;
    virtual void OnShowComplete() = 0;
    /// The inner panel has shrunk; the backdrop is still to fade.
    virtual void OnHideComplete() {}

    // Left out of a template, each is found where "kit/floatingScreen" has it.
    Ref<CanvasGroup> m_canvasGroup;
    Ref<CanvasGroup> m_darkness;
    Ref<SceneObject> m_darknessCenter;  ///< Active only while the screen opens or closes.
    Ref<RectTransform> m_screen;

private:
    void BeginTransition();
    void OnDarkened();
    void OnPanelGrown();
    void OnPanelShrunk();
};
