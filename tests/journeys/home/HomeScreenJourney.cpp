#include "economy/inventory/InventoryPelluna.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"

namespace {

class HomeScreenJourney : public Journey {
protected:
    /// A player who has been here before comes home after the splash.
    void Boot(int sessions = 3) {
        Launch({{"stats", fmt::format(R"({{"m_keys": ["sessionsTotal"], "m_values": [{}]}})", sessions)}});
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited() && Current() == "HOME"; });
    }
    static std::string Current() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static Ref<UIHome> Home() { return Find("homeScreen")->GetComponent<UIHome>(); }
};

TEST_F(HomeScreenJourney, TheHomeShowsTheCountersAndTheMainButtonsAndItsOptionsButtonOpensTheOptions) {
    Boot();
    WaitFor("homeScreen/go");
    WaitFor("homeScreen/shells");
    RunSeconds(1);
    Screenshot("home/hud");
    EXPECT_EQ(TextOf("homeScreen/shells/amount"), std::to_string(Game::Inventory()->TotalCoins()));
    Tap("homeScreen/options");
    WaitFor("optionsScreen/close");
}

TEST_F(HomeScreenJourney, AFirstTimePlayerHasNoOptionsButton) {
    Boot(0);
    WaitFor("homeScreen/go");
    RunSeconds(1);
    EXPECT_FALSE(CanTap("homeScreen/options"));
}

}  // namespace
