#include <algorithm>
#include <fstream>
#include <set>

#include "aquarium/Aquarium.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Time.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeature.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/io/files/FileManager.h"
#include "game/Game.h"
#include "game/dialogs/UISaveGameEntryPelluna.h"
#include "game/save/CloudSaveDataPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "live/gifts/GiftManager.h"
#include "minigames/missions/MissionManager.h"
#include "platform/Platform.h"
#include "platform/games/LocalGamesService.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "services/cloudsave/CloudSaveFeature.h"
#include "services/cloudsave/CloudSaveProviderGoogleDrive.h"
#include "services/cloudsave/GoogleDriveDataSource.h"
#include "services/consent/ConsentFeature.h"
#include "services/gameservices/GameServicesFeature.h"

namespace {

// A player who has been here before, and has seen the toast that the first achievement brings.
constexpr const char* RETURNING_PLAYER = R"({"m_keys": ["sessionsTotal", "achievementToastSeen"], "m_values": [3, 1]})";
using Answers = LocalGamesService::Answers;
using Operation = LocalGamesService::Operation;

class CloudSaveJourney : public Journey {
protected:
    static CloudSaveFeature& Cloud() { return *Game::GetFeature<CloudSaveFeature>(); }
    static LocalGamesService& Service() { return Platform::Games(); }

    void LaunchHome() {
        Launch({{"stats", RETURNING_PLAYER}});
        WaitUntil(AtHome);
        RunSeconds(1);
    }

    /// Also after a restart, while there is no game for a frame.
    static bool AtHome() {
        return Game::Instance() && Game::State() && Game::State()->CurrentStateID() == "HOME" && Game::Inventory();
    }

    /// As the player does on the games service's own sign-in.
    /// Saves a game of 300 shells to the cloud from this device, then starts another on the same account, signed in.
    /// False, with nothing started, where the games service signs in at a start only with the consent feature.
    bool SaveThenStartElsewhereSignedIn(std::string& id) {
        LaunchHome();
        SignInAndSync();
        id = SaveOnce(300);
        const std::vector<FeatureType> features = FeatureList();
        if (std::ranges::none_of(features,
                                 [](const FeatureType& type) { return *type.base == typeid(ConsentFeature); })) {
            return false;
        }
        MoveToNewDevice();
        Platform::Games().SetAnswers(Answers::NORMALLY, Operation::SIGN_IN);
        Launch();
        return true;
    }

    /// Enough fish for the game to be worth a cloud record.
    static void PlayABit(int shells) {
        for (const char* fish : {"koiGold", "pufferSun", "jellyRose"}) Game::Inventory()->AwardItem(fish);
        Game::Inventory()->CloudReplaceBalances({{"ST", shells}, {"GM", 12}});
    }

    /// On the first free small place, as a drag from the collection leaves it.
    static void PlaceDecoration(const std::string& itemId) {
        const OwnedItemPtr item = Game::Inventory()->AwardItem(itemId);
        for (const Ref<AquariumPlacement>& placement : Game::Aquarium()->Placements()) {
            if (!placement->IsVacant() || placement->IsBlocked() || placement->IsLeaguePlacement() ||
                placement->GetPlacementType() != AquariumPlacementType::SMALL) {
                continue;
            }
            placement->PlaceDeco(placement->InstantiateDeco(item), true);
            return;
        }
        FAIL() << "no free place for " << itemId;
    }

    static int Shells() {
        for (const CurrencyAmount& balance : Game::Inventory()->GetCurrencyState()) {
            if (balance.code == "ST") return balance.amount;
        }
        return 0;
    }

    /// Waits for the dialog that asks this, and presses one of its buttons.
    void Answer(const std::string& question, const std::string& button) {
        WaitUntil(
            [&] { return TextOf("dialog/body").find(question) != std::string::npos && CanTap("dialog/" + button); });
        RunSeconds(0.5);
        Tap("dialog/" + button);
        WaitUntil([&] { return TextOf("dialog/body").find(question) == std::string::npos; });
    }

    void SavePoint() {
        Game::TriggerCloudSavePoint();
        RunFrames(10);
    }

    /// What the account's saved game holds, as another device would read it.
    static std::shared_ptr<CloudSaveDataPelluna> CloudCopy(const std::string& id) {
        const auto file = Service().Folder() / "accounts" / GamesService::PLACEHOLDER_NAME / "saves" / (id + ".data");
        if (!std::filesystem::exists(file)) return nullptr;
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return CloudSaveDataPelluna::FromSaveFormat(GoogleDriveDataSource::DecodeUtf16(bytes).value_or(""));
    }

    /// Plays a little and saves to the cloud; gives the record's id.
    std::string SaveOnce(int shells) {
        PlayABit(shells);
        SavePoint();
        WaitUntil([] { return Cloud().State().HasSaved(); });
        return Cloud().State().currentRecordId;
    }

