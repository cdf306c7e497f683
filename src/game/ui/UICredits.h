#pragma once

#include "game/ui/UiScreenLegacy.h"

class AudioSource;
class CanvasGroup;
class GameStateCredits;
class Label;

/// The credits: one line at a time, and a back button that fades away while the player draws in the water.
class UICredits : public UiScreenLegacy {
public:
    void Describe(Fields& fields) override;
    void Show() override;
    void ShowBackButton(bool visible);
    Sequence ShowCredit(std::string term);
    Sequence PopCredit();
    void HideCredits();
    /// The back button finishes this state.
    void SetParent(Ref<GameStateCredits> parent) { m_parent = parent; }
    void OnClickedBack();
    Ref<AudioSource> MovementLoop() const { return m_movementLoop; }

private:
    Ref<GameStateCredits> m_parent;
    Ref<Label> m_credit;
    Ref<CanvasGroup> m_canvasGroup;
    Ref<CanvasGroup> m_backButtonCanvas;
    Ref<SceneObject> m_backButton;
    Ref<AudioSource> m_movementLoop;
    float m_backAlpha = 0.8f;
    bool m_fading = false;  ///< The back button was last asked to be visible.
};
