/*
 * Boots the game against a local server whose answers are content files written by the tests, then
 * checks both the dialogs a player meets and the event state behind them. Tests of the player's
 * path boot a ready player, press the dialogs' buttons and wait for the state to follow. Tests of
 * the rules boot a single-fish player with an empty schedule and hand event data straight to the
 * live event object, so the home screen does not step in. The game's live event object and
 * inventory carry state from step to step, so the steps of a test depend on their order. Content
 * has to be written before the boot, relaunch or forced update that reads it.
 */
#include <set>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioManager.h"
#include "framework/io/files/FileManager.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Sight.h"
#include "journeys/live/LiveJourney.h"
#include "level/generator/LevelEntityDefinition.h"
#include "live/events/LiveEventPelluna.h"
#include "live/events/UIDialogEvent.h"
#include "ui/audio/SoundGroupSet.h"
#include "ui/buttons/UIButtonBase.h"
#include "ui/dialogs/UIDialogManager.h"
#include "world/entities/EntityManager.h"
#include "world/entities/EntityTemplateBase.h"

// Our live events against the local server: announced, started, over, with the tokens left over turned into shells.

namespace {

using EventStateType = LiveEventState::EventStateType;

// Fixture for these journeys. `Events()` looks the live event object up on each call, and the
// tests that relaunch rely on that; those that keep a reference in a local do not relaunch. Both
// static accessors dereference without a check, so they belong after a boot.
class LiveEventPellunaJourney : public LiveJourney {
protected:
    // Tests that want the home to show event dialogs pass this to `Boot`. A plain `Boot()` gives a
    // player with one fish, for whom the home leaves events alone.
    static Preferences ReadyPlayer() { return ReadyForEvents(); }
    /// Only this event, starting on that day of the server's schedule.
    void Schedule(const std::string& definition, int day, int hour = 0) {
        // Doubled braces come out as single ones, since the text goes through fmt.
        // Schedule("shellRush", 1, 12) writes {"events": [{"definition": "shellRush", "day": 1,
        // "hour": 12}]}. No bundle is named here, so events that need one write their schedule
        // themselves.
        WriteContent(
            "events/schedule.json",
            fmt::format(R"({{"events": [{{"definition": "{}", "day": {}, "hour": {}}}]}})", definition, day, hour));
    }
    /// A ready player, and the lantern event with its bundle starting at once.
    void BootWithLanterns() {
        // News and gifts are written empty, which leaves the event as the one thing these three
        // files give the game.
        WriteContent("news.json", "{}");
        WriteContent("gifts.json", "{}");
        WriteContent(
            "events/schedule.json",
            R"({"events": [{"definition": "prizeMachine", "bundle": "eventPrizeMachine", "day": 0, "hour": 0}]})");
        Boot(ReadyPlayer());
    }
    // The event's state moves after the dialog closes, not at the press, so callers wait for the
    // state before they check it.
    void PressOk() { PressDialog("dialogEvent/ok"); }
    // `lose` harms the stored bundle and is called twice. `damaged` tells whether a broken file
    // stays behind, which decides the errors expected and the names of the screenshots.
    void PlayAnEventWhoseBundleIsLost(void (*lose)(), bool damaged);
    static LiveEventPelluna& Events() { return *Game::LiveEvents(); }
    static EventStateType EventState() { return Events().State().eventState; }
};

// Follows one event without a bundle through its three dialogs: coming soon, started, over. At
// each of them the state is checked before the button is pressed or waited for after it, because
// closing the dialog is what moves the state on.
TEST_F(LiveEventPellunaJourney, AnEventIsAnnouncedStartsAndEndsTurningTheTokensLeftIntoShells) {
    WriteContent("news.json", "{}");
    WriteContent("gifts.json", "{}");
    Schedule("shellRush", 1, 12);
    Boot(ReadyPlayer());
    ASSERT_NE(Game::LiveEvents(), nullptr) << "live events are one of the game's features";

    WaitFor("dialogEvent");
    EXPECT_EQ(TextOf("dialogEvent/titleText"), "Coming soon!");
    EXPECT_EQ(TextOf("dialogEvent/body"), "Shell Rush");
    EXPECT_TRUE(IsVisible("dialogEvent/timer"));
    EXPECT_FALSE(IsVisible("dialogEvent/tokens"));
    Screenshot("liveEventAnnounced");
    EXPECT_EQ(EventState(), EventStateType::NONE) << "the state moves when the dialog closes";
    PressOk();
    WaitUntilGone("dialogEvent");
    WaitUntil([] { return EventState() == EventStateType::ANNOUNCED; });
    EXPECT_FALSE(Events().CurrencyCollect(5)) << "tokens only count while the event runs";

    // The start, day 1 at hour 12, lies 36 hours after the beginning of day 0, so a move of 37
    // hours carries the clock past it.
    MoveCalendar(TimeSpan::FromHours(37));
    WaitFor("dialogEvent");
    EXPECT_EQ(TextOf("dialogEvent/titleText"), "Shell Rush");
    WaitFor("dialogEvent/alert");
    EXPECT_EQ(TextOf("dialogEvent/alert"), "New event!");
    RunSeconds(1.3);  // the banner bounces in
    Screenshot("liveEventStarting");
    // The picture, the time left and the button stand in the middle of the panel, under its title.
    const float middle = Sight::ScreenBox(*Find("dialogEvent/panel")).Center().x;
    for (const char* part : {"dialogEvent/art", "dialogEvent/timeRow", "dialogEvent/ok"}) {
        EXPECT_NEAR(Sight::ScreenBox(*Find(part)).Center().x, middle, 2.0f) << part;
    }
    // The start time has passed, yet the event does not run until its intro is closed.
    EXPECT_NE(EventState(), EventStateType::ACTIVE);
    PressOk();
    WaitUntilGone("dialogEvent");
    WaitUntil([] { return Events().IsEventActive(); });
    // With no prize machine of its own, the event's button names the event rather than counting tokens.
    WaitUntil(AtHome);
    RunSeconds(1);
    EXPECT_TRUE(IsVisible("homeScreen/events/label"));
    EXPECT_FALSE(IsVisible("homeScreen/events/tokens"));

    ASSERT_TRUE(Events().CurrencyCollect(30));
    ASSERT_TRUE(Events().CurrencyCollect(7));
    EXPECT_EQ(Events().GetCurrency(), 37);
    // Read before the calendar moves, so the difference at the end is the payout alone. Each token
    // becomes one shell: 30 + 7 = 37 tokens raise the total by 37.
    const int shells = Game::Inventory()->TotalCoins();

    MoveCalendar(TimeSpan::FromDays(5));
    WaitFor("dialogEvent");
    WaitFor("dialogEvent/alert");
    EXPECT_EQ(TextOf("dialogEvent/alert"), "The event is over");
    EXPECT_EQ(TextOf("dialogEvent/tokenAmount"), "37");
    EXPECT_EQ(TextOf("dialogEvent/shellAmount"), "37");
    RunSeconds(1.3);  // the banner bounces in
    Screenshot("liveEventFinishing");
    EXPECT_EQ(Game::Inventory()->TotalCoins(), shells) << "the shells come after the dialog";
    PressOk();
    WaitUntilGone("dialogEvent");
    WaitUntil([] { return EventState() == EventStateType::COMPLETED; });
    EXPECT_EQ(Game::Inventory()->TotalCoins(), shells + 37);
    EXPECT_EQ(Events().GetCurrency(), 0);
}

}  // namespace

