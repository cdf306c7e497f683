#include "engine/canvas/RectTransform.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "ui/UI.h"

namespace {

using HomeHintsJourney = Journey;

// The home goes back to its main panel with the onboarding point it has just dealt with. Some points have a
// bubble of their own on the home screen; others were only the clam's chat or a dialog, and show nothing more.
TEST_F(HomeHintsJourney, BackToTheMainPanelAPointShowsItsBubbleOnlyWhenTheHomeHasOne) {
    LaunchReturning({{"stats", R"({"m_keys": ["sessionsTotal", "luckySessions"], "m_values": [3, 1]})"}});
    WaitUntil([] {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" && Game::State()->StateHome()->UiHome();
    });
    const Ref<UIHome> home = Game::State()->StateHome()->UiHome();
    for (const auto& [point, bubble] :
         {std::pair{"rateGame", false}, std::pair{"notifications", false}, std::pair{"shopAvailable", true}}) {
        SCOPED_TRACE(point);
        Game::Instance()->StartSequence(home->ToNormalMode(point));
        RunSeconds(2);
        EXPECT_EQ(Game::Ui()->ShowingHint(), bubble);
        home->HideAllHints();
    }
}

// A lesson's bubble points down at the button it is about: the tip of its tail stands over that button, just above it.
TEST_F(HomeHintsJourney, EachLessonOnTheLowerBandPointsAtItsButton) {
    LaunchReturning({{"stats", R"({"m_keys": ["sessionsTotal", "luckySessions"], "m_values": [3, 1]})"}});
    WaitUntil(AtHome);
    const Ref<UIHome> home = Game::State()->StateHome()->UiHome();
    home->ShowLowerPanel();
    RunSeconds(1);
    for (const auto& [hint, button] : {std::pair{"pressGo", "mainPanel/go"},
                                       std::pair{"fishPanelAvailable", "mainPanel/collection"},
                                       std::pair{"decoPanelAvailable", "mainPanel/collection"},
                                       std::pair{"profileScreen", "mainPanel/collection"},
                                       std::pair{"prizeScreen", "mainPanel/prizes"},
                                       std::pair{"morePrizes", "mainPanel/prizes"},
                                       std::pair{"shopAvailable", "mainPanel/shop"},
                                       std::pair{"largeDecoShopSpecial", "mainPanel/shop"},
                                       std::pair{"minigameShopSpecial", "mainPanel/shop"},
                                       std::pair{"events", "mainPanel/events"},
                                       std::pair{"eventCalendar", "mainPanel/events"},
                                       std::pair{"eventMachine", "mainPanel/events"}}) {
        SCOPED_TRACE(hint);
        home->ShowHint(hint);
        RunSeconds(0.5);
        const Rect tail = RectTransform::Of(Find(std::string("hints/") + hint + "/bubble/tail"))->ScreenRect();
        const Rect target = RectTransform::Of(Find(button))->ScreenRect();
        const float tip = tail.y;
        EXPECT_GT(tail.Center().x, target.x);
        EXPECT_LT(tail.Center().x, target.x + target.width);
        // Screen y grows upwards: the tip is over the button's upper half and less than half a button above it.
        EXPECT_GT(tip, target.Center().y);
        EXPECT_LT(tip, target.y + target.height * 1.5f);
        home->HideAllHints();
    }
}

}  // namespace
