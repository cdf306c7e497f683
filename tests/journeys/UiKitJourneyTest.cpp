/*
 * Puts a sample screen over the running game and works the interface kit through it: dialogs,
 * buttons, hints, counters, flags, labels, option widgets and language changes. Each test starts
 * with ShowSample, which fills the m_ui and m_screen that the other helpers and the tests rely on.
 * Input goes in through harness taps and keys or by direct calls on a widget, time is moved on by
 * frames or seconds, and the outcome is read from labels, states, recorded sound or dialog
 * results. Screenshots are taken along the way.
 */
#include "engine/assets/Resources.h"
#include "engine/audio/Audio.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "foundation/time/SlowMoControlPelluna.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/PlayerOptions.h"
#include "game/Game.h"
#include "game/ui/UI.h"
#include "game/ui/UIPrize.h"
#include "game/ui/UIVideoDialog.h"
#include "journeys/harness/Journey.h"
#include "ui/audio/MusicManager.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/buttons/UIOptionSlider.h"
#include "ui/buttons/UIOptionToggle.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/AdvancedTextSprite.h"
#include "ui/text/UITallyText.h"
#include "ui/text/UITimerText.h"

namespace {

/// The running game, with a screen made of the kit's templates over it.
class UiKitJourney : public Journey {
protected:
    // Waits for the host to be inited before using it. A camera and a UI are created only if the
    // running game has none yet, so a UI that is already up is reused and the sample screen is
    // added to it.
    void ShowSample() {
        LaunchReturning();
        WaitUntil([] { return GameOrvex::InstanceOrvex() && GameOrvex::InstanceOrvex()->IsInited(); });
        if (!Camera::Main()) SceneObject::Create("camera")->AddComponent<Camera>();
        if (!GameOrvex::OrvexUI()) GameOrvex::InstanceOrvex()->SetupUI(Instantiate(Resources::Require<UI>("ui")));
        m_ui = GameOrvex::OrvexUI().As<UI>();
        m_screen = m_ui->InitScreen(Resources::Require<UiScreenLegacy>("kitSample"));
        m_screen->Show();
    }

    // Looks the button up by its object name under the sample screen, so ShowSample must have run
    // and the name must exist there.
    Ref<UIButtonPelluna> Button(const char* name) {
        return m_screen->Owner()->Find(name)->GetComponent<UIButtonPelluna>();
    }
    // Answers are appended in the order in which they arrive, which lets a test check the order of
    // several dialogs as well as their results.
    Action<DialogResult> Record() {
        return {&m_scope, [this](DialogResult result) { m_results.push_back(result); }};
    }