namespace {

TEST_F(LiveEventPellunaJourney, AStartedEventDownloadsItsBundleDressesTheAquariumAndRunsDropItsTokens) {
    BootWithLanterns();

    // The longer wait leaves room for the download, since the intro does not come before the
    // bundle is on the device.
    WaitFor("dialogEvent", 20);
    EXPECT_EQ(TextOf("dialogEvent/titleText"), "Lantern Prizes");
    ASSERT_TRUE(Events().AreAssetsReady()) << "the intro comes once the bundle is on the device";
    Screenshot("liveEventLanternsStarting");
    PressOk();
    WaitUntilGone("dialogEvent");
    WaitUntil([] { return Events().IsEventActive(); });

    // Checked first because two null skins would also pass the comparison below.
    ASSERT_NE(Game::Aquarium()->CurrentSkin(), nullptr);
    EXPECT_EQ(Game::Aquarium()->CurrentSkin(), Events().GetSkin().Get()) << "the aquarium wears the event's skin";
    EXPECT_NE(Events().GetClamAccessory(), nullptr);
    EXPECT_NE(Events().GetEmblem(), nullptr);
    ASSERT_NE(Events().GetCollectibles(), nullptr);
    // Exactly one collectible is required here; the call to `front()` further down needs the list
    // not to be empty.
    ASSERT_EQ(Events().GetCollectibles()->size(), 1u);
    EXPECT_NE(Events().GetCurrencyIcon(), nullptr) << "the token's sprite is the event's currency icon";
    ASSERT_NE(Game::Camera()->EventParticles(), nullptr) << "the lantern embers drift through the camera's view";
    SimulateWater();
    RunSeconds(3);
    Screenshot("liveEventLanternsHome");

    // The token's template joined the run's pickups.
    const Ref<EntityTemplateBase> token = Events().GetCollectibles()->front().m_ent->Entity();
    EXPECT_EQ(token->Id(), "lanternTokenPickup");
    ASSERT_NE(Game::Entities()->FindClass("pickup"), nullptr);
    // Spawned by id through the "pickup" class, the way a run would name it, at the origin with no
    // rotation and unit scale. It is despawned right after, so the test leaves no token in the
    // world.
    const Ref<EntityBase> spawned =
        Game::Entities()->FindClass("pickup")->Spawn(token->Id(), Vec3(0), glm::identity<Quat>(), Vec3(1));
    EXPECT_NE(spawned, nullptr) << "the run's pickups can spawn the event's token";
    if (spawned) Game::Entities()->Despawn(spawned->Owner());

    // The event brings its own banner cue, which the game plays by name while the event's assets are loaded.
    const Ref<SoundGroupSet> sound = Events().AssestsPelluna()->GetSound();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->HasCreatedGroups());
    const Ref<SoundGroup> dialogCue = sound->Group("liveEventDialog");
    ASSERT_NE(dialogCue, nullptr);
    EXPECT_EQ(dialogCue->Bus(), "SFX");
    // Compares the pointers, so a different cue of the same name would fail here.
    EXPECT_EQ(Resources::Load<SoundGroup>("liveEventDialog").Get(), dialogCue.Get())
        << "the name finds the event's cue";
    EXPECT_TRUE(static_cast<bool>(dialogCue->Play({}))) << "its clip is in the bundle";

