#pragma once

#include <optional>

#include "engine/sequence/Sequence.h"
#include "ui/dialogs/UIDialogBasic.h"

class AnimationBounceWobble;
class Image;
class UIButtonPelluna;

/// Hands over a friend's present: the player taps the box, it bursts open, and the dialog closes with OK, which is
/// what makes the home open the gift.
class UIDialogGiftPanelReceived : public UIDialogBasic {
public:
    static constexpr float MAX_SCALE = 1.5f;
    static constexpr const char* RESOURCE = "dialogGiftPanelReceived";

    void Describe(Fields& fields) override;
    void SetUpDialog() override;
    void UpdateElement(float dt) override;
    void OnGiftOpened();

protected:
    void ShowDialog() override;
    void HideDialog() override;

private:
    Sequence OpeningSequence();
    /// Keeps the box, and the rays behind it, standing clear above the ribbon, however tall the panel's words make it,
    /// with both in the window.
    void StandPresentOverRibbon();

    Ref<Label> m_receiveText;
    Ref<SceneObject> m_present;
    Ref<SceneObject> m_lidOpen;
    Ref<SceneObject> m_lidClosed;
    Ref<Image> m_presentDarkness;
    Ref<Image> m_sunBursts;
    Ref<SceneObject> m_mainObject;
    Ref<AnimationBounceWobble> m_animationObject;
    Ref<UIButtonPelluna> m_presentButton;
    std::optional<float> m_panelRestY;  ///< Where the panel stands when nothing needs to move it down.
};
