/*
 * Gives the framework's live event feature a minimal game side and follows events from SetNewEvent
 * through download, going live, completion, retry and reset. The fixture boots a game, then builds
 * its own feature on that game's feature manager, and the tests mostly wait on the download state
 * that its asset handler reports. Event, currency, retry count and calendar live in one save
 * container, which State(), SaveState() and the asset handler all reach through m_save, so
 * CreateSaveState() has to succeed before they are used.
 */
#include "engine/text/Localisation.h"
#include "framework/io/files/FileManager.h"
#include "framework/save/StateSaveContainer.h"
#include "journeys/live/LiveJourney.h"
#include "live/events/LiveEventDefinition.h"
#include "live/events/LiveEventFeature.h"
#include "platform/Platform.h"

// The framework's live events, driven by the least game that can carry them, against the local server.

namespace {

using DownloadState = LiveEventAssets::DownloadState;
using EventStateType = LiveEventState::EventStateType;

class TestEventDefinition : public LiveEventDefinition {
public:
    bool Validate() const override { return true; }
};

struct TestEventState : LiveEventState {
    void Describe(Fields& fields) override {
        LiveEventState::Describe(fields);
        fields("currentEvent", currentEvent);
    }
    // The cast gives null for a definition of another class, so such a definition leaves the state
    // with no event instead of a wrongly typed one.
    void SetCurrentEvent(std::shared_ptr<LiveEventDefinition> definition) override {
        currentEvent = std::dynamic_pointer_cast<TestEventDefinition>(definition);
    }
    LiveEventDefinition* CurrentEvent() const override { return currentEvent.get(); }

    std::shared_ptr<TestEventDefinition> currentEvent;
};

class TestAssets : public LiveEventAssets {
public:
    using LiveEventAssets::LiveEventAssets;
    // These hooks stay empty, so the icon and feature art that the first test checks come without
    // any help from the game side.
    void LoadGameAssets() override {}
    void DoGameReleaseAssets() override {}
    void InitSound() override {}
};

class TestLiveEvents : public LiveEventFeature {
public:
    using LiveEventFeature::LiveEventFeature;

    LiveEventState& State() override { return m_save->State(); }
    int MaxEventDays() const override { return 20; }
    // Saved state is loaded as soon as the container exists. A null container is reported as
    // false, and State() must not be called then, since it dereferences m_save unchecked.
    bool CreateSaveState() override {
        m_save = StateSaveContainer<TestEventState>::CreateWithKey("testLiveEvents", FeatureManager());
        if (m_save) m_save->LoadState();
        return m_save != nullptr;
    }
    std::unique_ptr<LiveEventAssets> CreateAssetHandler() override {
        return std::make_unique<TestAssets>(m_save->State().currentEvent, m_save->State().eventState);
    }
    bool ServerUpdate(const std::string&, const std::string*) override { return true; }
    // Counts the request instead of sending one. The tests play the server's part themselves by
    // calling SetNewEvent() again.
    void RequestServerUpdate() override { ++serverRequests; }
    bool TriggerEventStateChange(EventStateType) override { return false; }
    // The target is the state the event is in already, so this game asks for no change of its own;
    // the tests go live, complete and cancel by calling the feature directly.
    EventStateType GetTargetEventState() override { return State().eventState; }
    void SaveState() override { m_save->SaveState(); }
    std::string SupportGetEventState() override { return ""; }
    bool IsPlayerReadyForEvents() override { return true; }
    bool CanUpdateEvents() override { return true; }
    std::optional<NotificationFeature::NotificationInfo> SetEventStartNotification() override { return std::nullopt; }
    std::optional<NotificationFeature::NotificationInfo> SetEventEndNotification() override { return std::nullopt; }

    int serverRequests = 0;

private:
    std::unique_ptr<StateSaveContainer<TestEventState>> m_save;
};

class LiveEventFeatureJourney : public LiveJourney {
protected:
    // Content and bundle are in place before Boot(), so the game finds them when it starts. The
    // feature comes after, because it needs the running game's feature manager, and a failed
    // LoadSettings() ends the setup before Init().
    void SetUp() override {
        WriteContent("gifts.json", "{}");
        WriteContent("news.json", "{}");
        // The game's own live events stay without an event, and leave the bundle store to this test's.
        WriteContent("events/schedule.json", R"({"events": []})");
        ServeBundle("testEvent");
        Boot();
        m_events = std::make_unique<TestLiveEvents>(Game::FeatureManager());
        ASSERT_TRUE(m_events->LoadSettings());
        m_events->Init();
    }

