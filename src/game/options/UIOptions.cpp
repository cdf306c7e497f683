/*
 * Drives the options screen: it loads stored settings into sliders and switches, writes the
 * player's changes back, and swaps the main options for sub-panels. Init wires the sub-panels,
 * OnEnter and Show fill the rows, and Hide undoes what Show registered. The m_enabling flag is up
 * while rows are being filled, and the switch handlers return early on it so that filling is not
 * taken for a player's choice. A large part of the code finds a place for the game services hint
 * round its button, and LateUpdate places it again after the window has changed size.
 */
#include "game/options/UIOptions.h"
#include "aquarium/AquariumBackground.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "framework/device/NativeUtils.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/UserInfo.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/options/GDPRConsentOptions.h"
#include "game/options/GlobalConsentOptions.h"
#include "game/options/UILanguageSelect.h"
#include "game/options/UIResolutionToggle.h"
#include "game/options/UIToggleSlider.h"
#include "game/quality/AutoResolutionHandler.h"
#include "game/quality/Quality.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateOptions.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "game/ui/hints/UIHintsPanel.h"
#include "home/GameStateHome.h"
#include "leagues/LeagueManagerFeature.h"
#include "level/run/HapticExtentions.h"
#include "live/central/ZarnowCentralClient.h"
#include "services/cloudsave/CloudSaveFeature.h"
#include "services/gameservices/GameServicesFeature.h"
#include "services/notifications/NotificationFeature.h"
#include "ui/OrvexUI.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UIButtonSocial.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/haptics/ZarnHaptic.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIOptions);

namespace {

/// A volume of 0 to 100 is heard at its cube, which the ear takes for an even fade.
float Gain(float value) { return std::pow(value / 100.0f, 3.0f); }

}  // namespace

// The three required fields are used below without a null check. The objects and widgets bound as
// optional may be absent from a layout, so code that uses them has to test them first, or go
// through SetRowShown and SetSwitch, which do.
void UIOptions::Describe(Fields& fields) {
    UIFloatingScreen::Describe(fields);
    fields.Required("m_newsAndOptions", m_newsAndOptions);
    fields("m_languagePanel", m_languagePanel);
    fields("m_qualityPanel", m_qualityPanel);
    fields("m_globalConsentPanel", m_globalConsentPanel);
    fields("m_gdprConsentPanel", m_gdprConsentPanel);
    fields.Required("m_musicSlider", m_musicSlider);
    fields.Required("m_sfxSlider", m_sfxSlider);
    fields("m_notificationsToggle", m_notificationsToggle);
    fields("m_notificationsButtonContainer", m_notificationsButtonContainer);
    fields("m_hapticsToggle", m_hapticsToggle);
    fields("m_hapticsObject", m_hapticsObject);
    fields("m_leaguesToggle", m_leaguesToggle);
    fields("m_leaguesObject", m_leaguesObject);
    fields("m_giftingToggle", m_giftingToggle);
    fields("m_giftingObject", m_giftingObject);
    fields("m_optionsTogglesContainer", m_optionsTogglesContainer);
    fields("m_socialButton", m_socialButton);
    fields("m_resolutionButton", m_resolutionButton);
    fields("m_cloudButton", m_cloudButton);
    fields("m_cloudWarning", m_cloudWarning);
    fields("m_globalFollowButtons", m_globalFollowButtons);
    fields("m_chinaFollowButtons", m_chinaFollowButtons);
    fields("m_offlineMessage", m_offlineMessage);
    fields("m_gameVersion", m_gameVersion);
    fields.Cue("m_sfxSliderSound", m_sfxSliderSoundName);
    fields("m_facebookAccount", m_facebookAccount);
    fields("m_instagramAccount", m_instagramAccount);
    fields("m_twitterAccount1", m_twitterAccount1);
    fields("m_twitterAccount2", m_twitterAccount2);
    fields("m_discordInvite", m_discordInvite);
    fields("m_copyAccountName", m_copyAccountName);
    fields("m_weChatAccount", m_weChatAccount);
    fields("m_supportAddress", m_supportAddress);
    fields.Callable("OnMusicSliderStarted", this, &UIOptions::OnMusicSliderStarted);
    fields.Callable("OnMusicSliderChanged", this, &UIOptions::OnMusicSliderChanged);
    fields.Callable("OnSfxSliderStarted", this, &UIOptions::OnSfxSliderStarted);
    fields.Callable("OnSFXSliderChanged", this, &UIOptions::OnSFXSliderChanged);
    fields.Callable("OnSFXSliderEnded", this, &UIOptions::OnSFXSliderEnded);
    fields.Callable("OnChangeHaptics", this, &UIOptions::OnChangeHaptics);
    fields.Callable("OnChangeGifting", this, &UIOptions::OnChangeGifting);
    fields.Callable("OnChangeLeagues", this, &UIOptions::OnChangeLeagues);
    fields.Callable("OnChangeNotifications", this, &UIOptions::OnChangeNotifications);
    fields.Callable("OnClickLanguageSelect", this, &UIOptions::OnClickLanguageSelect);
    fields.Callable("OnClickQualitySelect", this, &UIOptions::OnClickQualitySelect);
    fields.Callable("OpenPrivacyLink", this, &UIOptions::OpenPrivacyLink);
    fields.Callable("OnClickPrivacyAndConsent", this, &UIOptions::OnClickPrivacyAndConsent);
    fields.Callable("OpenTermsOfUseLink", this, &UIOptions::OpenTermsOfUseLink);
    fields.Callable("OnClickSupport", this, &UIOptions::OnClickSupport);
    fields.Callable("OnClickCredits", this, &UIOptions::OnClickCredits);
    fields.Callable("OnClickCloud", this, &UIOptions::OnClickCloud);
    fields.Callable("OnClickGamesService", this, &UIOptions::OnClickGamesService);
    fields.Callable("OnClickRetestHardware", this, &UIOptions::OnClickRetestHardware);
    fields.Callable("OnClickFacebook", this, &UIOptions::OnClickFacebook);
    fields.Callable("OnClickInstagram", this, &UIOptions::OnClickInstagram);
    fields.Callable("OnClickTwitter1", this, &UIOptions::OnClickTwitter1);
    fields.Callable("OnClickTwitter2", this, &UIOptions::OnClickTwitter2);
    fields.Callable("OnClickDiscord", this, &UIOptions::OnClickDiscord);
    fields.Callable("OnClickCopyZarnow", this, &UIOptions::OnClickCopyZarnow);
    fields.Callable("OnClickWeChat", this, &UIOptions::OnClickWeChat);
    fields.Callable("OnClickExit", this, &UIOptions::OnClickExit);
    fields.Callable("FromLanguageSelect", this, &UIOptions::FromLanguageSelect);
}

