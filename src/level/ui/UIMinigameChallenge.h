#pragma once

#include "engine/scene/Component.h"

class Label;
class RectTransform;

/// The banner that drops in at the start of a minigame while a clam challenge for it runs, with the score to beat,
/// and leaves again three seconds after it arrives or when the game ends. Each minigame keeps its own, switched off
/// until needed.
class UIMinigameChallenge : public Component {
public:
    static constexpr Vec2 ONSCREEN_POS{0, -75};
    static constexpr Vec2 OFFSCREEN_POS{0, 100};

    void Describe(Fields& fields) override;

    /// Sets the banner up as a screen of its own, off screen.
    void Init();
    void Show();
    void HideDelayed();
    void Hide();
    bool IsOffscreen() const { return m_isOffscreen; }

protected:
    void OnDestroyed() override;

private:
    Ref<SceneObject> m_mainWindow;
    Ref<RectTransform> m_mainWindowRect;
    Ref<Label> m_descriptionText;
    bool m_isOffscreen = true;
};
