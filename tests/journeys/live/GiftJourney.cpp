#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/wormhole/Wormhole.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/SceneObject.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/player/UserInfo.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Sight.h"
#include "journeys/live/LiveJourney.h"
#include "live/gifts/GiftManager.h"
#include "live/gifts/ui/GiftingPanel.h"
#include "live/gifts/ui/UIDialogGiftPanelReceived.h"
#include "live/gifts/ui/UIGiftingPanelThankYou.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/ShareSheet.h"
#include "platform/games/GamesService.h"
#include "platform/notifications/LocalNotifications.h"
#include "services/notifications/NotificationFeature.h"
#include "ui/localisation/StringTable.h"

namespace {

using ERROR_TYPE = ResponseGift::ERROR_TYPE;

/// The player of the journey, and friends who speak to the same server with ids of their own.
class GiftJourney : public LiveJourney {
protected:
    /// The server's own welcome present would put its dialog over everything.
    GiftJourney() { RemoveContent("gifts.json"); }

    static GiftManager& Gifts() { return Game::GiftManager(); }
    static std::string OwnId() { return GameOrvex::UserInfo().GetUserId(); }

    /// Waits for one gift request sent on somebody else's behalf.
    std::string AsFriend(RequestGift::Action action, const std::string& friendId, const std::string& name,
                         const std::string& key = "", const std::string& item = "") {
        bool done = false;
        std::string answer;
        ERROR_TYPE error = ERROR_TYPE::SERVER_ERROR;
        Client().PostGiftActionToServer(action, friendId, name, key, item, 10,
                                        {&m_scope, [&](ERROR_TYPE e, const std::string& result) {
                                             error = e;
                                             answer = result;
                                             done = true;
                                         }});
        WaitUntil([&] { return done; });
        EXPECT_EQ(error, ERROR_TYPE::NONE) << answer;
        return answer;
    }

    /// A friend's link for the day, made the way the friend's game makes it.
    std::string FriendsLink(const std::string& friendId, const std::string& name) {
        const std::string key = AsFriend(RequestGift::Action::REQUEST, friendId, name);
        return GiftManager::SHARE_LINK_BASE_URL + GiftManager::GetGiftString(key, friendId);
    }

    /// Hands the link to the game as the home would, and waits for a present or a dialog unless told that neither
    /// comes.
    void Receive(const std::string& link, bool answered = true) {
        const size_t pending = Gifts().GetCloudSaveState().m_pendingReceivedGift.size();
        Gifts().TestDeepLinkReceived(link);
        EXPECT_TRUE(Gifts().HasPendingLinksToProcess());
        Gifts().ProcessReceivedDeepLinks();
        EXPECT_FALSE(Gifts().HasPendingLinksToProcess()) << "each link is tried once";
        if (!answered) return;
        WaitUntil([&]() -> bool {
            return Gifts().GetCloudSaveState().m_pendingReceivedGift.size() > pending || Find("dialogGiftPanelError");
        });
    }