    /// Saves this device's game, and then lets another device of the account get further with it.
    std::string SaveThenDivergeElsewhere(int shellsElsewhere) {
        const std::string id = SaveOnce(100);
        auto further = CloudCopy(id);
        further->timestamp += 60'000;
        further->currency = std::vector<CloudSaveDataPelluna::CurrencyState>{{"ST", shellsElsewhere}, {"GM", 12}};
        SaveFromElsewhere(*further);
        return id;
    }

    /// A signed-in game whose copy another device got further with while it was away; it comes back a minute later.
    std::string ComeBackAfterDivergingElsewhere() {
        LaunchHome();
        SignInAndSync();
        const std::string id = SaveThenDivergeElsewhere(5000);
        LeaveApp();
        ReturnToApp(TimeSpan::FromMinutes(1));
        return id;
    }

    /// The game is saved and closed; the save is then garbled and its latest backup gone, so that the next start
    /// brings back the day's backup, a game of 100 shells.
    void ComeBackFromTheDaysBackupOf100Shells() {
        Game::Instance()->SaveGame(true);
        Quit();
        ChangeProfile([](const std::filesystem::path& profile) {
            for (const auto& entry : std::filesystem::directory_iterator(profile / "backups")) {
                if (entry.path().filename().string().ends_with("-latest.db")) std::filesystem::remove(entry.path());
            }
            Files::Write(profile / "save.db", std::string(3000, '#'));
        });
        Launch();
        Answer("backup of", "ok");
        EXPECT_TRUE(TookError("the save is corrupt"));
        EXPECT_EQ(Shells(), 100) << "the backup's game";
    }

    /// Another device of the account saves this record.
    void SaveFromElsewhere(const CloudSaveDataPelluna& record) {
        bool done = false;
        Service().OpenSavedGame(
            record.recordId, [&](GamesService::Status, std::optional<GamesService::SavedGame> game) {
                Service().CommitSavedGame(*game, "elsewhere", GoogleDriveDataSource::EncodeUtf16(record.ToSaveFormat()),
                                          [&](GamesService::Status, auto) { done = true; });
            });
        WaitUntil([&] { return done; });
    }
};

}  // namespace

TEST_F(CloudSaveJourney, ASecondDeviceOnTheSameAccountGetsTheFishTheAquariumAndTheShellsBack) {
    LaunchHome();
    SignInAndSync();
    PlaceDecoration("coralFan");
    const std::string id = SaveOnce(640);
    ASSERT_TRUE(CloudCopy(id));
    EXPECT_EQ(CloudCopy(id)->GetNumberOfFish(), 4);
    EXPECT_EQ(CloudCopy(id)->aquarium.placements.size(), 1u);

    MoveToNewDevice();
    LaunchHome();
    EXPECT_EQ(Game::Inventory()->GetNumOwnedPelluna(), 1);
    EXPECT_EQ(Game::Aquarium()->GetNumPlaced("coralFan"), 0);
    const auto tutorialMissions = [] {
        const auto& held = Game::Missions()->MissionsState().missions;
        return std::ranges::count_if(held, [](const auto& mission) { return mission->Definition().Id() == "shells"; });
    };
    // As a new player's first run would give it.
    MissionManager& missions = *Game::Missions();
    missions.MissionsState().CreateNewMission(*missions.GetMissionDefinition("shells"), "koiBlue");
    ASSERT_EQ(tutorialMissions(), 1);
    SignInAndSync();
    ASSERT_TRUE(Cloud().HasRecordId(id));

    Tap("options");
    Tap("cloud");
    WaitFor("saveGameEntry/play");
    RunSeconds(0.5);
    Screenshot("cloud/saveList");
    // The record's words end before its buttons begin.
    for (const char* words : {"saveGameEntry/description", "saveGameEntry/saveTime"}) {
        EXPECT_FALSE(Sight::ScreenBox(*Find(words)).Overlaps(Sight::ScreenBox(*Find("saveGameEntry/play")))) << words;
    }
    // A game killed during the restore starts again from what the disk held at that moment. Each save says so before
    // it writes, so what the disk holds is looked at before every write of the restore and once it is over.
    const std::filesystem::path save = Platform::ProfileFolder() / "save.db";
    struct OnDisk {
        bool restoredShells, chosenRecord;
    };
    std::vector<OnDisk> disk;
    const auto look = [&] {
        const std::optional<std::string> purse = PreferenceStore::ReadBackupText(save, "currencies");
        const std::optional<std::string> state = PreferenceStore::ReadBackupText(save, "cloudSave");
        disk.push_back(
            {purse && purse->find("640") != std::string::npos, state && state->find(id) != std::string::npos});
    };
    const Tracked watching;
    Game::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::OnGameSaved, {&watching, look});
    Tap("saveGameEntry/play");
    WaitUntil([&] { return Cloud().State().currentRecordId == id; });
    look();
    ASSERT_GE(disk.size(), 3u) << "Before the game's save of what it took in, before the record's, and after.";
    for (size_t moment = 0; moment < disk.size(); ++moment) {
        // The chosen record beside the game this device held before would upload that game over the chosen one.
        EXPECT_TRUE(disk[moment].restoredShells || !disk[moment].chosenRecord) << "at write " << moment;
    }
    EXPECT_TRUE(disk.back().restoredShells) << "The restored shells are on the disk";
    EXPECT_TRUE(disk.back().chosenRecord) << "with the record they came from, or this device would save them to the "
                                             "cloud as another game beside the one it restored.";
    EXPECT_EQ(Game::Inventory()->GetNumOwnedPelluna(), 4);
    EXPECT_EQ(Shells(), 640);
    EXPECT_EQ(Game::Aquarium()->GetNumPlaced("coralFan"), 1);
    EXPECT_TRUE(Cloud().State().HasRestored());
    EXPECT_EQ(tutorialMissions(), 0) << "the restored player is past the first mission";
}