    // No frame runs between this call and the checks below, so the sound set and its cue have to
    // be gone by the time the call returns.
    Events().CompleteCurrentEvent("");
    EXPECT_FALSE(sound) << "the event's sound set went with its bundle";
    EXPECT_FALSE(AudioManager::Exists("liveEventDialog")) << "the cue goes with the event's bundle";
}

}  // namespace

namespace {

/// Event data as the server sends it, starting that many hours from now and lasting a week.
std::string EventData(const std::string& id, double startHours, int overrideLevel = 0, int minVersion = 0) {
    // An hour is 3,600,000 ms, and the product is formed as a double before the cast, so parts of
    // an hour count. A value of -1 starts the event an hour ago. The period is 7 days and the
    // announcing 1 day: an event 12 hours off is already announced, one 72 hours off is not, and
    // one begun 240 hours ago ended 3 days ago.
    const int64_t start = ExtensionsTime::ToJsMillis(WallClock::UtcNow()) + int64_t(startHours * 3600'000);
    return fmt::format(R"({{"id": "{}", "dateStart": {}, "periodSeconds": 604800, "announcePeriodSeconds": 86400,
                            "overrideLevel": {}, "minVersion": {}}})",
                       id, start, overrideLevel, minVersion);
}

// Feeds server data by hand and asks for the target state, which is worked out from the clock and
// the current event. The home does not act on it here, so the stored state changes only where the
// test sets it or completes the event.
TEST_F(LiveEventPellunaJourney, ServerDataReplacesTheEventOnlyByItsRulesAndTheTargetFollowsTheClock) {
    WriteContent("news.json", "{}");
    WriteContent("gifts.json", "{}");
    WriteContent("events/schedule.json", R"({"events": []})");
    // With a single fish the home leaves events alone, so the rules can be asked one by one.
    Boot();
    LiveEventPelluna& events = Events();
    ASSERT_FALSE(events.IsPlayerReadyForEvents());
    // A dash stands for no current event, so the table can compare ids without a special case.
    const auto currentId = [&events] { return events.HasCurrentEvent() ? events.CurrentEvent()->id : "-"; };

    // A row is one step of a sequence rather than a case of its own: it starts from the event the
    // rows before it left behind. Moving or removing a row changes what the later ones mean.
    struct Case {
        const char* what;
        std::string data;
        const char* idAfter;
        EventStateType target;
    };
    // "far" is accepted with its start 72 hours away. The same id at level 0 with a start 12 hours
    // away is refused, so the target stays NONE; level 1 lets that start in, and 12 hours is
    // inside the 24 of the announcing. The last two rows carry level 2, above the current 1, so
    // the level rule would admit them and their times are what gets them refused.
    const Case cases[] = {
        {"nonsense is dropped", "{not json", "-", EventStateType::NONE},
        {"an event already over is dropped", EventData("old", -24 * 10), "-", EventStateType::NONE},
        {"an event a few days off waits unannounced", EventData("far", 72), "far", EventStateType::NONE},
        {"the same id at the same level is refused", EventData("far", 12), "far", EventStateType::NONE},
        {"a higher level replaces it, now within its announcing", EventData("far", 12, 1), "far",
         EventStateType::ANNOUNCED},
        {"another id is refused while it runs", EventData("other", -1), "far", EventStateType::ANNOUNCED},
        {"a start past any date is refused when read",
         R"({"id": "far", "dateStart": 1000000000000000000, "periodSeconds": 604800, "overrideLevel": 2})", "far",
         EventStateType::ANNOUNCED},
        {"so is a period of a million years",
         fmt::format(R"({{"id": "far", "dateStart": {}, "periodSeconds": 2000000000, "cutoffSeconds": -5,
                         "overrideLevel": 2}})",
                     ExtensionsTime::ToJsMillis(WallClock::UtcNow())),
         "far", EventStateType::ANNOUNCED},
    };
    for (const Case& c : cases) {
        events.ServerUpdate(c.data, nullptr);
        EXPECT_EQ(currentId(), c.idAfter) << c.what;
        // The first two rows leave no event, so their target is not compared.
        if (events.HasCurrentEvent()) EXPECT_EQ(events.GetTargetEventState(), c.target) << c.what;
    }
    EXPECT_TRUE(TookError("the server's event 'far' is refused: its times are out of range"));
    // Runs frames so that anything left over from the refused data would show itself.
    RunSeconds(1);
    EXPECT_EQ(currentId(), "far") << "Refused once, and nothing throws in the frames after.";
    // The refused rows carried level 2; finding 1 here shows that nothing of them was copied into
    // the current event.
    EXPECT_EQ(events.CurrentEvent()->overrideLevel, 1);

    // Completing the event frees its place. Before this, data with another id was refused even
    // though its event had already started.
    events.CompleteCurrentEvent("");
    events.ServerUpdate(EventData("started", -1), nullptr);
    EXPECT_EQ(currentId(), "started") << "once the current event is over another takes its place";
    EXPECT_EQ(events.GetTargetEventState(), EventStateType::ACTIVE) << "an event seen after its start starts at once";

    events.CompleteCurrentEvent("");
    // Apart from its version this event matches the one above, which was ACTIVE, so the required
    // version alone changes the answer.
    events.ServerUpdate(EventData("newer", -1, 0, 99999), nullptr);
    EXPECT_EQ(events.GetTargetEventState(), EventStateType::UPDATE_REQUIRED) << "too old a game asks for an update";
    // The target is a state to move to, so once UPDATE_REQUIRED has been set, NONE means there is
    // no move to make.
    events.SetNewState(EventStateType::UPDATE_REQUIRED, "");
    EXPECT_EQ(events.GetTargetEventState(), EventStateType::NONE) << "and stays there while it is too old";
}

}  // namespace