// Each sub-panel present gets a reference to this screen for its way back, and starts hidden.
void UIOptions::Init(GameStateOptions& state) {
    m_parent = &state;
    if (m_languagePanel) {
        m_languagePanel->Init(*this);
        m_languagePanel->Hide();
    }
    if (m_qualityPanel) {
        m_qualityPanel->Init(*this);
        m_qualityPanel->Hide();
    }
    if (m_globalConsentPanel) {
        m_globalConsentPanel->Init(*this);
        m_globalConsentPanel->Hide();
    }
    if (m_gdprConsentPanel) {
        m_gdprConsentPanel->Init(*this);
        m_gdprConsentPanel->Hide();
    }
    UpdatePlayerInformation();
    if (m_socialButton) m_socialButton->ManualInit();
}

void UIOptions::UpdatePlayerInformation() {
    if (!m_gameVersion) return;
    const Game& game = *Game::Instance();
    std::string sku = Game::SKU();
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& letter : sku) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    m_gameVersion->SetText(fmt::format("v{} {} {}. {}. Q{}. {}", game.VersionString(), game.Version(), game.Build(),
                                       sku, static_cast<int>(Game::Quality().GetHardwareTier()),
                                       Game::UserInfo().GetUserId()));
}

// Fills the rows that depend on the device and on stored options. The league and gifting rows are
// left to Show.
void UIOptions::OnEnter() {
    m_enabling = true;
    // The stored volume is the slider's own whole number from 0 to 100, not the gain. It is set
    // without notifying, because the volume handlers do not look at m_enabling and would save it
    // again.
    m_musicSlider->SetValueWithoutNotify(
        static_cast<float>(Game::PlayerOptions().GetCustomOptionInt("OPTION_MUSIC_VOLUME")));
    m_sfxSlider->SetValueWithoutNotify(
        static_cast<float>(Game::PlayerOptions().GetCustomOptionInt("OPTION_SFX_VOLUME")));
    SetRowShown(m_resolutionButton, Game::AutoResolution().IsAutoResAvailable());
    ShowFollowButtons();
    // The row shows once the player has been asked; its switch is on only while the device lets notifications through.
    const NotificationFeature* notifications = Game::GetFeature<NotificationFeature>();
    // This also guards the pointer: when the feature is null, asked is false and the calls below
    // are not reached.
    const bool asked =
        notifications && notifications->SupportsNotifications() && notifications->HaveNotificationsBeenRequested();
    SetRowShown(m_notificationsButtonContainer, asked);
    if (asked) {
        SetSwitch(m_notificationsToggle,
                  notifications->AreNotificationsActive() && notifications->NotificationPermissionsGranted());
    }
    const bool haptics = Game::ZarnHaptic().IsHapticEngineSupported();
    SetRowShown(m_hapticsObject, haptics);
    if (haptics) SetSwitch(m_hapticsToggle, Game::PlayerOptions().GetCustomOption("HAPTICS_ENABLED"));
    const CloudSaveFeature* cloud = Game::GetFeature<CloudSaveFeature>();
    SetRowShown(m_cloudButton, cloud && cloud->HasCloudRecords());
    SetRowShown(m_cloudWarning, false);
    // Has to follow the row changes above, since the sizes depend on how many rows are active.
    SetupButtonSizes();
    m_enabling = false;
}

