/*
 * Runs the interface frame by frame: Update handles the back key, advances the registered
 * elements, then drops those that asked to leave. The back key goes to the newest button on a
 * stack, and only when that stack is empty can it offer to quit. A waiting blocker holds the key
 * back until it is hidden or times out, and hiding it lets the dialog manager show its top dialog.
 */
#include "ui/OrvexUI.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameOrvex.h"
#include "ui/buttons/UIButton.h"
#include "ui/dialogs/UIDialogBasic.h"
#include "ui/localisation/CommonTermDefines.h"
#include "ui/screens/UiScreen.h"

REGISTER_TYPE(OrvexUI);

namespace {

// Without a UI camera this gives a default position, and the click still goes ahead.
Vec2 ScreenPositionOf(const UIButton& button) {
    const Ref<Camera> camera = GameOrvex::InstanceOrvex()->GetUICamera();
    return camera ? Vec2(camera->WorldToScreenPoint(button.Owner()->Position())) : Vec2();
}

void PressAsBackButton(UIButton& button) {
    const Ref<UiScreen> screen = button.GetComponentInParent<UiScreen>();
    // The key obeys the limits of a tap. A button outside any UiScreen skips the last test.
    if (button.IsDisabled() || !button.Interactable() || (screen && !screen->IsInteractive())) return;
    // Nor what a tap could not reach: a band sliding away under a screen that is opening over it still holds its
    // buttons, and the key would act on a screen that the player no longer has in front of them.
    if (!CanvasGroup::EffectOn(button.Owner()).blocksRaycasts) return;
    PointerEvent click;
    click.position = ScreenPositionOf(button);
    button.ClickByKey(click);
}

}  // namespace

void OrvexUI::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("m_screenCanvas", m_screenCanvas);
    fields("m_worldCanvas", m_worldCanvas);
    fields("m_uiTimeScale", m_uiTimeScale);
    fields.Required("m_dialogGeneric", m_dialogGeneric);
    fields.Required("m_defaultWaitBlocker", m_defaultWaitBlocker);
    fields("m_consentDialogResource", m_consentDialogResource);
}

void OrvexUI::Init() {
    m_dialogs.Init(m_dialogGeneric);
    SetupScreens();
    // Sent last, so that listeners find the dialogs and screens already set up.
    GameOrvex::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::UI::OnUIReady, this);
}

// The last button registered gets the key. One registered twice is held twice, and each
// UnregisterBackButton removes the earliest entry: A, B, A becomes B, A.
void OrvexUI::RegisterBackButton(Ref<UIButton> button) {
    if (button) m_backButtonStack.push_back(button);
}

void OrvexUI::UnregisterBackButton(Ref<UIButton> button) {
    // Compared by life, which still tells destroyed buttons apart.
    const auto found = std::ranges::find(m_backButtonStack, button.Life(), &Ref<UIButton>::Life);
    if (found != m_backButtonStack.end()) m_backButtonStack.erase(found);
}

bool OrvexUI::ShowWaitingBlocker(Action<> onComplete, const std::string& variant,
                                 std::optional<UIWaitingBlocker::TimeoutConfig> timeout) {
    if (m_currentWaitingBlocker) return false;
    m_currentWaitingBlocker =
        AddPanel(variant.empty() ? m_defaultWaitBlocker : Resources::Load<UIWaitingBlocker>(variant));
    if (!m_currentWaitingBlocker) return false;
    m_currentWaitingBlocker->Show({this, [onComplete](Ref<UIElement>) { onComplete(); }}, std::move(timeout));
    return true;
}

void OrvexUI::HideWaitingBlocker(Action<> onComplete) {
    // With no blocker up there is nothing to wait for, so the callback runs at once.
    if (!m_currentWaitingBlocker) return onComplete();
    // While onComplete runs the blocker still counts as current, so a ShowWaitingBlocker call made
    // inside it returns false. The reference is cleared before ShowTopDialog, which therefore runs
    // with no blocker registered.
    const auto onHidden = [this, onComplete](Ref<UIElement> blocker) {
        onComplete();
        if (blocker) Destroy(blocker->Owner());
        m_currentWaitingBlocker = nullptr;
        m_dialogs.ShowTopDialog();
    };
    m_currentWaitingBlocker->Hide({this, onHidden});
}

bool OrvexUI::IsShowingWatingBlocker() const {
    return m_currentWaitingBlocker && !m_currentWaitingBlocker->HasTimedOut();
}

Sequence OrvexUI::CoWaitForDialogAndBlocker() {
    while (IsShowingWatingBlocker()) co_await NextFrame();
    // Waited for second, because hiding the blocker calls ShowTopDialog and a dialog may only
    // appear then.
    co_await m_dialogs.CoWaitForDialogClose();
}

void OrvexUI::ToggleHideUi() { m_screenCanvas->SetEnabled(!m_screenCanvas->Enabled()); }

Ref<SceneObject> OrvexUI::AddPanelObject(Ref<SceneObject> panelTemplate) {
    const Ref<SceneObject> panel = Instantiate(panelTemplate, m_screenCanvas->Owner());
    if (panel) OnPanelAdded();
    return panel;
}

void OrvexUI::Update() {
    // A click registered earlier in the frame makes ShouldIgnoreBackKey true until LateUpdate, so
    // a tap and the back key do not both act in one frame.
    if (Input::WasKeyPressed(Key::BACK) && !IsShowingWatingBlocker() && !ShouldIgnoreBackKey()) OnBackKey();
    UpdateElements();
    CleanupRemovedElements();
}

void OrvexUI::OnBackKey() {
    if (!m_backButtonStack.empty()) {
        // A button on the stack claims the key even if it is destroyed or refuses the press; the
        // quit dialog is not tried instead.
        if (UIButton* top = m_backButtonStack.back()) PressAsBackButton(*top);
    } else if (GameOrvex::InstanceOrvex()->IsInExitState() && !m_dialogs.IsDialogUp()) {
        m_dialogs.ShowDialogYesNo(CommonTermDefines::QUIT_TITLE, CommonTermDefines::QUIT_MSG, [](DialogResult result) {
            if (result == DialogResult::OK) GameOrvex::InstanceOrvex()->Quit();
        });
    }
}

void OrvexUI::UpdateElements() {
    // Unscaled time keeps the interface moving while game time is slowed or stopped. A frame of
    // 0.02 s at a scale of 0.5 advances it by 0.01 s.
    const float dt = Time::UnscaledDelta() * m_uiTimeScale;
    // Walks by index because an update may add elements, and growing the vector would invalidate
    // iterators. With three elements the order is 2, 1, 0; one added meanwhile lands at 3 and
    // first runs next frame.
    for (size_t i = m_uiElements.size(); i-- > 0;) {
        UIElement* element = m_uiElements[i];
        if (!element || !element->IsActive()) continue;
        try {
            element->UpdateElement(dt);
        } catch (...) {
            // Caught for each element, so that one failure does not stop the others from updating.
            Log::CurrentException("a UI element's update");
        }
    }
}

void OrvexUI::CleanupRemovedElements() {
    for (const Ref<UIElement>& removed : m_removedUiElements) {
        // The match is by life, since the element may be destroyed by now. The last entry then
        // fills the gap, which avoids shifting but changes the order: removing B from A, B, C, D
        // leaves A, D, C.
        const auto found = std::ranges::find(m_uiElements, removed.Life(), &Ref<UIElement>::Life);
        // An element queued twice is already gone the second time.
        if (found == m_uiElements.end()) continue;
        *found = m_uiElements.back();
        m_uiElements.pop_back();
    }
    m_removedUiElements.clear();
}
