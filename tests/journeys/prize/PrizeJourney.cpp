#include <algorithm>
#include <cstdio>
#include <regex>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "aquarium/volcano/Volcano.h"
#include "aquarium/wormhole/Wormhole.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/WorldLabel.h"
#include "foundation/extensions/ExtensionsTime.h"
#include "foundation/scene/Layers.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "game/ui/UIPrize.h"
#include "game/ui/hints/UIHint.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/harness/OwnInkColumn.h"
#include "journeys/harness/Sight.h"
#include "level/GameStatePrize.h"
#include "level/entities/LevelEntPrize.h"
#include "level/prize/PrizeLevel.h"
#include "live/events/LiveEventPelluna.h"
#include "support/LookFigures.h"
#include "ui/localisation/StringTable.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTemplate.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"

namespace {

using Sub = GameStatePrize::SubState;
using HomeState = GameStateHome::HomeState;
using Set = OfferManager::PrizeSet;

class PrizeJourney : public Journey {
protected:
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    static Ref<GameStatePrize> Prize() { return Game::State()->StatePrize(); }
    static std::string State() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static bool HomePlayable() {
        return State() == "HOME" && Home()->GetCurrentHomeState() == "NORMAL" && !Home()->IsInTransition();
    }
    static OfferManager::Prizes& Prizes() { return Game::Offers()->PrizesState(); }

    /// What one play did.
    struct Play {
        int slotWon = -1;
        std::string itemWon;
        bool stuck = false, left = false, bonus = false;
        int shellsGained = 0;
        int ownedBefore = 0;
        std::string where;  ///< Where a stuck fish rests, within its section.
    };
    static int Owned(const std::string& id) {
        const OwnedItemPtr item = Game::Inventory()->GetOwnedItem(id);
        return item ? item->RemainingUses : 0;
    }

    /// A player whose aquarium has grown once, so that the volcano stands beside the clam. One back after earlier plays
    /// first hears out what the clam has to say of what they won.
    void LaunchWithTheVolcano(bool backAfterPlays = false) {
        Launch({{"stats", R"({"m_keys": ["sessionsTotal"], "m_values": [3]})"},
                {"ONBOARDING", R"({"points": ["pressGo", "firstStartup", "prizeScreen"]})"}});
        if (backAfterPlays) SettleHome();
        WaitUntil(HomePlayable, 60);
        Game::Inventory()->AwardItem("aquariumExpand", 1);
        Home()->ResetAquarium();
        RunFrames(2);
    }

    /// The main section's warp group: its three lanterns and the warp stone that they wake.
    struct WarpGroup {
        std::vector<PrizeLevelPlacement*> lanterns;
        PrizeLevelPlacement* stone = nullptr;
    };
    static WarpGroup WarpGroupOf(PrizeLevelSection& main) {
        WarpGroup group;
        for (PrizeLevelPlacement* placement : main.m_levelPlacements) {
            if (placement->m_groupIndex != 1) continue;
            if (placement->m_pickupEnt == "rewardWarp")
                group.stone = placement;
            else
                group.lanterns.push_back(placement);
        }
        return group;
    }

    /// A play fired from the volcano, up to the main section's warp stone standing in the water.
    PrizeLevelSection& PlayUpToTheWarpStone() {
        LaunchWithTheVolcano();
        FireFromVolcano();
        PrizeLevelSection& main = *Prize()->Level()->MainSection();
        PrizeLevelPlacement* stone = WarpGroupOf(main).stone;
        if (stone) WaitUntil([stone] { return stone->m_spawnedEnt && stone->m_spawnedEnt->IsSpawned(); });
        return main;
    }

    static bool AtTheMachine() { return State() == "HOME" && Home()->GetCurrentHomeState() == HomeState::PRIZEMACHINE; }

    /// As the player does it: the volcano (unless the home is back at it), a paid play, and launch as soon as the
    /// arrow swings.
    void FireFromVolcano() {
        Game::Inventory()->CoinsWon(500);
        const Ref<Volcano> volcano = Home()->PrizeVolcano();
        if (!AtTheMachine()) {
            WaitUntil(HomePlayable, 60);
            // A lesson's bubble goes with the first tap, which then reaches nothing else. The player taps its words:
            // a tap on the water might land on a rock beside the volcano in a wide window, and offer to clear it.
            if (Game::Ui()->ShowingHint()) {
                const Ref<UIHint> lesson = Home()->UiHome()->ShowingHint();
                const Ref<SceneObject> bubble = lesson ? lesson->Owner()->FindDescendant("bubble") : nullptr;
                TapAt(bubble ? Sight::ScreenBox(*bubble).Center() : At(0.5f, 0.35f));
                RunSeconds(0.5);
            }
            Home()->SetCameraTarget(volcano->GetLaunchPosition(), false);
            RunSeconds(1.5);
            // A home fish that swims across the crater takes a tap there for itself, and pauses; the player taps
            // the volcano once the fish has passed.
            // A fish can also swim in as the finger comes down; then the player simply taps again.
            const Vec3 crater = volcano->Owner()->Position() + Vec3(0.6f, 0.6f, 0);
            for (int tries = 0; tries < 10 && !AtTheMachine(); ++tries) {
                WaitUntil([&] { return !Home()->TapTest(Vec2(crater), {Layers::LayerIds::Player}); });
                TapAt(ScreenPointOf(crater));
                for (int frames = 0; frames < 180 && !AtTheMachine(); ++frames) RunFrames(1);
            }
            WaitUntil(AtTheMachine);
        }
        Tap("homeScreen/lowerBand/prizePanel/mainButtons/play");
        WaitUntil([&] { return volcano->Arrow()->Owner()->ActiveSelf(); });
        Home()->UIPrizeMachineLaunch();
        WaitUntil([] { return State() == GameStatePrize::ID; });
    }