TEST_F(CloudSaveJourney, TheServicesOwnListOffersTheLatestGamesToBinOrPickAndAnswersOnce) {
    LaunchHome();
    SignInAndSync();
    const std::string id = SaveOnce(100);
    CloudSaveDataPelluna later = *CloudCopy(id);
    later.recordId = "laterGame";
    MoveCalendar(TimeSpan::FromMinutes(2));
    SaveFromElsewhere(later);

    using Picked = std::optional<GamesService::SavedGame>;
    std::vector<std::pair<GamesService::Status, Picked>> answers;
    const auto hear = [&](GamesService::Status status, Picked picked) { answers.emplace_back(status, picked); };
    Service().ShowSavedGamesPicker({.title = "Saved Game UI", .maxShown = 10, .allowDelete = true}, hear);
    WaitFor("uiGamesService/savedGameTemplate/bin");
    RunSeconds(0.5);
    Screenshot("cloud/servicePicker");
    EXPECT_EQ(TextOf("uiGamesService/savedGameTemplate/name"), "elsewhere") << "the latest first";
    Tap("uiGamesService/savedGameTemplate/bin");
    RunFrames(3);
    EXPECT_FALSE(CloudCopy("laterGame"));
    EXPECT_TRUE(answers.empty()) << "binning is no choice";
    Tap("uiGamesService/savedGameTemplate/play");
    WaitUntilGone("uiGamesService");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, GamesService::Status::SUCCESS);
    ASSERT_TRUE(answers[0].second);
    EXPECT_EQ(answers[0].second->name, id);

    // At most as many as asked for, without a bin when deleting is not allowed; closing it is an empty choice.
    answers.clear();
    SaveFromElsewhere(later);
    Service().ShowSavedGamesPicker({.title = "Saved Game UI", .maxShown = 1, .allowDelete = false}, hear);
    WaitFor("uiGamesService/savedGameTemplate/play");
    RunSeconds(0.5);
    EXPECT_FALSE(IsVisible("uiGamesService/savedGameTemplate/bin"));
    EXPECT_EQ(Find("uiGamesService/rows")->ChildCount(), 1);
    PressBack();
    WaitUntilGone("uiGamesService");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, GamesService::Status::SUCCESS);
    EXPECT_FALSE(answers[0].second);

    Service().SignOut();
    dynamic_cast<CloudSaveProviderGoogleDrive&>(Cloud()).ShowNativeSaveGameUI();
    RunFrames(3);
    EXPECT_TRUE(TookError("ShowNativeSaveGameUI failed with status"));
    EXPECT_FALSE(IsVisible("uiGamesService"));
}

TEST_F(CloudSaveJourney, AFailedWriteLeavesTheLastSaveTimeAndTheCloudCopyAsTheyWere) {
    LaunchHome();
    SignInAndSync();
    const std::string id = SaveOnce(100);
    const int64_t saved = Cloud().State().lastCloudSave;

    MoveCalendar(TimeSpan::FromMinutes(5));
    Service().SetAnswers(Answers::FAIL, Operation::WRITE);
    Game::Inventory()->CloudReplaceBalances({{"ST", 900}});
    SavePoint();
    RunSeconds(1);
    EXPECT_EQ(Cloud().State().lastCloudSave, saved);
    EXPECT_EQ(CloudCopy(id)->currency.value().front().amount, 100);
}

TEST_F(CloudSaveJourney, ARecordWhoseCloudCopyCannotBeReadIsNotOverwritten) {
    LaunchHome();
    SignInAndSync();
    // Another device gets further; then this device cannot read the account's copy.
    const std::string id = SaveThenDivergeElsewhere(5000);
    Service().SetAnswers(Answers::FAIL, Operation::READ);
    LeaveApp();
    ReturnToApp(TimeSpan::FromMinutes(1));
    WaitUntil([] { return Cloud().HasSynced(); });
    EXPECT_TRUE(Cloud().IsWriteBlocked(id));

    SavePoint();
    RunSeconds(1);
    EXPECT_EQ(CloudCopy(id)->currency.value().front().amount, 5000);

    // Once it can be read, the two copies meet as a conflict rather than one quietly replacing the other.
    Service().SetAnswers(Answers::NORMALLY);
    LeaveApp();
    ReturnToApp(TimeSpan::FromMinutes(1));
    WaitUntil([&] { return Cloud().GetConflict(id) != nullptr; });
    EXPECT_FALSE(Cloud().IsWriteBlocked(id));
}