// Exactly one of the three is shown: the message when offline, otherwise the Chinese or the global
// buttons. It runs again whenever the online status changes while the screen is listening.
void UIOptions::ShowFollowButtons() {
    const bool online = GameOrvex::IsOnline();
    const bool chinese = Game::Instance()->IsChinese();
    SetRowShown(m_chinaFollowButtons, online && chinese);
    SetRowShown(m_globalFollowButtons, online && !chinese);
    SetRowShown(m_offlineMessage, !online);
}

void UIOptions::Show() {
    UIFloatingScreen::Show();
    m_enabling = true;
    const LeagueManagerFeature* league = Game::WeeklyLeague();
    // Remembered so that Hide can tell whether the leagues were switched while the screen was
    // open. A missing feature counts as off in both places.
    m_leaguesOn = league && league->IsEnabled();
    // The league and gifting rows stay hidden until the player has reached their onboarding
    // points.
    const bool leagues = Game::Onboarding().HasTriggered("leagues");
    SetRowShown(m_leaguesObject, leagues);
    if (leagues) SetSwitch(m_leaguesToggle, m_leaguesOn);
    const bool gifting = Game::Onboarding().HasTriggered("mailboxAppear");
    SetRowShown(m_giftingObject, gifting);
    if (gifting) SetSwitch(m_giftingToggle, Game::PlayerOptions().GetCustomOption("GIFTING_ENABLED"));
    ShowGamesServiceButton();
    // Counted again, as the league and gifting rows may have changed the number since OnEnter.
    SetupButtonSizes();
    m_enabling = false;
    UpdatePlayerInformation();
    // Hide stops listening with the same event and callback, so the two calls have to be kept in
    // step.
    Game::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::OnOnlineStatusChanged,
                                                     {this, &UIOptions::OnOnlineStatusChanged});
}

void UIOptions::OnOnlineStatusChanged() {
    ShowFollowButtons();
    ShowGamesServiceButton();
}

void UIOptions::ShowGamesServiceButton() {
    if (m_socialButton) {
        SetRowShown(m_socialButton->Owner(), Game::GetFeature<GameServicesFeature>() && GameOrvex::IsOnline());
    }
}

void UIOptions::OnShowComplete() {
    Game::Onboarding().AcknowledgePoint("optionsHint");
    SetInteractive(true);
    // Nothing of the aquarium shows through the panel, and nothing of it needs drawing meanwhile.
    if (Game::AquariumBackground()) Game::AquariumBackground()->Hide();
    // The button may have been hidden for want of a connection or of the feature, and a hint needs
    // a visible button to point at.
    if (m_socialButton && m_socialButton->Owner()->ActiveInHierarchy() &&
        Game::Onboarding().ShouldTrigger(OnboardingTriggers::GAME_SERVICE_AVAILABLE)) {
        m_socialButton->ReInitIconPos();
        ShowGamesServiceHint(m_socialButton->GetComponent<RectTransform>());
    }
}

namespace {

/// Where the leaderboards' lesson can stand round their button, and which way its tail then points.
enum class Side { BELOW, OUTSIDE, ABOVE };

/// The tail on the bubble's edge that faces the button, its tip at the button: `along` is its shift along that edge
/// from the edge's middle, in units.
void SetTail(SceneObject& tail, Vec2 facing, float along) {
    constexpr float OUT = 12;  // units past the bubble's edge
    const Ref<RectTransform> rect = RectTransform::Of(Ref<SceneObject>(&tail));
    // Turns a direction into the middle of an edge: facing (0, 1) gives the anchor (0.5, 1), the
    // top edge, and facing (1, 0) gives (1, 0.5), the right edge.
    const Vec2 anchor = Vec2(0.5f) + facing * 0.5f;
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(facing * OUT + Vec2(facing.y, facing.x) * along);
    // The tail's art points down; turned a quarter for each quarter that the button lies round from below.
    const float degrees = facing.y < 0 ? 0 : facing.y > 0 ? 180 : facing.x > 0 ? 90 : -90;
    tail.SetLocalEulerAngles({0, 0, degrees});
    tail.SetActive(true);
}

}  // namespace

