#pragma once

#include "engine/scene/Component.h"

class UIButton;

/// Hands the back key to the button on its object for as long as that object is active and, inside one of the game's
/// screens, that screen shows. A hidden screen keeps its objects active, and its buttons must not answer the back key.
class UIAutoBackButton : public Component {
public:
    /// Told by the screen it is in, each time that screen shows or hides.
    void OnScreenShown(bool shown);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Register();
    void Unregister();

    Ref<UIButton> m_uiButton;
    bool m_registered = false;
};
