#pragma once

#include "engine/scene/Component.h"

class UIButton;

/// Tells, for a moment after a tap on a button that is not open yet, what opens it: a tip over the button, which a
/// button that answers never shows. A dialog that comes up meanwhile would hide it under its shade: the tip steps
/// aside while a dialog is up, and comes back for its whole moment once it has gone.
class UILockedTip : public Component {
public:
    void Describe(Fields& fields) override;
    void Show();
    bool IsShowing() const;

protected:
    void OnStart() override;
    void OnDisabled() override;
    void Update() override;

private:
    void PopUp();
    void Hide();

    Ref<UIButton> m_button;  ///< By default the one on its own object.
    Ref<SceneObject> m_tip;
    float m_showFor = 2.5f;  ///< Unscaled seconds.
    float m_left = 0;        ///< Of its moment, unscaled seconds; it stands still while a dialog is up.
    bool m_heldBack = false;
    /// The one tip that shows: a tap on another locked button puts it away.
    static inline Ref<UILockedTip> s_showing;
};
