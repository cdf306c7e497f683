#pragma once

#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "foundation/grid/MapDirection.h"

class CanvasGroup;
class RectTransform;

/// Shows one of several sub-panels at a time, by sliding their common parent off the screen and on again. Its owner
/// calls `UpdateSlidingPanel` every frame. It runs in unscaled time.
class SlidingPanel {
public:
    static constexpr float TRANSITION_TIME_DEFAULT = 0.3f;

    /// Deactivates all sub-panels. Only NORTH and SOUTH move them. `parentGroup` takes no input while a sub-panel
    /// slides off, and takes it again as soon as the next one begins to come on.
    void Init(Ref<RectTransform> parent, MapDirection::Id direction, std::vector<Ref<SceneObject>> panels,
              Ref<CanvasGroup> parentGroup = nullptr);
    void UpdateSlidingPanel();

    /// Asks for a sub-panel, or for none. True if the current one has begun to slide off. `onSwitched` runs when the
    /// new one is fully on, unless another is asked for first.
    bool SetTargetSubPanel(Ref<SceneObject> target, Action<> onSwitched = {}, float time = TRANSITION_TIME_DEFAULT);
    /// Always takes the default time.
    bool ShowPrevPanel(float /*time*/ = TRANSITION_TIME_DEFAULT) { return SetTargetSubPanel(m_prevPanel); }
    /// Takes this sub-panel down at once, and the one placed now if that is another.
    void SetTargetPanelOffscreen(Ref<SceneObject> panel);
    /// Cuts short a slide that leads to no sub-panel.
    void HideTransitioningPanels();
    /// A sub-panel does not slide off while this answers true.
    void SetDismissDelayFunction(Delegate<bool()> shouldWait) { m_dismissDelayFunc = std::move(shouldWait); }

    Ref<SceneObject> CurrentPanel() const { return m_currentPanel; }
    Ref<SceneObject> TargetPanel() const { return m_targetPanel; }
    bool HasPrevPanel() const { return m_prevPanel; }
    bool IsUp() const { return m_onScreenAmount == 1; }
    bool IsDismissing() const { return m_targetPanel.Get() != m_currentPanel.Get(); }
    bool IsTransitioning() const { return !IsUp() || IsDismissing(); }
    bool ReadyToDismiss() const { return !m_dismissDelayFunc(); }

    /// A new sub-panel has become current, still off the screen.
    Action<> OnChangeover;

private:
    void SwitchToTarget();
    void Advance(float direction);
    void Arrive();

    Ref<RectTransform> m_parentTransform;
    std::map<const SceneObject*, Vec2> m_panelOffsets;
    Ref<CanvasGroup> m_parentGroup;
    Ref<SceneObject> m_targetPanel;
    Ref<SceneObject> m_currentPanel;
    Ref<SceneObject> m_prevPanel;
    float m_onScreenAmount = 0;
    float m_transitionTime = 0;  ///< Of one slide, off or on.
    Vec2 m_panelScreenPos;
    Vec2 m_currentPanelOffScreenPos;
    Delegate<bool()> m_dismissDelayFunc;
    Action<> m_onSwitched;
};