    /// From a full machine at home, one play to the prompt. A fish that gains no height for 8 s while in play is
    /// stuck; one outside the walls or below its launch has left the level.
    Play PlayOnce(const std::string& shot = "") {
        WaitUntil([] { return HomePlayable() || AtTheMachine(); }, 60);
        // The clam keeps out of the way: it is only ever halfway to its next prize.
        Game::Offers()->ClamPrize().StartHatching();
        // A full machine, already seen, so the volcano opens straight onto it.
        Prizes().ForceRollover();
        Prizes().AcknowledgeRollover();
        const OfferManager::Prizes::Slots before = Prizes().GetPrizeSetSlots(Set::NORMAL);
        std::vector<int> owned;
        for (const std::string& id : before) owned.push_back(Owned(id));
        Play play;
        FireFromVolcano();
        const int shells = Game::Inventory()->GetCurrency("ST");
        const Ref<GameStatePrize> prize = Prize();
        const float launchY = prize->Player()->Position().y;
        EXPECT_FALSE(prize->Player()->HasMissionBadge()) << "the fish leaves its mission badge at home";
        float best = -1e9f, bestAt = Time::Now();
        int frames = 0;
        PlayUntil(
            "the play to finish",
            [&] {
                if (++frames == 150 && !shot.empty()) Screenshot(shot);
                play.bonus = play.bonus || prize->EnteredBonusWormhole();
                if (prize->GetSubState() == Sub::FINISHED) return true;
                const Ref<Fish> fish = prize->Player();
                if (prize->GetSubState() != Sub::PLAYING || !fish || !fish->Owner()->ActiveInHierarchy()) {
                    // A wormhole may bring the fish out lower than it went in: its climb is measured afresh.
                    best = -1e9f, bestAt = Time::Now();
                    return false;
                }
                const Vec2 local = fish->Position() - prize->Level()->CurrentSection()->m_gameObject->Position2D();
                if (std::abs(local.x) > 4.5f || fish->Position().y < launchY - 1) play.left = true;
                if (fish->Position().y > best + 0.5f) best = fish->Position().y, bestAt = Time::Now();
                if (Time::Now() - bestAt > 8) {
                    play.stuck = true;
                    play.where = prize->Level()->CurrentSection()->m_gameObject->Name() + " (" +
                                 std::to_string(local.x) + ", " + std::to_string(local.y) + ")";
                    Screenshot("prize/stuck");
                    return true;
                }
                return false;
            },
            180);
        play.shellsGained = Game::Inventory()->GetCurrency("ST") - shells;
        for (int slot = 0; slot < PrizeLevelSection::NUM_PRIZE_SLOTS; ++slot) {
            if (!Prizes().IsPrizeInSlot(slot, Set::NORMAL))
                play.slotWon = slot, play.itemWon = before[slot], play.ownedBefore = owned[slot];
        }
        return play;
    }

