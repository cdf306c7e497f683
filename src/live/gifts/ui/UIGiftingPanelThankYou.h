#pragma once

#include <string>

#include "engine/tween/Tween.h"
#include "game/ui/UIFloatingScreen.h"

class AquariumDecorationBase;
struct CatalogItemDefinition;
class GameStateGiftPanelThankYou;
class Image;
class Label;

/// The letter that a friend who opened the player's gift sends back: a greeting, a line about what the gift turned
/// out to be, and a snapshot of it with a caption. Each friend's letter is shown once; it counts as read as soon as it
/// is laid out.
class UIGiftingPanelThankYou : public UIFloatingScreen {
public:
    static constexpr float WHITEOUT_FADE_TIME = 2.75f;
    static constexpr float PHOTO_HEIGHT = 280;   ///< How tall a decoration stands in the snapshot, in letter units.
    static constexpr float MAX_DECO_SCALE = 50;  ///< A tiny decoration grows no more than this.

    void Describe(Fields& fields) override;
    using UIFloatingScreen::Init;
    void Init(Ref<GameStateGiftPanelThankYou> state);
    bool IsInitialised() const { return m_isInitialised; }
    void Show() override;
    void OnEnter() override { UIFloatingScreen::OnEnter(); }
    void OnClickOkButton();
    const std::string& RecipientId() const { return m_recipientID; }
    /// The decoration standing in the snapshot, if the gift was one.
    Ref<AquariumDecorationBase> DecoObject() const { return m_decoObject; }

protected:
    void OnShowComplete() override;
    void OnHideComplete() override;

private:
    void SetupScreen();
    void ClearPrizePictures();
    void ShowDecoration(const CatalogItemDefinition& item);

    Ref<Label> m_playerName;
    Ref<Label> m_letterText;
    Ref<Label> m_photoText;
    int m_photoTextMaxLines = 5;
    Ref<Image> m_prizeImagePelluna;
    Ref<SceneObject> m_decoPosition;  ///< Where a decoration stands in the snapshot, on its base.
    Ref<Image> m_imageWhiteout;

    Ref<GameStateGiftPanelThankYou> m_parent;
    Ref<AquariumDecorationBase> m_decoObject;  ///< Owned by the screen.
    std::string m_recipientID;
    bool m_isInitialised = false;
    Tween m_whiteoutFade;
};
