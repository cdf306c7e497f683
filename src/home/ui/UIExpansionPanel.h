#pragma once

#include "ui/screens/UIPanelBase.h"

class Label;
class RectTransform;
class UIAwardPanel;

/// The aquarium's growth: its level, the fish counted toward the next one and a bar. Inside the award panel it
/// counts a newly won fish in, and levels up when that fish completes the count; on the profile page it stands still.
class UIExpansionPanel : public UIPanelBase {
public:
    void Describe(Fields& fields) override;
    void Init(UIAwardPanel& parent) { m_parent = &parent; }
    void SetUpStatic();
    /// The status before the new fish: `previousAmount` fish of `targetFish`, counted from `previousTarget`.
    Sequence ShowProgress(int level, int previousAmount, int targetFish, int previousTarget);
    /// 0 to 1.
    void SetProgressBar(float progress);
    float ProgressBar() const;

private:
    void SetCountText(int fish, int target, bool lastLevel);

    Ref<RectTransform> m_progressBar;
    Ref<Label> m_progText;
    Ref<Label> m_levelText;
    Ref<SceneObject> m_maxFish;
    UIAwardPanel* m_parent = nullptr;
};