    /// A tap on the prompt, then taps on through the awards until the home is the player's again.
    void TapHome() {
        RunSeconds(0.3);
        TapAt(At(0.5f, 0.5f));
        WaitUntil([] { return State() == "HOME"; });
        for (int taps = 0; taps < 20; ++taps) {
            WaitUntil([] {
                return HomePlayable() || AtTheMachine() || IsVisible("tapToContinue") ||
                       IsVisible("homeScreen/clamPanel/chat/bubble");
            });
            if (HomePlayable() || AtTheMachine()) break;
            // After a second play the clam tells of the shop.
            if (IsVisible("homeScreen/clamPanel/chat/bubble")) {
                HearOutTheClam();
                continue;
            }
            TapAt(At(0.5f, 0.3f));
            // The prompt may come straight back: a fish card's naming hint waits for a tap of its own.
            RunSeconds(0.6);
        }
        WaitUntil("the home or the machine to be the player's again after twenty taps",
                  [] { return HomePlayable() || AtTheMachine(); });
    }
};

TEST_F(PrizeJourney, TwoHundredSeededPlaysNeverStickOrLeaveAndWinEverySlot) {
    LaunchWithTheVolcano();
    std::set<int> slots;
    int misses = 0, missesThatPaid = 0, bonuses = 0, shells = 0;

    for (int i = 0; i < 200; ++i) {
        // Each play on a seed of its own, so that what the rest of the game draws does not move them.
        Random::Seed(i + 1);
        const Play play = PlayOnce(i == 0 ? "prize/climb" : "");
        ASSERT_FALSE(play.stuck) << "play " << i << " rests at " << play.where;
        ASSERT_FALSE(play.left) << "play " << i;
        if (play.slotWon >= 0)
            slots.insert(play.slotWon);
        else
            ++misses, missesThatPaid += play.shellsGained > 0;
        bonuses += play.bonus;
        shells += play.shellsGained;

        TapHome();
    }
    // What the balance simulation takes a play to win.
    std::printf("prize plays 200, cards %d, shells a play %.1f\n", 200 - misses, shells / 200.0);
    EXPECT_EQ(slots, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_GT(misses, 0);
    EXPECT_GT(missesThatPaid, 0) << "A miss still pays the shells it collected.";
    EXPECT_GT(bonuses, 0) << "A trigger group opens a bonus section now and then.";
}

// Wherever a fish comes to rest under the golden pins, still or drifting, the machine's pull and the pins' bumps carry
// it up past them within a few seconds, and never hold it bouncing in one place.
TEST_F(PrizeJourney, AFishLetGoAnywhereUnderTheGoldenPinsRisesPastThem) {
    LaunchWithTheVolcano();
    FireFromVolcano();
    const Ref<GameStatePrize> prize = Prize();
    PrizeLevelSection& main = *prize->Level()->MainSection();
    float pinsY = 0;
    for (const PrizeLevelPlacement* placement : main.m_levelPlacements)
        if (placement->m_pickupEnt == "finalPin") pinsY = placement->Owner()->LocalPosition().y;
    ASSERT_GT(pinsY, 0);
    const Ref<Fish> fish = prize->Player();
    const auto origin = [&] { return main.m_gameObject->Position2D(); };
    const auto place = [&](Vec2 local, Vec2 velocity) {
        fish->Owner()->SetPosition2D(origin() + local);
        fish->RigidBody()->SetVelocity(velocity);
    };
    // Held below the pins until the camera has brought them into being.
    WaitUntil([&] {
        place({-1.7f, pinsY - 3}, {0, 0});
        return std::ranges::all_of(main.m_levelPlacements, [&](const PrizeLevelPlacement* placement) {
            return placement->m_pickupEnt != "finalPin" ||
                   (placement->m_spawnedEnt && placement->m_spawnedEnt->IsSpawned());
        });
    });

    std::vector<std::string> held;
    for (float x = -3.4f; x <= 3.4f; x += 0.17f) {
        for (const Vec2& start : {Vec2(0, -1.2f), Vec2(0, -0.6f), Vec2(0.4f, -0.9f), Vec2(-0.4f, -0.3f)}) {
            // Each from the section's own pull, not one grown over the trials before it.
            main.EnterSection();
            place({x, pinsY + start.y}, {start.x, 0});
            int frames = 0;
            while (prize->GetSubState() == Sub::PLAYING && fish->Position().y - origin().y < pinsY + 0.7f &&
                   frames < 300)
                RunFrames(1), ++frames;
            ASSERT_EQ(prize->GetSubState(), Sub::PLAYING) << "the fish rose past the pins to the cards unseen";
            if (frames >= 300) held.push_back(fmt::format("({:.2f}, {:.2f}) at {:.2f}", x, start.y, start.x));
        }
    }
    EXPECT_TRUE(held.empty()) << "held under the pins for five seconds, let go at: "
                              << fmt::format("{}", fmt::join(held, "; "));
}

TEST_F(PrizeJourney, ACardGrantsExactlyItsPrizeOnceEmptiesItsSlotAndATapReturnsHome) {
    LaunchWithTheVolcano();
    WaitUntil(HomePlayable, 60);
    const Vec2 homeGravity = Physics::Gravity();
    Play play;
    for (int tries = 0; tries < 10 && play.slotWon < 0; ++tries) {
        if (tries > 0) TapHome();
        play = PlayOnce(tries == 0 ? "prize/climb" : "");
    }
    ASSERT_GE(play.slotWon, 0) << "Ten plays and not one card.";
    // From the moment the play is over, the prompt says what to do, and it never fades from sight as it pulses.
    const Ref<CanvasGroup> prompt = Find("tapToContinue")->GetComponent<CanvasGroup>();
    float faintest = 1;
    for (int frame = 0; frame < 240; ++frame, RunFrames(1)) faintest = std::min(faintest, prompt->GetColor().a);
    EXPECT_GE(faintest, UIPrize::MIN_PROMPT_ALPHA - 0.01f);
    Screenshot("prize/finished");

    const RewardList& won = Prize()->ItemsWon();
    ASSERT_EQ(won.GetNumRewards(), 1);
    EXPECT_EQ(won.GetByIndex(0).identifier, play.itemWon);
    EXPECT_EQ(Owned(play.itemWon), play.ownedBefore + won.GetByIndex(0).amount)
        << "The prize is in the inventory, once.";
    int empty = 0;
    for (int slot = 0; slot < PrizeLevelSection::NUM_PRIZE_SLOTS; ++slot)
        empty += !Prizes().IsPrizeInSlot(slot, Set::NORMAL);
    EXPECT_EQ(empty, 1) << "Only the card that was touched is gone from the machine.";

    // Before the home comes back, the screen names the prize.
    std::string name = StringTable::Localise(Game::Inventory()->GetCatalogItemById(play.itemWon)->DisplayName);
    if (won.GetByIndex(0).amount > 1) name += fmt::format(" \u00d7{}", won.GetByIndex(0).amount);
    EXPECT_EQ(TextOf("result/won"), StringTable::LocaliseWithInsertions("GAME/PRIZE_RESULT_WON", name));
    // And shows it as it names it: the prize's card stands on the result, not only at home two taps later.
    ASSERT_TRUE(IsVisible("result/prize")) << "named, but not shown";
    const Ref<Sprite> card = ItemExtensions::GetCardSprite(Game::Inventory()->GetCatalogItemById(play.itemWon));
    ASSERT_TRUE(card);
    EXPECT_EQ(Find("result/prize")->GetComponent<Image>()->Sprite(), card);

    RunSeconds(0.3);
    TapAt(At(0.5f, 0.5f));
    WaitUntil([] { return State() == "HOME"; });
    EXPECT_EQ(Physics::Gravity(), homeGravity);
    EXPECT_EQ(Time::Scale(), 1.0f);
}

// A play that rose past every card says so, and a window of any shape shows what a play won and picked up.
TEST_F(PrizeJourney, APlayEndsOnWhatItWonAndWhatItPickedUpInAnyWindow) {
    struct Shape {
        int width, height;
    };
    for (const Shape& shape : {Shape{540, 960}, Shape{720, 1280}, Shape{1280, 720}, Shape{960, 540}}) {
        const std::string name = fmt::format("{}x{}", shape.width, shape.height);
        SCOPED_TRACE(name);
        Resize(shape.width, shape.height);
        LaunchWithTheVolcano(true);
        const Play play = PlayOnce();
        RunSeconds(0.6);
        Screenshot("prize/result/" + name);
        const Ref<SceneObject> card = WaitFor("result");
        const Rect box = Sight::ScreenBox(*card);
        EXPECT_TRUE(Rect::FromMinMax({}, Screen::Size()).Contains(box.Min()) &&
                    Rect::FromMinMax({}, Screen::Size()).Contains(box.Max()))
            << "the result in the window";
        // Its words stand inside the card, not across its rim.
        for (const char* words : {"result/won", "result/pickedUp"}) {
            const Ref<SceneObject> label = Find(words);
            if (!label) continue;
            const Rect inside = Sight::ScreenBox(*label);
            EXPECT_TRUE(box.Contains(inside.Min()) && box.Contains(inside.Max())) << words << " across the card's edge";
        }
        if (play.slotWon < 0) {
            EXPECT_EQ(TextOf("result/won"), StringTable::Localise("GAME/PRIZE_RESULT_MISSED"));
            EXPECT_FALSE(IsVisible("result/prize")) << "a picture of nothing won";
        } else {
            EXPECT_NE(TextOf("result/won"), StringTable::Localise("GAME/PRIZE_RESULT_MISSED"));
            // The prize's card, whole in the window, and on the portal rather than over the prompt.
            ASSERT_TRUE(IsVisible("result/prize"));
            const Rect picture = Sight::ScreenBox(*Find("result/prize"));
            EXPECT_TRUE(Rect::FromMinMax({}, Screen::Size()).Contains(picture.Min()) &&
                        Rect::FromMinMax({}, Screen::Size()).Contains(picture.Max()))
                << "the prize in the window";
            EXPECT_GE(picture.y, box.y) << "the prize hangs below the result, over the prompt";
        }
        // What the climb picked up, as the player's shells grew by it.
        const int picked =
            play.shellsGained -
            (Prize()->ItemsWon().HasAwards() && Prize()->ItemsWon().GetByIndex(0).awardType == AwardType::CURRENCY
                 ? Prize()->ItemsWon().GetByIndex(0).amount
                 : 0);
        // The shells first, then any gems the climb picked up too.
        const std::string shown = TextOf("result/pickedUp");
        const std::string shells = fmt::format("+{}<sprite=0>", picked);
        if (picked > 0) {
            const std::string gems = shown.starts_with(shells) ? shown.substr(shells.size()) : "";
            EXPECT_TRUE(shown.starts_with(shells) &&
                        (gems.empty() || std::regex_match(gems, std::regex(R"(   \+[1-9][0-9]*<sprite=1>)"))))
                << shown;
        }
        // The language changed while the card shows: it says the same in the new one.
        const std::string english = TextOf("result/won");
        StringTable::SetLanguage("de");
        RunFrames(1);
        const std::string said = TextOf("result/won");
        if (play.slotWon < 0) {
            EXPECT_EQ(said, StringTable::Localise("GAME/PRIZE_RESULT_MISSED"));
        } else {
            const std::string sentence = StringTable::Localise("GAME/PRIZE_RESULT_WON");
            const size_t gap = sentence.find("{0}");
            ASSERT_NE(gap, std::string::npos) << sentence;
            EXPECT_TRUE(said.starts_with(sentence.substr(0, gap)) && said.ends_with(sentence.substr(gap + 3)))
                << said << " in " << sentence;
        }
        EXPECT_NE(said, english);
        Screenshot("prize/result/" + name + "-de");
        StringTable::SetLanguage("en");
        Quit();
    }
}

TEST_F(PrizeJourney, AwardingHandsTheRunsShellsAndGemsToTheHomeOnce) {
    LaunchWithTheVolcano();
    FireFromVolcano();
    const int shells = Game::Inventory()->GetCurrency("ST");
    const float plays = Game::Stats().GetStatPersistent("pachinkoSessions");
    Home()->SessionRewards().Clear();
    Game::Inventory()->AddSessionCurrency(7);
    Prize()->AwardPrizes();
    Prize()->AwardPrizes();
    EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shells + 7);
    EXPECT_EQ(Game::Stats().GetStatPersistent("pachinkoSessions"), plays + 1);
    // The gems of the run were none, so only the shells are presented.
    ASSERT_EQ(Home()->SessionRewards().GetNumRewards(), 1);
    EXPECT_EQ(Home()->SessionRewards().GetByIndex(0), AwardRecord("ST", 7, AwardType::CURRENCY));
}

TEST_F(PrizeJourney, TheWarpGateEndsItsRouletteOnTheSectionItChose) {
    LaunchWithTheVolcano();
    FireFromVolcano();
    PrizeLevel& level = *Prize()->Level();
    const auto& bonus = level.BonusSections();
    for (const bool shopSeen : {false, true}) {
        std::set<const PrizeLevelSection*> chosen;
        for (int i = 0; i < 200; ++i) {
            const std::vector<Ref<Sprite>> icons = level.SelectBonusSection(shopSeen);
            ASSERT_EQ(icons.size(), bonus.size() + 2);
            EXPECT_EQ(icons.back(), level.SelectedBonusSection()->m_icon);
            std::set<Sprite*> distinct;
            for (const Ref<Sprite>& icon : icons) distinct.insert(icon.Get());
            EXPECT_EQ(distinct.size(), icons.size()) << "Every section shows once in the roulette.";
            chosen.insert(level.SelectedBonusSection());
        }
        // Before the shop, the last of the four regular sections is never among the three that may be chosen.
        EXPECT_EQ(chosen.contains(bonus.back().Get()), shopSeen);
        EXPECT_TRUE(chosen.contains(bonus.front().Get()));
        if (!shopSeen) EXPECT_FALSE(chosen.contains(level.RareBonusSection().Get()));
    }
}

TEST_F(PrizeJourney, ThreeLitLanternsWakeTheWarpStoneWhichOpensTheWarpGate) {
    PrizeLevelSection& main = PlayUpToTheWarpStone();
    const auto [lanterns, stone] = WarpGroupOf(main);
    ASSERT_EQ(lanterns.size(), 3u);
    ASSERT_TRUE(stone);
    EXPECT_TRUE(main.m_wormholeStart->Owner()->ActiveSelf()) << "The warp gate stands where its stone is.";
    // Sparks in the fish's colours circle the stone while it waits.
    const std::vector<Ref<SceneObject>> sparks = Sight::Match("warpMotes0");
    ASSERT_EQ(sparks.size(), 1u);
    EXPECT_TRUE(sparks[0]->ActiveInHierarchy());
    EXPECT_LT(glm::distance(sparks[0]->Position2D(), stone->m_spawnedEnt->Position()), 0.01f);
    const Color ink = Prize()->Player()->Template()->EffectsColor();
    EXPECT_EQ(sparks[0]->GetComponent<ParticleSystem>()->Emitter().startColor, ink);
    WaitUntil(
        [stone] {
            const float y = ScreenPointOf(Vec3(stone->m_spawnedEnt->Position(), 0)).y;
            return y > 0.45f * float(Screen::Height()) && y < 0.8f * float(Screen::Height());
        },
        60);
    Screenshot("prize/warpStone");

    // The fish may have lit one or two on its way while the view came round to the stone: the others are lit here,
    // each a third of the way more.
    std::vector<float> completions, thirds;
    int lit = 0;
    for (PrizeLevelPlacement* lantern : lanterns) {
        if (lantern->m_triggeredSession == PrizeLevelPlacement::TriggerStatus::TRIGGERED) ++lit;
    }
    ASSERT_LT(lit, 3) << "the fish lit every lantern before the test could";
    for (PrizeLevelPlacement* lantern : lanterns) {
        if (lantern->m_triggeredSession == PrizeLevelPlacement::TriggerStatus::TRIGGERED) continue;
        EXPECT_FALSE(Prize()->EnteredBonusWormhole());
        completions.push_back(lantern->Trigger());
        thirds.push_back(static_cast<float>(++lit) / 3);
    }
    EXPECT_EQ(completions, thirds);
    EXPECT_TRUE(Prize()->EnteredBonusWormhole()) << "The third lantern pays the warp.";
    WaitUntil([] { return !Prize()->Level()->IsAtRootSubsection(); });
    const PrizeLevelSection* bonus = Prize()->Level()->CurrentSection();
    EXPECT_EQ(bonus->m_gameObject->Position2D(), main.m_wormholeStart->Position())
        << "The bonus section grows from the gate.";
    WaitUntil([] { return Prize()->GetSubState() == Sub::PLAYING; });
    Screenshot("prize/bonus");
}

TEST_F(PrizeJourney, OnASlowMachineTheWarpGateStillTakesTheFishIntoItsSectionInSeconds) {
    PrizeLevelSection& main = PlayUpToTheWarpStone();
    const auto [lanterns, stone] = WarpGroupOf(main);
    ASSERT_EQ(lanterns.size(), 3u);
    ASSERT_TRUE(stone);
    // Nine frames a second, as a busy machine draws the game.
    SetFrameSeconds(1.0 / 9);
    for (PrizeLevelPlacement* lantern : lanterns) {
        if (lantern->m_triggeredSession != PrizeLevelPlacement::TriggerStatus::TRIGGERED) lantern->Trigger();
    }
    ASSERT_TRUE(Prize()->EnteredBonusWormhole());
    // The freeze, the roulette and the pause take about 6 s; the dive itself about a second more.
    WaitUntil([] { return !Prize()->Level()->IsAtRootSubsection(); }, 11);
    WaitUntil([] { return Prize()->GetSubState() == Sub::PLAYING; }, 4);
    SetFrameSeconds(FRAME_SECONDS);
}

TEST_F(PrizeJourney, TwoLitLanternsOpenTheRewardClamWhichPaysAndTossesItsShellsFacingThePlayer) {
    LaunchWithTheVolcano();
    FireFromVolcano();
    PrizeLevelSection& main = *Prize()->Level()->MainSection();
    std::vector<PrizeLevelPlacement*> lanterns;
    PrizeLevelPlacement* clam = nullptr;
    for (PrizeLevelPlacement* placement : main.m_levelPlacements) {
        if (placement->m_groupIndex != 2) continue;
        if (placement->m_pickupEnt == "rewardClam")
            clam = placement;
        else
            lanterns.push_back(placement);
    }
    ASSERT_EQ(lanterns.size(), 2u);
    ASSERT_TRUE(clam);
    // The player sees the clam open: it stands in the upper half of the screen.
    WaitUntil(
        [clam] {
            if (!clam->m_spawnedEnt || !clam->m_spawnedEnt->IsSpawned()) return false;
            const float y = ScreenPointOf(Vec3(clam->m_spawnedEnt->Position(), 0)).y;
            return y > 0.5f * float(Screen::Height()) && y < 0.85f * float(Screen::Height());
        },
        60);
    const int shells = Game::Inventory()->GetCurrency("ST");
    const int runShells = Game::Inventory()->SessionCoins();
    for (PrizeLevelPlacement* lantern : lanterns) lantern->Trigger();
    EXPECT_GT(Game::Inventory()->SessionCoins(), runShells) << "The clam pays the run its shells.";
    EXPECT_EQ(Game::Inventory()->GetCurrency("ST"), shells) << "They reach the purse only at the awards.";
    const std::vector<Ref<SceneObject>> tosses = Sight::Match("bumperReward0");
    ASSERT_EQ(tosses.size(), 1u);
    const Ref<SceneObject> toss = tosses[0];
    ASSERT_TRUE(toss->ActiveInHierarchy()) << "The clam tosses its shells.";
    EXPECT_NEAR(std::abs(toss->TransformVector(Vec3(0, 1, 0)).y), 1.0f, 1e-3f) << "The toss faces the player.";
    RunSeconds(0.3);
    Screenshot("prize/rewardClam");
}

TEST_F(PrizeJourney, AGemPrizeIsCreditedOnceAndStillShownAtHome) {
    LaunchWithTheVolcano();
    FireFromVolcano();
    Prizes().GetPrizeSetSlots(Set::NORMAL)[0] = "gems25";
    const int gems = Game::Inventory()->GetCurrency("GM");
    Home()->SessionRewards().Clear();
    const Ref<LevelEntPrize> card = Game::Entities()->Spawn<LevelEntPrize>("prize", "prizeCard", Vec3(0, 0, 0));
    card->Setup(Game::Inventory()->GetCatalogItemById("gems25"), 0);
    EXPECT_EQ(card->Text()->Text(), "25");
    Game::Instance()->StartSequence(Prize()->SequenceWinPrize(card, false));
    WaitUntil([card] { return !card->IsSpawned(); });
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems + 25) << "Won, and credited at once.";
    Prize()->AwardPrizes();
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems + 25) << "Not credited a second time at the run's end.";
    ASSERT_EQ(Home()->SessionRewards().GetNumRewards(), 1);
    EXPECT_EQ(Home()->SessionRewards().GetByIndex(0), AwardRecord("GM", 25, AwardType::CURRENCY));
}