TEST_F(CloudSaveJourney, DivergedCopiesMeetTheHomeAndTheConfirmedCloudCopyIsPlayed) {
    const std::string id = ComeBackAfterDivergingElsewhere();

    WaitFor("uiDialogConflictResolution/other");
    RunSeconds(0.5);
    Screenshot("cloud/conflict");
    Tap("uiDialogConflictResolution/other");
    // Refusing the confirmation brings the choice back.
    Answer("replace the one on this device", "no");
    WaitFor("uiDialogConflictResolution/other");
    RunSeconds(0.5);
    Tap("uiDialogConflictResolution/other");
    Answer("replace the one on this device", "ok");
    WaitUntil([] { return Shells() == 5000; });
    EXPECT_EQ(CloudCopy(id)->currency.value().front().amount, 5000);
}

// The server hands a friend's present over once, so the present that came in after the cloud copy was made is still
// there to open once the player plays that copy instead of this device's.
TEST_F(CloudSaveJourney, AFriendsPresentThatCameAfterTheCloudCopyIsStillThereOnceThatCopyIsPlayed) {
    ComeBackAfterDivergingElsewhere();
    Game::GiftManager().DebugAddPending("Bo");
    WaitFor("uiDialogConflictResolution/other");
    RunSeconds(0.5);
    Tap("uiDialogConflictResolution/other");
    Answer("replace the one on this device", "ok");
    WaitUntil([] { return Shells() == 5000; });
    ASSERT_TRUE(Game::GiftManager().HasPendingGifts());
    EXPECT_EQ(Game::GiftManager().GetUserNameOfLastGiftReceived(), "Bo");
    Relaunch();
    WaitUntil(AtHome);
    EXPECT_TRUE(Game::GiftManager().HasPendingGifts()) << "the present is saved with the game it joined";
}

TEST_F(CloudSaveJourney, TheCloudCopyChosenFromTheOptionsIsPlayedNotOverwritten) {
    LaunchHome();
    SignInAndSync();
    Tap("options");
    RunSeconds(1);
    const std::string id = SaveThenDivergeElsewhere(5000);
    // A second game of the account, so that the options know a record while this one is in conflict.
    auto second = CloudCopy(id);
    second->recordId = "second-game";
    SaveFromElsewhere(*second);
    LeaveApp();
    ReturnToApp(TimeSpan::FromMinutes(1));
    WaitUntil([&] { return Cloud().GetConflict(id) != nullptr && Cloud().HasCloudRecords(); });
    // What the options' cloud button does; it shows from the next visit, and leaving for it would pass the home's
    // check.
    Cloud().UIClickedCloudButton();
    WaitFor("uiDialogConflictResolution/other");
    RunSeconds(0.5);
    Tap("uiDialogConflictResolution/other");
    WaitUntil([] { return Shells() == 5000; });
    Answer("back, fish and all", "ok");
    WaitFor("uiDialogSaveList");
    SavePoint();
    RunSeconds(1);
    EXPECT_EQ(CloudCopy(id)->currency.value().front().amount, 5000);
}

TEST_F(CloudSaveJourney, SeveralSavePointsInOneFrameSaveOnce) {
    LaunchHome();
    SignInAndSync();
    PlayABit(100);
    RunSeconds(1);
    // The game makes save points of its own as well; each frame that has any gives one save.
    int saves = 0;
    std::set<int> framesWithSavePoints;
    Tracked scope;
    Game::FeatureManager().ListenForGameFeatureEvent(
        GameFeatureEventTypes::Cloud::OnCloudSaveDataSaved,
        {&scope, [&](const std::string&, EventSender, GameFeatureArgs&) { ++saves; }});
    Game::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnCloudSavePointTriggered,
                                                     {&scope, [&](const std::string&, EventSender, GameFeatureArgs&) {
                                                          framesWithSavePoints.insert(Time::FrameCount());
                                                      }});
    // A write of the game's own may still be on its way from before: wait for a quiet second, then count afresh.
    for (int quiet = 0, before = -1; before != saves && quiet < 10; ++quiet) {
        before = saves;
        RunSeconds(1);
    }
    saves = 0;
    framesWithSavePoints.clear();
    for (int i = 0; i < 3; ++i) Game::TriggerCloudSavePoint();
    // The write finishes on the store's own thread, which a busy machine may keep past a second of frames: wait for
    // the saves, then a second more for any save that should not come.
    WaitUntil([&] { return !framesWithSavePoints.empty() && saves >= static_cast<int>(framesWithSavePoints.size()); });
    RunSeconds(1);
    EXPECT_GE(framesWithSavePoints.size(), 1u);
    EXPECT_EQ(saves, static_cast<int>(framesWithSavePoints.size()));
}