namespace {

// Finds one creature by tapping it and the others by direct calls, with a relaunch in between, so
// the count has to survive in what the game saved.
TEST_F(LiveEventPellunaJourney, HiddenCreaturesStayFoundAfterARelaunchAndTheQuestPaysOnce) {
    WriteContent("news.json", "{}");
    WriteContent("gifts.json", "{}");
    WriteContent(
        "events/schedule.json",
        R"({"events": [{"definition": "hiddenObjects", "bundle": "eventHiddenObjects", "day": 0, "hour": 0}]})");
    Boot(ReadyPlayer());
    WaitFor("dialogEvent", 20);
    PressOk();
    WaitUntilGone("dialogEvent");
    WaitUntil([] { return Events().IsEventActive(); });
    ASSERT_TRUE(Events().IsEventHiddenObject());
    EXPECT_EQ(Events().GetQuestTarget(), 3);
    // Without an icon of its own the quest draws the game's stickers, each of the nine alike.
    std::set<std::string> stickers;
    // The set drops repeats, so its size is the number of different stickers drawn. With nine
    // equally likely, the chance that 400 draws miss one is about 9 × (8/9)^400, near 3 in 10^20,
    // so the check does not fail by bad luck.
    for (int draw = 0; draw < 400; ++draw) stickers.insert(Events().GetQuestCollectibleSpriteName());
    EXPECT_EQ(stickers.size(), 9u);
    EXPECT_TRUE(stickers.contains("Stickers/sticker1") && stickers.contains("Stickers/sticker9"));
    EXPECT_NE(Events().GetQuestCollectibleSprite(), nullptr);

    // The kelp forest dresses the aquarium, and runs drop its tokens.
    ASSERT_NE(Game::Aquarium()->CurrentSkin(), nullptr);
    EXPECT_EQ(Game::Aquarium()->CurrentSkin(), Events().GetSkin().Get());
    EXPECT_NE(Events().GetSetPiece(), nullptr);
    EXPECT_NE(Events().GetClamAccessory(), nullptr);
    EXPECT_NE(Game::Camera()->EventParticles(), nullptr);
    ASSERT_EQ(Events().GetCollectibles()->size(), 1u);
    EXPECT_EQ(Events().GetCollectibles()->front().m_ent->Entity()->Id(), "kelpTokenPickup");
    ASSERT_NE(Events().AssestsPelluna()->GetSound(), nullptr);
    EXPECT_NE(Events().AssestsPelluna()->GetSound()->Group("liveEventDialog"), nullptr);
    SimulateWater();
    RunSeconds(3);
    Screenshot("liveEventKelpHome");

    // One waits on the home screen.
    Game::State()->StateHome()->UiHome()->Show();
    WaitFor("homeScreen/hiddenJelly");
    RunSeconds(1);
    Screenshot("liveEventHiddenJelly");
    // The tap alone must raise the count to 1. The same id is then added by a direct call, which
    // shows that repeats are dropped whichever way they come.
    Tap("homeScreen/hiddenJelly");
    WaitUntilGone("homeScreen/hiddenJelly");
    EXPECT_EQ(Events().GetQuestHiddenObjectNumberFound(), 1);
    Events().AddUniqueCollectible("hiddenJelly");
    EXPECT_EQ(Events().GetQuestHiddenObjectNumberFound(), 1) << "a creature found is counted once";
    Events().AddUniqueCollectible("kelpMonster");
    EXPECT_EQ(Events().GetQuestHiddenObjectNumberFound(), 1) << "only the quest's creatures count";

    RelaunchWithServer();
    // No dialog is pressed after the relaunch: the event is active again from its saved state.
    WaitUntil([] { return Events().IsEventActive(); });
    EXPECT_EQ(Events().GetQuestHiddenObjectNumberFound(), 1) << "found creatures stay found";
    EXPECT_FALSE(Events().RequiresUICollectible("hiddenJelly"));
    RunSeconds(1);
    EXPECT_FALSE(IsVisible("homeScreen/hiddenJelly")) << "and do not hide again";

    // These two bring the count from 1 to the target of 3.
    Events().AddUniqueCollectible("hiddenSnail");
    Events().AddUniqueCollectible("hiddenCrab");
    EXPECT_TRUE(Events().HasCompletedQuestCollectibles());
    // A finished quest puts a step of its own before COMPLETED. Giving the prize is what lets the
    // target move on.
    EXPECT_EQ(Events().GetTargetEventState(), EventStateType::HIDDEN_OBJECT_COMPLETE)
        << "the event waits for its quest to pay";
    Events().GiveQuestPrize();
    EXPECT_EQ(Events().GetTargetEventState(), EventStateType::COMPLETED);
}

}  // namespace

