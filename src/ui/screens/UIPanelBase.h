#pragma once

#include "engine/scene/Component.h"

/// A part of a screen that is shown and hidden by activating its object.
class UIPanelBase : public Component {
public:
    virtual void Show() { Owner()->SetActive(true); }
    virtual void Hide() { Owner()->SetActive(false); }
    virtual bool IsShowing() const { return Owner()->ActiveSelf(); }
};
