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

}  // namespace