namespace {

// Drives the prize machine by direct calls, with no dialogs or animation, so each rule on slots,
// price and completion can be checked by itself.
TEST_F(LiveEventPellunaJourney, ThePrizeMachineFillsItsSlotsSellsPlaysForTokensAndEndsWhenItsPrizesAreWon) {
    WriteContent("news.json", "{}");
    WriteContent("gifts.json", "{}");
    WriteContent("events/schedule.json", R"({"events": []})");
    Boot();  // one fish: the home leaves the event to the test
    LiveEventPelluna& events = Events();
    // An hour in the past, so the event is already due when it is handed over.
    const int64_t start = ExtensionsTime::ToJsMillis(WallClock::UtcNow()) - 3600'000;
    events.ServerUpdate(fmt::format(R"({{"id": "prizes", "dateStart": {}, "periodSeconds": 604800, "minVersion": 0,
        "completion": 1, "prizeMachine": {{"price": 10, "rarePrize": {{"item": "koiGold", "fallback": "gems25"}},
        "mainPrizes": [{{"item": "pipeBend", "fallback": "gems25"}}, {{"item": "pipeArch", "fallback": ""}},
                       {{"item": "gems25", "fallback": ""}}]}}}})",
                                    start),
                        nullptr);
    ASSERT_TRUE(events.HasCurrentEvent());
    // Makes the event live without its intro dialog. The slots are filled by this point, as the
    // checks below read them at once.
    events.SetCurrentEventLive();
    ASSERT_TRUE(events.IsEventActive());

    EXPECT_EQ(events.StatePelluna().mainPrizes.size(), 3u) << "one slot for each of the machine's main prizes";
    EXPECT_EQ(events.GetMainPrize(0), "pipeBend");
    // Slots run from 0 to 2. An index on either side gives an empty string, and winning such a
    // slot gives an empty optional.
    EXPECT_EQ(events.GetMainPrize(-1), "");
    EXPECT_EQ(events.GetMainPrize(3), "");
    EXPECT_EQ(events.GetPrizeMachineRarePrize(), "koiGold");
    EXPECT_FALSE(events.WinSecondaryPrize(3)) << "a slot outside the machine wins nothing";

    ASSERT_TRUE(events.CurrencyCollect(9));
    // With 9 tokens against a price of 10 the refusal must leave both the tokens and the count of
    // plays untouched. One more token makes exactly 10, which is enough and leaves 0.
    EXPECT_FALSE(events.TryPurchasePrizecano()) << "one token short";
    EXPECT_EQ(events.GetCurrency(), 9);
    EXPECT_EQ(events.GetNumPrizePlays(), 0);
    ASSERT_TRUE(events.CurrencyCollect(1));
    EXPECT_TRUE(events.TryPurchasePrizecano());
    EXPECT_EQ(events.GetCurrency(), 0);
    EXPECT_EQ(events.GetNumPrizePlays(), 1);

    // Three slots are won after a single paid play, so winning does not itself ask for a play;
    // whoever calls this has to have taken the price first.
    const std::optional<AwardRecord> pair = events.WinSecondaryPrize(0);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->identifier, "pipeBend");
    EXPECT_EQ(pair->amount, 2) << "a small common decoration comes in a pair";
    EXPECT_TRUE(Game::Inventory()->IsUnlocked("pipeBend"));
    // Slot 2 holds gems, so the award is a currency with an amount of 25 instead of an item. Slots
    // are won in the order 0, 2, 1, so they need not be taken in sequence.
    const std::optional<AwardRecord> gems = events.WinSecondaryPrize(2);
    ASSERT_TRUE(gems);
    EXPECT_EQ(gems->awardType, AwardType::CURRENCY);
    EXPECT_EQ(gems->identifier, "GM");
    EXPECT_EQ(gems->amount, 25);
    // Two of the three slots are won at this point, one short of completion.
    EXPECT_FALSE(events.HasCompletePrizeMachine());
    ASSERT_TRUE(events.WinSecondaryPrize(1));
    EXPECT_EQ(events.GetNumMainPrizesWon(), 3);
    EXPECT_TRUE(events.HasCompletePrizeMachine()) << "fixed main prizes all won end the event";
    EXPECT_EQ(events.GetTargetEventState(), EventStateType::COMPLETED);

    // The main prizes alone completed the machine, without the rare one. It can still be won now,
    // because the COMPLETED target was only worked out and the event has not been moved to it.
    const std::optional<AwardRecord> rare = events.WinRarePrize();
    ASSERT_TRUE(rare);
    EXPECT_EQ(rare->identifier, "koiGold");
    EXPECT_TRUE(events.IsRarePrizeWon());
    EXPECT_EQ(events.GetBonusPrizeSection(), nullptr) << "no bonus part once the rare prize is won";
}

}  // namespace

