/*
 * Follows two special fish from the player's collection to the home, to their cards and on to a
 * run, by tapping the game and calling its home state. Boot writes a saved player who owns a
 * chosen list of fish and waits for a playable home, so a test begins from a known collection.
 * ShowCardOf then opens one fish's card, where the tests read texts, hints and the switch before
 * closing fish selection and tapping go. The helpers look at the running game at that moment, so a
 * transition has to be waited out before the next step relies on it.
 */
#include "aquarium/cards/UIFishCard.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Sprite.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/PlayerOptions.h"
#include "game/Game.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/achievements/ui/UIAchievementPanel.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTemplate.h"

// The two fish that no prize machine gives: the Changeling, won for whole fish sets, which becomes another of the
// player's fish for each run while its switch is on, and the league champion's own fish.

namespace {

using HomeState = GameStateHome::HomeState;

/// The fish of four whole sets, less the last of the fourth, which the journey awards.
constexpr const char* SETS_BUT_ONE[] = {"koiBlue",     "koiGold",       "koiSnow",     "turtleMoss",    "prawnCherry",
                                        "koiMidnight", "crabRed",       "pufferSun",   "seahorseCoral", "prawnTiger",
                                        "eelMoray",    "prawnMantis",   "mantaTeal",   "jellyRose",     "squidViolet",
                                        "jellyMoon",   "seahorseLeafy", "whaleBeluga", "crabFrost",     "whaleOrca",
                                        "squidGlass",  "prawnGlass",    "pufferFrost"};

class RareFishJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    // The order of the conditions matters: Home() goes straight through Game::State(), so it is
    // reached after that pointer and the HOME state are confirmed. A home that is still in
    // transition does not count as playable.
    static bool AtHome() {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" &&
               Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
    // Starts a returning player who owns exactly the fish listed. The onboarding points written
    // here count as already reached; "fishChangee" is left out on purpose of the tests, which
    // expect that lesson to be due.
    void Boot(const std::vector<std::string>& fish) {
        std::string items;
        for (const std::string& id : fish) {
            // The doubled braces are fmt escapes for single ones. The separator comes first and is
            // empty for the first fish, so "koiBlue" and "crabRed" give two objects with one comma
            // between them and none at the end, which keeps the JSON valid. An empty list gives an
            // empty array.
            items += fmt::format(R"({}{{"ItemId": "{}", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}})",
                                 items.empty() ? "" : ", ", id);
        }
        LaunchReturning(
            {{"stats", R"({"m_keys": ["sessionsTotal", "achievementToastSeen"], "m_values": [3, 1]})"},
             {"ONBOARDING",
              R"({"points": ["firstStartup", "pressGo", "decoPanelAvailable", "decoSets", "fishSets", "fishPanelAvailable", "mailboxAppear", "mailboxTutorial", "eventCalendar"]})"},
             {"OWNED_ITEMS", R"({"Items": [)" + items + "]}"}});
        WaitUntil(AtHome, 60);
    }
    // Gives null when the page has no row for that achievement, so callers assert the result
    // before using it.
    static Ref<UIAchievementInfo> Row(const std::string& id) {
        for (const Ref<UIAchievementInfo>& row : Home()->UiHome()->CollectionPanel()->GetAchievementPanel()->Rows()) {
            if (row->GetAchievementID() == id) return row;
        }
        return nullptr;
    }
    /// The prize picture that a row of the achievement page shows.
    static std::string PrizeSprite(const Ref<UIAchievementInfo>& row) {
        // A missing image object, Image component or sprite gives an empty name instead of a
        // crash, and the failure then shows up in the caller's comparison.
        const Ref<SceneObject> image = row->Owner()->Find("rewards/item");
        const Ref<Image> graphic = image ? image->GetComponent<Image>() : nullptr;
        return graphic && graphic->Sprite() ? graphic->Sprite()->Name() : "";
    }
    /// Taps on through whatever the home presents until it is playable again, and says whether that fish's card came.
    bool PresentedUntilHome(const std::string& shot) {
        bool presented = false;
        // The number of cards and hints is not fixed, so this taps until the home is playable, at
        // most 30 times, which is 18 seconds of tapping at 0.6 seconds a tap. If the home is
        // already playable on entry, nothing is tapped and the answer is false.
        for (int taps = 0; !AtHome() && taps < 30; ++taps) {
            // Looked for before the tap, since the tap may put the panel away. The flag keeps it
            // to one screenshot however many cards follow.
            if (!presented && IsVisible("awardPanel/tapToContinue")) {
                presented = true;
                RunSeconds(0.5);
                Screenshot(shot);
            }
            if (!m_toldOfTheSwitch && IsVisible("homeScreen/hints/fishChangeeHomePanel")) {
                m_toldOfTheSwitch = true;
                RunSeconds(0.3);
                Screenshot("rareFish/changelingHint");
            }
            TapAt(At(0.5f, 0.3f));
            RunSeconds(0.6);
        }
        WaitUntil(AtHome, 60);
        return presented;
    }
    // Skips fish that are despawned or carry no item. Null means that the fish is not out at the
    // moment, which is why ShowCardOf polls this.
    static Ref<Fish> HomeFish(const std::string& id) {
        for (const Ref<Fish>& fish : Home()->FishFormation()->ActiveFish()) {
            if (EntityExtensions::NotNullOrDespawned(fish) && fish->GetItem() && fish->GetItem()->ItemId == id)
                return fish;
        }
        return nullptr;
    }
    /// Into fish selection, with that fish's card up.
    Ref<UIFishCard> ShowCardOf(const std::string& id) {
        Home()->UIToFishSelect();
        WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::FISH_SELECT && !Home()->IsInTransition(); });
        Ref<Fish> fish;
        // The assignment inside the condition is intended: the poll that finds the fish also
        // stores it for SelectFish below.
        WaitUntil([&] { return static_cast<bool>(fish = HomeFish(id)); });
        Home()->SelectFish(fish, false, false);
        const Ref<UIFishCard> card = Game::Ui()->ItemCardFish();
        // Being on is not enough, as the card could be up for another fish. The item's id has to
        // match before anything on the card is read.
        WaitUntil([&] { return card->IsOn() && card->CurrentItem() && card->CurrentItem()->ItemId == id; });
        RunSeconds(1);
        return card;
    }

    // GoogleTest builds a new fixture for each test, so this starts false every time and stays
    // true once the hint has been seen.
    bool m_toldOfTheSwitch = false;  ///< The award's card pointed out the Changeling's switch.
};

}  // namespace