    /// The error dialog's body, closed again; empty when none came.
    std::string ErrorShown() {
        RunSeconds(1);
        if (!Find("dialogGiftPanelError")) return "";
        const std::string body = TextOf("dialogGiftPanelError/body");
        Tap("dialogGiftPanelError/ok");
        WaitUntilGone("dialogGiftPanelError");
        return body;
    }
};

TEST_F(GiftJourney, AFriendsLinkBecomesAPresentAndOwnRepeatedSurplusAndMalformedLinksAreRefused) {
    Boot();
    const std::string ana = Platform::NewUuid(), ben = Platform::NewUuid(), cai = Platform::NewUuid(),
                      dee = Platform::NewUuid();
    const std::string anasLink = FriendsLink(ana, "Ana");

    // A host in other letters is still ours; the present waits, named, until the hermit hands it over.
    std::string shouted = anasLink;
    shouted.replace(shouted.find("gifts.pelluna.game"), 18, "GIFTS.Pelluna.Game");
    Receive(shouted);
    EXPECT_EQ(ErrorShown(), "");
    ASSERT_TRUE(Gifts().HasPendingGifts());
    EXPECT_EQ(Gifts().GetUserNameOfLastGiftReceived(), "Ana");
    EXPECT_EQ(Gifts().GiftsReceivedCount(), 0) << "consumed but not opened yet";
    Relaunch();
    UseServer();
    WaitUntil([] { return Game::Instance()->IsInited(); });
    ASSERT_TRUE(Gifts().HasPendingGifts()) << "a pending present survives a relaunch";

    // The present is handed over as the home does it: opening the box closes the dialog with OK.
    const int shells = Game::Inventory()->GetCurrency("ST");
    UIDialogSetup setup;
    setup.resourceId = UIDialogGiftPanelReceived::RESOURCE;
    setup.action = {&m_scope, [](DialogResult result) {
                        if (result == DialogResult::OK) Gifts().ProcessPendingGifts(true);
                    }};
    Game::Ui()->DialogManager().QueueDialog(std::move(setup));
    WaitFor("dialogGiftPanelReceived/present");
    RunSeconds(1);
    EXPECT_EQ(TextOf("dialogGiftPanelReceived/body"), "Ana sent you a gift!");
    EXPECT_EQ(TextOf("dialogGiftPanelReceived/receive"), "Gifts you can still open today: 2");
    Screenshot("gifts/presentArrived");
    Tap("dialogGiftPanelReceived/present");
    RunSeconds(2.5);
    Screenshot("gifts/presentOpening");
    WaitUntil([] { return !Gifts().HasPendingGifts(); });
    EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shells + 50) << "a gift before the mailbox tutorial is shells";
    EXPECT_FALSE(Gifts().ProcessPendingGifts(true));
    EXPECT_EQ(Gifts().GiftsReceivedCount(), 1);
    EXPECT_EQ(Gifts().GetTotalGiftsReceived(), 1);

    struct Refusal {
        const char* what;
        std::string link;
        std::string body;
    };
    const std::string ownKey = AsFriend(RequestGift::Action::REQUEST, OwnId(), "");
    const std::string bensLink = FriendsLink(ben, "");
    const std::vector<Refusal> refusals = {
        {"own", GiftManager::SHARE_LINK_BASE_URL + GiftManager::GetGiftString(ownKey, OwnId()),
         "Nice try! That is your own gift."},
        {"repeated", anasLink, "This gift can't be opened. It may have been claimed already."},
        {"same friend", FriendsLink(ana, "Ana"), "You have had a gift from this friend today. Try again in 23 h."},
        {"short", anasLink.substr(0, anasLink.size() - 1),
         "That gift link doesn't work. Ask your friend for a new one."},
        {"extra parameter", bensLink + "&x=1", "That gift link doesn't work. Ask your friend for a new one."},
        {"other host", "https://example.org/pelluna/?gift=" + bensLink.substr(bensLink.find('=') + 1), ""},
    };
    for (const Refusal& refusal : refusals) {
        Receive(refusal.link, !refusal.body.empty());
        EXPECT_EQ(ErrorShown(), refusal.body) << refusal.what;
        EXPECT_FALSE(Gifts().HasPendingGifts()) << refusal.what;
    }

    // Two more fill the day; the fourth is surplus, and says when there will be room.
    for (const std::string& link : {bensLink, FriendsLink(cai, "Cai")}) {
        Receive(link);
        EXPECT_EQ(ErrorShown(), "");
        EXPECT_TRUE(Gifts().ProcessPendingGifts(false));
    }
    MoveCalendar(TimeSpan::FromHours(23.5));
    Receive(FriendsLink(dee, "Dee"));
    EXPECT_EQ(ErrorShown(), "Your mailbox is full for today. There will be room in 29 min.");

    // A day on, the oldest gifts go to the history, and Ana may give again, but not the same key.
    MoveCalendar(TimeSpan::FromHours(1));
    RunSeconds(2);
    EXPECT_EQ(Gifts().GiftsReceivedCount(), 0);
    Receive(anasLink);
    EXPECT_EQ(ErrorShown(), "This gift can't be opened. It may have been claimed already.");
}

