#pragma once

#include "engine/scene/Component.h"

class Fish;
class Label;
class RectTransform;

/// Says in words, for a moment after a tap on a home fish that wears a mission badge, what its mission asks: a speech
/// bubble over the badge, which follows the fish as it swims.
class UIFishMissionTip : public Component {
public:
    void Describe(Fields& fields) override;
    /// Nothing shows for a fish without a badge or a mission.
    void Show(Ref<Fish> fish);
    void Hide();
    bool IsShowing() const;
    Ref<Fish> ShownFor() const { return m_fish; }

protected:
    void OnStart() override;
    void OnDisabled() override;

private:
    void Update() override;
    /// Over the badge, kept inside the screen and below the top bar.
    void Follow();

    Ref<RectTransform> m_tip;  ///< Its pivot on the bubble's lower edge, under a rectangle that fills the screen.
    Ref<Label> m_text;
    float m_showFor = 3.5f;   ///< Unscaled seconds.
    float m_topMargin = 140;  ///< Canvas units kept clear at the top, for the top bar.

    Ref<Fish> m_fish;
    float m_left = 0;
};