TEST_F(RareFishJourney, TheChangelingIsWonForFourWholeSetsAndSwimsEachRunAsAnotherOfThePlayersFish) {
    Boot({std::begin(SETS_BUT_ONE), std::end(SETS_BUT_ONE)});
    // Held as a reference, so the later checks read the live achievement after the award and after
    // the claim.
    AchievementInstance& changeling = *Game::Achievements()->GetAchievementInstance("changeling");
    EXPECT_FALSE(changeling.IsComplete()) << "three whole sets and most of a fourth";
    // The one fish missing from the list completes the fourth set. The claim below is impossible
    // without it, hence the assertion.
    Game::Inventory()->AwardItem("whaleNarwhal");
    ASSERT_TRUE(changeling.IsComplete());

    // Its row keeps the prize a mystery until it is won.
    Home()->UIToCollection();
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::ACHIEVEMENT && !Home()->IsInTransition(); });
    RunSeconds(1);
    const Ref<UIAchievementInfo> row = Row("changeling");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Title()->Text(), "Something Changeable");
    EXPECT_EQ(PrizeSprite(row), Resources::Load<Sprite>("Cards/celestiaPrizeIcon")->Name());
    Home()->UiHome()->CollectionPanel()->GetAchievementPanel()->SnapToClaim(row);
    RunFrames(2);
    Screenshot("rareFish/changelingToClaim");
    Tap(row->ClaimButton()->Owner());
    RunSeconds(2);
    EXPECT_TRUE(changeling.IsClaimed());
    ASSERT_TRUE(Game::Inventory()->IsUnlocked("magicRandom"));
    // The row is refreshed by hand before its title is read again, because the title expected
    // after the claim differs from the one before it.
    row->UpdateScreen();
    EXPECT_EQ(row->Title()->Text(), "A Full House");

    // Home again, the Changeling comes out with its card.
    Home()->UIEndAchievementMode();
    // Called straight after leaving the achievement page: once the home is playable again,
    // PresentedUntilHome would return false without looking for a card.
    EXPECT_TRUE(PresentedUntilHome("rareFish/changelingAwarded"));
    EXPECT_TRUE(m_toldOfTheSwitch) << "its card points out the switch the first time";
    EXPECT_TRUE(Game::Onboarding().HasTriggered("fishChangee"));

    // Its card carries the switch that lets it change, on from the start.
    const Ref<UIFishCard> card = ShowCardOf("magicRandom");
    EXPECT_TRUE(IsVisible("fishCard/changee"));
    EXPECT_TRUE(card->GetChangeeBackground()->Owner()->ActiveInHierarchy());
    // The nickname hint may or may not show here. Up to eight taps put it away, and the check
    // after the loop catches one that is still standing.
    for (int taps = 0; IsVisible("homeScreen/hints/fishNickname") && taps < 8; ++taps) {
        TapAt(At(0.5f, 0.85f));
        RunSeconds(0.8);
    }
    EXPECT_FALSE(IsVisible("homeScreen/hints/fishNickname"));
    EXPECT_TRUE(GameOrvex::PlayerOptions().GetCustomOption("CHANGEE_ENABLED"));
    EXPECT_EQ(TextOf("fishCard/changee/switchText"), "Feeling changeable");
    // Two taps take the setting from on to off and back to on. It has to end on, since the run
    // below expects a changed fish.
    Tap("fishCard/changee/switch");
    RunSeconds(0.5);
    EXPECT_FALSE(GameOrvex::PlayerOptions().GetCustomOption("CHANGEE_ENABLED"));
    EXPECT_EQ(TextOf("fishCard/changee/switchText"), "Having a rest");
    Tap("fishCard/changee/switch");
    RunSeconds(0.5);
    ASSERT_TRUE(GameOrvex::PlayerOptions().GetCustomOption("CHANGEE_ENABLED"));
    Screenshot("rareFish/changelingCard");

    // Chosen for a run, it dives as one of the player's own fish, a different one from run to run.
    Home()->UICloseFishSelect();
    WaitUntil(AtHome, 30);
    ASSERT_TRUE(Home()->GetSelectedFish());
    // Without this the check on the run's fish would prove nothing: with any other fish selected,
    // "not magicRandom" would hold anyway.
    ASSERT_EQ(Home()->GetSelectedFish()->GetItem()->ItemId, "magicRandom");
    Tap("go");
    WaitUntil([] { return Game::State()->CurrentStateID() == "IN_GAME"; }, 30);
    const Ref<Fish> player = Game::Player();
    ASSERT_TRUE(player);
    const std::string became = player->Template()->Name();
    EXPECT_NE(became, "magicRandom");
    // The fish it became must be one the player owns, so the name is looked up in the inventory
    // and printed if that fails.
    EXPECT_TRUE(Game::Inventory()->IsUnlocked(became)) << became;
    SimulateWater();
    RunSeconds(1);
    Screenshot("rareFish/changelingInTheRun");
}