// A day of gifts dated by a clock since set back counts from now: a day after, the player may give again and the
// mailbox has room, rather than waiting for that date to come round.
TEST_F(GiftJourney, GiftsDatedByAClockSinceSetBackLeaveADayFromNow) {
    Boot();
    bool sent = false;
    Gifts().SendGift({&m_scope, [&](bool ok) { sent = ok; }});
    WaitUntil([&] { return sent; });
    for (const char* name : {"Ana", "Ben", "Cai"}) {
        Receive(FriendsLink(Platform::NewUuid(), name));
        EXPECT_EQ(ErrorShown(), "") << name;
        ASSERT_TRUE(Gifts().ProcessPendingGifts(false)) << name;
    }
    ASSERT_FALSE(Gifts().CanReceiveGift());
    MoveCalendar(TimeSpan::FromDays(-10));
    RunSeconds(2);
    EXPECT_LE(Gifts().GetTimeTillCanSendGift().TotalHours(), 24) << "the next gift waits for the old date";
    MoveCalendar(TimeSpan::FromHours(24.1));
    RunSeconds(2);
    EXPECT_FALSE(Gifts().HasSentGiftToday()) << "a new gift may be sent";
    EXPECT_TRUE(Gifts().CanReceiveGift()) << "the mailbox has room";
}

TEST_F(GiftJourney, APresentThatArrivesWhileThePlayerIsHomeIsOfferedAtOnceBeforeTheMailboxIsKnown) {
    Boot();
    WaitUntil([] {
        return Game::State()->StateHome()->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL &&
               !Game::State()->StateHome()->IsInTransition();
    });
    ASSERT_FALSE(Game::Onboarding().HasTriggered("mailboxTutorial"));
    const int shells = Game::Inventory()->GetCurrency("ST");
    // A friend without a name of their own is known to the games service by its placeholder.
    Receive(FriendsLink(Platform::NewUuid(), GamesService::PLACEHOLDER_NAME));
    // Within a second or two the home offers it, with no run or relaunch in between.
    WaitFor("dialogGiftPanelReceived/present", 5);
    RunSeconds(1);
    EXPECT_EQ(TextOf("dialogGiftPanelReceived/body"), "A friend sent you a gift!");
    Tap("dialogGiftPanelReceived/present");
    WaitUntil([] { return !Gifts().HasPendingGifts(); });
    EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shells + 50);
    WaitFor("tapToContinue");  // the home presents the shells
    // The shells rise out of the home's portal, which no fish has coloured yet this session: it opens as a glow in
    // the water, not as a dark toothed disc behind the prize.
    const Ref<SceneObject> portal = Game::Aquarium()->Wormhole()->Owner()->Find("scaler/outerBase");
    ASSERT_TRUE(portal && portal->ActiveInHierarchy());
    const Bitmap shot = Screenshot("gifts/presentAtHome");
    EXPECT_LT(Sight::BlackShare(shot, Sight::ScreenBox(*portal)), 0.05f);
    RunSeconds(0.5);
    TapAt(At(0.5f, 0.5f));
    WaitUntil([] {
        return Game::State()->StateHome()->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL &&
               !Game::State()->StateHome()->IsInTransition();
    });
}

// However long its words grow in the player's language, the present stands whole above the dialog's ribbon, clear of
// the title's letters, and the ribbon and the present both stay in the window.
TEST_F(GiftJourney, TheReceivedPresentStandsClearAboveTheRibbonInEveryLanguageAndShape) {
    Boot();
    WaitUntil([] {
        return Game::State()->StateHome()->GetCurrentHomeState() == GameStateHome::HomeState::NORMAL &&
               !Game::State()->StateHome()->IsInTransition();
    });
    Receive(FriendsLink(Platform::NewUuid(), "Bartholomew Barnacle"));
    WaitFor("dialogGiftPanelReceived/present", 5);
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        Resize(width, height);
        for (const std::string language : {"en", "de", "es", "fr", "it", "ja", "ko", "pt", "ru", "zh", "zh-TW"}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + " " + language);
            StringTable::SetLanguage(language);
            // The home's offer is put away unopened, and the present is offered again with the new language's words.
            if (const Ref<SceneObject> shown = Find("dialogGiftPanelReceived"))
                shown->GetComponent<UIDialogGiftPanelReceived>()->Dismiss();
            WaitUntilGone("dialogGiftPanelReceived");
            UIDialogSetup setup;
            setup.resourceId = UIDialogGiftPanelReceived::RESOURCE;
            Game::Ui()->DialogManager().QueueDialog(std::move(setup));
            WaitFor("dialogGiftPanelReceived/present", 5);
            RunSeconds(1);
            ASSERT_TRUE(Gifts().HasPendingGifts());
            const Rect box = Sight::ScreenBox(*Find("dialogGiftPanelReceived/present/box"));
            const Rect lid = Sight::ScreenBox(*Find("dialogGiftPanelReceived/present/lidClosed"));
            const Rect ribbon = Sight::ScreenBox(*Find("dialogGiftPanelReceived/panel/title"));
            const Rect body = Sight::ScreenBox(*Find("dialogGiftPanelReceived/panel/body"));
            EXPECT_GE(box.y, ribbon.y + ribbon.height)
                << "the box's foot is " << ribbon.y + ribbon.height - box.y << " px down into the ribbon";
            EXPECT_LE(lid.y + lid.height, float(height)) << "the lid is cut off by the window's top";
            EXPECT_GE(body.y, 0.0f) << "the body runs out of the window";
            if (language == "de")
                Screenshot("gifts/presentArrived-de-" + std::to_string(width) + "x" + std::to_string(height));
        }
    }
    StringTable::SetLanguage("en");
}