TEST_F(PrizeJourney, APooledCardForAnItemWithoutAPictureShowsNoOldPrize) {
    LaunchWithTheVolcano();
    FireFromVolcano();
    const Ref<LevelEntPrize> card = Game::Entities()->Spawn<LevelEntPrize>("prize", "prizeCard", Vec3(0, 0, 0));
    ASSERT_TRUE(card);
    card->Setup(Game::Inventory()->GetCatalogItemById("pipeBend"), 2);
    EXPECT_TRUE(card->CardRenderer()->Owner()->ActiveSelf());
    EXPECT_TRUE(card->Text()->Owner()->ActiveSelf()) << "A small common decoration comes two at a time.";
    card->Setup(Game::Inventory()->GetCatalogItemById("merchButton"), 3);
    EXPECT_TRUE(TookError("Missing sprite renderer for merchButton"));
    EXPECT_FALSE(card->CardRenderer()->Owner()->ActiveSelf());
    EXPECT_FALSE(card->Text()->Owner()->ActiveSelf());
    EXPECT_EQ(card->SequenceNumber(), 3);
}

TEST_F(PrizeJourney, TheEventsMachineDealsTheEventsPrizesAndPaysItsGemsThroughTheRunsTallies) {
    LaunchWithTheVolcano();
    FireFromVolcano();
    // An event begun an hour ago, whose machine holds a pair of pipes, an arch and gems.
    LiveEventPelluna& events = *Game::LiveEvents();
    const std::string machine =
        R"("prizeMachine": {"price": 5, "mainPrizes": [{"item": "pipeBend"}, {"item": "pipeArch"},
        {"item": "gems25"}]})";
    events.ServerUpdate(fmt::format(R"({{"id": "eventMachine", "dateStart": {}, "periodSeconds": 86400, {}}})",
                                    ExtensionsTime::ToJsMillis(WallClock::UtcNow()) - 3600'000, machine),
                        nullptr);
    events.SetCurrentEventLive();
    ASSERT_TRUE(events.IsEventActive());

    // The same fish, fired up the event's volcano this time.
    PrizeLevel& level = *Prize()->Level();
    level.Release();
    level.InitSession(Prize()->Player()->Position().x, true);
    ASSERT_EQ(level.EventOfMachine(), &events);
    PrizeLevelSection& main = *level.MainSection();
    for (PrizeLevelPlacement* placement : main.m_levelPlacements)
        if (placement->m_pickupEnt.starts_with("prize")) main.SpawnPlacement(*placement);
    const auto card = [&](int slot) { return main.m_prizeTransforms[slot]->GetComponent<LevelEntPrize>(); };
    ASSERT_TRUE(main.m_prizeTransforms[2]) << "a card for each of the event's prizes";
    EXPECT_FALSE(main.m_prizeTransforms[3]) << "and none where it has no prize";

    const OfferManager::Prizes::Slots regular = Prizes().GetPrizeSetSlots(Set::NORMAL);
    const int gems = Game::Inventory()->GetCurrency("GM");
    Game::Instance()->StartSequence(Prize()->SequenceWinPrize(card(2), false));
    WaitUntil([&] { return Prize()->SessionGems() == 25; });
    EXPECT_EQ(Game::Inventory()->GetCurrency("GM"), gems) << "counted with the run's gems, credited at its end";
    EXPECT_EQ(Prize()->ItemsWon().GetNumRewards(), 0);
    Game::Instance()->StartSequence(Prize()->SequenceWinPrize(card(0), false));
    WaitUntil([&] { return Prize()->ItemsWon().GetNumRewards() == 1; });
    EXPECT_EQ(Prize()->ItemsWon().GetByIndex(0), AwardRecord("pipeBend", 2, AwardType::ITEM));
    EXPECT_EQ(events.GetNumMainPrizesWon(), 2);
    EXPECT_EQ(Prizes().GetPrizeSetSlots(Set::NORMAL), regular) << "the regular machine keeps its prizes";
}

}  // namespace

