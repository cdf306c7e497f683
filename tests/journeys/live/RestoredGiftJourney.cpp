#include "economy/inventory/InventoryPelluna.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/UserInfo.h"
#include "framework/save/IGameSave.h"
#include "journeys/live/LiveJourney.h"
#include "live/central/ZarnCentralHandlers.h"
#include "server/core/ServerStore.h"
#include "services/cloudsave/CloudSaveFeature.h"
#include "services/gameservices/GameServicesFeature.h"

namespace {

constexpr const char* WELCOME = "A gift from the reef";

/// A player who took the server's welcome on one device, and brings their game back on another.
class RestoredGiftJourney : public LiveJourney {
protected:
    /// An event's announcement would stand over the home instead.
    RestoredGiftJourney() { RemoveContent("events/schedule.json"); }

    static CloudSaveFeature& Cloud() { return *Game::GetFeature<CloudSaveFeature>(); }

    /// How many identities the server has given its welcome to.
    int Welcomed() {
        return static_cast<int>(
            ServerStore::AsInt(*Server().Store().QueryValue("SELECT count(*) FROM serverGiftsGiven")));
    }

    /// Plays the home for a while as a player who reads and closes what comes up; counts the welcome dialogs seen.
    int WelcomesMet(double seconds) {
        int met = 0;
        bool showing = false;
        for (int step = 0; step < seconds * 2; ++step) {
            RunSeconds(0.5);
            const bool welcome = TextOf("dialog/title") == WELCOME;
            met += welcome && !showing ? 1 : 0;
            showing = welcome;
            if (CanTap("dialog/ok")) {
                Tap("dialog/ok");
            } else if (IsVisible("homeScreen/clamPanel/chat/bubble")) {
                TapAt(At(0.5f, 0.2f));
            }
        }
        return met;
    }

    /// Takes the server's welcome on one device and saves that game to the cloud; then starts a new device signed in
    /// to the same account, whose first start asks the server as a new player, and brings the game back from the
    /// first start's list: once the server has answered that ask, or while the answer is still on its way.
    void RestoreOnANewDevice(bool answeredFirst) {
        Boot(ReadyForEvents());
        ASSERT_EQ(WelcomesMet(40), 1);
        const std::string player = GameOrvex::UserInfo().GetUserId();
        SignInAndSync();
        Game::TriggerCloudSavePoint();
        RunFrames(10);
        WaitUntil([] { return Cloud().State().HasSaved(); });
        const int shells = Game::Inventory()->GetCurrency("ST"), gems = Game::Inventory()->GetCurrency("GM");

        MoveToNewDevice();
        if (!answeredFirst) Server().SetFaults({.pathPrefix = "/fetch", .delay = std::chrono::milliseconds(3000)});
        Platform::Games().SetAnswers(LocalGamesService::Answers::NORMALLY, LocalGamesService::Operation::SIGN_IN);
        Launch();
        UseServer();
        WaitFor("saveGameEntry/play");
        if (answeredFirst) {
            WaitUntil("the new device is welcomed", [&] { return Welcomed() == 2; });
        } else {
            WaitUntil([] { return Client().IsFetchInProgress(); });
        }
        RunSeconds(0.5);
        Tap("saveGameEntry/play");
        WaitUntil([&] { return GameOrvex::UserInfo().GetUserId() == player; });
        if (!answeredFirst) {
            AwaitRealTime([] { return !Client().IsFetchInProgress(); });
            ASSERT_EQ(Welcomed(), 2) << "the new device's ask was answered only after the game came back";
        }

        EXPECT_EQ(WelcomesMet(60), 0);
        EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shells);
        EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems);
        EXPECT_FALSE(GameOrvex::Save().HasKey(ZarnCentralGiftHandlerBase::SAVE_KEY));
    }
};

}  // namespace

// The welcome that the new device was sent belongs to the identity it had before the player's own game came back,
// which was welcomed long ago.
TEST_F(RestoredGiftJourney, ARestoredGameIsNotWelcomedAgainWithTheGiftTheNewDeviceWasSent) {
    RestoreOnANewDevice(true);
}

TEST_F(RestoredGiftJourney, ARestoredGameIsNotWelcomedAgainByAnAnswerThatCameAfterIt) { RestoreOnANewDevice(false); }