TEST_F(CloudSaveJourney, DeletingTheGameInPlayAsksThriceThenStartsAfreshAndNoDeviceSeesItAgain) {
    LaunchHome();
    SignInAndSync();
    const std::string id = SaveOnce(100);

    Tap("options");
    Tap("cloud");
    // The game being played here is the row marked as its own: lit warm, named in gold, starred.
    WaitFor("saveGameEntry/play");
    RunSeconds(0.5);
    Screenshot("cloud/saveListMine");
    EXPECT_TRUE(IsVisible("saveGameEntry/here"));
    const Ref<Label> name = Find("saveGameEntry/description")->GetComponent<Label>();
    EXPECT_EQ(Color32::From(name->GetColor()), Color32::From(*Color::Parse("#ffe17a")));
    EXPECT_EQ(Color32::From(name->OutlineColor()), Color32::From(*Color::Parse("#6a3400")));
    const Ref<Image> play = Find("saveGameEntry/play")->GetComponent<Image>();
    EXPECT_EQ(Color32::From(play->GetColor()), Color32::From(*Color::Parse("#ffeaa0")))
        << "the play button's resting face is golden";
    Tap("saveGameEntry/remove");
    Answer("want to delete", "ok");
    // The second question is asked so that yes keeps the game.
    Answer("rather keep it", "no");
    WaitUntil([] { return TextOf("dialog/body").find("playing now") != std::string::npos; });
    Screenshot("cloud/deleteMine");
    Answer("playing now", "ok");
    WaitUntil([] { return AtHome() && Game::Inventory()->GetNumOwnedPelluna() == 1; }, 60);
    RunSeconds(1);
    EXPECT_EQ(Game::Inventory()->GetNumOwnedPelluna(), 1);
    EXPECT_EQ(CloudCopy(id)->version, CloudSaveFeature::TAG_FOR_DELETE);
    EXPECT_FALSE(Game::FileManager().HasFile(CloudSaveFeature::LOCAL_RECORDS_FILE_STORE_NAME, id));
    // The fresh game makes its own record at its first cloud save, not one that carries the deleted game.
    EXPECT_TRUE(Cloud().State().IsFreshRecord());

    MoveToNewDevice();
    LaunchHome();
    SignInAndSync();
    EXPECT_FALSE(Cloud().HasRecordId(id));
}

TEST_F(CloudSaveJourney, ANewGameForgetsThisOneOnlyOnceTheCloudHasItOrThePlayerSaysSoAgain) {
    LaunchHome();
    SignInAndSync();
    const std::string id = SaveOnce(100);
    Game::Inventory()->AwardItem("mantaTeal");

    Service().SetAnswers(Answers::FAIL, Operation::WRITE);
    Tap("options");
    Tap("cloud");
    Tap("newGame/button");
    Answer("Start again with an empty aquarium", "ok");
    WaitUntil([] { return TextOf("dialog/body").find("could not be saved") != std::string::npos; });
    RunSeconds(0.5);
    Screenshot("cloud/newGameNotSaved");
    Answer("could not be saved", "no");
    WaitFor("uiDialogSaveList");
    EXPECT_EQ(Game::Inventory()->GetNumOwnedPelluna(), 5);

    Service().SetAnswers(Answers::NORMALLY);
    Tap("newGame/button");
    Answer("Start again with an empty aquarium", "ok");
    WaitUntil([] { return AtHome() && Game::Inventory()->GetNumOwnedPelluna() == 1; }, 60);
    // The old game stays in the cloud as it was last played.
    EXPECT_EQ(CloudCopy(id)->GetNumberOfFish(), 5);
    EXPECT_TRUE(Cloud().State().IsFreshRecord());
}

TEST_F(CloudSaveJourney, TheStatusPromptWarnsWhenSignedOutAndOffersFindingAGameOnlyToANewPlayer) {
    LaunchHome();
    const auto askStatus = [] {
        Game::FeatureManager().BroadcastGameFeatureEvent(GameFeatureEventTypes::Cloud::OnCloudSaveStatusRequest,
                                                         nullptr);
    };
    askStatus();
    Answer("Sign in to game services", "no");
    EXPECT_TRUE(Cloud().State().HasDoneWarningPrompt());

    SignInAndSync();
    askStatus();
    WaitUntil(
        [] { return TextOf("dialog/body").find("not been saved") != std::string::npos && CanTap("dialog/other"); });
    Answer("not been saved", "other");
    Answer("no other saved games", "ok");

    SaveOnce(100);
    askStatus();
    WaitUntil([] { return TextOf("dialog/body").find("safe in the cloud") != std::string::npos; });
    EXPECT_FALSE(IsVisible("dialog/other"));
    EXPECT_NE(TextOf("dialog/body").find("Wednesday, March 4, 2026"), std::string::npos);
    Answer("safe in the cloud", "ok");
}

