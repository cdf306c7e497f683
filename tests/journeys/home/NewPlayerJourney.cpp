#include "journeys/home/NewPlayer.h"

namespace {

/// The lessons, in the order that a new player meets them. The point is saved as each is learned.
constexpr Lesson FIRST_LESSONS[] = {
    {"firstStartup", ""},  // the first run, which ends at home without results
    {"pressGo", "pressGo"},
    {"shells", "shells"},  // the clam's first pearls
    {"volcano", ""},       // the aquarium grows a prize volcano
    {"prizeScreen", "prizeScreen"},
    {"fishNickname", "fishNicknameHomePanel"},  // the first fish won
    {"fishPanelAvailable", "fishSelect"},
};

/// What a new player meets on the way to a full aquarium, in no fixed order once the first lessons are over: the
/// draws decide which comes first. Those marked are not asked of the player offline, where there is no post and no
/// league, and where the few short runs leave the rest to the draws.
constexpr Lesson FULL_AQUARIUM_LESSONS[] = {
    {"firstStartup", ""},
    {"pressGo", "pressGo"},
    {"shells", "shells"},
    {"volcano", ""},
    {"prizeScreen", "prizeScreen"},
    {"fishNickname", "fishNicknameHomePanel"},
    {"fishPanelAvailable", "fishSelect"},
    {"shopAvailable", "shopAvailable"},
    {"decoPanelAvailable", "decoDrag"},
    {"decoSets", "", true},
    {"threeFishEarned", ""},
    {"expansion1", "expansion1"},
    {"mailboxAppear", "", true},
    {"mailboxTutorial", "", true},
    {"mailboxPressedSend", "", true},
    {"eventCalendar", "eventCalendar"},
    {"pearls", ""},
    {"readyForAdverts", "", true},
    {"notifications", "", true},
    {"profileScreen", "album", true},
    {"largeDeco", "", true},
    {"quests", "", true},
    {"leagues", "", true},
    {"evolve", "", true},
    {"grower", "", true},
    {"expansion2", "expansion2"},
    // "premium" waits for a third mission, and "leagueFish1" for a week that ends in the table's top quarter: the
    // draws deal missions and rivals that this casual player's runs beat in some months and not in others, and the
    // answers' timing alone can tip a week from one play of the journey to the next, so neither is asked.
    {"fishSets", "fishSets"},
    {"claimAchievement", ""},
    {"longTimeReward", ""},
    {"minigameWon", ""},
    {"minigamePlayed", ""},
    {"eventCalendarReminder", "eventCalendarReminder", true},
    {"events", "events", true},
    {"eventGo", "eventGo", true},
    {"leaguesInfo", "", true},
    {"leagueProfile", "leagueProfile0", true},
    {"optionsHint", "optionsHint", true},
    {"gameServiceAvailable", "gameServiceAvailable", true},
    {"expansion3", "expansion3"},
    {"expansion4", "expansion4"},
    {"expansion5", "expansion5"},
    {"expansion6", "expansion6"},
};

}  // namespace

TEST_F(NewPlayerJourney, AnEmptyProfileMeetsTheFirstLessonsInTurnWithTheServer) {
    KeepHomeLessons();
    Watch();
    Launch({{CONSENT_KEY, std::string(NEVER_ASKED)}});
    UseServer();
    PlayUntil(
        [] { return Game::Instance() && Game::Instance()->IsInited() && Points().HasTriggered("fishPanelAvailable"); },
        8);
    Screenshot("newPlayer/twoFish");
    ExpectLessons(FIRST_LESSONS);
}

TEST_F(NewPlayerJourney, OfflineAnEmptyProfileMeetsTheLessonsUpToThePrizeVolcano) {
    Platform::Device().SetOnlineOverride(false);
    KeepHomeLessons();
    Watch();
    Launch({{CONSENT_KEY, std::string(NEVER_ASKED)}});
    PlayUntil([] { return Game::Instance() && Game::Instance()->IsInited() && Points().HasTriggered("prizeScreen"); },
              5);
    Screenshot("newPlayer/offlineVolcano");
    ExpectLessons(std::span(FIRST_LESSONS).first(5));
    Platform::Device().SetOnlineOverride(std::nullopt);
}