TEST_F(PrizeJourney, TheBackKeyLeavesAFinishedPlayAsATapDoes) {
    LaunchWithTheVolcano();
    PlayOnce();
    RunSeconds(0.3);
    PressBack();
    WaitUntil([] { return State() == "HOME"; });
}

// Back home from a play, the tank's water is as the fish left it, in an upright window and in a wide one: not a cleared
// tank that the home's eddies fill afresh, which for seconds shows a field of alike daubs on bare water, nor bare water
// along the window's foot.
using PrizeHomeWaterJourney = InEachShape<PrizeJourney>;

TEST_P(PrizeHomeWaterJourney, BackFromAPlayTheTanksWaterIsAsTheFishLeftIt) {
    ResizeToShape();
    SimulateWater();
    LaunchWithTheVolcano();
    RunSeconds(30);
    const Bitmap home = Screenshot("prize/homeBefore" + ShapeName());
    const LookFigures before = LookFigures::Of(home);
    PlayOnce();
    RunSeconds(0.3);
    TapAt(At(0.5f, 0.5f));
    WaitUntil([] { return State() == "HOME"; });
    RunSeconds(1.5);
    const Bitmap again = Screenshot("prize/homeBack" + ShapeName());
    const LookFigures back = LookFigures::Of(again);
    EXPECT_GE(back.lit, before.lit - 0.12)
        << "the tank's water is bare back home; it was " << before.lit * 100 << " % lit before the play";
    // The window's foot too, which the camera's way down to the tank brought in bare.
    const double footBefore = WaterLight::Of(home, 0.86, 1.0).dark, footBack = WaterLight::Of(again, 0.86, 1.0).dark;
    std::printf("the foot's dark share: %.2f before the play, %.2f back\n", footBefore, footBack);
    // Measured wide: 0.28 before the play; back, 0.83 while the water stood where it was poured as the camera came
    // down, 0.17 with the water coming down with it.
    EXPECT_LT(footBack, footBefore + 0.2) << "the window's foot is bare back home";
}