void UIOptions::ShowGamesServiceHint(Ref<RectTransform> button) {
    PlaceAndShowGamesServiceHint(button);
    // The size the hint was placed for. LateUpdate compares it with the current window, and
    // clearing the flag below lets the next change go through its one-frame wait again.
    m_hintWindow = Screen::Size();
    m_hintWindowChanged = false;
    // Unlike a lesson, this hint waits for nothing, so the back key still closes the options, hint and all.
    if (const Ref<::UI> ui = Game::Ui()) ui->SetShouldIgnoreBackKey(false);
}

// Measures the bubble, tries the three sides in screen pixels, lets ShowHint put the hint up, and
// then moves the bubble from its template place to the chosen one. Where the bubble is missing or
// has no size, it falls back to ShowHint's own placing.
void UIOptions::PlaceAndShowGamesServiceHint(Ref<RectTransform> button) {
    // The lesson stands where it leaves every other control and line of the options in sight and lies whole in the
    // window: below the button, beside the panel on the button's side, or above the button. Where none of them is
    // free, as in an upright window with every switch showing, it stands below or above the button over the options,
    // which darken, the button lifted out of the darkness: the player reads it, and a tap anywhere puts it away.
    constexpr float MARGIN = 8;  // pixels from the window's edges
    constexpr float GAP = 40;    // units between the button and the bubble, which the tail spans
    const Ref<UIHint> hint = m_hints ? m_hints->Find(OnboardingTriggers::GAME_SERVICE_AVAILABLE) : nullptr;
    const Ref<SceneObject> bubble = hint ? hint->Owner()->FindDescendant("bubble") : nullptr;
    if (!bubble) {
        ShowHint(OnboardingTriggers::GAME_SERVICE_AVAILABLE, button);
        return;
    }
    const Ref<RectTransform> bubbleRect = RectTransform::Of(bubble);
    const std::array<Vec3, 4> corners = button->WorldCorners();
    hint->Owner()->SetPosition((corners[0] + corners[3]) * 0.5f);
    // Measured at full scale, whatever scale the bubble was left at. At scale 0 its size would be
    // nothing, and the fallback below would be taken.
    bubble->SetLocalScale(1);
    const Vec2 size = bubbleRect->ScreenRect().Size();
    // An empty size gives no usable pixels per unit, which later code divides by.
    if (size.x <= 0 || size.y <= 0) {
        ShowHint(OnboardingTriggers::GAME_SERVICE_AVAILABLE, button);
        return;
    }
    // Converts layout units to pixels. A bubble 400 units wide that covers 600 pixels gives 1.5,
    // so the gap of 40 units becomes 60 pixels.
    const float pixelsPerUnit = size.x / bubbleRect->Rect().width;
    const float gap = GAP * pixelsPerUnit;
    const Rect target = button->ScreenRect();
    const Rect panel = RectTransform::Of(m_newsAndOptions)->ScreenRect();
    const Vec2 window = Screen::Size();
    // Decides on which side of the panel the OUTSIDE place lies: a button left of the panel's
    // middle gets its bubble on the left.
    const bool leftColumn = target.Center().x < panel.Center().x;

    // Gives the bubble's rectangle in pixels for one side, with x and y at its lower left corner
    // and y growing upwards. With the button's bottom at 500, a gap of 60 and a height of 200,
    // BELOW puts the bubble from 240 to 440.
    const auto placeOn = [&](Side side) {
        Vec2 at;
        if (side == Side::BELOW) at = {target.Center().x - size.x / 2, target.y - gap - size.y};
        if (side == Side::ABOVE) at = {target.Center().x - size.x / 2, target.Max().y + gap};
        if (side == Side::OUTSIDE) {
            // On the left, a button at x 420 with a gap of 60 and a bubble 250 wide asks for 110.
            // With the panel's edge at 300 the next step lowers that to 50, so the bubble ends
            // exactly at the panel.
            at = {leftColumn ? target.x - gap - size.x : target.Max().x + gap, target.Center().y - size.y / 2};
            // Out past the panel's edge, so that the bubble stands over none of its other buttons.
            at.x = leftColumn ? std::min(at.x, panel.x - size.x) : std::max(at.x, panel.Max().x);
        } else {
            // Slides the bubble sideways to stay within the window. With a window 1000 wide and a
            // bubble 300 wide, x is kept between 8 and 692, so a button centred at 100 gets 8
            // where centring would give -50.
            at.x = Math::Clamp(at.x, MARGIN, window.x - MARGIN - size.x);
        }
        return Rect{at.x, at.y, size.x, size.y};
    };
    const auto inWindow = [&](const Rect& place) {
        // The half pixel of tolerance keeps rounding from rejecting a place that was clamped
        // exactly to the margin.
        return place.x >= MARGIN - 0.5f && place.y >= MARGIN - 0.5f && place.Max().x <= window.x - MARGIN + 0.5f &&
               place.Max().y <= window.y - MARGIN + 0.5f;
    };
    const auto isClear = [&](const Rect& place) {
        const auto keepsClear = [&](SceneObject& other) {
            // Hidden objects, the hint's own parts, and the button with its children do not count
            // as obstacles. Otherwise the hint could block itself.
            if (!other.ActiveInHierarchy() || other.IsChildOf(hint->Owner()) || &other == button->Owner() ||
                other.IsChildOf(button->Owner()))
                return true;
            const Ref<RectTransform> rect = RectTransform::Of(Ref<SceneObject>(&other));
            if (!rect) return true;
            // A bubble's soft rim may touch a neighbour: no more than a tenth of it either way.
            const Rect box = rect->ScreenRect();
            // Lengths of the overlap on each axis, negative when the two are apart. A small
            // overlap on either axis is enough to pass: for a label of 100 by 20, an overlap of 50
            // by 2 is still clear, while 50 by 3 is not.
            const float across = std::min(box.Max().x, place.Max().x) - std::max(box.x, place.x);
            const float up = std::min(box.Max().y, place.Max().y) - std::max(box.y, place.y);
            return across <= box.width * 0.1f || up <= box.height * 0.1f;
        };
        // The obstacles are the buttons and the labels that have text. A control that has neither
        // does not hold the bubble off.
        for (UIButton* control : Owner()->GetComponentsInChildren<UIButton>()) {
            if (!keepsClear(*control->Owner())) return false;
        }
        for (Label* label : Owner()->GetComponentsInChildren<Label>()) {
            if (!label->Text().empty() && !keepsClear(*label->Owner())) return false;
        }
        return true;
    };
    // The order of the list is the order of preference, and the first side that is both in the
    // window and clear wins. The value stays empty when none is.
    std::optional<Side> chosen;
    for (const Side side : {Side::BELOW, Side::OUTSIDE, Side::ABOVE}) {
        if (inWindow(placeOn(side)) && isClear(placeOn(side))) {
            chosen = side;
            break;
        }
    }
    hint->SetShowDarkness(!chosen);
    // Without a clear side only the window matters: below if it fits there, otherwise above, even
    // if that does not fit either.
    if (!chosen) chosen = inWindow(placeOn(Side::BELOW)) ? Side::BELOW : Side::ABOVE;
    ShowHint(OnboardingTriggers::GAME_SERVICE_AVAILABLE, button);

    // The hint has set the bubble back where its template puts it: from there to the place chosen.
    const float scale = bubble->LocalScale().x;
    // ShowHint may have left the bubble at another scale. It is measured at full scale, as before,
    // so that both rectangles compare, and its scale is put back after the move.
    bubble->SetLocalScale(1);
    const Rect place = placeOn(*chosen);
    const Rect now = bubbleRect->ScreenRect();
    // The distance is in pixels and the anchored position in units. At 1.5 pixels per unit, a move
    // of 60 pixels right and 30 down adds (40, -20).
    bubbleRect->SetAnchoredPosition(bubbleRect->AnchoredPosition() + (place.Min() - now.Min()) / pixelsPerUnit);
    bubble->SetLocalScale(scale);
    if (const Ref<SceneObject> tail = bubble->FindDescendant("tail")) {
        // The tail faces the button from the bubble: a bubble left of the panel points right, one
        // below the button points up, and one above it points down.
        if (*chosen == Side::OUTSIDE)
            SetTail(*tail, {leftColumn ? 1.0f : -1.0f, 0}, (target.Center().y - place.Center().y) / pixelsPerUnit);
        else
            SetTail(*tail, {0, *chosen == Side::BELOW ? 1.0f : -1.0f},
                    (target.Center().x - place.Center().x) / pixelsPerUnit);
    }
}