    Tracked m_scope;
    Ref<UI> m_ui;
    Ref<UiScreenLegacy> m_screen;
    std::vector<DialogResult> m_results;
};

TEST_F(UiKitJourney, DialogsWaitForTheBlockerComeOneAtATimeAndAnswerTheBackKey) {
    ShowSample();
    m_ui->ShowWaitingBlocker();
    m_ui->DialogManager().ShowDialogYesNo("Orvex/QUIT_TITLE", "Orvex/QUIT_MSG", Record());
    m_ui->DialogManager().ShowDialogOk("GAME/NEWS", "GAME/GENERAL_NEWS", Record());
    // Both dialogs are queued by now. Half a second gives them time to appear if the blocker did
    // not hold them back.
    RunSeconds(0.5);
    EXPECT_FALSE(IsVisible("dialog"));
    m_ui->HideWaitingBlocker();
    RunSeconds(1);
    EXPECT_EQ(TextOf("dialog/titleText"), "Swimming off?");
    Screenshot("ui/dialog");
    // The back key answers the yes/no dialog with NO. Only when that one has closed does the
    // second come up, hence the wait before its title is read.
    PressBack();
    RunSeconds(1);
    EXPECT_EQ(TextOf("dialog/titleText"), "News");
    Tap("dialog/ok");
    WaitUntilGone("dialog");
    EXPECT_EQ(m_results, (std::vector{DialogResult::NO, DialogResult::OK}));
}

TEST_F(UiKitJourney, ASequenceOfDialogsFollowsItsResults) {
    ShowSample();
    const auto ask = [](const char* title) {
        auto setup = std::make_shared<UIDialogSetup>();
        setup->resourceId = "dialog";
        setup->title = title;
        // The test taps both "no" and "other", so the dialogs need their full set of buttons.
        setup->showAllButtons = true;
        return setup;
    };
    const auto sequence = std::make_shared<DialogSequence>(ask("first"));
    // Both steps branch from the first dialog: its result picks which one follows. Tapping "no"
    // must lead to "after no" and skip "after yes".
    sequence->AddNextStep(DialogResult::OK, ask("after yes"));
    sequence->AddNextStep(DialogResult::NO, ask("after no"));
    m_ui->DialogManager().QueueDialogSequence(sequence);
    RunSeconds(1);
    Tap("dialog/no");
    RunSeconds(1);
    EXPECT_EQ(TextOf("dialog/titleText"), "after no");
    // No step was added for this answer, so the sequence has nowhere further to go and must report
    // itself complete.
    Tap("dialog/other");
    WaitUntil([&] { return sequence->IsComplete(); });
}

TEST_F(UiKitJourney, AButtonPressedAgainDuringItsReleaseStillComesToRest) {
    ShowSample();
    const Vec2 point = PointOf("kitSample/slow");
    TapAt(point);
    // Makes sure that the second tap really lands during the release. If the button had already
    // come to rest, the test would pass without trying the case it is about.
    ASSERT_EQ(Button("slow")->CurrentState(), UIElementStateDefines::RELEASED);
    TapAt(point);
    RunSeconds(2);
    EXPECT_EQ(Button("slow")->CurrentState(), UIElementStateDefines::ENABLED);
}

TEST_F(UiKitJourney, AHintLeavesOnlyItsControlTappableAndHidingAllLiftsTheDarkness) {
    ShowSample();
    // Passing a control's transform ties the hint to that control: "buy" stays tappable while
    // "other" is covered until the hints are hidden.
    m_screen->ShowHint("tip", Button("buy")->GetComponent<RectTransform>());
    RunSeconds(0.5);
    Screenshot("ui/hint");
    EXPECT_TRUE(CanTap("kitSample/buy"));
    EXPECT_FALSE(CanTap("kitSample/other"));
    m_screen->HideAllHints();
    RunFrames();
    EXPECT_TRUE(CanTap("kitSample/other"));
}

TEST_F(UiKitJourney, ACounterTicksAndLandsExactly) {
    ShowSample();
    Button("other")->Disable();
    const auto counter = m_screen->GetComponentInChildren<UITallyText>();
    counter->Init();
    // The home sounds on behind the sample: the count has to be heard above it.
    if (const Ref<MusicManager> music = Game::Music()) music->SetMute(true);
    RunSeconds(4);
    // Sums the squares of the left channel's samples, so louder or longer sound gives a larger
    // figure whatever the sign of the samples.
    const auto energyOf = [](const std::vector<StereoFrame>& frames) {
        double sum = 0;
        for (const StereoFrame frame : frames) sum += double(frame.left) * frame.left;
        return sum;
    };
    Audio::StartRecording();
    RunSeconds(2.5);
    // What can be heard without the counter. The ticks are measured against it below.
    const double background = energyOf(Audio::StopRecording());
    Audio::StartRecording();
    counter->SetTargetValue(1000);
    std::vector<std::string> shown{"0"};
    // The text is noted before IsTallying is asked, so the value shown when the count ends is
    // recorded too. Comparing with the last entry leaves out polls in which nothing changed.
    WaitUntil([&] {
        if (counter->Text()->Text() != shown.back()) shown.push_back(counter->Text()->Text());
        return !counter->IsTallying();
    });
    // The added 0.1 keeps the check meaningful when the background is nearly silent, where three
    // times almost nothing would be passed by the faintest noise.
    EXPECT_GT(energyOf(Audio::StopRecording()), 3 * background + 0.1) << "the ticks are heard";
    // The starting "0" and 29 changes make 30 entries. The steps shrink towards the end: the first
    // takes the text to 45, while the seven from entry 22 to entry 29 cover only 993 to 1000.
    ASSERT_EQ(shown.size(), 30u);
    EXPECT_EQ(shown[1], "45");
    EXPECT_EQ(shown[22], "993");
    EXPECT_EQ(shown.back(), "1000");
    m_ui->DoConfettiBurst(m_screen->Owner()->Position());
    RunSeconds(0.6);
    Screenshot("ui/kit");
}

TEST_F(UiKitJourney, ACountryCodeThatIsAPathGetsTheDefaultFlag) {
    ShowSample();
    // The test content has a flag at "Flags/nested/XX", which a code from someone else's profile must not reach.
    ASSERT_TRUE(Resources::Load<Sprite>("Flags/nested/XX"));
    // The codes try both kinds of slash and steps to the parent folder. "../Flags/XX" would lead
    // back to the default flag itself, so for that one only the call without a fallback can tell a
    // refused code from a path that was followed.
    for (const std::string code : {"nested/XX", "nested\\XX", "../Flags/XX", "..", "XX/.."}) {
        EXPECT_FALSE(m_ui->GetFlagSprite(code, false)) << code;
        EXPECT_EQ(m_ui->GetFlagSprite(code, true), m_ui->GetFlagSprite("XX", false)) << code;
    }
    // Asked for by its plain code, the default flag is found without the fallback. The refusals
    // above are thus due to the form of the codes.
    EXPECT_TRUE(m_ui->GetFlagSprite("XX", false));
    for (const std::string code : {"GB", "JP", "BR", "NZ"}) {
        const Ref<Sprite> flag = m_ui->GetFlagSprite(code, true);
        EXPECT_TRUE(flag && flag != m_ui->GetFlagSprite("XX", false)) << code << " has a flag of its own";
    }
}

TEST_F(UiKitJourney, WhatsNewNamesItselfAndClosesWithItsButton) {
    ShowSample();
    m_ui->DialogManager().ShowCustomDialog("dialogWhatsNew", Record());
    RunSeconds(1);
    EXPECT_EQ(TextOf("dialogWhatsNew/titleText"), "What's new");
    Screenshot("ui/whatsNew");
    Tap("dialogWhatsNew/ok");
    // Read straight after the tap with no further wait, so the answer must have been recorded by
    // the time Tap returns.
    EXPECT_EQ(m_results, std::vector{DialogResult::OK});
}

TEST_F(UiKitJourney, LabelsShowCountdownsAndAnimatedIcons) {
    ShowSample();
    const Ref<Label> label = Button("buy")->Text();
    label->Owner()->AddComponent<UITimerText>()->Set(TimeSpan::FromMinutes(105), true);
    // 105 minutes are 1 hour and 45 minutes; the expected text reads one minute higher and ends in
    // a space.
    EXPECT_EQ(label->Text(), "1h 46m ");

    label->SetText("[xp]12");
    label->Owner()->AddComponent<AdvancedTextSprite>();
    RunFrames(3);
    // The bracketed token has become a sprite tag, while the plain text after it is untouched.
    EXPECT_EQ(label->Text(), "<sprite name=xp_1>12");
}

TEST_F(UiKitJourney, ATapClosesAHintOnlyOnceItHasPoppedUpEvenWhileTheGameStandsStill) {
    ShowSample();
    // A tutorial may stop the game to point at something.
    Game::Instance()->SlowMoEffect().SetTimeScale(0);
    RunFrames(2);
    // Confirms that the game's time really stands still. The hint's pop-up then has to advance
    // without it, or the second tap could not close the hint.
    ASSERT_EQ(Time::Scale(), 0);
    m_screen->ShowHint("tip");
    // This tap follows ShowHint at once, before the hint has popped up, and must be ignored. The
    // same tap half a second later closes it.
    TapAt(At(0.5f, 0.8f));
    EXPECT_TRUE(m_ui->ShowingHint());
    RunSeconds(0.5);
    TapAt(At(0.5f, 0.8f));
    RunFrames(2);
    EXPECT_FALSE(m_ui->ShowingHint());
    Game::Instance()->SlowMoEffect().ResetTimeScale();
}

TEST_F(UiKitJourney, OnlyOneButtonIsClickedInAFrame) {
    ShowSample();
    int clicks = 0;
    for (const char* name : {"buy", "other"}) Button(name)->OnClick().Listeners() += {&m_scope, [&] { ++clicks; }};
    // No frame is run between these two calls, so the second click is turned away and the count
    // stays at 1. The later tap counts again and brings it to 2.
    Button("buy")->ClickByKey({});
    Button("other")->ClickByKey({});
    EXPECT_EQ(clicks, 1);
    Tap("kitSample/other");
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiKitJourney, ThePrizeScreenPulsesItsPromptWithoutHidingItAndTheClamsFilmFadesIn) {
    ShowSample();
    const Ref<UiScreenLegacy> prize = m_ui->InitScreen(Resources::Require<UiScreenLegacy>("uiPrize"));
    prize->Show();
    const Ref<CanvasGroup> prompt = prize->Owner()->Find("tapToContinue")->GetComponent<CanvasGroup>();
    float faintest = 1, brightest = 0;
    // The frame is run in the loop's increment, after the body, so the first sample is the prompt
    // as it stands right after Show. A prompt that starts out invisible would be caught.
    for (int frame = 0; frame < 120; ++frame, RunFrames(1)) {
        faintest = std::min(faintest, prompt->GetColor().a);
        brightest = std::max(brightest, prompt->GetColor().a);
    }
    EXPECT_GE(faintest, UIPrize::MIN_PROMPT_ALPHA - 0.01f) << "seen from the first frame, and all through its pulse";
    // Together with the lower bound this shows a real pulse: a prompt resting at its minimum would
    // satisfy the check above but not this one.
    EXPECT_GT(brightest, 0.9f);
    Screenshot("ui/prize");

    const Ref<UIVideoDialog> film = Instantiate(Resources::Require<UIVideoDialog>("sanctuaryVid"), m_screen->Owner());
    ASSERT_TRUE(film->PlayVid("starSwim"));
    RunSeconds(3);
    Screenshot("ui/sanctuaryVid");
    // With the 3 seconds before the screenshot this makes 7 since PlayVid, by which time the film
    // must have ended.
    RunSeconds(4);
    EXPECT_TRUE(film->IsFinished());
    prize->Hide();
}

TEST_F(UiKitJourney, OptionWidgetsFollowTheirOptionsEvenWhenNotInteractiveAndAfterAReturnToTheApp) {
    ShowSample();
    PlayerOptions& options = GameOrvex::PlayerOptions();
    const auto toggle = m_screen->Owner()->Find("toggle")->GetComponent<UIOptionToggle>();
    const bool before = toggle->IsOn();
    Tap("kitSample/toggle");

    EXPECT_NE(toggle->IsOn(), before);
    EXPECT_EQ(options.SoundEffects(), toggle->IsOn());
    toggle->SetInteractive(false);
    // Calls the handler directly, as a tap would. The first tap turned the toggle to the opposite
    // of before, so this second flip brings it back.
    toggle->OnPointerClick({});
    EXPECT_EQ(toggle->IsOn(), before) << "a toggle that is not interactive still flips";

    // The option has to be registered before the slider that follows it is created and
    // initialised.
    options.RegisterPlayerOption("testVolume", 50);
    const auto slider = Instantiate(Resources::Require<UIOptionSlider>("optionSlider"), m_screen->Owner());
    slider->InitElement();
    const auto control = slider->GetComponent<Slider>();
    // The home's music would drown the slider; what else goes on counts against how much louder the act makes it.
    if (const Ref<MusicManager> music = Game::Music()) music->SetMute(true);
    RunSeconds(2);
    // Recording starts before act runs, so a sound set off by the act itself is caught from its
    // beginning.
    const auto energy = [this](const std::function<void()>& act) {
        Audio::StartRecording();
        act();
        RunSeconds(0.3);
        double sum = 0;
        for (const StereoFrame frame : Audio::StopRecording()) sum += double(frame.left) * frame.left;
        return sum;
    };
    // Measures the same stretch twice, first with an act that does nothing and then with the real
    // one. The sound must more than double the energy, and the small constant stops near silence
    // from counting as a sound.
    const auto heard = [&](const std::function<void()>& act) {
        RunSeconds(1);  // for what was heard before to ring out
        const double before = energy([] {});
        const double after = energy(act);
        return after > 2 * before + 1e-3;
    };
    EXPECT_TRUE(heard([&] { control->SetValue(37); }));
    EXPECT_EQ(options.GetCustomOptionInt("testVolume"), 37);
    EXPECT_EQ(TextOf("optionSlider/value"), "37");
    // The option already holds 37 from the line above, so this reports the same value again.
    EXPECT_FALSE(heard([&] { slider->OnValueChanged(37); })) << "no sound when nothing changed";

    // Both options are changed behind the widgets' backs, this one before the app is left and the
    // sound effects while it is away. The widgets must show the new values once the app is back.
    options.SetCustomOption("testVolume", 80);
    LeaveApp();
    options.SetSoundEffects(!before);
    ReturnToApp();
    EXPECT_EQ(TextOf("optionSlider/value"), "80");
    EXPECT_EQ(m_screen->Owner()->Find("toggle/check")->ActiveSelf(), !before) << "the check mark shows it too";
}

TEST_F(UiKitJourney, AnAttractingButtonHopsAndGlowsAndComesToRestWhenItStops) {
    ShowSample();
    const Ref<UIButtonPelluna> gear = Button("gear");
    const Ref<SceneObject> icon = m_screen->Owner()->Find("gear/icon");
    // Position and colour are noted before attracting starts, since the final checks demand
    // exactly these values again.
    const Vec3 resting = icon->LocalPosition();
    const Color base = gear->Image()->GetColor();
    gear->SetAttract(true);
    float highest = 0;
    bool glowed = false;
    // The peak and the glow are gathered over 180 frames, because a hop or a glow may fall on any
    // of them and be over by the last.
    for (int frame = 0; frame < 3 * 60; ++frame) {
        RunFrames();
        highest = std::max(highest, icon->LocalPosition().y - resting.y);
        glowed |= gear->Image()->GetColor().r > base.r + 0.1f;
    }
    EXPECT_GT(highest, 10) << "hops by about a third of its height";
    EXPECT_TRUE(glowed);
    gear->SetAttract(false);
    // No frame is run after SetAttract(false), so the call itself must put the icon and the colour
    // back.
    EXPECT_EQ(icon->LocalPosition(), resting);
    EXPECT_EQ(gear->Image()->GetColor(), base);
}

TEST_F(UiKitJourney, ChangingTheLanguageRewritesTheLabelsThatAreOpen) {
    ShowSample();
    const Ref<Label> label = Button("other")->Text();
    // The label is given a term, not finished text, which is what lets it be written anew when the
    // language changes.
    label->SetTerm("SAMPLE/TITLE");
    EXPECT_EQ(label->Text(), "Play the volcano?");
    std::string heard;
    StringTable::OnSetLanguage += {&m_scope, [&heard](const std::string& code) { heard = code; }};
    StringTable::SetLanguage("ru");
    RunFrames();
    EXPECT_EQ(label->Text(), "Сыграем в вулкан?");
    // Checked before the switch back to English, which would overwrite the code that was heard.
    EXPECT_EQ(heard, "ru");
    StringTable::SetLanguage("en");
    RunFrames();
    EXPECT_EQ(label->Text(), "Play the volcano?");
}

}  // namespace