    // Each call makes a new object with the same id, so a second one counts as the same event sent
    // again. It starts now and lasts 7 * 24 * 3600 = 604800 seconds, seven days, below the 20 of
    // MaxEventDays(). The hash is also the bundle's file name in the store.
    std::shared_ptr<TestEventDefinition> Event(const std::string& hash = "testEvent-1") {
        auto event = std::make_shared<TestEventDefinition>();
        event->id = "lanterns_1";
        event->icon = "testIcon";
        event->featureArt = "testArt";
        event->dateStart = ExtensionsTime::ToJsMillis(WallClock::UtcNow());
        event->periodSeconds = 7 * 24 * 3600;
        event->bundleAndroid = LiveEventDefinition::AssetBundle{Server().Url() + "/bundles/testEvent.zip", hash, 7};
        return event;
    }
    // NONE also stands for having no asset handler yet, so the tests can poll this right after
    // SetNewEvent().
    DownloadState Download() const {
        return m_events->Assets() ? m_events->Assets()->CurrentDownloadState() : DownloadState::NONE;
    }
    static std::filesystem::path BundleFile(const std::string& hash) {
        return GameOrvex::FileManager().GetFilePath(LiveEventFeature::EVENT_BUNDLE_FILE_STORE, hash);
    }

    std::unique_ptr<TestLiveEvents> m_events;
};

TEST_F(LiveEventFeatureJourney, ANewEventDownloadsItsBundleAndLoadsItsArtWhenItGoesLive) {
    m_events->SetNewEvent(Event());
    EXPECT_EQ(m_events->State().eventState, EventStateType::NONE);
    WaitUntil([&] { return Download() == DownloadState::READY_TO_LOAD; });
    EXPECT_TRUE(std::filesystem::exists(BundleFile("testEvent-1")));
    EXPECT_TRUE(m_events->CurrentEvent()->AreAssetsDownloaded());

    // Going live comes after the wait for READY_TO_LOAD, because the art is loaded from the
    // downloaded bundle.
    m_events->SetCurrentEventLive();
    EXPECT_TRUE(m_events->IsEventActive());
    EXPECT_TRUE(m_events->AreAssetsReady());
    EXPECT_TRUE(m_events->GetIcon());
    EXPECT_TRUE(m_events->GetFeatureArt());
    EXPECT_GT(m_events->State().timing.value().endTime, 0) << "activation stamps the end";

    m_events->CompleteCurrentEvent(LiveEventState::RESULT_NORMAL);
    EXPECT_EQ(m_events->State().eventState, EventStateType::COMPLETED);
    EXPECT_FALSE(std::filesystem::exists(BundleFile("testEvent-1"))) << "a finished event's bundle is deleted";
}

TEST_F(LiveEventFeatureJourney, ACorruptDownloadIsNotKeptSoThatTheRetryFetchesItAfresh) {
    // The transfer itself succeeds but its content cannot be read as a bundle, which ends in
    // BAD_DATA; a refused request, as with the 503 further down, ends in ERROR.
    Server().SetFaults({.pathPrefix = "/bundles/", .garbage = true});
    m_events->SetNewEvent(Event());
    WaitUntil([&] { return Download() == DownloadState::BAD_DATA; });
    EXPECT_TRUE(TookError("Failed loading bundle from file"));
    EXPECT_TRUE(TookError("Failed loading AssetBundle"));
    EXPECT_FALSE(m_events->CurrentEvent()->AreAssetsDownloaded());
    // The name "x" is a placeholder: its parent is the store's folder, which must be empty.
    EXPECT_TRUE(std::filesystem::is_empty(BundleFile("x").parent_path())) << "no partial file is left";

    Server().ClearFaults();
    // The update raises a dialog, and the player's OK leads to one server request. The bundle is
    // fetched again once the event is sent anew below.
    m_events->UpdateEvent(false);
    WaitFor("dialog/ok");
    RunSeconds(1);
    Screenshot("live/eventRetry");
    EXPECT_EQ(TextOf("dialog/titleText"), "The event didn't arrive");
    Tap("dialog/ok");
    WaitUntil([&] { return m_events->serverRequests == 1; });
    EXPECT_EQ(m_events->State().retryData.value().RetryCount(), 1);
    EXPECT_EQ(m_events->State().eventState, EventStateType::ANNOUNCED);

    m_events->SetNewEvent(Event());  // the server sends it again
    WaitUntil([&] { return Download() == DownloadState::READY_TO_LOAD; });
    EXPECT_EQ(m_events->State().retryData.value().RetryCount(), 1) << "the count belongs to the event";
}

TEST_F(LiveEventFeatureJourney, AnEventSetWhileOfflineDownloadsOnceTheGameIsBackOnline) {
    Platform::Device().SetOnlineOverride(false);
    GameOrvex::InstanceOrvex()->CheckOnlineStatus();
    RunFrames(2);
    m_events->SetNewEvent(Event());
    EXPECT_EQ(Download(), DownloadState::NONE);

    // Being online again is followed by an explicit UpdateEvent(), which gives the feature the
    // occasion to start the download it did not begin offline.
    Platform::Device().SetOnlineOverride(true);
    GameOrvex::InstanceOrvex()->CheckOnlineStatus();
    RunFrames(2);
    m_events->UpdateEvent(false);
    WaitUntil([&] { return Download() == DownloadState::READY_TO_LOAD; });
}

TEST_F(LiveEventFeatureJourney, AFailedDownloadWaitsOutItsBackOffAndABundleNameMustBeAPlainFileName) {
    Server().SetFaults({.pathPrefix = "/bundles/", .status = 503});
    m_events->SetNewEvent(Event());
    // The back-off counts game time from the request, so the answer is waited for at a player's pace.
    AwaitRealTime([&] { return Download() == DownloadState::ERROR; });
    EXPECT_TRUE(TookError("Failed downloading assets"));
    Server().ClearFaults();
    // The server is already healthy here, so an ERROR that remains is due to the back-off. The 121
    // seconds that follow are well past the 30 it needs.
    m_events->UpdateEvent(false);
    EXPECT_EQ(Download(), DownloadState::ERROR) << "30 s must pass first";
    RunSeconds(121);
    m_events->UpdateEvent(false);
    WaitUntil([&] { return Download() == DownloadState::READY_TO_LOAD; });

    // Joined to the store's folder, this name would climb out of it. BAD_DATA is expected at once,
    // without a wait.
    m_events->SetNewEvent(Event("../../escape"));
    EXPECT_EQ(Download(), DownloadState::BAD_DATA);
    EXPECT_TRUE(TookError("Missing bundle info"));
}

TEST_F(LiveEventFeatureJourney, TheCalendarArrivesWithItsTextsAndAsksToBeLookedAtOnlyWhenNewer) {
    Client().ForceServerUpdate();
    WaitUntil([&] { return m_events->State().lastCalendar.has_value(); });
    EXPECT_TRUE(m_events->State().needsCalendarAcknowledgement);
    EXPECT_GE(m_events->GetEventCalendar().size(), 9u);
    EXPECT_EQ(StringTable::Localise("CAL/HIDDEN_KELP_TITLE"), "Hidden in the Kelp");
    m_events->AcknowledgeCalendar();

    // A copy with the version lowered by one and the list cut to one entry: a size of 1 proves
    // that it was stored, while the flag stays down as the acknowledgement left it.
    LiveEventCalendarData older = m_events->State().lastCalendar.value();
    older.m_versionNumber -= 1;
    older.eventCalendar.resize(1);
    m_events->OnCalandarUpdatedInternal(older);
    EXPECT_FALSE(m_events->State().needsCalendarAcknowledgement);
    EXPECT_EQ(m_events->GetEventCalendar().size(), 1u) << "an older calendar still replaces the stored one";
}

TEST_F(LiveEventFeatureJourney, CancellingAnAnnouncedEventDoesNothingAndAResetForgetsIt) {
    m_events->SetNewEvent(Event());
    WaitUntil([&] { return Download() == DownloadState::READY_TO_LOAD; });
    m_events->CancelEvent(LiveEventState::RESULT_SERVER_CANCEL);
    EXPECT_EQ(m_events->State().eventState, EventStateType::NONE);
    // Set by hand so that the 0 checked below shows the reset clearing it, not a value that was
    // never touched.
    m_events->State().currency = 40;
    m_events->ForceResetEvent(true);
    EXPECT_FALSE(m_events->HasCurrentEvent());
    EXPECT_EQ(m_events->State().currency, 0);
    EXPECT_EQ(m_events->serverRequests, 1);
    EXPECT_EQ(m_events->GetTimeTillStart(), TimeSpan{});
}

}  // namespace

REGISTER_TYPE(TestEventDefinition);