void UIOptions::LateUpdate() {
    // A window that changes shape moves the button: the lesson is placed again round it in the next frame, once the
    // layout has moved it. A button that only swells under a finger keeps its lesson where it is.
    if (!m_socialButton || !IsHintShowing(OnboardingTriggers::GAME_SERVICE_AVAILABLE)) return;
    // While the size is the one the hint was placed for, nothing is done, so the check costs
    // little in an ordinary frame.
    if (m_hintWindow == Screen::Size()) return;
    // The first frame that sees the new size raises the flag and returns; the next finds it raised
    // and goes on to place the hint. ShowGamesServiceHint then stores the size and lowers the
    // flag.
    if (!std::exchange(m_hintWindowChanged, true)) return;
    ShowGamesServiceHint(m_socialButton->GetComponent<RectTransform>());
}

void UIOptions::Hide() {
    // A hint left up would go on holding the back key at home.
    if (IsHintShowing(OnboardingTriggers::GAME_SERVICE_AVAILABLE)) HideHint(OnboardingTriggers::GAME_SERVICE_AVAILABLE);
    // The aquarium's league pieces come and go with the leagues.
    const LeagueManagerFeature* league = Game::WeeklyLeague();
    // Compares with the state taken in Show, so switching the leagues off and on again during one
    // visit does not reset the aquarium.
    if ((league && league->IsEnabled()) != m_leaguesOn) {
        if (const Ref<GameStateHome> home = Game::State()->StateHome()) home->ResetAquarium();
    }
    Game::FeatureManager().StopListeningForGameFeatureEvent(GameFeatureEventTypes::OnOnlineStatusChanged,
                                                            {this, &UIOptions::OnOnlineStatusChanged});
    // Closing the screen while the effects slider is held would otherwise leave its sound playing,
    // with nothing to stop it.
    OnSFXSliderEnded();
    UIFloatingScreen::Hide();
}