// Opened after a friend has claimed the day's gift, the mailbox counts that claim on its send button as it lights the
// claim's row.
TEST_F(GiftJourney, TheMailboxOpenedAfterAClaimCountsItOnTheSendButton) {
    Boot();
    bool sent = false;
    Gifts().SendGift({&m_scope, [&](bool ok) { sent = ok; }});
    WaitUntil([&] { return sent; });
    AsFriend(RequestGift::Action::CONSUME, Platform::NewUuid(), "", Gifts().GetCloudSaveState().m_giftsSent.giftId);
    Game::State()->StateHome()->SwitchState("GIFTINGPANEL");
    const Ref<GiftingPanel> panel = WaitFor("giftingPanel")->GetComponent<GiftingPanel>();
    WaitUntil([&] { return panel->IsSettled(); });
    EXPECT_EQ(Gifts().GetRewardsAlreadyClaimedForCurrentGift(), 1);
    EXPECT_EQ(TextOf("giftingPanel/send/label"), "Send a gift (2 left)");
}

TEST_F(GiftJourney, TheSenderIsPaidForEachClaimInOrderAndGetsALetterForAFish) {
    Boot();
    Game::State()->StateHome()->SwitchState("GIFTINGPANEL");
    WaitFor("giftingPanel/send");
    RunSeconds(1);
    Screenshot("gifts/mailboxToSend");
    EXPECT_EQ(TextOf("giftingPanel/send/label"), "Send a gift (3 left)");
    Tap("giftingPanel/send");
    WaitUntil([] { return Gifts().HasSentGiftToday(); });
    RunSeconds(1);
    // The link goes out through the share sheet, with the gift's message.
    std::vector<std::filesystem::path> shared;
    for (const auto& entry : std::filesystem::directory_iterator(ShareSheet::Folder())) shared.push_back(entry.path());
    ASSERT_EQ(shared.size(), 1u);
    std::stringstream sheet;
    sheet << std::ifstream(shared.front()).rdbuf();
    // The message once, then the link: the sheet's title and the message's subject are the same words.
    const std::string message = "I sent you a gift in Pelluna!\n";
    EXPECT_EQ(sheet.str().find(message), 0u) << sheet.str();
    EXPECT_EQ(sheet.str().find(message, 1), std::string::npos) << "the message is written twice:\n" << sheet.str();
    EXPECT_NE(sheet.str().find("https://gifts.pelluna.game/pelluna/?gift=" +
                               GiftManager::GetGiftString(Gifts().GetCloudSaveState().m_giftsSent.giftId, OwnId())),
              std::string::npos)
        << sheet.str();
    // Going away leaves a reminder for when tomorrow's gift can go.
    Game::GetFeature<NotificationFeature>()->SetNotificationState(NotificationState::ACCEPTED);
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnLeavingApp, nullptr);
    const std::vector<LocalNotifications::Scheduled>& pending = LocalNotifications::Instance().Pending();
    const auto reminder = std::ranges::find(pending, GiftManager::NOTIFICATION_ID, &LocalNotifications::Scheduled::id);
    ASSERT_NE(reminder, pending.end());
    EXPECT_EQ(reminder->title, "Gift time!");
    EXPECT_NEAR((reminder->fireTime - WallClock::LocalNow()).TotalHours(), 24, 0.01);
    Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::OnReturningToApp, nullptr);
    Tap("giftingPanel/close");
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });
    const std::string key = Gifts().GetCloudSaveState().m_giftsSent.giftId;
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(Gifts().CreateShareLink(key).size(), std::string(GiftManager::SHARE_LINK_BASE_URL).size() + 64);
    bool again = false;
    Gifts().SendGift({&m_scope, [&](bool ok) { again = ok; }});
    EXPECT_TRUE(again) << "the day's key is reused at once";

    const std::vector<std::string> friends = {Platform::NewUuid(), Platform::NewUuid(), Platform::NewUuid()};
    const std::vector<std::string> items = {"ST", "koiGold", "powerupMagnet"};
    for (size_t at = 0; at < friends.size(); ++at) {
        AsFriend(RequestGift::Action::CONSUME, friends[at], "", key);
        AsFriend(RequestGift::Action::REPORT_ITEM_GIFTED, friends[at], at == 1 ? "Bo" : "", key, items[at]);
    }
    bool updated = false;
    Gifts().UpdateGiftsStatus({&m_scope, [&] { updated = true; }}, true);
    WaitUntil([&] { return updated; });
    EXPECT_EQ(Gifts().GiftsClaimedByUsers(), 3);
    EXPECT_EQ(Gifts().GetCachedRewardsToClaim(), 3);
    EXPECT_FALSE(Gifts().CanSendGift());
    bool full = true;
    Gifts().SendGift({&m_scope, [&](bool ok) { full = ok; }});
    EXPECT_FALSE(full);

    // The mailbox pays 1, 3 and 5 gems, one row after the other, and then counts down to the next gift.
    const int gems = Game::Inventory()->GetCurrency("GM");
    Game::State()->StateHome()->SwitchState("GIFTINGPANEL");
    WaitUntil([] { return Game::State()->CurrentStateID() == "GIFTINGPANEL"; });
    RunSeconds(3);
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems + 1) << "the first row is paid before the others light";
    EXPECT_EQ(Gifts().GetTotalGiftsSent(), 1) << "each claim is booked with its gems";
    const Ref<GiftingPanel> panel = WaitFor("giftingPanel")->GetComponent<GiftingPanel>();
    WaitUntil([&] { return panel->IsSettled(); });
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems + 9);
    EXPECT_EQ(Gifts().ClaimNext(), "");
    EXPECT_EQ(Gifts().GetTotalGiftsSent(), 3);
    EXPECT_EQ(Gifts().GetRewardsAlreadyClaimedForCurrentGift(), 3);
    EXPECT_EQ(TextOf("giftingPanel/fullTimer"), "Next gift in 24 h");
    Screenshot("gifts/mailboxPaid");
    Tap("giftingPanel/close");
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });

    ASSERT_TRUE(Gifts().ShouldShowThankYouMail()) << "only the fish earns a letter";
    EXPECT_EQ(Gifts().PeekRecipientUserID(), friends[1]);
    EXPECT_EQ(Gifts().GetRecipientPlayerName(friends[1]), "Bo");
    EXPECT_EQ(Gifts().GetRecipientPlayerProductID(friends[1]), "koiGold");

    // Bo's letter: read once, and then the game goes home, since there is nothing left to send or claim.
    Game::State()->StateHome()->SwitchState("GIFTINGPANELTHANKYOU");
    WaitFor("giftingPanelThankYou/ok");
    RunSeconds(3);
    Screenshot("gifts/thankYouLetter");
    EXPECT_EQ(TextOf("giftingPanelThankYou/greeting"), "Dear friend,") << "the player has no name of their own";
    EXPECT_EQ(TextOf("giftingPanelThankYou/body"),
              "Thank you for the present! I opened it and found a fish: Golden Koi. It's the best thing in my "
              "aquarium.<br>Love, Bo");
    EXPECT_TRUE(IsVisible("giftingPanelThankYou/photo/fish"));
    EXPECT_FALSE(IsVisible("giftingPanelThankYou/photo/deco"));
    EXPECT_FALSE(Gifts().ShouldShowThankYouMail()) << "a letter counts as read once it is laid out";
    Tap("giftingPanelThankYou/ok");
    WaitUntil([] { return Game::State()->CurrentStateID() == "HOME"; });

    // The next status answer brings nobody back who was thanked; a day on the gift is gone.
    Relaunch();
    UseServer();
    WaitUntil([] { return Game::Instance()->IsInited(); });
    RunSeconds(3);
    EXPECT_FALSE(Gifts().ShouldShowThankYouMail());
    EXPECT_EQ(Gifts().GetRewardsAlreadyClaimedForCurrentGift(), 3) << "kickbacks stay paid";
    MoveCalendar(TimeSpan::FromHours(24.1));
    RunSeconds(2);
    EXPECT_FALSE(Gifts().HasSentGiftToday());
    EXPECT_TRUE(Gifts().CanSendGift());
}

}  // namespace