// A new player's month, played in an afternoon: the player comes back whenever the clam is ready, spends the shells on
// the prize machine, and flies a short run every third visit, until the aquarium has grown as far as it goes.
class NewPlayerLongJourney : public NewPlayerJourney {
protected:
    /// Online, the player flies longer runs and more of them, for the missions, the album and the leagues.
    void FillTheAquarium(bool online) {
        std::vector<Lesson> lessons;
        for (const Lesson& lesson : FULL_AQUARIUM_LESSONS)
            if (online || !lesson.onlineOnly) lessons.push_back(lesson);
        if (!online) Platform::Device().SetOnlineOverride(false);
        // Online, the device is signed in to its games service, which the game signs in to by itself, and the leagues
        // race on the journey's own server.
        if (online) {
            Platform::Games().SetAnswers(LocalGamesService::Answers::NORMALLY, LocalGamesService::Operation::SIGN_IN);
            UseLeagueServer();
        }
        KeepHomeLessons();
        Watch();
        Launch({{CONSENT_KEY, std::string(NEVER_ASKED)}});
        if (online) UseServer();
        // The shallows last up to half a minute and the zone after them some twenty seconds more, and both the
        // second mission (three zones in a run) and the photo of a new zone wait at the end of that second zone: the
        // online player lives long enough to see it.
        m_runSeconds = online ? 70 : 20;
        m_visitsARun = online ? 2 : 3;
        PlayUntil(
            [] { return Game::Instance() && Game::Instance()->IsInited() && Points().HasTriggered("expansion6"); }, 600,
            1);
        RunSeconds(2);
        Screenshot("newPlayer/fullAquarium");
        EXPECT_EQ(Game::Aquarium()->GetExpansionLevel(), Game::Aquarium()->GetFinalExpansionLevel());
        ExpectLessons(lessons, false);
        // The league's sign-in runs out while the player is away for hours: the first request after a return is
        // refused, and logged, before the client signs in again.
        if (online) (void)TookError("Promise got error");
        if (std::getenv("JOURNEY_DIARY")) {
            for (const std::string& point : m_order) std::printf("reached %s\n", point.c_str());
        }
        Platform::Device().SetOnlineOverride(std::nullopt);
    }
};

TEST_F(NewPlayerLongJourney, AnEmptyProfileMeetsEveryLessonOnTheWayToAFullAquariumWithTheServer) {
    FillTheAquarium(true);
}

TEST_F(NewPlayerLongJourney, OfflineAnEmptyProfileMeetsEveryLessonOnTheWayToAFullAquarium) { FillTheAquarium(false); }

// The lesson of the decorations waits until the player has dragged some into the aquarium: nothing may hide or block
// the strip that they come from.
TEST_F(NewPlayerJourney, TheDecorationLessonLetsTheFirstDecorationBeDraggedIn) {
    MeetTheDecorationLesson();
    const Ref<UIDecoPanel> strip = Home()->UiHome()->CollectionPanel()->DecoPanel();
    RunSeconds(1);
    Screenshot("newPlayer/decorationLesson");
    ASSERT_FALSE(strip->StackButtons().empty());
    const Ref<UIDecoButton> stack = strip->StackButtons().front();
    const Ref<AquariumPlacement> slot = FreeSlotInView(ItemExtensions::GetPlacementType(stack->CurrentItem()));
    ASSERT_TRUE(slot);
    PullOntoSlot(stack, slot, "newPlayer/decorationHeld");
    EXPECT_TRUE(slot->GetDeco()) << "the decoration went into the slot it was dropped on";
}

// With two fish the aquarium has room for four of the first set's six decorations: the lesson ends once the last free
// slot is taken, and its closing hint goes with a tap that reaches nothing behind it, so the back button takes the
// player home.
TEST_F(NewPlayerJourney, TheDecorationLessonEndsOnceTheAquariumHasNoRoomLeft) {
    MeetTheDecorationLesson();
    for (int placed = 0; ShowingHint() && ShowingHint()->Owner()->Name() != "decoBack"; ++placed) {
        ASSERT_LT(placed, 8) << "the lesson asked for more than the first set";
        // The pipes' page all in, the lesson points at the corals' page.
        if (ShowingHint()->Owner()->Name() == "decoSets") {
            Tap("collectionPanel/sets/next");
        } else {
            ASSERT_EQ(ShowingHint()->Owner()->Name(), "decoDrag");
            PlaceADecoration();
        }
        RunSeconds(0.5);
    }
    EXPECT_LT(Game::Aquarium()->GetNumDecosPlaced(), Game::Inventory()->GetNumStartingDecos());
    EXPECT_TRUE(Points().HasTriggered("decoPanelAvailable"));
    ASSERT_TRUE(ShowingHint());
    EXPECT_EQ(ShowingHint()->Owner()->Name(), "decoBack");
    Screenshot("newPlayer/decorationLessonFull");
    TapAt(Sight::ScreenBox(*ShowingHint()->Owner()->FindDescendant("bubble")).Center());
    RunSeconds(0.5);
    EXPECT_FALSE(ShowingHint());
    EXPECT_EQ(Home()->GetCurrentHomeState(), HomeState::EDIT) << "the tap on the hint went on to the aquarium";
    Tap("collectionPanel/back");
    WaitUntil(AtHome);
}