// Moves the switch alone. The notification feature is not told, because SetSwitch does not notify.
void UIOptions::SetNotificationsOff() { SetSwitch(m_notificationsToggle, false); }

void UIOptions::SetRowShown(Ref<SceneObject> row, bool shown) {
    if (row) row->SetActive(shown);
}

// A switch is a slider with 1 for on and 0 for off. Setting it without notifying keeps the change
// handlers, with their sound, dialogs and saving, from running.
void UIOptions::SetSwitch(Ref<UIToggleSlider> toggle, bool on) {
    if (toggle) toggle->SetValueWithoutNotify(on ? 1.0f : 0.0f);
}

void UIOptions::SetupButtonSizes() {
    if (!m_optionsTogglesContainer) return;
    int shown = 0;
    // Counts each row by its own active flag, so the result does not depend on whether the screen
    // round it is active.
    for (SceneObject* row : m_optionsTogglesContainer->Children()) shown += row->ActiveSelf();
    // Five rows still get the large switches (120, 64, 36); the sixth brings in the small ones
    // (90, 48, 28) for all of them.
    const bool narrow = shown >= 6;
    for (UIToggleSlider* toggle : m_optionsTogglesContainer->GetComponentsInChildren<UIToggleSlider>(true)) {
        toggle->SetSizes(narrow ? 90.0f : 120.0f, narrow ? 48.0f : 64.0f, narrow ? 28.0f : 36.0f);
    }
}

void UIOptions::OnMusicSliderStarted() {
    const Ref<MusicManager> music = Game::Music();
    // With nothing playing, the slider's effect could not be heard, so a song is started. Music
    // that is already playing goes on undisturbed.
    if (music && !music->IsPlaying()) {
        music->StopMusic();
        music->PlayMusic("songAquarium");
    }
}

void UIOptions::OnMusicSliderChanged(float value) {
    // The slider's value becomes a gain for the music, while the rounded value itself is saved for
    // OnEnter to read back. At 50 the gain is 0.125 and 50 is stored.
    const float gain = Gain(value);
    if (const Ref<MusicManager> music = Game::Music()) music->SetMusicVolume(gain);
    Game::PlayerOptions().SetCustomOption("OPTION_MUSIC_VOLUME", Math::RoundToInt(value));
    Logging::LogIfDebug("Music volume set to: {}", gain);
}

void UIOptions::OnSfxSliderStarted() {
    // The handle is kept so that the sound can be stopped later. While it is held, another start
    // does not lay a second sound over the first.
    if (!m_sfxSliderSound) m_sfxSliderSound = Sound::PlayAndRemember(m_sfxSliderSoundName);
}

void UIOptions::OnSFXSliderChanged(float value) {
    const float gain = Gain(value);
    // The whole effects bus is changed, not one sound, so the volume applies beyond this screen.
    Sound::SetBusVolume(Sound::SFX_BUS, gain);
    Game::PlayerOptions().SetCustomOption("OPTION_SFX_VOLUME", Math::RoundToInt(value));
    Logging::LogIfDebug("SFX volume set to: {}", gain);
}

