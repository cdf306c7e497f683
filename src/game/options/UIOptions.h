#pragma once

#include <string>

#include "engine/audio/SoundHandle.h"
#include "game/ui/UIFloatingScreen.h"

class GameStateOptions;
class Label;
class Slider;
class UIButtonSocial;
class UILanguageSelect;
class GDPRConsentOptions;
class GlobalConsentOptions;
class UIPanelBase;
class UIResolutionToggle;
class UIToggleSlider;

/// The options pop-up over the home: music and effect volumes, the switches, language, quality, support, links,
/// credits, and the version line. Language and quality open as panels inside it, with the main options hidden.
class UIOptions : public UIFloatingScreen {
public:
    void Describe(Fields& fields) override;

    using UIFloatingScreen::Init;
    void Init(GameStateOptions& state);
    void Show() override;
    void Hide() override;
    /// Each time the options state is entered: the controls take the stored values.
    void OnEnter() override;

    void UpdatePlayerInformation();
    void SetNotificationsOff();
    /// The language and the quality panels' way back.
    void FromLanguageSelect();
    void FromPrivacyAndConsent();
    void FromGlobalConsentToGDPRToggle();
    void FromGDPRToggleToOptions();
    void OnClickPrivacyAndConsent();

    // The controls.
    void OnMusicSliderStarted();
    void OnMusicSliderChanged(float value);
    void OnSfxSliderStarted();
    void OnSFXSliderChanged(float value);
    void OnSFXSliderEnded();
    void OnChangeHaptics(float value);
    void OnChangeGifting(float value);
    void OnChangeLeagues(float value);
    void OnChangeNotifications(float value);
    void OnClickLanguageSelect();
    void OnClickQualitySelect();
    void OpenPrivacyLink();
    void OpenTermsOfUseLink();
    void OnClickSupport();
    void OnClickCredits();
    void OnClickCloud();
    void OnClickGamesService();
    void OnClickRetestHardware();
    void OnClickFacebook();
    void OnClickInstagram();
    void OnClickTwitter1();
    void OnClickTwitter2();
    void OnClickDiscord();
    void OnClickCopyZarnow();
    void OnClickWeChat();
    void OnClickExit();

    void LateUpdate() override;

protected:
    void OnShowComplete() override;

private:
    void OpenSubPanel(Ref<UIPanelBase> panel);
    void ShowMainOptions();
    void SetupButtonSizes();
    void SetRowShown(Ref<SceneObject> row, bool shown);
    void OnOnlineStatusChanged();
    void ShowFollowButtons();
    void ShowGamesServiceButton();
    void ShowGamesServiceHint(Ref<RectTransform> button);
    void PlaceAndShowGamesServiceHint(Ref<RectTransform> button);
    static void SetSwitch(Ref<UIToggleSlider> toggle, bool on);

    GameStateOptions* m_parent = nullptr;
    Ref<SceneObject> m_newsAndOptions;
    Ref<UILanguageSelect> m_languagePanel;
    Ref<UIResolutionToggle> m_qualityPanel;
    Ref<GlobalConsentOptions> m_globalConsentPanel;
    Ref<GDPRConsentOptions> m_gdprConsentPanel;
    Ref<Slider> m_musicSlider;
    Ref<Slider> m_sfxSlider;
    Ref<UIToggleSlider> m_notificationsToggle;
    Ref<SceneObject> m_notificationsButtonContainer;
    Ref<UIToggleSlider> m_hapticsToggle;
    Ref<SceneObject> m_hapticsObject;
    Ref<UIToggleSlider> m_leaguesToggle;
    Ref<SceneObject> m_leaguesObject;
    Ref<UIToggleSlider> m_giftingToggle;
    Ref<SceneObject> m_giftingObject;
    Ref<SceneObject> m_optionsTogglesContainer;
    Ref<UIButtonSocial> m_socialButton;
    Ref<SceneObject> m_resolutionButton;
    Ref<SceneObject> m_cloudButton;
    Ref<SceneObject> m_cloudWarning;
    Ref<SceneObject> m_globalFollowButtons;
    Ref<SceneObject> m_chinaFollowButtons;
    Ref<SceneObject> m_offlineMessage;
    Ref<Label> m_gameVersion;
    bool m_leaguesOn = false;
    std::string m_sfxSliderSoundName = "sfxSlider";
    SoundHandle m_sfxSliderSound;
    bool m_enabling = false;
    Vec2 m_hintWindow;                 ///< The window's size when the leaderboards' lesson was placed.
    bool m_hintWindowChanged = false;  ///< It has changed since, and the lesson waits a frame for the layout.

    // The maker's accounts and links, which are settings of this screen.
    std::string m_facebookAccount;
    std::string m_instagramAccount;
    std::string m_twitterAccount1;
    std::string m_twitterAccount2;
    std::string m_discordInvite;
    std::string m_copyAccountName;
    std::string m_weChatAccount;
    std::string m_supportAddress;
};