INSTANTIATE_TEST_SUITE_P(Windows, PrizeHomeWaterJourney, testing::Values(Vec2Int(540, 960), Vec2Int(1280, 720)),
                         ShapeTestName);

// A play's first seconds: the fish is fired up the machine and its own ink, which it paints at full strength without
// stirring the water, curls and fades behind it in the machine's turning water, rather than standing as a straight
// white column under it, up the wall it slides along, for seconds.
class PrizeClimbWaterJourney : public InEachShape<PrizeJourney> {
protected:
    /// In a window of the test's shape, with the water running, the volcano fires the fish with no lesson or new prizes
    /// in the way, up to the machine's first frame of play; `atHome` seconds after the home opens.
    void FireIntoTheClimb(double atHome = 0) {
        ResizeToShape();
        SimulateWater();
        LaunchWithTheVolcano();
        RunSeconds(atHome);
        Game::Offers()->ClamPrize().StartHatching();
        Prizes().ForceRollover();
        Prizes().AcknowledgeRollover();
        FireFromVolcano();
        WaitUntil([] { return Prize()->GetSubState() == Sub::PLAYING; });
    }
};

TEST_P(PrizeClimbWaterJourney, TheFishsInkCurlsBehindItWithNoStraightWhiteColumnLeftStanding) {
    FireIntoTheClimb();
    // What it painted in the last moments, a unit or two behind it, is its wake.
    constexpr float WAKE = 2.0f;
    // The ramp's last fifth reads as near white whatever the fish's colours.
    constexpr float WHITE = 0.8f;
    float longest = 0, longestAt = 0;
    double seconds = 0;
    for (const double at : {1.0, 2.0, 3.0, 4.0, 5.0, 7.0}) {
        RunSeconds(at - seconds);
        seconds = at;
        if (Prize()->GetSubState() != Sub::PLAYING || !Prize()->Player()) break;
        const Bitmap shot = Screenshot(fmt::format("prize/climb/{}-{:.0f}s", ShapeName(), at));
        const LookFigures look = LookFigures::Of(shot);
        const float column = LongestOwnInkColumn(Prize()->Player()->Position().y - WAKE, WHITE);
        std::printf("climb %s %.0f s: lit %.1f %%, colourfulness %.1f, white column left standing %.1f units\n",
                    ShapeName().c_str(), at, look.lit * 100, look.colourfulness, column);
        // In the first second the fish is still shooting up from its launch, its wake a fresh streak behind it.
        if (at >= 2.0 && column > longest) longest = column, longestAt = float(at);
    }
    // Measured with the machine's water still but for the stirrers, and the fish's own ink fading as slowly as in a
    // run: 4.1 to 8.5 units wide, where the fish slid up the wall (upright, away from it, 1.9). With eddies of the
    // machine's own turning its water, and that ink fading sooner: 0.9 to 3.2 wide, 0.6 to 2.1 upright, at nine
    // draws, the longest where the fish slid up a wall and what it laid there curled away along it.
    EXPECT_LT(longest, 3.5f) << fmt::format("a straight white column {:.1f} units long at {:.0f} s", longest,
                                            longestAt);
}

