#pragma once

#include "engine/scene/Component.h"

class UIButton;

/// Tells, for a moment after a tap on a button that is not open yet, what opens it: a tip over the button, which a
/// button that answers never shows.
class UILockedTip : public Component {
public:
    void Describe(Fields& fields) override;
    void Show();
    bool IsShowing() const;

protected:
    void OnStart() override;
    void OnDisabled() override;

private:
    void Hide();

    Ref<UIButton> m_button;  ///< By default the one on its own object.
    Ref<SceneObject> m_tip;
    float m_showFor = 2.5f;  ///< Unscaled seconds.
};