void UIOptions::OnSFXSliderEnded() {
    if (m_sfxSliderSound) m_sfxSliderSound.Stop();
    // Clearing the handle lets the next drag start the sound again, and lets Hide call this when
    // no drag is under way.
    m_sfxSliderSound = {};
}

void UIOptions::OnChangeNotifications(float value) {
    Sound::Play("uiButtonUp");
    // Values set while the rows are being filled stop here, before they reach the notification
    // feature.
    if (m_enabling) return;
    if (NotificationFeature* notifications = Game::GetFeature<NotificationFeature>()) {
        notifications->SetNotificationsEnabledFromToggle(value > 0);
    }
}

void UIOptions::OnChangeHaptics(float value) {
    Sound::Play("uiButtonUp");
    if (m_enabling) return;
    Game::PlayerOptions().SetCustomOption("HAPTICS_ENABLED", value > 0 ? 1 : 0);
    if (value > 0) HapticExtentions::HapticButtonEnabled(Game::ZarnHaptic());
}

// Switching on takes effect at once, while switching off waits for the player's answer. Until then
// the switch shows off but the leagues are still enabled.
void UIOptions::OnChangeLeagues(float value) {
    Sound::Play("uiButtonUp");
    if (m_enabling) return;
    LeagueManagerFeature* league = Game::WeeklyLeague();
    if (!league) return;
    if (value > 0) {
        if (!league->IsEnabled()) league->SetEnabled(true);
        return;
    }
    Game::Ui()->DialogManager().ShowDialogYesNo("GAME/LEAGUE_UI_TITLE", "GAME/LEAGUES_TURN_OFF",
                                                {this, [this](DialogResult answer) {
                                                     // The feature is looked up again, since the answer
                                                     // comes later and the pointer from before the dialog
                                                     // may no longer hold.
                                                     LeagueManagerFeature* feature = Game::WeeklyLeague();
                                                     if (answer == DialogResult::OK) {
                                                         if (feature) feature->SetEnabled(false);
                                                     } else if (m_leaguesToggle) {
                                                         // Puts the switch back after a refusal. Should this
                                                         // raise OnChangeLeagues again, the value 1 finds the
                                                         // leagues still enabled and changes nothing.
                                                         m_leaguesToggle->SetValue(1.0f);
                                                     }
                                                 }});
}

void UIOptions::OnChangeGifting(float value) {
    Sound::Play("uiButtonUp");
    if (m_enabling) return;
    if (value > 0) {
        // Set with both changes of the option, on and off, so the two branches have to stay alike.
        Game::Stats().SetStat("forceAquariumReload", 1, true);
        Game::PlayerOptions().SetCustomOption("GIFTING_ENABLED", 1);
        return;
    }
    Game::Ui()->DialogManager().ShowDialogYesNo("GAME/GIFT_PANEL_TITLE", "GAME/GIFT_DISABLE_CONFIRMATION",
                                                {this, [this](DialogResult answer) {
                                                     // The stored option is untouched until the player
                                                     // agrees, so a refusal has only the switch to put
                                                     // back. SetSwitch does that without calling this
                                                     // handler again.
                                                     if (answer == DialogResult::OK) {
                                                         Game::Stats().SetStat("forceAquariumReload", 1, true);
                                                         Game::PlayerOptions().SetCustomOption("GIFTING_ENABLED", 0);
                                                     } else {
                                                         SetSwitch(m_giftingToggle, true);
                                                     }
                                                 }});
}

// Expects a panel that is not null, which its callers check. The main options are hidden while the
// panel is up and return through ShowMainOptions.
void UIOptions::OpenSubPanel(Ref<UIPanelBase> panel) {
    if (m_darknessCenter) m_darknessCenter->SetActive(true);
    panel->Show();
    m_newsAndOptions->SetActive(false);
}

// Does not hide the sub-panel: a panel has to hide itself before it hands back, as
// UILanguageSelect::OnClickedBack does.
void UIOptions::ShowMainOptions() {
    m_newsAndOptions->SetActive(true);
    if (m_darknessCenter) m_darknessCenter->SetActive(false);
}

void UIOptions::OnClickLanguageSelect() {
    if (m_languagePanel) OpenSubPanel(m_languagePanel);
}

void UIOptions::OnClickQualitySelect() {
    if (m_qualityPanel) OpenSubPanel(m_qualityPanel);
}

