#include <functional>
#include <string>
#include <vector>

#include "aquarium/characters/AquariumClam.h"
#include "aquarium/characters/ClamPearl.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "services/adverts/AdProviderFeature.h"

namespace {

using HomeState = GameStateHome::HomeState;

constexpr const char* RETURNING = R"({"m_keys": ["sessionsTotal"], "m_values": [3]})";

/// The back key (Escape) as a player presses it on the screens and dialogs of the home: it steps back out of what is
/// in front of them, and offers to quit the game only from the plain home.
class BackKeyJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
    static std::string SubState() { return Home() ? Home()->GetCurrentHomeState() : ""; }
    static bool IsPlayable() { return SubState() == HomeState::NORMAL && !Home()->IsInTransition(); }
    static bool QuitAsked() { return IsVisible("dialog/no") && TextOf("dialog/titleText") == "Swimming off?"; }

    /// Presses the back key, and lets the game answer it.
    void Back() {
        PressBack();
        RunSeconds(0.8);
    }

    /// A ready clam opened and a pearl picked; the award tapped through, up to the offer of a second pearl.
    void UpToTheSecondPearlsOffer() {
        Launch({{"stats", RETURNING},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen", "readyForAdverts"]})"},
                {"CLAM", R"({"hatchingStart": 1000})"}});
        WaitUntil([] { return SubState() == HomeState::CLAM_READY; });
        WaitUntil(
            "an advert at hand",
            [] {
                auto* adverts = Game::GetFeature<AdProviderFeature>();
                return adverts && adverts->IsReadyToShow(AdOfferTypes::REWARDED);
            },
            60);
        RunSeconds(1.2);
        TapAt(At(0.5f, 0.5f));
        const Ref<AquariumClam> clam = Home()->Clam();
        WaitUntil([&] { return clam->State() == AquariumClam::ClamState::OPEN; });
        WaitUntil([] { return IsVisible("homeScreen/clamPanel/info"); });
        TapAt(ScreenPointOf(clam->GetActivePearlByIndex(1)->Owner()->Position()));
        PlayUntil("the offer of a second pearl", [this] {
            if (CanTap("adPanel/card/no")) return true;
            TapAt(At(0.5f, 0.3f));
            RunSeconds(0.6);
            return false;
        });
        RunSeconds(0.6);
    }
};

}  // namespace

// Over the clam's offer of a second pearl for an advert, the back key means No: the offer goes, the clam closes, and
// the game does not ask whether to swim off.
TEST_F(BackKeyJourney, OverTheSecondPearlsOfferItMeansNo) {
    UpToTheSecondPearlsOffer();
    Screenshot("home/back/secondPearlOffer");
    Back();
    EXPECT_FALSE(QuitAsked());
    WaitUntil("the clam closed and the home free", IsPlayable);
    EXPECT_FALSE(IsVisible("adPanel/card/no")) << "the offer is gone";
    EXPECT_FALSE(QuitAsked());
    EXPECT_FALSE(IsVisible("advertPlaceholder")) << "no advert was shown";
    // From the plain home, the back key still offers to leave.
    Back();
    EXPECT_TRUE(QuitAsked());
    Back();
    EXPECT_FALSE(IsVisible("dialog/no")) << "and a second press means No";
}

// While the clam speaks, and while its lesson points the way, the back key does nothing: the player is not asked
// whether to swim off in the middle of being told something, and the clam goes on where it was.
TEST_F(BackKeyJourney, WhileTheClamSpeaksOrTeachesItDoesNothing) {
    Launch({{"stats", R"({"m_keys": ["sessionsTotal", "missionsCompleted"], "m_values": [2, 1]})"},
            {"ONBOARDING", R"({"points": ["pressGo", "firstStartup"]})"}});
    WaitUntil([] { return IsVisible("homeScreen/clamPanel/chat/bubble"); });
    RunSeconds(1.5);
    const std::string said = TextOf("homeScreen/clamPanel/chat/bubble/text");
    Back();
    Screenshot("home/back/clamSpeaks");
    EXPECT_FALSE(QuitAsked()) << "in the clam's words: " << said;
    EXPECT_TRUE(IsVisible("homeScreen/clamPanel/chat/bubble"));
    for (int presses = 0; SubState() != HomeState::CLAM_READY && presses < 12; ++presses) {
        if (IsVisible("dialog/no")) Tap("dialog/no");
        TapAt(At(0.5f, 0.2f));
        RunSeconds(0.6);
    }
    ASSERT_EQ(SubState(), HomeState::CLAM_READY);
    RunSeconds(0.8);
    Back();
    Screenshot("home/back/clamTeaches");
    EXPECT_FALSE(QuitAsked()) << "in the clam's lesson";
    EXPECT_EQ(SubState(), HomeState::CLAM_READY);
}
