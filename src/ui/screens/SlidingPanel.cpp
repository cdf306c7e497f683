#include "ui/screens/SlidingPanel.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/tween/Easing.h"
#include "foundation/extensions/ExtensionsUI.h"

void SlidingPanel::Init(Ref<RectTransform> parent, MapDirection::Id direction, std::vector<Ref<SceneObject>> panels,
                        Ref<CanvasGroup> parentGroup) {
    m_parentGroup = parentGroup;
    m_targetPanel = m_currentPanel = m_prevPanel = nullptr;
    m_onScreenAmount = 0;
    m_parentTransform = parent;
    m_panelScreenPos = parent->AnchoredPosition();
    m_panelOffsets.clear();
    for (const Ref<SceneObject>& panel : panels) {
        if (MapDirection::IsVertical(direction)) {
            m_panelOffsets[panel] =
                MapDirection::ToVector(direction) * ExtensionsUI::GetBoundsOfChildrenUI(panel).height;
        }
        panel->SetActive(false);
    }
}

bool SlidingPanel::SetTargetSubPanel(Ref<SceneObject> target, Action<> onSwitched, float time) {
    m_targetPanel = target;
    m_onSwitched = std::move(onSwitched);
    if (!IsDismissing()) {
        // This also frees the input of a dismissal that is taken back before it has moved.
        if (m_onScreenAmount >= 1) Arrive();
        return false;
    }

    m_transitionTime = time;
    if (!m_currentPanel) m_onScreenAmount = 0;
    if (!m_currentPanel || time <= 0) {
        SwitchToTarget();
        if (time <= 0) m_parentTransform->SetAnchoredPosition(m_panelScreenPos);
        return false;
    }
    m_currentPanelOffScreenPos = m_panelScreenPos + m_panelOffsets[m_currentPanel];
    if (m_parentGroup) m_parentGroup->SetBlocksRaycasts(false);
    return true;
}

void SlidingPanel::SwitchToTarget() {
    m_prevPanel = m_currentPanel;
    if (m_currentPanel) m_currentPanel->SetActive(false);
    m_currentPanel = m_targetPanel;
    if (!m_currentPanel) return;
    m_currentPanel->SetActive(true);
    // What comes up is what the player is waiting for: a tap on it as soon as it shows, such as on GO rising under
    // the volcano's arrow, counts. Only a sub-panel on its way off takes no taps.
    if (m_parentGroup) m_parentGroup->SetBlocksRaycasts(true);
    m_currentPanelOffScreenPos = m_panelScreenPos + m_panelOffsets[m_currentPanel];
    m_parentTransform->SetAnchoredPosition(m_currentPanelOffScreenPos);
    OnChangeover();
}

void SlidingPanel::UpdateSlidingPanel() {
    if (!m_currentPanel) return;
    if (IsDismissing()) {
        if (!ReadyToDismiss()) return;
        Advance(-1);
        if (m_onScreenAmount <= 0) SwitchToTarget();
    } else if (m_onScreenAmount < 1) {
        Advance(1);
        if (m_onScreenAmount >= 1) Arrive();
    }
}

void SlidingPanel::Advance(float direction) {
    const float step = m_transitionTime > 0 ? Time::UnscaledDelta() / m_transitionTime : 1;
    m_onScreenAmount = Math::Clamp01(m_onScreenAmount + step * direction);
    const float eased = Easing::Evaluate(EaseType::OUT_QUAD, m_onScreenAmount);
    m_parentTransform->SetAnchoredPosition(Math::Lerp(m_currentPanelOffScreenPos, m_panelScreenPos, eased));
}

void SlidingPanel::Arrive() {
    if (m_parentGroup) m_parentGroup->SetBlocksRaycasts(true);
    std::exchange(m_onSwitched, nullptr)();
}

void SlidingPanel::SetTargetPanelOffscreen(Ref<SceneObject> panel) {
    // Whatever was placed before goes down too: a sub-panel that is no longer current would stay up for good.
    if (m_currentPanel && m_currentPanel.Get() != panel.Get()) m_currentPanel->SetActive(false);
    m_currentPanel = panel;
    SetTargetSubPanel(nullptr, {}, 0);
}

void SlidingPanel::HideTransitioningPanels() {
    if (m_targetPanel) return;
    m_parentTransform->SetAnchoredPosition(m_currentPanelOffScreenPos);
    if (m_currentPanel) m_currentPanel->SetActive(false);
    m_currentPanel = nullptr;
}
