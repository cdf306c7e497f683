#include <utility>

#include <fmt/ranges.h>

#include "aquarium/Aquarium.h"
#include "aquarium/cards/UIDecoCard.h"
#include "aquarium/cards/UIFishCard.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/collection/UIDecoPanel.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "game/Game.h"
#include "game/files/FileManager.h"
#include "game/names/CustomNameManager.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/Sight.h"
#include "level/GameStateNormalGame.h"
#include "level/cards/UIPowerupCard.h"
#include "level/cards/UIZoneCard.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/Fish.h"

namespace {

using HomeState = GameStateHome::HomeState;

class CardsJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    static Ref<UICollectionPanel> Collection() { return Home()->UiHome()->CollectionPanel(); }
    static bool AtHome() {
        return Game::State() && Game::State()->CurrentStateID() == "HOME" &&
               Home()->GetCurrentHomeState() == HomeState::NORMAL && !Home()->IsInTransition();
    }
    /// `learned` are lessons the player has had besides those of a returning player.
    void Boot(const std::string& learned = "") {
        LaunchReturning(
            {{"ONBOARDING",
              R"({"points": [)" + learned +
                  R"("firstStartup", "pressGo", "decoPanelAvailable", "decoSets", "fishSets", "fishPanelAvailable", "mailboxAppear", "mailboxTutorial", "eventCalendar"]})"}});
        WaitUntil(AtHome, 60);
    }
    /// Four fish owned, a fifth comes from the shop: once its card's tap prompt is tapped, the lesson on naming shows.
    Ref<UIFishCard> UpToTheNicknameLesson();
    /// Into edit mode, browsing the set of that decoration.
    void EditSetOf(const std::string& setId) {
        Home()->UIToEditMode();
        WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::EDIT && !Home()->IsInTransition(); });
        for (int i = 0; i < 8 && Home()->LastBrowsedSet()->Id() != setId; ++i) Collection()->OnClickedNextItem();
        ASSERT_EQ(Home()->LastBrowsedSet()->Id(), setId);
        RunSeconds(1);
    }
    /// In the fish page, the card of that fish, tapped as a player would pick it.
    Ref<UIFishCard> ShowCardOf(const std::string& itemId) {
        Home()->FishFormation()->InitPlaceholders(Home()->GetAquarium());
        Home()->FishFormation()->EnterFromMenu();
        Home()->UIToFishSelect();
        WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::FISH_SELECT && !Home()->IsInTransition(); });
        RunSeconds(2);
        Ref<Fish> chosen;
        WaitUntil([&] {
            for (const Ref<Fish>& fish : Home()->FishFormation()->ActiveFish())
                if (EntityExtensions::NotNullOrDespawned(fish) && fish->GetItem() && fish->GetItem()->ItemId == itemId)
                    chosen = fish;
            return static_cast<bool>(chosen);
        });
        Home()->SelectFish(chosen, false, false);
        const Ref<UIFishCard> card = Game::Ui()->ItemCardFish();
        WaitUntil([&] { return card->IsOn(); });
        RunSeconds(1);
        return card;
    }
    static Ref<UIDecoButton> StackOf(const std::string& itemId) {
        for (const Ref<UIDecoButton>& stack : Collection()->DecoPanel()->StackButtons()) {
            if (stack->CurrentItem()->ItemId == itemId) return stack;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(CardsJourney, ATappedDecorationStackShowsItsCardWithALiveModelAndTheBackButtonPutsItAway) {
    Boot();
    Game::Inventory()->AwardItem("coralFan", 3);
    Game::Inventory()->AwardItem("pipeBend");
    EditSetOf("reefGarden");
    const Ref<UIDecoButton> stack = StackOf("coralFan");
    ASSERT_TRUE(stack);
    TapAt(stack->Rect()->ScreenRect().Center());
    const Ref<UIDecoCard> card = Game::Ui()->ItemCardDeco();
    WaitUntil([&] { return card->IsOn(); });
    RunSeconds(0.5);
    ASSERT_TRUE(card->CurrentItem());
    EXPECT_EQ(card->CurrentItem()->ItemId, "coralFan");
    ASSERT_TRUE(card->DecoObject()) << "the decoration stands on its card";
    EXPECT_EQ(card->DecoObject()->Owner()->Name(), "coralFan");
    // Three alike can evolve, and the button for it leaves the way to the next set clear.
    WaitFor("evolveHolder/evolve");
    EXPECT_FALSE(Sight::ScreenBox(*Find("evolveHolder/evolve")).Overlaps(Sight::ScreenBox(*Find("sets/next"))));
    EXPECT_FALSE(Sight::ScreenBox(*Find("evolveHolder/evolve")).Overlaps(Sight::ScreenBox(*Find("sets/dots"))));
    Screenshot("cards/decoCard");

    // The same stack again changes nothing; the back button, once the card has settled, hides it.
    const Ref<AquariumDecorationBase> model = card->DecoObject();
    TapAt(stack->Rect()->ScreenRect().Center());
    RunFrames(3);
    EXPECT_EQ(card->DecoObject().Get(), model.Get());
    RunSeconds(1.2);
    Collection()->OnClickedBackButton();
    WaitUntil([&] { return !card->IsOn(); });
    EXPECT_FALSE(card->DecoObject()) << "the model goes with the card";
    WaitUntil(AtHome);
}

TEST_F(CardsJourney, ATappedFishInTheFishPageShowsItsCardWithItsAncestor) {
    Boot();
    Game::Inventory()->AwardItem("koiGold");
    const Ref<UIFishCard> card = ShowCardOf("koiGold");
    ASSERT_TRUE(card->CurrentItem());
    EXPECT_EQ(card->CurrentItem()->ItemId, "koiGold");
    EXPECT_EQ(TextOf("fishCard/ancestor"), "Descended from the <color=#FFFFFF>golden koi</color>");
    Screenshot("cards/fishCard");
    Home()->UICloseFishSelect();
    WaitUntil([&] { return !card->IsOn(); });
}

TEST_F(CardsJourney, AFishNamedOnItsCardKeepsTheNameWithoutPunctuationAfterARelaunch) {
    Boot();
    const Ref<UIFishCard> card = ShowCardOf("koiBlue");
    const std::string key = card->GetItemName();
    Tap("fishCard/nameField");
    EXPECT_EQ(TextOf("fishCard/nameField/text"), "Blue Koi");
    PressKey(Key::SELECT_ALL);
    Type("Goldie!");
    EXPECT_EQ(TextOf("fishCard/nameField/text"), "Goldie");
    PressKey(Key::ENTER);
    RunFrames(2);
    EXPECT_EQ(Game::CustomNameManager().GetCustomSetNameIfExists(key), "Goldie");
    Screenshot("cards/fishNamed");
    Home()->UICloseFishSelect();
    WaitUntil([&] { return !card->IsOn(); });
    Relaunch();
    WaitUntil(AtHome, 60);
    EXPECT_EQ(Game::CustomNameManager().GetCustomSetNameIfExists(key), "Goldie");
}

namespace {

/// Awards the items through the shop, as a purchase would, and comes home to have them presented.
void PresentFromTheShop(const std::vector<AwardRecord>& awards) {
    Game::State()->SwitchState("SHOP");
    for (const AwardRecord& award : awards) {
        Game::Inventory()->AwardItem(award.identifier, award.amount);
        Game::State()->StateHome()->AddSessionReward(award);
    }
    Game::State()->PopCurrentState();
}

Ref<UIFishCard> CardsJourney::UpToTheNicknameLesson() {
    for (const char* id : {"koiGold", "crabRed", "pufferSun", "jellyRose"}) Game::Inventory()->AwardItem(id);
    PresentFromTheShop({AwardRecord("mantaTeal", 1, AwardType::ITEM)});
    const Ref<UIFishCard> card = Game::Ui()->ItemCardFish();
    WaitUntil([&] { return card->IsOn() && IsVisible("awardPanel/tapToContinue"); });
    TapAt(At(0.5f, 0.2f));
    WaitFor("hints/fishNicknameHomePanel");
    return card;
}

/// How squarely a face of a card is turned to the player: the sine of the angle between its bottom and left edges as
/// they are seen on the screen. 1 is straight on, about 0 edge on, and below 0 seen from behind, where its picture and
/// words stand mirrored.
float Squareness(const Ref<SceneObject>& face) {
    const Ref<RectTransform> rect = face->GetComponent<RectTransform>();
    const Ref<Camera> camera = rect->RootCanvas()->WorldCamera();
    const std::array<Vec3, 4> corners = rect->WorldCorners();
    const auto seen = [&](size_t corner) { return Vec2(camera->WorldToScreenPoint(corners[corner])); };
    const Vec2 right = seen(3) - seen(0), up = seen(1) - seen(0);
    const float lengths = glm::length(right) * glm::length(up);
    return lengths > 0 ? (right.x * up.y - right.y * up.x) / lengths : 0;
}

/// Watches a card frame by frame while it turns, as a player sees it.
class FaceWatch {
public:
    explicit FaceWatch(const Ref<UICardBase>& card)
        : m_card(card),
          m_front(card->Owner()->FindDescendant("front")),
          m_back(card->Owner()->FindDescendant("back")) {}

    /// Looks at the frame just drawn.
    void Look() {
        ++m_frames;
        const Ref<SceneObject> holder = m_card->Owner()->FindDescendant("holder");
        if (!m_card->IsOn() || holder->LocalScale().x < 0.05f) return;
        const bool front = m_front->GetComponent<Canvas>()->IsShown();
        const bool back = m_back->GetComponent<Canvas>()->IsShown();
        if (front == back) m_faults.push_back(fmt::format("frame {}: {} faces drawn", m_frames, front ? 2 : 0));
        // Edge on, a face is a sliver that cannot be read either way round.
        const float squareness = Squareness(m_front);
        if (std::abs(squareness) < 0.05f) return;
        ++m_turned[squareness > 0 ? 0 : 1];
        if (front && squareness < 0) m_faults.push_back(fmt::format("frame {}: the front seen from behind", m_frames));
        if (back && Squareness(m_back) < 0)
            m_faults.push_back(fmt::format("frame {}: the back seen from behind", m_frames));
    }

    const std::vector<std::string>& Faults() const { return m_faults; }
    /// Frames in which the front, and then the back, was turned to the player.
    std::array<int, 2> Turned() const { return m_turned; }

private:
    Ref<UICardBase> m_card;
    Ref<SceneObject> m_front, m_back;
    int m_frames = 0;
    std::array<int, 2> m_turned{};
    std::vector<std::string> m_faults;
};

}  // namespace

TEST_F(CardsJourney, AnAwardedFishCardSpinsInAndAwayShowingEachFaceOnlyFromItsFront) {
    Boot(R"("fishNickname", )");
    PresentFromTheShop({AwardRecord("koiSnow", 1, AwardType::ITEM)});
    const Ref<UIFishCard> card = Game::Ui()->ItemCardFish();
    WaitUntil([&] { return card->IsOn(); });
    FaceWatch watch(card);
    for (int frame = 1; frame < 150 && !IsVisible("awardPanel/tapToContinue"); ++frame) {
        if (frame == 10 || frame == 20) {
            Screenshot(fmt::format("cards/fishSpinningIn{}", frame));
        } else {
            RunFrames(1);
        }
        watch.Look();
    }
    EXPECT_GT(watch.Turned()[0], 5);
    EXPECT_GT(watch.Turned()[1], 5) << "it turns its back to the player on the way in";
    TapAt(At(0.5f, 0.2f));
    for (int frame = 1; frame < 150 && card->IsOn(); ++frame) {
        if (frame == 60) {
            Screenshot("cards/fishSpinningAway");
        } else {
            RunFrames(1);
        }
        watch.Look();
    }
    EXPECT_FALSE(card->IsOn());
    EXPECT_TRUE(watch.Faults().empty()) << fmt::format("{}", fmt::join(watch.Faults(), "\n"));
    WaitUntil(AtHome);
}

TEST_F(CardsJourney, AnAwardedPowerupCardSpinsInShowsItsCountAndFliesToTheGoButton) {
    Boot();
    PresentFromTheShop({AwardRecord("powerupShield", 3, AwardType::ITEM)});
    const Ref<UIPowerupCard> card = Game::Ui()->PowerupCard();
    WaitUntil([&] { return card->IsOn(); });
    RunSeconds(0.4);
    Screenshot("cards/powerupSpinning");
    WaitFor("awardPanel/tapToContinue");
    EXPECT_TRUE(IsVisible("powerupCard/count")) << "three of them: the count pops in after landing";
    EXPECT_EQ(TextOf("powerupCard/count/number"), "3");
    EXPECT_TRUE(IsVisible("powerupCard/icons/shield"));
    EXPECT_FALSE(IsVisible("powerupCard/icons/magnet"));
    EXPECT_EQ(TextOf("powerupCard/order"), "1 of 4");
    Screenshot("cards/powerupLanded");
    TapAt(At(0.5f, 0.2f));
    RunSeconds(0.9);
    Screenshot("cards/powerupFlyingToGo");
    WaitUntil([&] { return !card->IsOn(); });
    EXPECT_FALSE(card->CurrentItem());
    WaitUntil(AtHome);
}

TEST_F(CardsJourney, AZonePhotographedInARunComesHomeOnItsCard) {
    Boot();
    WaitUntil([] { return CanTap("go"); });
    Tap("go");
    WaitUntil([] { return Game::State()->CurrentStateID() == GameStateNormalGame::ID; });
    WaitUntil([] { return Game::State()->StateNormal()->CanPause(); });
    Game::State()->StateNormal()->CollectZoneScreenShot("zoneIce");
    RunFrames(3);
    Game::Player()->Die();
    WaitUntil([] { return CanTap("resultsScreen/continue"); });
    Tap("resultsScreen/continue");
    // The run's shells come first; the zone's card after them.
    const Ref<UIZoneCard> card = Game::Ui()->ItemCardZone();
    WaitUntil(
        [&] {
            if (!card->IsOn() && IsVisible("awardPanel/tapToContinue")) TapAt(At(0.5f, 0.2f));
            return card->IsOn() && IsVisible("awardPanel/tapToContinue");
        },
        60);
    ASSERT_TRUE(card->CurrentItem());
    EXPECT_EQ(card->CurrentItem()->ItemId, "zoneIce");
    EXPECT_EQ(TextOf("zoneCard/order"), std::to_string(UIZoneCard::ZoneNumber("zoneIce")));
    EXPECT_NE(UIZoneCard::ZoneNumber("zoneIce"), 0);
    EXPECT_TRUE(Find("zoneCard/photo")->GetComponent<RawImage>()->Enabled()) << "the photo of the run";
    Screenshot("cards/zoneCard");
    TapAt(At(0.5f, 0.2f));
    WaitUntil([&] { return !card->IsOn(); });
}

TEST_F(CardsJourney, WithFiveFishTheirCardShowsOnceHowToNameThem) {
    Boot();
    for (const char* id : {"koiGold", "crabRed", "pufferSun", "jellyRose", "mantaTeal"})
        Game::Inventory()->AwardItem(id);
    Home()->FishFormation()->InitPlaceholders(Home()->GetAquarium());
    Home()->FishFormation()->EnterFromMenu();
    Home()->UIToFishSelect();
    WaitUntil([] { return Home()->GetCurrentHomeState() == HomeState::FISH_SELECT && !Home()->IsInTransition(); });
    ASSERT_TRUE(Game::Onboarding().ShouldTrigger("fishNickname"));
    Ref<Fish> fish;
    WaitUntil([&] {
        for (const Ref<Fish>& candidate : Home()->FishFormation()->ActiveFish())
            if (EntityExtensions::NotNullOrDespawned(candidate) && candidate->GetItem()) fish = candidate;
        return static_cast<bool>(fish);
    });
    Home()->SelectFish(fish, false, false);
    WaitFor("hints/fishNickname");
    EXPECT_FALSE(Game::Onboarding().ShouldTrigger("fishNickname")) << "said once";
    RunSeconds(0.5);
    // The chosen fish swims to its place first, from wherever it was.
    Vec3 was = fish->Owner()->Position();
    RunFrames(1);
    WaitUntil(
        [&] {
            const Vec3 now = fish->Owner()->Position();
            return glm::distance(std::exchange(was, now), now) < 0.005f;
        },
        5);
    Screenshot("cards/fishNicknameHint");
    // The fish it speaks of stays in sight, whichever set the page shows: in the window, below its card and above the
    // page's lower band.
    const Vec2 seen = ScreenPointOf(fish->Owner()->Position());
    const Rect card = Sight::ScreenBox(*Find("fishCard/art"));
    const Rect band = Sight::ScreenBox(*Find("collectionPanel/back"));
    EXPECT_TRUE(seen.x > 0 && seen.x < float(Screen::Width()) && seen.y < card.y && seen.y > band.y + band.height)
        << "the fish at " << seen.x << ", " << seen.y;
    // The bubble leaves the fish in sight, on its card and in the water, and points at the name it speaks of.
    const Rect bubble = Sight::ScreenBox(*Find("hints/fishNickname/bubble"));
    EXPECT_FALSE(bubble.Overlaps(Sight::ScreenBox(*Find("fishCard/art")))) << "over the fish's picture";
    EXPECT_FALSE(bubble.Overlaps(Sight::ScreenBox(*fish->Owner()))) << "over the fish";
    EXPECT_FALSE(bubble.Overlaps(Sight::ScreenBox(*Find("fishCard/nameField")))) << "over the name";
    // Done as the lesson says, the tap on the name puts the hint away and opens the name for typing.
    Tap("fishCard/nameField");
    RunSeconds(0.5);
    EXPECT_FALSE(IsVisible("hints/fishNickname"));
    EXPECT_TRUE(Input::IsTextInputActive()) << "the name is open for typing";
}

namespace {

using NameFieldJourney = InEachShape<CardsJourney>;

}  // namespace

// A tap on the card's name shows that it is open for typing: the whole name comes up highlighted, what is typed takes
// its place, and then a blinking caret stands after the last letter typed.
TEST_P(NameFieldJourney, ATappedNameComesUpHighlightedAndWhatIsTypedReplacesItBehindACaret) {
    BootInShape();
    const Ref<UIFishCard> card = ShowCardOf("koiBlue");
    Tap("fishCard/nameField");
    RunFrames(2);
    const Ref<SceneObject> mark = Find("fishCard/nameField/text/caret");
    const auto drawn = [&] {
        return mark && Sight::IsVisible(*mark) && mark->GetComponent<Image>()->IsActiveAndEnabled();
    };
    ASSERT_TRUE(drawn()) << "the name shows nothing of being open for typing";
    const Rect field = Sight::ScreenBox(*Find("fishCard/nameField"));
    const Rect highlight = Sight::ScreenBox(*mark);
    const Rect name = Sight::ScreenBox(*Find("fishCard/nameField/text"));
    const TextLayout& layout = Find("fishCard/nameField/text")->GetComponent<Label>()->Layout();
    const float inkWidth =
        (layout.Max().x - layout.Min().x) * name.width / RectTransform::Of(Find("fishCard/nameField/text"))->Size().x;
    EXPECT_GT(highlight.width, inkWidth * 0.9f) << "the whole name is highlighted";
    EXPECT_TRUE(field.Overlaps(highlight));
    Screenshot("cards/nameSelected" + ShapeName());

    Type("Pip");
    EXPECT_EQ(TextOf("fishCard/nameField/text"), "Pip") << "typed after the old name";
    bool blinked = false, shown = false;
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames();
        const bool seen = drawn();
        blinked = blinked || (shown && !seen);
        shown = shown || seen;
        if (seen) {
            const Rect caret = Sight::ScreenBox(*mark);
            EXPECT_LT(caret.width, 8.0f) << "a caret, not a highlight";
            EXPECT_TRUE(field.Overlaps(caret)) << "the caret stands in the name";
        }
    }
    EXPECT_TRUE(shown && blinked) << "a blinking caret";
    Screenshot("cards/nameTyped" + ShapeName());
    PressKey(Key::ENTER);
    RunFrames(2);
    EXPECT_FALSE(drawn()) << "the caret goes with the keyboard";
    EXPECT_EQ(Game::CustomNameManager().GetCustomSetNameIfExists(card->GetItemName()), "Pip");
    Home()->UICloseFishSelect();
    WaitUntil([&] { return !card->IsOn(); });
}

INSTANTIATE_TEST_SUITE_P(Windows, NameFieldJourney, testing::Values(Vec2Int(540, 960), Vec2Int(1280, 720)),
                         ShapeTestName);

TEST_F(CardsJourney, TheFifthFishAwardedFliesInOnItsCardAndShowsHowToNameIt) {
    Boot();
    for (const char* id : {"koiGold", "crabRed", "pufferSun", "jellyRose"}) Game::Inventory()->AwardItem(id);
    PresentFromTheShop({AwardRecord("mantaTeal", 1, AwardType::ITEM)});
    const Ref<UIFishCard> card = Game::Ui()->ItemCardFish();
    WaitUntil([&] { return card->IsOn() && IsVisible("awardPanel/tapToContinue"); });
    EXPECT_EQ(card->CurrentItem()->ItemId, "mantaTeal");
    TapAt(At(0.5f, 0.2f));
    WaitFor("hints/fishNicknameHomePanel");
    EXPECT_TRUE(card->IsOn()) << "the hint points at the card's name";
    Screenshot("cards/fishAwardNickname");
    RunSeconds(0.6);
    // Done as the lesson says, it makes way for the name being typed, and the card waits to be sent on.
    Tap("fishCard/nameField");
    RunSeconds(0.5);
    EXPECT_FALSE(IsVisible("hints/fishNicknameHomePanel"));
    EXPECT_TRUE(card->IsOn());
    const std::string key = card->GetItemName();
    PressKey(Key::SELECT_ALL);
    Type("Manny");
    EXPECT_EQ(TextOf("fishCard/nameField/text"), "Manny");
    PressKey(Key::ENTER);
    RunSeconds(0.5);
    TapAt(At(0.5f, 0.2f));
    WaitUntil([&] { return !card->IsOn(); });
    EXPECT_EQ(Game::CustomNameManager().GetCustomSetNameIfExists(key), "Manny");
    EXPECT_TRUE(Game::Onboarding().HasTriggered("fishNickname"));
    WaitUntil(AtHome);
}

namespace {

using NicknameLessonJourney = InEachShape<CardsJourney>;

}  // namespace

// The fifth fish won is the first whose card teaches naming. The lesson leaves the fish's picture in sight, and the
// name on the card takes every tap meant for it while the card waits, not only the one that the lesson lifts: a
// second tap there, as to set the caret, keeps the name open for typing and the card on the screen.
TEST_P(NicknameLessonJourney, TheAwardedCardsNameTakesEveryTapWhileTheLessonLeavesTheFishInSight) {
    BootInShape();
    const Ref<UIFishCard> card = UpToTheNicknameLesson();
    RunSeconds(0.6);
    EXPECT_EQ(WhatABubbleCovers("hints/fishNicknameHomePanel/bubble"), "");
    // Its tail ends on the name, which stands halfway down the card: beside the card where the window leaves room,
    // turned sideways at it; above or below the card, from where it could only end on the card's edge, it is left off.
    const Ref<UIHint> lesson = Find("hints/fishNicknameHomePanel")->GetComponent<UIHint>();
    const Ref<SceneObject> tipOn = lesson->PointedAtByTail();
    const Ref<SceneObject> name = Find("fishCard/nameField");
    EXPECT_TRUE(!tipOn || tipOn == name || tipOn->IsChildOf(name.Get()))
        << "the tail ends on " << (tipOn ? tipOn->Path() : "nothing");
    if (!Upright()) EXPECT_EQ(tipOn, name) << "beside the card, the tail ends on the name";
    Screenshot("cards/fishAwardNickname" + ShapeName());
    for (int tap = 1; tap <= 2; ++tap) {
        Tap("fishCard/nameField");
        RunSeconds(0.5);
        EXPECT_TRUE(Input::IsTextInputActive()) << "tap " << tap << ": the name is open for typing";
        EXPECT_TRUE(card->IsOn()) << "tap " << tap << ": the card waits";
    }
    EXPECT_FALSE(IsVisible("hints/fishNicknameHomePanel"));
    const std::string key = card->GetItemName();
    PressKey(Key::SELECT_ALL);
    Type("Manny");
    PressKey(Key::ENTER);
    RunSeconds(0.5);
    TapAt(At(0.5f, 0.2f));
    WaitUntil([&] { return !card->IsOn(); });
    EXPECT_EQ(Game::CustomNameManager().GetCustomSetNameIfExists(key), "Manny");
}

INSTANTIATE_TEST_SUITE_P(Windows, NicknameLessonJourney,
                         testing::Values(Vec2Int(540, 960), Vec2Int(720, 1280), Vec2Int(1280, 720)), ShapeTestName);

// A window turned while the lesson shows moves the card: the bubble goes with it, whole in the new window and clear of
// the fish's picture and words, rather than staying where the old shape put it, half off the edge.
TEST_F(CardsJourney, TheNicknameLessonFollowsTheCardWhenTheWindowTurns) {
    Resize(1280, 720);
    Boot();
    const Ref<UIFishCard> card = UpToTheNicknameLesson();
    RunSeconds(0.6);
    for (const Vec2Int& window : {Vec2Int(540, 960), Vec2Int(1280, 720), Vec2Int(720, 1280)}) {
        Resize(window.x, window.y);
        RunSeconds(1);
        const std::string shape = fmt::format("{}x{}", window.x, window.y);
        ASSERT_TRUE(IsVisible("hints/fishNicknameHomePanel")) << shape << ": a turn does not put the lesson away";
        EXPECT_EQ(WhatABubbleCovers("hints/fishNicknameHomePanel/bubble"), "") << shape;
        const Ref<SceneObject> tipOn = Find("hints/fishNicknameHomePanel")->GetComponent<UIHint>()->PointedAtByTail();
        const Ref<SceneObject> name = Find("fishCard/nameField");
        EXPECT_TRUE(!tipOn || tipOn == name || tipOn->IsChildOf(name.Get()))
            << shape << ": the tail ends on " << (tipOn ? tipOn->Path() : "nothing");
        Screenshot("cards/fishAwardNicknameTurnedTo" + shape);
    }
    TapAt(At(0.5f, 0.2f));
    WaitUntil([&] { return !card->IsOn(); });
}

// A fish won at the volcano comes home with the view on the volcano, whose row of prizes stands where the wide
// window's lesson on naming would stand beside the card. The lesson still keeps to the card and off the fish, rather
// than slipping over the card to leave the prizes in sight: the card stands in front of them anyway.
TEST_F(CardsJourney, TheNicknameLessonBesideTheVolcanosPrizesStillLeavesTheFishInSight) {
    Resize(1280, 720);
    Boot(R"("prizeScreen", "threeFishEarned", )");
    Game::Inventory()->AwardItem("aquariumExpand", 1);
    Home()->ResetAquarium();
    RunFrames(2);
    Home()->SetCameraTarget(Home()->PrizeVolcano()->GetLaunchPosition(), false);
    RunSeconds(1.5);
    UpToTheNicknameLesson();
    RunSeconds(0.6);
    Screenshot("cards/fishAwardNicknameAtTheVolcano");
    EXPECT_EQ(WhatABubbleCovers("hints/fishNicknameHomePanel/bubble"), "");
    const Ref<SceneObject> tipOn = Find("hints/fishNicknameHomePanel")->GetComponent<UIHint>()->PointedAtByTail();
    EXPECT_EQ(tipOn, Find("fishCard/nameField")) << "the tail ends on " << (tipOn ? tipOn->Path() : "nothing");
    TapAt(At(0.5f, 0.2f));
}

// The lower band comes up only as the way home of a card that goes to the collection. A GO tapped then could start no
// run, and the home went on to where the card came from, the shop say, as if GO had opened it: so GO stands switched
// off while the band is up for the card, and is live again once the home is.
TEST_F(CardsJourney, WhileACardFliesToTheCollectionTheBandsGoStandsOff) {
    Boot();
    const Ref<UIButtonPelluna> go = Home()->UiHome()->GetGoButton();
    PresentFromTheShop({AwardRecord("pipeBend", 1, AwardType::ITEM)});
    WaitFor("awardPanel/tapToContinue");
    TapAt(At(0.5f, 0.2f));
    // The card's flight, and the 0.8 s the band stays after it lands.
    const Ref<UIDecoCard> card = Game::Ui()->ItemCardDeco();
    int liveGo = 0, bandUp = 0, landed = 0;
    for (int frame = 0; frame < 300 && landed < 40; ++frame) {
        RunFrames(1);
        if (!card->IsOn()) ++landed;
        if (!IsVisible("mainPanel/go")) continue;
        ++bandUp;
        if (!go->IsDisabled()) ++liveGo;
        if (bandUp == 20) Screenshot("cards/goOffWhileACardFliesHome");
    }
    EXPECT_GT(bandUp, 10) << "the band came up for the card";
    EXPECT_EQ(liveGo, 0) << "frames in which GO looked live while the card flew home";
    WaitUntil(AtHome);
    WaitFor("mainPanel/go");
    EXPECT_FALSE(go->IsDisabled()) << "GO is live again at home";
}

namespace {

using AwardedCardJourney = InEachShape<CardsJourney>;

/// How many pixels high a letter of the label stands on the screen, before any shrinking to fit.
float LetterPixels(const Ref<SceneObject>& label) {
    const Ref<RectTransform> rect = RectTransform::Of(label);
    return label->GetComponent<Label>()->FontSize() * rect->ScreenRect().height / rect->Rect().height;
}

}  // namespace

// A wide window shows the upright design's whole height on a short screen, which left an awarded card's words some
// eleven pixels high. The card grows into the room beside it there, and stays whole on the screen above the prompt;
// upright it rests at its own size.
TEST_P(AwardedCardJourney, AnAwardedCardsWordsCanBeReadInEveryShapeAndTheCardStaysWholeAboveThePrompt) {
    ResizeToShape();
    Boot(R"("fishNickname", )");
    struct Award {
        const char* item;
        Ref<UICardBase> card;
        const char* words;
    };
    for (const Award& award : {Award{"koiSnow", Game::Ui()->ItemCardFish(), "fishCard/description"},
                               Award{"pipeBend", Game::Ui()->ItemCardDeco(), "decoCard/description"}}) {
        SCOPED_TRACE(award.item);
        PresentFromTheShop({AwardRecord(award.item, 1, AwardType::ITEM)});
        WaitUntil([&] { return award.card->IsOn() && IsVisible("awardPanel/tapToContinue"); });
        RunSeconds(0.5);
        EXPECT_GE(LetterPixels(Find(award.words)), 16) << "its words stand high enough to read";
        const Rect card = award.card->HolderTransform()->ScreenRect();
        const Rect prompt = RectTransform::Of(Find("awardPanel/tapToContinue"))->ScreenRect();
        EXPECT_LE(card.Max().y, Screen::Size().y) << "the card's top is on the screen";
        EXPECT_GE(card.y, prompt.Max().y) << "the card stands above the prompt";
        if (Upright()) EXPECT_FLOAT_EQ(award.card->AwardEnlargement(), 1) << "upright, its own size";
        Screenshot("cards/awarded" + std::string(award.item) + ShapeName());
        TapAt(At(0.5f, 0.2f));
        WaitUntil([&] { return !award.card->IsOn(); });
        WaitUntil(AtHome);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, AwardedCardJourney,
                         testing::Values(Vec2Int(540, 960), Vec2Int(720, 1280), Vec2Int(1280, 720), Vec2Int(960, 960)),
                         ShapeTestName);

namespace {

using CollectionCardJourney = InEachShape<CardsJourney>;

}  // namespace

// The card of a collection page grows in a wide window as an awarded one does, for its words were as small there: the
// fish's beside the constellation, a decoration's beside the slots in sight, which it leaves clear. Both keep clear of
// the collection's tabs; upright they stand at their own size and place.
TEST_P(CollectionCardJourney, ACollectionPagesCardCanBeReadInEveryShapeAndKeepsClearOfTheTabs) {
    ResizeToShape();
    Boot();
    const std::string shape = ShapeName();
    const bool upright = Upright();
    const auto look = [&](const Ref<UICardBase>& card, const char* words) {
        EXPECT_GE(LetterPixels(Find(words)), 15) << "its words stand high enough to read";
        const Rect box = card->HolderTransform()->ScreenRect();
        EXPECT_FALSE(box.Overlaps(Sight::ScreenBox(*WaitFor("collectionPanel/back")))) << "over the tabs";
        if (upright) EXPECT_FLOAT_EQ(card->CollectionEnlargement(), 1) << "its own size";
        if (card->CollectionEnlargement() > 1)
            EXPECT_LE(box.Max().y, Screen::Size().y) << "the grown card's top is cut";
    };

    Game::Inventory()->AwardItem("koiGold");
    const Ref<UIFishCard> fishCard = ShowCardOf("koiGold");
    look(fishCard, "fishCard/description");
    Screenshot("cards/collectionFish" + shape);
    Home()->UICloseFishSelect();
    WaitUntil([&] { return !fishCard->IsOn(); });
    WaitUntil(AtHome);

    Game::Inventory()->AwardItem("coralFan", 2);
    EditSetOf("reefGarden");
    TapAt(StackOf("coralFan")->Rect()->ScreenRect().Center());
    const Ref<UIDecoCard> decoCard = Game::Ui()->ItemCardDeco();
    WaitUntil([&] { return decoCard->IsOn(); });
    RunSeconds(0.5);
    look(decoCard, "decoCard/description");
    ASSERT_TRUE(FreeSlotInView(AquariumPlacementType::SMALL)) << "a slot in sight";
    const Rect card = decoCard->HolderTransform()->ScreenRect();
    for (const Ref<AquariumPlacement>& slot : Game::Aquarium()->Placements())
        if (slot->Owner()->ActiveInHierarchy())
            EXPECT_FALSE(card.Contains(ScreenPointOf(slot->Owner()->Position()))) << "over the slot " << slot->Id();
    Screenshot("cards/collectionDeco" + shape);
}

INSTANTIATE_TEST_SUITE_P(Windows, CollectionCardJourney,
                         testing::Values(Vec2Int(540, 960), Vec2Int(720, 1280), Vec2Int(1280, 720), Vec2Int(960, 960)),
                         ShapeTestName);