namespace {

// On a desktop with nothing to show folders with, the sender is told the file that holds the gift's link, in words that
// fit the dialog whatever the window's shape, and goes back to the mailbox.
TEST_F(GiftJourney, ASenderWhoseDesktopCannotShowTheShareFolderIsToldTheFileThatHoldsTheLink) {
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        Resize(width, height);
        Boot();
        Game::State()->StateHome()->SwitchState("GIFTINGPANEL");
        WaitFor("giftingPanel/send");
        const auto files = [] {
            std::set<std::filesystem::path> found;
            std::error_code none;
            for (const auto& entry : std::filesystem::directory_iterator(ShareSheet::Folder(), none))
                found.insert(std::filesystem::absolute(entry.path()));
            return found;
        };
        const std::set<std::filesystem::path> before = files();
        Platform::Links().RecordAsUnopened(true);
        Tap("giftingPanel/send");
        WaitFor("dialog/ok");
        Platform::Links().RecordAsUnopened(false);
        std::vector<std::filesystem::path> shared;
        std::ranges::set_difference(files(), before, std::back_inserter(shared));
        ASSERT_EQ(shared.size(), 1u) << "the link is shared once a tap";
        EXPECT_EQ(TextOf("dialog/title"), "The folder can't open here");
        const std::string body = WordsOf("dialog/body");
        EXPECT_NE(body.find("What you shared is saved at:"), std::string::npos) << body;
        EXPECT_NE(body.find(shared.front().string()), std::string::npos) << "the file with the link is named\n" << body;
        RunSeconds(0.5);
        const Rect panel = Sight::ScreenBox(*Find("dialog/panel"));
        EXPECT_TRUE(panel.x >= 0 && panel.y >= 0 && panel.Max().x <= Screen::Size().x &&
                    panel.Max().y <= Screen::Size().y)
            << "the dialog stands whole in the window";
        Screenshot("gifts/shareFolderUnopened" + std::to_string(width) + "x" + std::to_string(height));
        Tap("dialog/ok");
        WaitUntilGone("dialog");
        EXPECT_TRUE(CanTap("giftingPanel/close"));
        Quit();
    }
}