namespace {

TEST_F(LiveEventPellunaJourney, ACorruptBundleBringsTheRetryDialogAndTheRetryBringsTheEvent) {
    // Written before the boot so that the first download already meets it.
    WriteContent("bundles/eventPrizeMachine.zip", "this is no zip at all");
    BootWithLanterns();

    WaitFor("dialog", 20);
    EXPECT_EQ(TextOf("dialog/titleText"), "The event didn't arrive");
    EXPECT_FALSE(Events().AreAssetsReady());
    EXPECT_TRUE(TookError("Failed loading AssetBundle"));
    EXPECT_TRUE(TookError("Failed loading bundle from file"));
    Screenshot("liveEventRetry");
    // The good bundle has to be in place before the retry is tapped, or the second download would
    // meet the broken file again.
    ServeBundle("eventPrizeMachine");
    RunSeconds(2);
    // Two seconds have passed in which a second question could have been queued. The dialog in
    // view is not part of this number, since it is still there to be tapped next.
    EXPECT_EQ(Game::Ui()->DialogManager().GetNumDialogsOnStack(), 0) << "the question is asked once";
    Tap("dialog/ok");
    WaitUntilGone("dialog");

    WaitFor("dialogEvent", 30);
    EXPECT_EQ(TextOf("dialogEvent/titleText"), "Lantern Prizes");
    EXPECT_TRUE(Events().AreAssetsReady()) << "the retry fetched the whole bundle";
    // One tap on the retry, one retry counted.
    EXPECT_EQ(Events().State().retryData.value().m_retryCount, 1);
    PressOk();
    WaitUntil([] { return Events().IsEventActive(); });
}

}  // namespace