// The fish is fired out of the volcano and the view climbs after it: the machine opens on the tank's water, carried up
// with the view and turning to the machine's colours, and not on the near-black bare water above the tank, where the
// machine's own brushes have laid only a few daubs in its first second.
TEST_P(PrizeClimbWaterJourney, TheClimbOpensOnTheTanksWaterAndNotOnBareDarkWater) {
    FireIntoTheClimb();
    double seconds = 0, darkest = 1;
    for (const double at : {0.25, 0.5, 0.75, 1.0}) {
        RunSeconds(at - seconds);
        seconds = at;
        const LookFigures look =
            LookFigures::Of(Screenshot(fmt::format("prize/climbOpens/{}-{:.2f}s", ShapeName(), at)));
        std::printf("the climb %s at %.2f s: lit %.1f %%, colourfulness %.1f\n", ShapeName().c_str(), at,
                    look.lit * 100, look.colourfulness);
        darkest = std::min(darkest, look.lit);
    }
    // Measured with the view climbing out of the tank into bare water: 22 to 39 % lit upright and 11 to 18 % wide in
    // the first second; with the tank's water carried up with it, 47 to 69 % and 35 to 49 %.
    EXPECT_GT(darkest, 0.3) << "the machine opens on bare dark water";
}

// The machine's middle seconds, after its first: the view climbs past the water that the tank carried up, into water
// that the machine's stirrers have only just begun to ink, and the tank's water going on above the climb is what keeps
// curls in it there, rather than a few bright daubs on bare dark water.
TEST_P(PrizeClimbWaterJourney, ItsMiddleSecondsShowCurlsOfInkAndNotBareDarkWater) {
    // As a player comes to the volcano, after a while in the tank, whose water has filled with its inks.
    FireIntoTheClimb(20);
    // Upright the fish is held among the pegs for seconds; wide, it is through the machine in about five.
    const double from = Upright() ? 2.0 : 1.0, to = Upright() ? 8.0 : 6.0;
    double seconds = 0, lit = 0, colour = 0;
    int pictures = 0;
    for (double at = from; at <= to; at += 0.5) {
        RunSeconds(at - seconds);
        seconds = at;
        if (Prize()->GetSubState() != Sub::PLAYING) break;
        const LookFigures look =
            LookFigures::Of(Screenshot(fmt::format("prize/climbMiddle/{}-{:.1f}s", ShapeName(), at)));
        std::printf("the climb %s at %.1f s: lit %.1f %%, colourfulness %.1f\n", ShapeName().c_str(), at,
                    look.lit * 100, look.colourfulness);
        lit += look.lit;
        colour += look.colourfulness;
        ++pictures;
    }
    ASSERT_GE(pictures, 4) << "the play was over before its middle seconds";
    lit /= pictures;
    colour /= pictures;
    std::printf("the climb %s on average: lit %.1f %%, colourfulness %.1f\n", ShapeName().c_str(), lit * 100, colour);
    // On average over these seconds, with the tank's water going on above for only 40 units, 0.3 of its thin ink taken
    // out, and the machine's ramps dark up to half their ink: 46 to 48 % lit upright and 23 to 38 % wide, colourfulness
    // 45 to 60, at six draws; the upper water bare for seconds at a time, with a few bright daubs. With it going on
    // over the whole climb, fading as it goes, and ramps lit from a third of their ink: 56 to 59 % upright and 43 to 65
    // % wide, colourfulness 77 to 90, at the same six. The mock-up's run is 48.6 % lit, colourfulness 84.6; a wide
    // window shows the open water beside the machine's walls too, which the stirrers reach as thinly as a run's.
    EXPECT_GE(lit, Upright() ? MockUp::RUN.lit : 0.36) << "the climb's middle seconds are bare dark water";
    EXPECT_GE(colour, 72.0) << "the climb's middle seconds are dull";
}