void UIOptions::FromLanguageSelect() { ShowMainOptions(); }

void UIOptions::FromPrivacyAndConsent() { ShowMainOptions(); }

// A layout without the consent panel still leads to the privacy policy, through the link.
void UIOptions::OnClickPrivacyAndConsent() {
    if (m_globalConsentPanel) {
        OpenSubPanel(m_globalConsentPanel);
    } else {
        OpenPrivacyLink();
    }
}

void UIOptions::FromGlobalConsentToGDPRToggle() {
    // One sub-panel takes the other's place directly. ShowMainOptions is not called in between, so
    // the main options do not come back for a moment.
    if (m_globalConsentPanel) m_globalConsentPanel->Hide();
    if (m_gdprConsentPanel) OpenSubPanel(m_gdprConsentPanel);
}

void UIOptions::FromGDPRToggleToOptions() { ShowMainOptions(); }

void UIOptions::OpenPrivacyLink() { NativeUtils::OpenPrivacyPolicyLink(); }

void UIOptions::OpenTermsOfUseLink() { NativeUtils::OpenTermsOfUseLink(); }

void UIOptions::OnClickSupport() {
    constexpr float BLOCKER_TIMEOUT = 10;
    const Ref<OrvexUI> ui = GameOrvex::OrvexUI();
    // Holds the player until the request ends. The timeout of 10 goes with a message of its own,
    // for a slow answer.
    ui->ShowWaitingBlocker(
        {}, {}, UIWaitingBlocker::TimeoutConfig{StringTable::Localise("GAME/SUPPORT_DATA_SLOW"), BLOCKER_TIMEOUT});
    // The page opens once the request has ended, with the key the server gave, or without one.
    const auto onPosted = [address = m_supportAddress](const std::string* key) {
        // The interface is fetched again, because the one that showed the blocker may be gone by
        // the time the answer arrives.
        if (const Ref<OrvexUI> blockerUi = GameOrvex::OrvexUI()) blockerUi->HideWaitingBlocker();
        // A null key stands for a request that gave none. It becomes an empty string, so the
        // support page opens either way.
        GameOrvex::ZarnowCentral().OpenSupportLink(key ? *key : std::string(), address);
    };
    // The callback is tied to the client and holds its own copy of the address, so it does not
    // touch this screen, which may have been closed meanwhile.
    GameOrvex::ZarnowCentral().PostSupportData({&GameOrvex::ZarnowCentral(), onPosted});
}

void UIOptions::OnClickCredits() {
    if (m_parent) m_parent->UIToCredits();
}

void UIOptions::OnClickCloud() {
    CloudSaveFeature* cloud = Game::GetFeature<CloudSaveFeature>();
    if (!cloud) {
        Logging::LogIfDebug("Cloudsave feature is null");
        return;
    }
    cloud->UIClickedCloudButton();
}

void UIOptions::OnClickGamesService() {
    if (m_parent) m_parent->OnClickedSocial();
}

void UIOptions::OnClickRetestHardware() {
    // Written for the testers, so it is not translated.
    Game::Ui()->DialogManager().ShowDialogYesNo(
        "Test Hardware Quality", "Tap ok to retest device. Device will be tested on next restart",
        {this,
         [](DialogResult answer) {
             // Only agreement resets the stored tier to undetermined; any other answer leaves the
             // quality as it is.
             if (answer == DialogResult::OK) Game::Quality().SetDynamicHardwareTier(HardwareTiers::UNDETERMINED, true);
         }},
        LocaliseFlags::BUTTONS);
}

void UIOptions::OnClickFacebook() { NativeUtils::FollowFacebook(m_facebookAccount); }
void UIOptions::OnClickInstagram() { NativeUtils::FollowInstagram(m_instagramAccount); }
void UIOptions::OnClickTwitter1() { NativeUtils::FollowTwitter(m_twitterAccount1); }
void UIOptions::OnClickTwitter2() { NativeUtils::FollowTwitter(m_twitterAccount2); }
void UIOptions::OnClickDiscord() { NativeUtils::OpenUrl(m_discordInvite); }
void UIOptions::OnClickCopyZarnow() { Input::SetClipboard(m_copyAccountName); }

void UIOptions::OnClickWeChat() {
    // The account name goes to the clipboard before the other app is asked for, so it is ready to
    // paste there.
    Input::SetClipboard(m_copyAccountName);
    NativeUtils::FollowWeChat(m_weChatAccount);
}

void UIOptions::OnClickExit() {
    // Leaving is up to the parent state. This screen does not hide itself here, and before Init
    // the button does nothing.
    if (m_parent) m_parent->UIOnExit();
}