TEST_F(CloudSaveJourney, ARowShowsTheRecordsFishOnlyWhenItsIdIsAPlainName) {
    LaunchHome();
    for (const auto& [character, shown] :
         std::vector<std::pair<std::string, std::string>>{{"koiGold", "koiGold"},
                                                          {"", "koiBlue"},
                                                          {"../../ui/icon/gem", "koiBlue"},
                                                          {"fish/koiGold", "koiBlue"},
                                                          {"..", "koiBlue"}}) {
        EXPECT_EQ(UISaveGameEntryPelluna::FishShown(character), shown) << character;
    }
}

TEST_F(CloudSaveJourney, AFirstStartSignedInOffersTheAccountsGamesAndARestoredOneSkipsTheFirstPlay) {
    std::string id;
    if (!SaveThenStartElsewhereSignedIn(id))
        GTEST_SKIP() << "the games service signs in at a start only with the consent feature";
    WaitFor("saveGameEntry/play");
    RunSeconds(0.5);
    Screenshot("cloud/firstStart");
    Tap("saveGameEntry/play");
    Answer("back, fish and all", "ok");
    WaitUntil(AtHome);
    EXPECT_EQ(Game::Inventory()->GetNumOwnedPelluna(), 4);
    EXPECT_EQ(Shells(), 300);
}

TEST_F(CloudSaveJourney, ANewGameChosenAtTheFirstStartGoesOnToTheFirstRunAndLeavesTheAccountsGameAsItWas) {
    std::string id;
    if (!SaveThenStartElsewhereSignedIn(id))
        GTEST_SKIP() << "the games service signs in at a start only with the consent feature";
    WaitFor("newGame/button");
    Tap("newGame/button");
    Answer("Start again with an empty aquarium", "ok");
    // Once chosen, the list is not offered again: the game goes on from its first start to the first run.
    WaitUntil([] { return !IsVisible("uiDialogSaveList"); }, 30);
    bool offeredAgain = false;
    const auto inTheFirstRun = [] {
        return Game::Instance() && Game::State() && Game::State()->CurrentStateID() == "IN_GAME";
    };
    // The empty aquarium asks the player's age again, as a first start does.
    WaitUntil(
        [&] {
            offeredAgain = offeredAgain || IsVisible("uiDialogSaveList");
            return IsVisible("ageGateInitial/slider") || inTheFirstRun();
        },
        90);
    if (IsVisible("ageGateInitial/slider")) {
        RunSeconds(0.5);
        for (int taps = 0; taps < 30 && !CanTap("ageGateInitial/ok"); ++taps) {
            Tap("ageGateInitial/plus");
            RunSeconds(0.1);
        }
        Tap("ageGateInitial/ok");
    }
    WaitUntil(
        [&] {
            offeredAgain = offeredAgain || IsVisible("uiDialogSaveList");
            return inTheFirstRun();
        },
        90);
    EXPECT_FALSE(offeredAgain);
    EXPECT_EQ(Game::Inventory()->GetNumOwnedPelluna(), 1);
    // The account's game is still there as it was, and the new one will save as a record of its own.
    EXPECT_EQ(CloudCopy(id)->GetNumberOfFish(), 4);
    EXPECT_NE(Cloud().State().GetCurrentRecordId(), id);
    // The choice is kept with the new game, so that its first start does not offer the list again.
    EXPECT_TRUE(Cloud().State().HasBeenPromptedToRestore());
}

TEST_F(CloudSaveJourney, AFirstStartOnAnAccountWithNoGamesOffersNothingAndGoesStraightToTheFirstRun) {
    const std::vector<FeatureType> features = FeatureList();
    if (std::ranges::none_of(features, [](const FeatureType& type) { return *type.base == typeid(ConsentFeature); })) {
        GTEST_SKIP() << "the games service signs in at a start only with the consent feature";
    }
    Platform::Games().SetAnswers(Answers::NORMALLY, Operation::SIGN_IN);
    Launch();
    // Its only row would be a new game, which starts this same first start over.
    bool offered = false;
    WaitUntil(
        [&offered] {
            offered = offered || IsVisible("uiDialogSaveList");
            return Game::Instance() && Game::State() && Game::State()->CurrentStateID() == "IN_GAME";
        },
        60);
    EXPECT_FALSE(offered);
    EXPECT_TRUE(Game::GetFeature<GameServicesFeature>()->IsLoggedIn()) << "The offer is left out for want of games.";
}

TEST_F(CloudSaveJourney, AnUnreadableLocalCopyGivesWayToTheCloudCopy) {
    LaunchHome();
    SignInAndSync();
    const std::string id = SaveOnce(250);
    std::ofstream(Game::FileManager().GetFilePath(CloudSaveFeature::LOCAL_RECORDS_FILE_STORE_NAME, id)) << "[1, 2";
    LeaveApp();
    ReturnToApp(TimeSpan::FromMinutes(1));
    WaitUntil([&] { return Cloud().HasSynced() && Cloud().HasRecordId(id); });
    EXPECT_EQ(std::dynamic_pointer_cast<CloudSaveDataPelluna>(Cloud().GetRecord(id))->currency.value().front().amount,
              250);
    EXPECT_EQ(Cloud().GetConflict(id), nullptr);
}