namespace {

/// The running event's stored bundle, as the game keeps it.
std::filesystem::path StoredBundle() {
    // The file is named by the bundle's hash. This needs a current event that has a bundle, and it
    // only builds the path, so the callers check that the file exists.
    return GameOrvex::FileManager().GetFilePath(LiveEventFeature::EVENT_BUNDLE_FILE_STORE,
                                                Game::LiveEvents()->CurrentEvent()->GetAssetBundleInfo()->hash);
}

/// Cuts the running event's stored bundle in half, as a full disk or a crash while writing leaves it.
void CutStoredBundle() {
    // A file is still found afterwards, but it no longer opens: 1000 bytes become 500. A failed
    // ASSERT leaves this function alone, not the test that called it.
    const std::filesystem::path file = StoredBundle();
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

/// Takes the running event's stored bundle away, as a cleaner of the device's space or a lost folder does.
void DeleteStoredBundle() {
    // Leaves no file to open, so the game goes to the server without first failing on a damaged
    // one.
    const std::filesystem::path file = StoredBundle();
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

}  // namespace

/// Plays a running event whose stored bundle `lose` harms: while the server has it, it is fetched again and the
/// tokens stay; once the server cannot give it either, the event ends as at its end, its tokens turned into shells.
void LiveEventPellunaJourney::PlayAnEventWhoseBundleIsLost(void (*lose)(), bool damaged) {
    // Runs in three parts: the bundle is lost but can be fetched, it is lost for good, and it is
    // back after the event has been paid out. A failed ASSERT returns from here to the calling
    // test, which has nothing left to do.
    BootWithLanterns();
    WaitFor("dialogEvent", 20);
    PressOk();
    // Both are needed: tokens count only in an active event, and `lose` expects a bundle already
    // in the store.
    WaitUntil([] { return Events().IsEventActive() && Events().AreAssetsReady(); });
    ASSERT_TRUE(Events().CurrencyCollect(37));

    // The server still has it: the event runs on, dressed again, with its tokens.
    lose();
    RelaunchWithServer();
    RunSeconds(2);
    // The event's clam may speak its words meanwhile; the home fetches on once it has been heard.
    for (int wait = 0; wait < 60 && !Events().AreAssetsReady(); ++wait) {
        HearOutTheClam();
        RunSeconds(0.5);
    }
    ASSERT_TRUE(Events().AreAssetsReady()) << "the bundle is fetched again and loaded";
    if (damaged) {
        EXPECT_TRUE(TookError("Failed loading AssetBundle"));
        EXPECT_TRUE(TookError("Had file but didnt get bundle"));
    }
    EXPECT_EQ(EventState(), EventStateType::ACTIVE);
    EXPECT_TRUE(Events().IsEventActive());
    EXPECT_EQ(Events().GetCurrency(), 37) << "the tokens stay the player's";
    WaitUntil([] { return Game::Aquarium()->CurrentSkin() == Events().GetSkin().Get(); });
    // The wait above would also end on two null skins, so the skin is checked for being there.
    EXPECT_NE(Game::Aquarium()->CurrentSkin(), nullptr) << "the aquarium wears the event's skin again";
    SimulateWater();
    RunSeconds(2);
    Screenshot(damaged ? "liveEventBundleFetchedAgain" : "liveEventMissingBundleFetchedAgain");

    // Nor can it be had again: the event ends as at its end, and the tokens left become shells.
    lose();
    // Replaced before the relaunch, so neither the store nor the server has a bundle that opens.
    WriteContent("bundles/eventPrizeMachine.zip", "this is no zip at all");
    RelaunchWithServer();
    // Taken before the dialog is closed, because the tokens are paid out only then.
    const int shells = Game::Inventory()->TotalCoins();
    WaitFor("dialogEvent/alert", 30);
    // The server's broken bundle does not open either.
    EXPECT_TRUE(TookError("Failed loading AssetBundle"));
    if (damaged) EXPECT_TRUE(TookError("Had file but didnt get bundle"));
    EXPECT_TRUE(TookError("Failed loading bundle from file"));
    EXPECT_TRUE(TookError("could not be had again"));
    EXPECT_EQ(TextOf("dialogEvent/alert"), "The event is over");
    EXPECT_EQ(TextOf("dialogEvent/tokenAmount"), "37");
    EXPECT_EQ(TextOf("dialogEvent/shellAmount"), "37");
    RunSeconds(1.3);  // the banner bounces in
    Screenshot(damaged ? "liveEventBundleLostEnds" : "liveEventMissingBundleLostEnds");
    PressOk();
    WaitUntilGone("dialogEvent");
    WaitUntil([] { return EventState() == EventStateType::COMPLETED; });
    EXPECT_EQ(Game::Inventory()->TotalCoins(), shells + 37);
    EXPECT_EQ(Events().GetCurrency(), 0);
    EXPECT_EQ(Events().State().completeReason, "badData") << "the event keeps why it ended";
    // The name "x" is a filler: any name gives a path whose parent is the store's folder.
    // `is_empty` throws when the folder does not exist, so the folder itself has to remain.
    EXPECT_TRUE(std::filesystem::is_empty(
        std::filesystem::path(GameOrvex::FileManager().GetFilePath(LiveEventFeature::EVENT_BUNDLE_FILE_STORE, "x"))
            .parent_path()))
        << "the damaged file is not kept to be met again";

    // The shells stay, paid once.
    ServeBundle("eventPrizeMachine");
    RelaunchWithServer();
    RunSeconds(2);
    EXPECT_EQ(Game::Inventory()->TotalCoins(), shells + 37);
}

namespace {

// The halved file is found but fails to open, so the errors for a damaged file are expected.
TEST_F(LiveEventPellunaJourney, AStoredBundleThatNoLongerReadsIsFetchedAgainOrTheEventEndsPayingItsTokens) {
    PlayAnEventWhoseBundleIsLost(&CutStoredBundle, true);
}

// With no file there is nothing to fail on while the server still has the bundle. Later the
// server's broken copy brings load errors in this case too.
TEST_F(LiveEventPellunaJourney, AStoredBundleThatIsGoneIsFetchedAgainOrTheEventEndsPayingItsTokens) {
    PlayAnEventWhoseBundleIsLost(&DeleteStoredBundle, false);
}

// Writes no schedule of its own, so the choice is made from the server's usual one. The id is
// checked by its beginning, as the server adds more after the definition's name.
TEST_F(LiveEventPellunaJourney, EventsWhoseBundleIsMissingAreSkippedByTheServer) {
    WriteContent("news.json", "{}");
    WriteContent("gifts.json", "{}");
    RemoveContent("bundles/eventPrizeMachine.zip");
    RemoveContent("bundles/eventHiddenObjects.zip");
    Boot();
    WaitUntil([] { return Events().HasCurrentEvent(); }, 20);
    EXPECT_TRUE(Events().CurrentEvent()->id.starts_with("shellRush_")) << "the first event that needs no bundle";
    EXPECT_FALSE(Events().CurrentEvent()->NeedsAssetBundle());
}

}  // namespace

namespace {

// Slot 0 asks for a random decoration and slot 1 for a fixed one, so a kept draw and an unchanged
// prize can be told apart from a slot that was refilled.
TEST_F(LiveEventPellunaJourney, ARandomMainPrizeKeepsItsDrawThroughEveryLaunchAndCanBeWon) {
    WriteContent("news.json", "{}");
    WriteContent("gifts.json", "{}");
    WriteContent("events/schedule.json", R"({"events": []})");
    Boot();
    LiveEventPelluna& events = Events();
    const int64_t start = ExtensionsTime::ToJsMillis(WallClock::UtcNow()) - 3600'000;
    // This data names neither a rare prize nor a completion rule, and the event must still go live
    // without them.
    events.ServerUpdate(fmt::format(R"({{"id": "drawn", "dateStart": {}, "periodSeconds": 604800, "minVersion": 0,
        "prizeMachine": {{"price": 10, "mainPrizes": [{{"item": "randomCommonDeco", "fallback": "gems25"}},
                                                      {{"item": "pipeBend", "fallback": "gems25"}}]}}}})",
                                    start),
                        nullptr);
    events.SetCurrentEventLive();
    ASSERT_TRUE(events.IsEventActive());
    // Read after the event went live, when the placeholder has been replaced by a real item id.
    // The fallback would mean that nothing could be drawn.
    const std::string drawn = events.GetMainPrize(0);
    ASSERT_NE(drawn, "randomCommonDeco") << "the token is drawn at the start";
    ASSERT_NE(drawn, "gems25") << "a player short of common decorations gets one";
    EXPECT_EQ(Game::Inventory()->GetCatalogItemById(drawn)->ItemClass, "aquariumDeco");

