#pragma once

#include "ui/transitions/UIStateTransition.h"

class CanvasGroup;
class Image;

struct UIFadeEntry : UITransitionEntry {
    void Describe(Fields& fields) override;

    float opacity = 0;
};

/// Fades an image and a canvas group: by default those on its own object, whichever it has.
class UIFadeTransition : public UIStateTransitionOf<UIFadeEntry> {
public:
    /// The running entry, or null.
    const UIFadeEntry* CurrentFadeTransition() const { return CurrentEntry(); }

    void Describe(Fields& fields) override;

protected:
    void StartTransition() override;
    void ApplyTransition(float progress) override;
    virtual void CheckForImage();
    virtual void CheckForCanvasGroup();

private:
    Ref<Image> m_image;
    Ref<CanvasGroup> m_canvasGroup;
    float m_startImageOpacity = 0;
    float m_startCanvasGroupOpacity = 0;
};
