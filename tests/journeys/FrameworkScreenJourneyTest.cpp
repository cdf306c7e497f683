/*
 * Drives framework screens through the real engine and checks what a caller sees: showing and
 * interactive state, callbacks, reported errors and screen events. Open makes a screen from a
 * template written on the spot, and its first call in a test also launches the app and starts
 * recording events. The tests then call Show, Hide or TransitionTo and run game time before they
 * look, because these finish over several frames. The recorded events keep the order in which they
 * came, across the screens of one test.
 */
#include "engine/canvas/Canvas.h"
#include "engine/render/Camera.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "game/ui/UI.h"
#include "journeys/harness/Journey.h"
#include "ui/screens/UiScreen.h"

namespace {

using ScreenEvent = GameFeatureEventTypes::Ui::OnScreenEventArgs::ScreenEvent;

/// Framework screens, with the screen events that crash reports keep as breadcrumbs.
class FrameworkScreenJourney : public Journey {
protected:
    // The setup runs while there is no GameOrvex instance, so a second Open in the same test skips
    // it. That keeps a single listener: registering again would record each event twice and break
    // the exact comparison of m_events.
    Ref<UiScreen> Open(const std::string& id, bool destroyOnHide = false) {
        if (!GameOrvex::InstanceOrvex()) {
            Launch();
            WaitUntil([] { return GameOrvex::InstanceOrvex() && GameOrvex::InstanceOrvex()->IsInited(); });
            // The game's load sequence is to make both; until then the journey does.
            if (!Camera::Main()) SceneObject::Create("camera")->AddComponent<Camera>();
            if (!GameOrvex::OrvexUI()) GameOrvex::InstanceOrvex()->SetupUI(Instantiate(Resources::Require<UI>("ui")));
            GameOrvex::FeatureManager().ListenForGameFeatureEvent(
                GameFeatureEventTypes::Ui::OnScreenEvent,
                {&m_scope, [this](const GameFeatureEventTypes::Ui::OnScreenEventArgs& args) {
                     m_events.emplace_back(args.id, args.ev);
                 }});
        }
        // Doubled braces are fmt's escape for literal ones, so with false the template reads
        // {"extends": "frameworkScreen", "UiScreen": {"destroyOnHide": false}}. It is registered
        // under the id that Require asks for below, and the screen events carry that same id.
        AddTemplate(
            id, fmt::format(R"({{"extends": "frameworkScreen", "UiScreen": {{"destroyOnHide": {}}}}})", destroyOnHide));
        const Ref<UiScreen> screen = Instantiate(Resources::Require<UiScreen>(id));
        screen->InitScreen();
        return screen;
    }

    Tracked m_scope;
    std::vector<std::pair<std::string, ScreenEvent>> m_events;
};

using Events = std::vector<std::pair<std::string, ScreenEvent>>;

TEST_F(FrameworkScreenJourney, AScreenShowsOnceHidesAndIsDestroyedIfItSaysSo) {
    const Ref<UiScreen> kept = Open("kept");
    EXPECT_FALSE(kept->IsShowing());
    int shown = 0;
    kept->Show({&m_scope, [&shown](Ref<UIElement>) { ++shown; }});
    RunSeconds(0.5);
    // A plain Show on a showing screen changes nothing: the first callback does not run again, and
    // the event list at the end has one SHOW for "kept".
    kept->Show();
    RunSeconds(0.5);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(kept->IsInteractive());
    kept->Hide();
    RunSeconds(0.5);
    EXPECT_FALSE(kept->IsShowing());
    EXPECT_TRUE(kept);
    EXPECT_FALSE(kept->IsInteractive());

    const Ref<UiScreen> passing = Open("passing", true);
    passing->Show();
    RunSeconds(0.5);
    passing->Hide();
    RunSeconds(0.5);
    // The test still holds this Ref, yet it turns false: a Ref reports whether its object is alive
    // and does not keep it so.
    EXPECT_FALSE(passing) << "destroyed once hidden";
    EXPECT_EQ(m_events, (Events{{"kept", ScreenEvent::SHOW},
                                {"kept", ScreenEvent::HIDE},
                                {"passing", ScreenEvent::SHOW},
                                {"passing", ScreenEvent::HIDE},
                                {"passing", ScreenEvent::DESTROY}}));
}

TEST_F(FrameworkScreenJourney, AShowWithACallbackOnAShowingScreenIsReportedAndProceeds) {
    const Ref<UiScreen> screen = Open("twice");
    screen->Show();
    // The first show needs time to take effect, so that the second finds the screen already
    // showing.
    RunSeconds(0.5);
    bool called = false;
    screen->Show({&m_scope, [&called](Ref<UIElement>) { called = true; }});
    RunSeconds(0.5);
    EXPECT_TRUE(TookError("Trying to show 'twice' more than once with callbacks"));
    EXPECT_TRUE(called);
}

TEST_F(FrameworkScreenJourney, ATransitionRunsItsMidpointBetweenTheTwoScreens) {
    const Ref<UiScreen> from = Open("from");
    const Ref<UiScreen> to = Open("to");
    from->Show();
    RunSeconds(0.5);
    std::vector<std::string> seen;
    // The callbacks write into locals by reference, so the transition has to finish within this
    // test, which the full second below allows for. Each entry stores the screens' states at the
    // moment of the call; reading them afterwards would miss the midpoint.
    from->TransitionTo(
        to, {&m_scope, [&] { seen.push_back(fmt::format("mid {} {}", from->IsShowing(), to->IsShowing())); }},
        {&m_scope, [&] { seen.push_back(fmt::format("end {}", to->IsShowing())); }});
    RunSeconds(1);
    // The midpoint comes as the first screen's hide completes, just before its canvas goes off.
    EXPECT_EQ(seen, (std::vector<std::string>{"mid true false", "end true"}));
    EXPECT_FALSE(from->IsShowing());
}

}  // namespace