TEST_F(GiftJourney, TheMailboxExplainsItselfOneTapAtATimeOnceAndThenAtAGlance) {
    Boot();
    Game::State()->StateHome()->SwitchState("GIFTINGPANELINFO");
    WaitFor("giftingPanelInfo/step1");
    EXPECT_FALSE(IsVisible("giftingPanelInfo/step2"));
    EXPECT_FALSE(IsVisible("giftingPanelInfo/back")) << "the first time, only the tutorial's OK leaves";
    EXPECT_FALSE(IsVisible("giftingPanelInfo/ok"));
    RunSeconds(1);
    TapAt(At(0.5f, 0.5f));
    WaitFor("giftingPanelInfo/step2");
    EXPECT_FALSE(IsVisible("giftingPanelInfo/step3"));
    RunSeconds(0.5);
    TapAt(At(0.5f, 0.5f));
    WaitFor("giftingPanelInfo/step3");
    WaitFor("giftingPanelInfo/ok");
    EXPECT_FALSE(IsVisible("giftingPanelInfo/tap"));
    // The little badge on each card's picture stays clear of the card's words.
    for (const char* badge : {"step1/send", "step2/mail"}) {
        const std::string card = std::string(badge).substr(0, 5);
        EXPECT_FALSE(Sight::ScreenBox(*Find("giftingPanelInfo/" + std::string(badge)))
                         .Overlaps(Sight::ScreenBox(*Find("giftingPanelInfo/" + card + "/text"))))
            << badge;
    }
    Screenshot("gifts/mailboxTutorial");
    Tap("giftingPanelInfo/ok");
    WaitFor("giftingPanel/send");
    EXPECT_TRUE(Game::Onboarding().HasTriggered("mailboxTutorial"));

    Tap("giftingPanel/info");
    WaitFor("giftingPanelInfo/back");
    EXPECT_TRUE(IsVisible("giftingPanelInfo/step3")) << "afterwards it opens whole";
    EXPECT_FALSE(IsVisible("giftingPanelInfo/ok"));
    Tap("giftingPanelInfo/back");
    WaitFor("giftingPanel/send");
}

}  // namespace