TEST_F(RareFishJourney, TheChampionsFishSwimsAtHomeAndItsCardShowsTheSailfishItComesFrom) {
    Boot({"koiBlue", "crabRed", "leagueFish"});
    ShowCardOf("leagueFish");
    // The label's raw text is compared, colour tag included, so a change of markup fails this as
    // much as a change of words.
    EXPECT_EQ(TextOf("fishCard/ancestor"), "Descended from the <color=#FFFFFF>sailfish</color>");
    EXPECT_FALSE(IsVisible("fishCard/changee")) << "only the Changeling changes";
    SimulateWater();
    Screenshot("rareFish/championCard");
    Home()->UICloseFishSelect();
    WaitUntil(AtHome, 30);
    ASSERT_TRUE(HomeFish("leagueFish"));

    // It is the player's to take on a run, as itself.
    Tap("go");
    WaitUntil([] { return Game::State()->CurrentStateID() == "IN_GAME"; }, 30);
    ASSERT_TRUE(Game::Player());
    // The opposite of the Changeling's run: the template must carry the same name as the item
    // chosen at home.
    EXPECT_EQ(Game::Player()->Template()->Name(), "leagueFish");
    SimulateWater();
    RunSeconds(1);
    Screenshot("rareFish/championInTheRun");
}

TEST_F(RareFishJourney, TheSwitchLessonWaitsForTheChangelingsOwnCardAndOnlyItsCardShowsIt) {
    // Won but not yet chosen, the Changeling's lesson is due; the card of another fish has no switch to point at.
    for (const char* picked : {"koiBlue", "magicRandom"}) {
        // Names the fish in any failure of this round, since both rounds run the same checks.
        SCOPED_TRACE(picked);
        Boot({"koiBlue", "crabRed", "magicRandom"});
        // Shows that the lesson is due before a card opens, so its absence from another fish's
        // card comes from the card and not from a lesson already used up.
        ASSERT_TRUE(Game::Onboarding().ShouldTrigger("fishChangee"));
        const Ref<UIFishCard> card = ShowCardOf(picked);
        // Wrapped in std::string because comparing two const char pointers would compare
        // addresses, not letters.
        const bool changee = std::string(picked) == "magicRandom";
        Screenshot(fmt::format("rareFish/switchLessonOn/{}", picked));
        EXPECT_EQ(card->HasChangeeBackground(), changee);
        EXPECT_EQ(IsVisible("fishCard/changee"), changee);
        EXPECT_EQ(IsVisible("homeScreen/hints/fishChangee"), changee) << "the lesson shows only over the switch";
        EXPECT_TRUE(Game::Onboarding().HasTriggered("fishChangee"));
        // Ends this game so that the next round's Boot starts again from a freshly written save.
        Quit();
    }
}
