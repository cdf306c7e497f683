#pragma once

#include "engine/scene/Component.h"

class UIButton;

/// Hands the back key to the button on its object for as long as that object is active.
class UIAutoBackButton : public Component {
protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Ref<UIButton> m_uiButton;
};
