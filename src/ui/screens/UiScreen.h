#pragma once

#include <string>
#include <vector>

#include "engine/canvas/Canvas.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "ui/element/UIElement.h"

class CanvasGroup;
class CanvasScaler;

/// The framework's screen: a canvas that is on from the start of its show transition to the end of its hide. Unless
/// its template says otherwise, hiding destroys it. Most of the game's screens are `UiScreenLegacy`s instead.
class UiScreen : public UIElement {
public:
    static constexpr Vec2 REFERENCE_RESOLUTION{720, 1280};

    void Describe(Fields& fields) override;
    bool IsActive() const override { return IsShowing() && UIElement::IsActive(); }
    void OnElementDestroyed() override;

    /// Leaves the screen hidden, with its object named `id`.
    virtual void InitScreen() { InitScreen(std::string(Name())); }
    virtual void InitScreen(const std::string& id);
    virtual void Show(UIElementEventCallback onComplete = {});
    virtual void Hide(UIElementEventCallback onComplete = {});
    virtual void TransitionTo(Ref<UiScreen> other, Action<> onMidpoint = {}, Action<> onComplete = {});

    const std::string& Id() const { return m_id; }
    Ref<RectTransform> Rect() const { return m_rect; }
    bool IsShowing() const { return m_canvas->Enabled(); }
    /// Every canvas is drawn by a camera.
    bool IsOverlay() const { return false; }
    bool HasCanvasGroup() const { return m_canvasGroup; }
    bool IsInteractive() const;
    void SetInteractive(bool interactive);

    virtual void SetupDismissAction(Action<> action) { m_onDismissed = std::move(action); }
    void TriggerDismissAction() { m_onDismissed(); }
    Action<> OnDismissed() const { return m_onDismissed; }

    /// The routine goes on while the screen is inactive, and stops when it is destroyed.
    SequenceHandle RunSelfManagedRoutine(Sequence routine);

protected:
    bool RequireBoundElement(Ref<UIElement> element, std::string_view fieldName) const;

private:
    using ScreenEvent = GameFeatureEventTypes::Ui::OnScreenEventArgs::ScreenEvent;

    void Broadcast(ScreenEvent event);
    void OnShowTransitionComplete(Ref<UIElement>);
    void FinishHiding(const UIElementEventCallback& onComplete);

    Ref<Canvas> m_canvas;
    Ref<CanvasScaler> m_canvasScaler;
    Ref<CanvasGroup> m_canvasGroup;
    RenderMode m_renderMode = RenderMode::SCREEN_SPACE_CAMERA;
    std::string m_sortingLayer = "ForegroundUI";
    int m_sortingOrder = 0;
    bool m_destroyOnHide = true;
    float m_matchWidthOrHeight = 1;

    std::string m_id;
    Action<> m_onDismissed;
    UIElementEventCallback m_onShowComplete;
    Ref<RectTransform> m_rect;
    std::vector<SequenceHandle> m_routines;
};