namespace {

/// Rewrites the saved game's text through `edit`, as a bad copy that still reads as text leaves it.
void EditCloudText(const std::filesystem::path& file, const std::function<std::string(std::string)>& edit) {
    std::string text = GoogleDriveDataSource::DecodeUtf16(Files::Read(file)).value_or("");
    Files::Write(file, GoogleDriveDataSource::EncodeUtf16(edit(std::move(text))));
}

/// The text with its shells' balance, "amount":4321, written as `amount`.
std::string WithShellsAs(std::string text, const std::string& amount) {
    const std::string shells = R"("amount":4321)";
    const size_t at = text.find(shells);
    EXPECT_NE(at, std::string::npos) << text;
    return at == std::string::npos ? text : text.replace(at, shells.size(), R"("amount":)" + amount);
}

}  // namespace

// The account's own copy of the game damaged on the service: cut short, zeroed or with bytes flipped, or still a
// record but with its shells of the wrong kind, below zero or past what a balance holds, or none of its fields at all.
// This device's shells stay as they are, now and after a relaunch, and the next save puts a copy that reads back in its
// place, rather than the damaged copy being guarded as one that might be newer and the game never saving to it again,
// or offered with its shells read as none.
TEST_F(CloudSaveJourney, ADamagedCloudCopyNeverCostsThisDevicesShellsAndIsSavedAnew) {
    const struct {
        const char* how;
        void (*damage)(const std::filesystem::path&);
        bool stillARecord = false;  ///< Text that reads as a record, which is refused as such.
    } DAMAGES[] = {
        // Cut within a character, the bytes are no text at all; cut between two, they are text but no record.
        {"cut short within a character",
         [](const std::filesystem::path& file) {
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2 | 1);
         }},
        {"cut short between characters",
         [](const std::filesystem::path& file) {
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2 & ~std::uintmax_t(1));
         }},
        {"zeroed",
         [](const std::filesystem::path& file) {
             const auto size = std::filesystem::file_size(file);
             std::ofstream(file, std::ios::binary) << std::string(size, '\0');
         }},
        {"flipped",
         [](const std::filesystem::path& file) {
             std::fstream bytes(file, std::ios::binary | std::ios::in | std::ios::out);
             bytes.seekp(std::streamoff(std::filesystem::file_size(file) / 3));
             bytes.write("\xff\xfe\xfd\xfc", 4);
         }},
        {"shells of the wrong kind",
         [](const std::filesystem::path& file) {
             EditCloudText(file, [](std::string text) { return WithShellsAs(std::move(text), R"("4321")"); });
         },
         true},
        {"shells below zero",
         [](const std::filesystem::path& file) {
             EditCloudText(file, [](std::string text) { return WithShellsAs(std::move(text), "-4321"); });
         },
         true},
        {"shells past what a balance holds",
         [](const std::filesystem::path& file) {
             EditCloudText(file, [](std::string text) { return WithShellsAs(std::move(text), "43210000000"); });
         },
         true},
        {"none of its fields",
         [](const std::filesystem::path& file) { EditCloudText(file, [](const std::string&) { return "{}"; }); }, true},
    };
    for (const auto& damage : DAMAGES) {
        SCOPED_TRACE(damage.how);
        MoveToNewDevice();
        LaunchHome();
        SignInAndSync();
        const std::string id = SaveOnce(4321);
        const std::filesystem::path file =
            Service().Folder() / "accounts" / GamesService::PLACEHOLDER_NAME / "saves" / (id + ".data");
        damage.damage(file);
        const std::string damaged = GoogleDriveDataSource::DecodeUtf16(Files::Read(file)).value_or("");
        LeaveApp();
        ReturnToApp(TimeSpan::FromMinutes(1));
        WaitUntil([] { return Cloud().HasSynced(); });
        RunSeconds(2);
        EXPECT_TRUE(TookError("Failed to get custom CloudSaveData")) << "the copy that does not read is named";
        EXPECT_EQ(TookError("is refused: it does not read whole"), damage.stillARecord);
        if (damage.stillARecord) {
            const std::filesystem::path kept =
                Platform::PersistentFolder() / CloudSaveFeature::DAMAGED_COPIES_FOLDER / (id + ".json");
            EXPECT_EQ(Files::Exists(kept) ? Files::Read(kept) : "", damaged) << "kept aside before it is saved over";
        }
        EXPECT_EQ(Shells(), 4321);
        SavePoint();
        RunSeconds(2);
        Relaunch(TimeSpan::FromMinutes(1));
        WaitUntil(AtHome);
        RunSeconds(2);
        EXPECT_EQ(Shells(), 4321);
        const auto copy = CloudCopy(id);
        ASSERT_TRUE(copy && copy->currency) << "the account's copy reads again";
        EXPECT_EQ(copy->currency->front().amount, 4321);
    }
}