namespace {

TEST_F(GiftJourney, AFriendsLetterAboutADecorationShowsTheDecorationItselfInItsSnapshot) {
    Boot();
    Game::State()->StateHome()->SwitchState("GIFTINGPANEL");
    Tap("giftingPanel/send");
    WaitUntil([] { return Gifts().HasSentGiftToday(); });
    const std::string key = Gifts().GetCloudSaveState().m_giftsSent.giftId;
    const std::string friendId = Platform::NewUuid();
    AsFriend(RequestGift::Action::CONSUME, friendId, "", key);
    AsFriend(RequestGift::Action::REPORT_ITEM_GIFTED, friendId, "Mo", key, "pipeArch");
    bool updated = false;
    Gifts().UpdateGiftsStatus({&m_scope, [&] { updated = true; }}, true);
    WaitUntil([&] { return updated; });
    ASSERT_TRUE(Gifts().ShouldShowThankYouMail());

    Game::State()->StateHome()->SwitchState("GIFTINGPANELTHANKYOU");
    WaitFor("giftingPanelThankYou/ok");
    RunSeconds(3);
    Screenshot("gifts/thankYouLetterDecoration");
    const Ref<UIGiftingPanelThankYou> letter = WaitFor("giftingPanelThankYou")->GetComponent<UIGiftingPanelThankYou>();
    const Ref<AquariumDecorationBase> deco = letter->DecoObject();
    ASSERT_TRUE(deco) << "the decoration stands in the photo, not its card";
    EXPECT_EQ(deco->Owner()->Name(), "pipeArch");
    EXPECT_TRUE(deco->Owner()->ActiveInHierarchy());
    EXPECT_EQ(deco->Owner()->Parent()->Name(), "deco");
    EXPECT_FALSE(IsVisible("giftingPanelThankYou/photo/fish"));
    for (const Ref<Renderer>& renderer : deco->GetComponentsInChildren<Renderer>(true))
        EXPECT_EQ(renderer->SortingLayerName(), "FrontOfUI") << "over the letter";

    Tap("giftingPanelThankYou/ok");
    WaitUntil([] { return Game::State()->CurrentStateID() != "GIFTINGPANELTHANKYOU"; });
    RunSeconds(1);
    EXPECT_FALSE(deco) << "the screen takes its decoration away with it";
}

// On this machine a sent gift is saved to a file, and a dialog says where. The whole path is there to be read, in
// letters of the interface's least size, broken over lines at its folders where it is too long for one: here in a
// profile as deep as the usual one under a player's home.
TEST_F(GiftJourney, WhereASentGiftIsSavedIsToldInLettersThatCanBeRead) {
    const std::filesystem::path deep = ProfileFolder() / "home" / "mira" / ".local" / "share" / "pelluna";
    std::filesystem::create_directories(deep);
    UseProfile(deep);
    Boot();
    Platform::Links().RecordAsUnopened(true);
    Game::State()->StateHome()->SwitchState("GIFTINGPANEL");
    WaitFor("giftingPanel/send");
    RunSeconds(1);
    Tap("giftingPanel/send");
    WaitUntil("the dialog that says where the gift went", [] { return CanTap("dialog/ok"); });
    RunSeconds(0.5);
    Screenshot("gifts/savedWhere");
    const Ref<Label> body = Find("dialog/body")->GetComponent<Label>();
    EXPECT_GE(body->Layout().FontSize(), 24.0f);
    EXPECT_FALSE(body->Layout().SplitsWord()) << TextOf("dialog/body");
    const std::filesystem::path saved = *std::filesystem::directory_iterator(ShareSheet::Folder());
    const std::string shown = WordsOf("dialog/body");
    EXPECT_NE(shown.find(saved.string()), std::string::npos) << "the whole path, " << saved << ", in: " << shown;
}

}  // namespace