INSTANTIATE_TEST_SUITE_P(Windows, PrizeClimbWaterJourney, testing::Values(Vec2Int(540, 960), Vec2Int(1280, 720)),
                         ShapeTestName);

// The README's picture of the prize machine (docs/screenshots/prize.png is a copy of build/shots/docs/prize.png): a
// play six seconds up among the pegs and bumpers, in the machine's own inks rather than bare dark water. A shot along a
// wall can slide straight up it to the cards sooner; then the picture is of the moment it reaches them, before the view
// leaves the play for the way out.
TEST_F(PrizeJourney, TheReadmesPictureOfAPlayShowsThePegsInTheMachinesInks) {
    SimulateWater();
    LaunchWithTheVolcano();
    RunSeconds(20);
    FireFromVolcano();
    const Ref<GameStatePrize> prize = Prize();
    int frames = 0;
    PlayUntil("six seconds of the play, or its prize",
              [&] { return ++frames >= Math::RoundToInt(6 / FRAME_SECONDS) || prize->GetSubState() != Sub::PLAYING; });
    ASSERT_EQ(State(), GameStatePrize::ID);
    const LookFigures figures = LookFigures::Of(Screenshot("docs/prize"));
    std::printf("prize picture: lit %.1f %%, colourfulness %.1f\n", figures.lit * 100, figures.colourfulness);
    // Its darkest seconds stand about a third lit; bare water with its glowing pegs about a quarter.
    EXPECT_GE(figures.lit, 0.3) << "the play's water is bare";
}