// The save does not open, and the newest backup that reads is from before the last save to the cloud: the game comes
// back behind the cloud's copy of itself. That copy is offered to the player, and is not written over before they
// answer, rather than the backup's older game quietly taking its place at the next save.
TEST_F(CloudSaveJourney, ASaveBroughtBackFromAnOlderBackupIsOfferedTheNewerCloudCopy) {
    LaunchHome();
    SignInAndSync();
    const std::string id = SaveOnce(100);
    Game::Instance()->SaveGame(true);
    // The next day opens with a backup of the game of 100 shells.
    Relaunch(TimeSpan::FromDays(1));
    WaitUntil(AtHome);
    SignInAndSync();
    PlayABit(5000);
    SavePoint();
    const auto cloudShells = [&] {
        const auto copy = CloudCopy(id);
        return copy && copy->currency ? copy->currency->front().amount : -1;
    };
    WaitUntil([&] { return cloudShells() == 5000; });
    ComeBackFromTheDaysBackupOf100Shells();
    SignInAndSync();
    WaitUntil([&] { return Cloud().GetConflict(id) != nullptr; });
    SavePoint();
    EXPECT_EQ(cloudShells(), 5000) << "nothing is written over the newer copy before the player has answered";
    Cloud().UIClickedCloudButton();
    WaitFor("uiDialogConflictResolution/other");
    RunSeconds(0.5);
    Screenshot("cloud/newerThanTheBackup");
    Tap("uiDialogConflictResolution/other");
    WaitUntil([] { return Shells() == 5000; });
    SavePoint();
    RunSeconds(1);
    EXPECT_EQ(cloudShells(), 5000);
}

// A conflict the player has settled is a save to the cloud: a save brought back later from a backup made after it
// is the game the cloud holds, and is not offered the cloud's copy of itself.
TEST_F(CloudSaveJourney, ASettledConflictIsNotOfferedAgainAfterARestoreFromALaterBackup) {
    const std::string id = ComeBackAfterDivergingElsewhere();
    WaitFor("uiDialogConflictResolution/ok");
    RunSeconds(0.5);
    Tap("uiDialogConflictResolution/ok");
    WaitUntil([&] {
        const auto copy = CloudCopy(id);
        return copy && copy->currency && copy->currency->front().amount == 100;
    });
    Game::Instance()->SaveGame(true);
    // The latest backup is taken as the game closes, after the conflict was settled.
    Quit();
    ChangeProfile(
        [](const std::filesystem::path& profile) { Files::Write(profile / "save.db", std::string(3000, '#')); });

    Launch();
    Answer("backup of", "ok");
    EXPECT_TRUE(TookError("the save is corrupt"));
    EXPECT_EQ(Shells(), 100) << "the backup's game";
    SignInAndSync();
    WaitUntil([] { return Cloud().HasSynced(); });
    RunSeconds(2);
    EXPECT_EQ(Cloud().GetConflict(id), nullptr) << "the cloud holds this very game";
    const int64_t settled = CloudCopy(id)->timestamp;
    SavePoint();
    WaitUntil([&] { return CloudCopy(id)->timestamp > settled; });
    EXPECT_EQ(CloudCopy(id)->currency->front().amount, 100);
}

// The backup that reads is from before the game's first save to the cloud, so it names no record: the record saved
// since is still this game's, and its newer copy is offered, rather than a new record quietly starting from the
// backup's older game.
TEST_F(CloudSaveJourney, ASaveBroughtBackFromBeforeItsFirstCloudSaveIsOfferedItsCloudRecord) {
    LaunchHome();
    PlayABit(100);
    Game::Instance()->SaveGame(true);
    // The next day opens with a backup of the game of 100 shells, which has never reached the cloud.
    Relaunch(TimeSpan::FromDays(1));
    WaitUntil(AtHome);
    SignInAndSync();
    const std::string id = SaveOnce(5000);
    ComeBackFromTheDaysBackupOf100Shells();
    SignInAndSync();
    WaitUntil([&] { return Cloud().GetConflict(id) != nullptr; });
    SavePoint();
    RunSeconds(1);
    const auto saves = Service().Folder() / "accounts" / GamesService::PLACEHOLDER_NAME / "saves";
    EXPECT_EQ(std::ranges::count_if(std::filesystem::directory_iterator(saves),
                                    [](const auto& entry) { return entry.path().extension() == ".data"; }),
              1)
        << "no second record of the same game";
    Cloud().UIClickedCloudButton();
    WaitFor("uiDialogConflictResolution/other");
    RunSeconds(0.5);
    Screenshot("cloud/newerThanABackupWithoutRecord");
    Tap("uiDialogConflictResolution/other");
    WaitUntil([] { return Shells() == 5000; });
    EXPECT_EQ(Cloud().State().currentRecordId, id);
}
