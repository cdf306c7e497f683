/*
 * Carries a screen through its life on one canvas: InitScreen sets the canvas up and leaves it
 * off, Show turns it on and starts a transition, and Hide runs another that ends in FinishHiding.
 * The canvas's enabled flag is what IsShowing reads, so no separate flag has to be kept in step
 * with it. Callbacks wait for the element's state change to report its end, and TransitionTo
 * chains two screens through them. Feature events go out along the way, so that other code can
 * follow a screen by name.
 */
#include "ui/screens/UiScreen.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/RectTransform.h"
#include "engine/sequence/Scheduler.h"
#include "framework/host/GameOrvex.h"

REGISTER_TYPE(UiScreen);

void UiScreen::Describe(Fields& fields) {
    UIElement::Describe(fields);
    fields.Required("m_canvas", m_canvas);
    fields.Required("m_canvasScaler", m_canvasScaler);
    fields("m_canvasGroup", m_canvasGroup);
    fields("m_renderMode", m_renderMode);
    fields("m_sortingLayer", m_sortingLayer);
    fields("m_sortingOrder", m_sortingOrder);
    fields("m_destroyOnHide", m_destroyOnHide);
    fields("m_matchWidthOrHeight", m_matchWidthOrHeight);
    fields.Callable("TriggerDismissAction", this, &UiScreen::TriggerDismissAction);
}

void UiScreen::InitScreen(const std::string& id) {
    m_id = id;
    Owner()->SetName(id);
    m_canvas->SetRenderMode(m_renderMode);
    m_canvas->SetWorldCamera(GameOrvex::InstanceOrvex()->GetUICamera());
    m_canvas->SetPlaneDistance(10);
    m_canvas->SetSortingLayerName(m_sortingLayer);
    m_canvas->SetSortingOrder(m_sortingOrder);
    m_canvasScaler->SetReferenceResolution(REFERENCE_RESOLUTION);
    m_canvasScaler->SetMatchWidthOrHeight(m_matchWidthOrHeight);
    m_rect = RectTransform::Of(m_canvas->Owner());
    SetInteractive(false);
    // Leaves IsShowing false, so that the first Show does not count as a repeated one.
    m_canvas->SetEnabled(false);
}

void UiScreen::Show(UIElementEventCallback onComplete) {
    if (IsShowing()) {
        // A repeated Show is harmless while no callback is involved on either side. With one, it
        // is reported and then carried out, and the new callback takes the place of the one still
        // pending.
        if (!onComplete && !m_onShowComplete) return;
        GameOrvex::ReportException("Trying to show UiScreen'" + Name() + "' more than once", this);
        Log::Error(
            "Warning! Please fix. Trying to show '{}' more than once with callbacks. This can cause issues with "
            "registering callbacks, only one show should be called ata time if flow control is important. If "
            "it's intentional to call in this way, you will need to check the 'IsShowing' state PRIOR to calling "
            "this game side and handle the flow appropriately.",
            Name());
    }
    SetInteractive(true);
    m_canvas->SetEnabled(true);
    // Stored before SetState, so that a transition that ends at once still finds it.
    m_onShowComplete = std::move(onComplete);
    SendMessageToChildren(Messages::SetTransitionStart);
    Broadcast(ScreenEvent::SHOW);
    SetState(UIElementStateDefines::SHOWN, {this, &UiScreen::OnShowTransitionComplete});
}

void UiScreen::OnShowTransitionComplete(Ref<UIElement>) {
    SendMessageToChildren(Messages::SetTransitionComplete);
    // The member is emptied before the call, so a callback that shows the screen again can store a
    // new one without losing it.
    std::exchange(m_onShowComplete, nullptr)(this);
}

void UiScreen::Hide(UIElementEventCallback onComplete) {
    Broadcast(ScreenEvent::HIDE);
    SendMessageToChildren(Messages::SetTransitionStart);
    // The canvas stays on during the transition, so IsShowing remains true until FinishHiding. The
    // callback is captured by value because this call returns first.
    SetState(UIElementStateDefines::HIDDEN, {this, [this, onComplete](Ref<UIElement>) { FinishHiding(onComplete); }});
}

void UiScreen::FinishHiding(const UIElementEventCallback& onComplete) {
    SendMessageToChildren(Messages::SetTransitionComplete);
    SetInteractive(false);
    // Runs before the destruction below, so the callback is handed a screen that still exists.
    onComplete(this);
    if (m_destroyOnHide) {
        Broadcast(ScreenEvent::DESTROY);
        Destroy(Owner());
    } else {
        m_canvas->SetEnabled(false);
    }
}

// The order is: this screen hides, onMidpoint runs, the other screen shows, onComplete runs. The
// midpoint falls inside this screen's FinishHiding, before its canvas goes off or its object is
// destroyed.
void UiScreen::TransitionTo(Ref<UiScreen> other, Action<> onMidpoint, Action<> onComplete) {
    const auto showOther = [other, onMidpoint, onComplete](Ref<UIElement>) {
        onMidpoint();
        // Owned by the other screen, since this one may be gone by then.
        other->Show({other.Get(), [onComplete](Ref<UIElement>) { onComplete(); }});
    };
    Hide({this, showOther});
}

// A screen without a canvas group counts as interactive, and SetInteractive has no effect on it.
bool UiScreen::IsInteractive() const { return !m_canvasGroup || m_canvasGroup->BlocksRaycasts(); }

void UiScreen::SetInteractive(bool interactive) {
    if (m_canvasGroup) m_canvasGroup->SetBlocksRaycasts(interactive);
}

SequenceHandle UiScreen::RunSelfManagedRoutine(Sequence routine) {
    // Handles of finished routines are dropped on each new run, so the list does not grow over a
    // long-lived screen.
    std::erase_if(m_routines, [](const SequenceHandle& each) { return !each.IsRunning(); });
    const SequenceHandle handle = Scheduler::Run(std::move(routine));
    return m_routines.emplace_back(handle);
}

void UiScreen::OnElementDestroyed() {
    // The scheduler runs these routines, so the screen has to stop them itself through the handles
    // it kept.
    for (const SequenceHandle& routine : m_routines) routine.Stop();
    UIElement::OnElementDestroyed();
}

bool UiScreen::RequireBoundElement(Ref<UIElement> element, std::string_view fieldName) const {
    if (element) return true;
    Log::Error(
        "Required UIElement field {} has not been bound on the UiScreen {}. Check the inspector and make sure a "
        "valid element has been assigned to the field.",
        fieldName, Name());
    return false;
}

void UiScreen::Broadcast(ScreenEvent event) {
    using namespace GameFeatureEventTypes::Ui;
    GameOrvex::FeatureManager().BroadcastGameFeatureEvent(OnScreenEvent, this, OnScreenEventArgs(Name(), event));
}