    // Every launch of the event volcano checks the slots; the drawn decoration is what the slot should hold.
    for (int launch = 0; launch < 3; ++launch) events.ValidatePrizes();
    EXPECT_EQ(events.GetMainPrize(0), drawn);
    EXPECT_EQ(events.GetMainPrize(1), "pipeBend");
    const std::optional<AwardRecord> won = events.WinSecondaryPrize(0);
    ASSERT_TRUE(won);
    EXPECT_EQ(won->identifier, drawn);
}

}  // namespace

namespace {

// Sends the same command twice, once to an announced event and once to a running one. The state at
// the moment it arrives is the only thing that may change the outcome.
TEST_F(LiveEventPellunaJourney, TheServersCancelEndsARunningEventAndLeavesAnAnnouncedOneAlone) {
    WriteContent("news.json", "{}");
    WriteContent("gifts.json", "{}");
    Schedule("shellRush", 1, 12);
    Boot(ReadyPlayer());
    WaitFor("dialogEvent");
    PressOk();
    WaitUntil([] { return EventState() == EventStateType::ANNOUNCED; });

    WriteContent("commands.json", R"({"commands": [{"command": "cancelEvents"}]})");
    Client().ForceServerUpdate();
    // Waits for the fetch to begin and then for it to end. With the second wait alone, the test
    // could go on before the fetch had started and find the event untouched for the wrong reason.
    WaitUntil([] { return Client().IsFetchInProgress(); });
    WaitUntil([] { return !Client().IsFetchInProgress(); });
    RunSeconds(1);
    EXPECT_EQ(EventState(), EventStateType::ANNOUNCED) << "only a running event is cancelled";

    // Taken away before the event starts, or a later fetch could cancel it before any tokens are
    // collected.
    RemoveContent("commands.json");
    MoveCalendar(TimeSpan::FromHours(37));
    WaitFor("dialogEvent/alert");
    PressOk();
    WaitUntil([] { return Events().IsEventActive(); });
    ASSERT_TRUE(Events().CurrencyCollect(12));
    const int shells = Game::Inventory()->GetCurrency("ST");
    WriteContent("commands.json", R"({"commands": [{"command": "cancelEvents"}]})");
    Client().ForceServerUpdate();
    // No dialog is pressed from here on: the cancel itself completes the event and pays, so 12
    // tokens become 12 shells at once.
    WaitUntil([] { return !Events().IsEventActive(); });
    EXPECT_EQ(EventState(), EventStateType::COMPLETED);
    EXPECT_EQ(Events().State().completeReason, "serverCancel") << "the event keeps why it ended";
    EXPECT_EQ(Events().GetCurrency(), 0);
    EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shells + 12) << "the tokens left become shells";

    // They stay shells after a relaunch, and are not paid twice.
    Relaunch();
    UseServer();
    WaitUntil([] { return Game::Instance()->IsInited(); });
    RunSeconds(2);
    EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shells + 12);
    EXPECT_EQ(Events().State().completeReason, "serverCancel");
}

}  // namespace
