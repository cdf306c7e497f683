/*
 * Drives the options screen by taps, slides and the back key, and checks both what is shown and
 * what the game has stored. Tests start from the home, open the options once the home accepts
 * input, change something, and often close or relaunch to see whether the change lasts. The
 * harness replaces parts of the device, such as its connection, locale, display and link opener,
 * so each of these has to be set before the step that reads it. Dialogs, the credits and the
 * overlays reached from the home are covered the same way.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "aquarium/credits/CreditsFingerBrush.h"
#include "engine/audio/AudioSource.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/PlayerOptions.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/options/UIToggleSlider.h"
#include "game/quality/AutoResolutionHandler.h"
#include "game/quality/Quality.h"
#include "game/states/GameStateCredits.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "journeys/harness/InterfaceSight.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "leagues/LeagueManagerFeature.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "services/consent/ConsentFeature.h"
#include "services/consent/ConsentSettings.h"
#include "services/consent/UIDialogConsent.h"
#include "services/notifications/NotificationFeature.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/localisation/StringTable.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"
#include "world/fluid/FluidVelocityBrush.h"

namespace {

// Every test here shares these helpers. They wait for a state to be reached rather than for a
// fixed time, because loading and transitions do not take a known number of frames.
class OptionsJourney : public Journey {
protected:
    /// A player who has been here before comes home after the splash.
    void Boot() {
        LaunchReturning();
        WaitHome();
    }
    // Used after a relaunch as well as after the first launch. Being inited is not enough, as the
    // splash may still be the current state.
    void WaitHome() {
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && Current() == "HOME"; });
    }
    /// The gear in the home's top bar, once the home has settled and handed the player control.
    void OpenOptions() {
        // Three things must hold together: the home is in its normal state, no transition is
        // running, and the button is enabled. A tap made earlier could be swallowed.
        WaitUntil([] {
            const Ref<GameStateHome> home = Game::State()->StateHome();
            return home && home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition() &&
                   !Find("homeScreen/topBar/options")->GetComponent<UIButtonPelluna>()->IsDisabled();
        });
        Tap("homeScreen/topBar/options");
        // Grown, so that the back key reaches the close button as a tap would.
        WaitUntil([] { return CanTap("optionsScreen/close"); });
    }
    // Gives an empty string while there is no state machine, so it can be polled during a launch.
    static std::string Current() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    /// Presses the slider at a fraction of its length, as a finger would.
    void SlideTo(const std::string& path, float fraction) {
        // The extra second lets the panel come to rest, since the rectangle is measured once and a
        // moving slider would put the press in the wrong place.
        WaitUntil([&] { return CanTap(path); });
        RunSeconds(1);
        const Ref<SceneObject> slider = Find(path);
        const Rect track = slider->GetComponent<RectTransform>()->ScreenRect();
        // The track is taken 20 pixels in from either end. On a slider 440 wide, a fraction of 0.2
        // presses at 20 + 400 * 0.2 = 100 pixels from its left edge.
        Press({track.x + 20 + (track.width - 40) * fraction, track.Center().y});
        RunFrames(2);
        Release();
        RunFrames(2);
    }
};

}  // namespace

TEST_F(OptionsJourney, TheOptionsOpenOverTheHomeAndCloseBackToIt) {
    Boot();
    OpenOptions();
    EXPECT_EQ(Current(), "OPTIONS");
    RunSeconds(1);
    Screenshot("options/open");
    Tap("optionsScreen/language");
    WaitFor("languagePanel/en");
    EXPECT_EQ(TextOf("languagePanel/en"), "English");
    Screenshot("options/language");
    // Choosing a language sets the home's GO button, the shop and the calendar up again in it.
    Tap("languagePanel/en");
    RunFrames(2);
    // The back key leaves the language panel for the options, not for the home, so the music
    // slider is there again.
    PressBack();
    WaitFor("optionsScreen/music/slider");
    Tap("optionsScreen/close");
    WaitUntil([] { return Current() == "HOME"; });
    WaitUntilGone("optionsScreen/close");
    // The options are opened a second time to leave them by the back key, after the close button
    // was used the first time.
    OpenOptions();
    PressBack();
    WaitUntil([] { return Current() == "HOME"; });
}

TEST_F(OptionsJourney, VolumesAreHeardAtTheirCubeAndSurviveARelaunch) {
    Boot();
    OpenOptions();
    // The volumes are stored as whole numbers out of a hundred, so half the track should give
    // about 50. The tolerance of 3 allows for the press landing on a whole pixel and for the
    // rounding.
    SlideTo("optionsScreen/music/slider", 0.5f);
    SlideTo("optionsScreen/sfx/slider", 0.2f);
    const int music = Game::PlayerOptions().GetCustomOptionInt("OPTION_MUSIC_VOLUME");
    const int effects = Game::PlayerOptions().GetCustomOptionInt("OPTION_SFX_VOLUME");
    EXPECT_NEAR(music, 50, 3);
    EXPECT_NEAR(effects, 20, 3);
    Tap("optionsScreen/close");
    Relaunch();
    WaitHome();
    // Compared with the numbers read before the relaunch, not with 50 and 20, so that a drift of
    // even one step in saving or loading shows.
    EXPECT_EQ(Game::PlayerOptions().GetCustomOptionInt("OPTION_MUSIC_VOLUME"), music);
    EXPECT_EQ(Game::PlayerOptions().GetCustomOptionInt("OPTION_SFX_VOLUME"), effects);
    OpenOptions();
    EXPECT_FLOAT_EQ(Find("optionsScreen/music/slider")->GetComponent<Slider>()->Value(), static_cast<float>(music));
}

TEST_F(OptionsJourney, TheChosenPictureIsStillTheOneShownAndRenderedAfterARelaunch) {
    // The display has to be set before the launch. Its width of 1080 is well above the 480 that
    // the low choice renders at, so the later checks cannot pass by the screen's own size.
    SetDisplay({.width = 1080, .height = 2400, .dpi = 400, .fullScreen = true});
    Boot();
    OpenOptions();
    Tap("optionsScreen/quality");
    Tap("qualityPanel/low");
    Screenshot("options/quality");
    Tap("qualityPanel/back");
    WaitFor("optionsScreen/close");
    EXPECT_EQ(Screen::Width(), 480);
    Tap("optionsScreen/close");
    Relaunch();
    WaitHome();
    // Both the rendered width and the stored choice are checked, as either could come back without
    // the other.
    EXPECT_EQ(Screen::Width(), 480);
    EXPECT_EQ(Game::PlayerOptions().GetCustomOptionInt("RESOLUTION_STATE"), 1);
    // Opening and closing the panel without a press changes nothing.
    OpenOptions();
    Tap("optionsScreen/quality");
    Tap("qualityPanel/back");
    WaitFor("optionsScreen/close");
    EXPECT_EQ(Screen::Width(), 480);
}

// The cog of the options button turns a tooth (a sixth of a turn) under the finger; a dialog's ribbon drops onto its
// panel as the dialog opens, with sparkles where it lands, and lifts off as it closes.
TEST_F(OptionsJourney, TheCogTurnsUnderTheFingerAndADialogsRibbonDropsOntoIt) {
    Boot();
    WaitUntil([] {
        const Ref<GameStateHome> home = Game::State()->StateHome();
        return home && home->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL && !home->IsInTransition() &&
               CanTap("homeScreen/topBar/options");
    });
    const Ref<SceneObject> cog = Find("homeScreen/topBar/options/icon");
    // Degrees turned either way, within half a turn.
    const auto turned = [&] {
        // Folds the angle so that direction does not matter. A turn of -60 becomes 300 after the
        // two remainders, then 300 - 360 = -60, and the result is 60. Without the added 360, fmod
        // would keep the negative sign.
        const float degrees = std::fmod(std::fmod(cog->EulerAngles().z, 360.0f) + 360.0f, 360.0f);
        return std::abs(degrees > 180 ? degrees - 360.0f : degrees);
    };
    EXPECT_NEAR(turned(), 0, 0.5f);
    // The finger stays down across the next checks: at 0.1 seconds the cog is partway, and at 0.4
    // it has stopped at 60 degrees.
    Press(PointOf("homeScreen/topBar/options"));
    RunSeconds(0.1);
    EXPECT_GT(turned(), 5) << "turning while pressed";
    EXPECT_LT(turned(), 55);
    RunSeconds(0.3);
    EXPECT_NEAR(turned(), 60, 0.5f) << "a whole tooth";
    Release();
    RunFrames(2);
    EXPECT_NEAR(turned(), 60, 0.5f) << "it rests where it turned to, which looks as it did";
    WaitUntil([] { return CanTap("optionsScreen/close"); });

    Tap("optionsScreen/version");
    // Found as soon as it is there, before the dialog has faded in far enough to count as seen.
    Ref<SceneObject> title;
    // The panel's title may match more than once, and inactive ones are skipped. The wait ends
    // when the reference is set, which leaves the ribbon still above its resting place for the
    // next checks.
    WaitUntil([&] {
        for (const Ref<SceneObject>& found : Sight::Match("dialog/panel/title")) {
            if (found->ActiveInHierarchy()) title = found;
        }
        return title;
    });
    const auto ribbonY = [&] { return title->GetComponent<RectTransform>()->AnchoredPosition().y; };
    EXPECT_GT(ribbonY(), 0) << "still dropping in";
    // The sparkles belong to the ribbon's own descendant, so they are looked up from the title
    // that was found and not from another dialog's.
    const Ref<ParticleSystem> sparkles = title->FindDescendant("landing")->GetComponent<ParticleSystem>();
    EXPECT_FALSE(sparkles->IsAlive()) << "no sparkles before it lands";
    RunSeconds(0.3);
    EXPECT_TRUE(sparkles->IsAlive()) << "sparkles where it lands";
    Screenshot("options/dialogRibbonLands");
    RunSeconds(1);
    // The ribbon rests at -8, so any height above that means it is dropping in or lifting off.
    EXPECT_NEAR(ribbonY(), -8, 0.1f) << "resting on the panel";
    Screenshot("options/dialogRibbonDown");
    Tap("dialog/no");
    RunFrames(4);
    EXPECT_GT(ribbonY(), -8) << "lifting off";
}

TEST_F(OptionsJourney, ATapOnTheVersionLineAsksBeforeTheDeviceIsMeasuredAgainAtTheNextStart) {
    // A player who has opened a clam, so the device is measured while the game loads.
    LaunchReturning(
        {{"stats",
          R"({"m_keys": ["sessionsTotal", "achievementToastSeen", "luckySessions"], "m_values": [3, 1, 1]})"}});
    WaitHome();
    const HardwareTiers measured = Game::Quality().GetHardwareTier();
    // If the device had not been measured by now, the later comparison after answering no would
    // prove nothing.
    ASSERT_NE(measured, HardwareTiers::UNDETERMINED);
    OpenOptions();
    Tap("optionsScreen/version");
    RunSeconds(1);
    Tap("dialog/no");
    RunFrames(2);
    EXPECT_EQ(Game::Quality().GetHardwareTier(), measured) << "no changes nothing";
    Tap("optionsScreen/version");
    RunSeconds(1);
    Tap("dialog/ok");
    RunFrames(2);
    // Agreeing merely forgets the tier. The measuring itself waits for the next load, which is why
    // the test relaunches.
    EXPECT_EQ(Game::Quality().GetHardwareTier(), HardwareTiers::UNDETERMINED);
    Tap("optionsScreen/close");
    WaitHome();
    Relaunch();
    WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
    EXPECT_NE(Game::Quality().GetHardwareTier(), HardwareTiers::UNDETERMINED) << "measured again while loading";
}

TEST_F(OptionsJourney, ATapFlipsASwitchAndTheCreditsOpenFromTheOptionsAndGoHome) {
    Boot();
    // A player who has met the mailbox hermit, and so has the gifting switch.
    Game::Onboarding().AcknowledgePoint("mailboxAppear");
    Game::Onboarding().AcknowledgePoint("mailboxTutorial");
    OpenOptions();
    const Ref<SceneObject> gifting = WaitFor("gifting/switch");
    ASSERT_TRUE(gifting->GetComponent<UIToggleSlider>()->IsOn());
    // The switch moves at once, but the option behind it keeps its value while the question is
    // open. Answering no therefore has just the switch to put back.
    Tap("gifting/switch");
    RunFrames(2);
    EXPECT_FALSE(gifting->GetComponent<UIToggleSlider>()->IsOn());
    EXPECT_TRUE(Game::PlayerOptions().GetCustomOption("GIFTING_ENABLED")) << "not before the question is answered";
    RunSeconds(1);
    Tap("dialog/no");
    WaitUntil([&] { return gifting->GetComponent<UIToggleSlider>()->IsOn(); });

    // Turned on before the credits are entered, because the checks that follow read the water's
    // ink and the push of its brush.
    SimulateWater();
    Tap("optionsScreen/credits");
    WaitUntil([] { return Current() == "CREDITS"; });
    // The water takes the chosen fish's ink and two new zone inks, and cross-fades into them.
    RunFrames(2);
    // The three components are the progress of the three inks, each reaching 1 when its fade is
    // complete. They are read two frames in, well before that.
    const Vec3 fading = Game::Fluid()->GetInk().GetColourRampTransition();
    EXPECT_LT(fading.x, 1.0f);
    EXPECT_LT(fading.y, 1.0f);
    EXPECT_LT(fading.z, 1.0f);
    RunSeconds(3);
    Screenshot("credits/line");
    // A still finger makes no sound; a fast one hums at a fifth of the effects' volume, at full pitch.
    const Ref<AudioSource> hum = Scene::Find("creditsScreen/hum")->GetComponent<AudioSource>();
    // At rest the hum is silent with its pitch at 0.4, the lower end of the range that speed moves
    // it through.
    EXPECT_FLOAT_EQ(hum->Volume(), 0);
    EXPECT_NEAR(hum->Pitch(), 0.4f, 0.001f);
    const auto credits = Game::State()->GetState<GameStateCredits>();
    ASSERT_TRUE(credits->Brush());
    const Ref<SceneObject> brush = credits->Brush()->Owner();
    const auto push = [&brush] { return brush->GetComponentInChildren<FluidVelocityBrush>()->Strength(); };
    EXPECT_FALSE(brush->ActiveSelf()) << "no finger, no brush";
    Press(At(0.3f, 0.5f));
    // Even frames go to 0.7 and odd ones to 0.3, so the last frame, 19, ends at 0.3 after a stroke
    // to the left. The position and angle checks below rely on that ending.
    for (int frame = 0; frame < 20; ++frame) MoveTo(At(frame % 2 ? 0.3f : 0.7f, 0.5f));
    EXPECT_TRUE(brush->ActiveSelf());
    EXPECT_EQ(push(), 255) << "a fast finger pushes the water as hard as it can";
    EXPECT_NEAR(brush->Position().x, Game::Camera()->GetWorldPosFromScreen(At(0.3f, 0.5f)).x, 0.01f);
    // The remainder brings the angle into the range from -180 to 180, so 450 or -270 would count
    // as 90 too.
    EXPECT_NEAR(std::remainder(brush->LocalEulerAngles().z, 360.0f), 90, 0.01f) << "turned along its stroke, leftward";
    RunFrames();
    EXPECT_NEAR(hum->Volume(), 0.2f, 0.01f);
    EXPECT_NEAR(hum->Pitch(), 1.0f, 0.01f);
    // The push stops as soon as the finger does, while the hum still reads its full volume and
    // pitch at this same moment.
    EXPECT_EQ(push(), 0) << "a finger held still pushes nothing";
    // A tenth of a unit in one frame is half the push.
    const float pixelsPerUnit = 1 / std::abs(Game::Camera()->GetWorldPosFromScreenRelative(Vec2(1, 1)).x);
    // The step is worked out in world units so that it does not depend on the screen's size. If a
    // pixel covers 0.005 units, there are 200 pixels to a unit and the finger moves 20. Half of
    // the full push of 255 is 127.5, hence 127 with some tolerance.
    MoveTo(At(0.3f, 0.5f) + Vec2(0.1f * pixelsPerUnit, 0));
    EXPECT_NEAR(push(), 127, 3);
    Release();
    RunFrames();
    EXPECT_FALSE(brush->ActiveSelf()) << "a lifted finger hides the brush";
    RunSeconds(2);
    Screenshot("credits/water");
    Tap("creditsScreen/back");
    WaitUntil([] { return Current() == "HOME"; });
}

TEST_F(OptionsJourney, TheLeaguesSwitchComesWithTheLeaguesAndAsksBeforeTurningThemOff) {
    // Offline from the start, so that coming home with the leagues open offers no sign-up before the options, and no
    // download is cut short on the way.
    Platform::Device().SetOnlineOverride(false);
    Boot();
    LeagueManagerFeature& league = *Game::WeeklyLeague();
    OpenOptions();
    EXPECT_FALSE(IsVisible("optionsScreen/leagues")) << "not before the leagues have opened";
    Tap("optionsScreen/close");
    WaitHome();

    // Acknowledging this point is what opens the leagues for the player. The row is then there the
    // next time the options open.
    Game::Onboarding().AcknowledgePoint("leagues");
    OpenOptions();
    const Ref<SceneObject> leagues = WaitFor("optionsScreen/leagues/switch");
    const Ref<UIToggleSlider> toggle = leagues->GetComponent<UIToggleSlider>();
    ASSERT_TRUE(league.IsEnabled());
    EXPECT_TRUE(toggle->IsOn());
    Screenshot("options/leagues");
    Tap("leagues/switch");
    RunSeconds(1);
    Tap("dialog/no");
    // The switch goes back by itself after a no, so this waits for it instead of counting frames.
    WaitUntil([&] { return toggle->IsOn(); });
    EXPECT_TRUE(league.IsEnabled()) << "kept on";
    Tap("leagues/switch");
    RunSeconds(1);
    Tap("dialog/ok");
    RunFrames(2);
    EXPECT_FALSE(league.IsEnabled());
    EXPECT_FALSE(toggle->IsOn());
    // The question guards turning off alone. Turning on takes effect within two frames and no
    // dialog has to be answered.
    Tap("leagues/switch");
    RunFrames(2);
    EXPECT_TRUE(league.IsEnabled()) << "on again at once, without a question";
    Tap("optionsScreen/close");
    WaitHome();
    Platform::Device().SetOnlineOverride(std::nullopt);
}

TEST_F(OptionsJourney, TheNotificationsSwitchComesOnceThePlayerWasAskedAndATapTurnsThemOff) {
    Boot();
    OpenOptions();
    EXPECT_FALSE(IsVisible("optionsScreen/notifications")) << "not before the player was asked";
    Tap("optionsScreen/close");
    WaitHome();
    // Stands for a player who was asked and agreed, without going through the question itself.
    Game::PlayerOptions().SetNotifications(NotificationState::ACCEPTED);
    OpenOptions();
    const Ref<UIToggleSlider> toggle = WaitFor("notifications/switch")->GetComponent<UIToggleSlider>();
    EXPECT_TRUE(toggle->IsOn());
    Tap("notifications/switch");
    RunFrames(2);
    EXPECT_FALSE(toggle->IsOn());
    // The switch could move without anything behind it changing, so the feature is asked as well.
    EXPECT_FALSE(Game::GetFeature<NotificationFeature>()->AreNotificationsActive());
}

TEST_F(OptionsJourney, WithItsSwitchesOpenTheOptionsStillFitTheirPanelOnlineAndOffline) {
    Boot();
    Game::Onboarding().AcknowledgePoint("mailboxAppear");
    Game::PlayerOptions().SetNotifications(NotificationState::ACCEPTED);
    // Online the follow buttons close the column; offline, a line that says so.
    for (const bool online : {true, false}) {
        // The connection is changed while the home is showing, and the options are opened
        // afterwards so that their column is laid out for it.
        Platform::Device().SetOnlineOverride(online);
        RunSeconds(1.5);
        OpenOptions();
        WaitFor("optionsScreen/gifting");
        WaitFor("optionsScreen/notifications");
        RunSeconds(0.5);
        Screenshot(online ? "options/switchesOnline" : "options/switchesOffline");
        const Ref<SceneObject> main = Find("optionsScreen/main");
        // Heights grow upwards, so a rectangle's y is its lower edge and the lowest one is the
        // minimum. Starting from the screen's height lets the first child replace it.
        float lowest = Screen::Size().y;
        // The version line is left out because it is what the column is measured against, and
        // inactive children because they are not shown.
        for (SceneObject* child : main->Children()) {
            if (child->ActiveSelf() && child->Name() != "version")
                lowest = std::min(lowest, RectTransform::Of(Ref<SceneObject>(child))->ScreenRect().y);
        }
        const Rect version = RectTransform::Of(Find("optionsScreen/version"))->ScreenRect();
        // With the version line at 40 and 60 high, for example, no part of the column may reach
        // below 100.
        EXPECT_GE(lowest, version.y + version.height)
            << "the column runs into the version line " << (online ? "online" : "offline");
        Tap("optionsScreen/close");
        WaitHome();
    }
    Platform::Device().SetOnlineOverride(std::nullopt);
}

TEST_F(OptionsJourney, TheGamesServiceButtonShowsOnlyWhileOnline) {
    Boot();
    OpenOptions();
    EXPECT_TRUE(IsVisible("optionsScreen/buttons/games"));
    // The options stay open throughout: the button must go and come back with the connection,
    // without the screen being opened again.
    Platform::Device().SetOnlineOverride(false);
    WaitUntilGone("optionsScreen/buttons/games", 5);
    Platform::Device().SetOnlineOverride(true);
    WaitFor("optionsScreen/buttons/games", 5);
    Platform::Device().SetOnlineOverride(std::nullopt);
}

TEST_F(OptionsJourney, EveryOverlayReturnsToTheHomeBeneathIt) {
    Boot();
    for (const char* overlay : {"SHOP", "EVENTCALENDAR", "GIFTINGPANEL", "GIFTINGPANELINFO"}) {
        SCOPED_TRACE(overlay);
        Game::State()->SwitchState(overlay);
        // No frame is run between the switch and this check, so the change of state has to be
        // immediate. The same holds for popping back.
        EXPECT_EQ(Current(), overlay);
        EXPECT_EQ(Game::State()->PrevStateID(), "HOME");
        Game::State()->CurrentState()->PopThisState();
        EXPECT_EQ(Current(), "HOME");
    }
    // With no thank-you ready to show, that overlay closes at once.
    Game::State()->SwitchState("GIFTINGPANELTHANKYOU");
    EXPECT_EQ(Current(), "HOME");
}

TEST_F(OptionsJourney, EachLanguageIsOfferedInItsOwnWordsAndAChoiceRewritesTheScreenAtOnceAndIsKept) {
    Boot();
    OpenOptions();
    Tap("optionsScreen/language");
    // Looked up with at, which throws on a code that is not listed. A language added to the game
    // therefore needs its own name here before this test passes.
    const std::map<std::string, std::string> labels = {{"en", "English"},  {"fr", "Français"},   {"it", "Italiano"},
                                                       {"de", "Deutsch"},  {"es", "Español"},    {"pt", "Português"},
                                                       {"ru", "Русский"},  {"ja", "日本語"},     {"ko", "한국어"},
                                                       {"zh", "简体中文"}, {"zh-TW", "繁體中文"}};
    const std::vector<std::string> codes = StringTable::GetAllLanguageCodes();
    // These four must be offered. Any other code in the table is checked for its label if the game
    // offers it.
    for (const char* code : {"en", "de", "fr", "it"}) EXPECT_THAT(codes, testing::Contains(code));
    for (const std::string& code : codes) {
        WaitFor("languagePanel/" + code);
        EXPECT_EQ(TextOf("languagePanel/" + code), labels.at(code)) << code;
    }
    // The language being spoken is the one marked as chosen, and a choice moves the mark at once.
    const auto chosen = [&codes] {
        // Collects every marked language instead of stopping at the first, so the comparisons
        // below also fail when an old mark is left behind.
        std::vector<std::string> marked;
        for (const std::string& code : codes) {
            if (IsVisible("languagePanel/" + code + "/chosen")) marked.push_back(code);
        }
        return marked;
    };
    EXPECT_EQ(chosen(), std::vector<std::string>{"en"});
    Tap("languagePanel/de");
    RunFrames(2);
    // The open panel is rewritten without being reopened, and the options beneath it show the new
    // language once the player goes back.
    EXPECT_EQ(TextOf("languagePanel/back"), "Zurück");
    EXPECT_EQ(chosen(), std::vector<std::string>{"de"});
    Screenshot("options/languageChosen");
    PressBack();
    WaitFor("optionsScreen/language");
    EXPECT_EQ(TextOf("optionsScreen/language"), "Sprache");
    Tap("optionsScreen/close");
    WaitHome();

    Relaunch();
    WaitHome();
    EXPECT_EQ(StringTable::GetLanguageCode(), "de");
    OpenOptions();
    EXPECT_EQ(TextOf("optionsScreen/language"), "Sprache");
}

TEST_F(OptionsJourney, TheFirstStartSpeaksTheDevicesLanguageWhenTheGameHasItAndAChoiceOutlastsIt) {
    // The region and the encoding are dropped, so fr_CA gives fr and it_CH.UTF-8 gives it. The
    // game does not have tr, so the last case falls back to English.
    const std::pair<const char*, const char*> cases[] = {{"fr_CA", "fr"}, {"it_CH.UTF-8", "it"}, {"tr_TR", "en"}};
    for (const auto& [locale, language] : cases) {
        SetDeviceLocale(locale);
        Boot();
        EXPECT_EQ(StringTable::GetLanguageCode(), language) << locale;
        // Each locale must meet a first start, so nothing kept from the case before may decide the
        // language.
        MoveToNewDevice();
    }
    SetDeviceLocale("fr_CA");
    // The device still says French, so German can come from the saved choice alone.
    LaunchReturning({{"language", "de"}});
    WaitHome();
    EXPECT_EQ(StringTable::GetLanguageCode(), "de") << "the player's own choice";
}

TEST_F(OptionsJourney, TheCombinedConsentDialogTicksWhatIsGivenAndATapGivesOrTakesItBack) {
    Boot();
    ConsentFeature& consent = *GameOrvex::Consent();
    // Both consents are set before the dialog is shown, one given and one refused, so that each
    // row starts in a known and different state.
    consent.SetConsentServerConnect(ConsentStateType::YES);
    consent.SetConsentTargettedAds(ConsentStateType::NO);
    Game::Ui()->DialogManager().ShowConsentDialog(ConsentSettings::Variations::COMBINED_OPTIONS);
    WaitFor("tickboxes/server/box");
    RunSeconds(0.6);
    // A tick is judged by whether its mark is visible, not by the stored consent, so the two can
    // be checked against each other.
    const auto ticked = [](const std::string& row) { return IsVisible("tickboxes/" + row + "/box/check"); };
    EXPECT_TRUE(ticked("server"));
    EXPECT_FALSE(ticked("adverts"));
    EXPECT_EQ(TextOf("trackingOptions/titleText"), StringTable::Localise(UIDialogConsent::COMBINED_TITLE))
        << "queued without a title, the dialog still has one";
    Screenshot("options/consentTickboxes");

    // A tap on a box changes the consent directly, with no further button to confirm it.
    Tap("tickboxes/adverts/box");
    RunFrames(2);
    EXPECT_EQ(consent.CurrentAdvertisingState(), ConsentStateType::YES) << "ticked, the leave is given";
    EXPECT_TRUE(ticked("adverts"));
    Tap("tickboxes/server/box");
    RunFrames(2);
    // The server row is the one set through SetConsentServerConnect and read back here as the
    // tracking state.
    EXPECT_EQ(consent.CurrentTrackingState(), ConsentStateType::NO) << "cleared, the leave is taken back";
    EXPECT_FALSE(ticked("server"));
}

TEST_F(OptionsJourney, AFollowButtonThatTheDesktopCannotOpenSaysSoAndWhereThePageIsAndLeavesTheOptionsOpen) {
    Boot();
    Platform::Device().SetOnlineOverride(true);
    OpenOptions();
    // As on a machine with no web browser.
    Platform::Links().RecordAsUnopened(true);
    Tap("optionsScreen/followGlobal/facebook");
    WaitFor("dialog/ok");
    // The link is recorded even though it is reported as not opened, which lets the dialog's text
    // be compared with what was asked for.
    const std::string link = Platform::Links().Recorded().back();
    EXPECT_TRUE(link.starts_with("https://")) << link;
    EXPECT_EQ(TextOf("dialog/title"), StringTable::Localise("GAME/LINK_UNOPENED_TITLE"));
    EXPECT_NE(TextOf("dialog/body").find(link), std::string::npos) << TextOf("dialog/body");
    RunSeconds(0.5);
    Screenshot("options/linkUnopened");
    Tap("dialog/ok");
    WaitUntilGone("dialog");
    EXPECT_TRUE(CanTap("optionsScreen/close")) << "back in the options";
    // A link that opens says nothing. Every page that the buttons open is one of the game's own settings, none of
    // them a real outside address.
    Platform::Links().RecordAsUnopened(false);
    for (const char* button : {"facebook", "instagram", "news", "studio", "discord"}) {
        Tap(std::string("optionsScreen/followGlobal/") + button);
        RunSeconds(1);
        EXPECT_FALSE(IsVisible("dialog")) << button;
        const std::string opened = Platform::Links().Recorded().back();
        // The host starts after the 8 characters of the scheme and runs to the next slash. With
        // that slash at 24, the host is the 16 characters from index 8. A link without a path is
        // taken to its end, as substr stops at the end of the string.
        const std::string host = opened.substr(8, opened.find('/', 8) - 8);
        EXPECT_TRUE(opened.starts_with("https://") && host.ends_with(".example.com")) << button << ": " << opened;
    }
    Platform::Device().SetOnlineOverride(std::nullopt);
}

// Each round follow button goes to a page of its own and wears a picture of its own, none of them one that a switch
// of the options wears: a bell under "Studio" would read as the reminders that the notifications switch turns off.
TEST_F(OptionsJourney, EachFollowButtonWearsItsOwnPictureAndOpensItsOwnPage) {
    Boot();
    Platform::Device().SetOnlineOverride(true);
    OpenOptions();
    // Keyed by the sprite itself, so two places that share a picture meet at the same key. The
    // value names the wearer for the failure message.
    std::map<const Sprite*, std::string> worn;
    for (const std::string row : {"haptics", "gifting", "notifications", "leagues"}) {
        // The rows that this player's options leave hidden count too.
        const Ref<SceneObject> switches = Sight::Match("optionsScreen/switches").at(0);
        // Looked up among the descendants, since hidden rows are to be counted as well and a row's
        // icon exists whether or not it is shown.
        const Ref<SceneObject> rowObject = switches->FindDescendant(row);
        ASSERT_TRUE(rowObject) << row;
        const Ref<SceneObject> icon = rowObject->Find("icon");
        ASSERT_TRUE(icon) << row;
        // Switches may share a picture among themselves, because the result of this insertion is
        // not checked. The test is concerned with the buttons.
        worn.emplace(icon->GetComponent<Image>()->Sprite().Get(), "the " + row + " switch");
    }
    std::set<std::string> pages;
    for (const std::string button : {"facebook", "instagram", "news", "studio", "discord"}) {
        const std::string path = "optionsScreen/followGlobal/" + button;
        const Ref<Sprite> icon = Find(path + "/icon")->GetComponent<Image>()->Sprite();
        ASSERT_TRUE(icon) << button;
        // When the key is already there, emplace changes nothing and returns the existing entry,
        // so the message can name who wears the picture. A button's picture joins the map too,
        // which compares it with the buttons after it.
        const auto [wearer, added] = worn.emplace(icon.Get(), button);
        EXPECT_TRUE(added) << button << " wears the picture of " << wearer->second;
        Tap(path);
        RunSeconds(1);
        // A button that opened nothing would fail here as well, since the last recorded link would
        // still be that of the button before it.
        EXPECT_TRUE(pages.insert(Platform::Links().Recorded().back()).second)
            << button << " opens a page already opened";
    }
    Screenshot("options/followButtons");
    Platform::Device().SetOnlineOverride(std::nullopt);
}

TEST_F(OptionsJourney, HelpThatTheDesktopCannotOpenNamesItsPageInWordsThatCanBeRead) {
    Boot();
    OpenOptions();
    // Has to be set before the tap, as the dialog appears just when the link is reported as
    // unopened.
    Platform::Links().RecordAsUnopened(true);
    Tap("optionsScreen/support");
    WaitFor("dialog/ok");
    const std::string link = Platform::Links().Recorded().back();
    // Everything before the question mark, which is the part of the address a player could read
    // and type.
    const std::string page = link.substr(0, link.find('?'));
    EXPECT_NE(link.find("?user_info="), std::string::npos) << "the page is still handed the device's record: " << link;
    const std::string body = TextOf("dialog/body");
    // The dialog shows the address up to and including the question mark and leaves out the long
    // record after it, though the link that was handed over contains both.
    EXPECT_NE(body.find(page + "?"), std::string::npos) << body;
    EXPECT_EQ(body.find("user_info"), std::string::npos) << body;
    RunSeconds(0.5);
    // Compared with an empty list rather than by its size, so that a failure prints the labels
    // that run out of their boxes.
    EXPECT_EQ(InterfaceSight::SpillingLabels(), std::vector<std::string>{});
    Screenshot("options/helpUnopened");
    Tap("dialog/ok");
    WaitUntilGone("dialog");
    EXPECT_TRUE(CanTap("optionsScreen/close")) << "back in the options";
}
