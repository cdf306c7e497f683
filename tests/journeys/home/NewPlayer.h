#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "aquarium/Aquarium.h"
#include "aquarium/characters/AquariumHermee.h"
#include "aquarium/collection/UICollectionPanel.h"
#include "aquarium/collection/UIDecoPanel.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "economy/shop/UIShop.h"
#include "economy/shop/UIShopItem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateShop.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "game/ui/hints/UIHintsPanel.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "journeys/harness/InterfaceSight.h"
#include "journeys/harness/Sight.h"
#include "journeys/live/LiveJourney.h"
#include "journeys/run/RunPilot.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/ui/UiLeagueProfile.h"
#include "level/GameStateNormalGame.h"
#include "level/GameStatePrize.h"
#include "level/results/UIResultsMinigame.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/Minigame.h"
#include "minigames/MinigameManager.h"
#include "minigames/clam/ClamDialogManager.h"
#include "minigames/missions/MissionInstance.h"
#include "minigames/missions/MissionManager.h"
#include "minigames/stack/MinigameStack.h"
#include "minigames/stack/MinigameStackItem.h"
#include "platform/Platform.h"
#include "platform/games/LocalGamesService.h"
#include "ui/buttons/UIButton.h"
#include "ui/buttons/UILockedTip.h"
#include "ui/localisation/StringTable.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/Fish.h"

/// A lesson as the player meets it: the clam's words, the hint that follows them.
struct Lesson {
    const char* point;
    const char* hint;  ///< Empty where the game takes the step without one.
    bool onlineOnly = false;
};

/// A new player, from an empty profile, who does what the game asks: hears out the clam, follows each hint, plays a
/// run when there is nothing else to do and comes back when the clam is ready.
class NewPlayerJourney : public LiveJourney {
protected:
    using HomeState = GameStateHome::HomeState;

    static std::string State() { return Game::Instance() && Game::State() ? Game::State()->CurrentStateID() : ""; }
    static Ref<GameStateHome> Home() { return Game::State()->StateHome(); }
    static OnboardingManagerPelluna& Points() { return Game::Onboarding(); }

    /// The hint showing now on any screen, or empty.
    static Ref<UIHint> ShowingHint() {
        for (const Ref<SceneObject>& panel : Sight::Match("hints")) {
            const Ref<UIHintsPanel> hints = panel->GetComponent<UIHintsPanel>();
            if (!hints) continue;
            for (const Ref<UIHint>& hint : hints->Hints())
                if (hint->IsShowing()) return hint;
        }
        return nullptr;
    }

    /// Ends the test: the new player can get no further.
    [[noreturn]] void Stop(const std::string& why) {
        Screenshot("failed/newPlayer");
        ADD_FAILURE() << why << "\nSee build/shots/failed/newPlayer.png. These can be tapped:\n" << Tappable();
        throw testing::AssertionException(testing::TestPartResult(testing::TestPartResult::kFatalFailure, "", 0, ""));
    }

    /// What the player met, kept for a failure's report.
    /// JOURNEY_DIARY=1 prints it as it goes.
    void Log(const std::string& what) {
        const std::string line = fmt::format("[{:5.1f} min] {}\n", m_frames / 3600.0, what);
        m_diary += line;
        if (std::getenv("JOURNEY_DIARY")) std::printf("%s", line.c_str()), std::fflush(stdout);
    }
    void TearDown() override {
        if (HasFailure() && !std::getenv("JOURNEY_DIARY")) std::printf("What the new player met:\n%s", m_diary.c_str());
        LiveJourney::TearDown();
    }

    /// Called with the game's state each time the watch looks.
    virtual void Looked(const std::string&) {}
    void Watch() {
        EveryFrame([this] {
            // What shows on the screen lasts for many frames: looking at every eighth is enough, and much quicker.
            if (++m_frames % 8 != 0) return;
            const std::string state = State();
            if (state != m_lastState) Log("state " + state), m_lastState = state;
            Looked(state);
            if (state == "HOME" && Home()) {
                const std::string sub = Home()->GetCurrentHomeState();
                if (sub != m_lastSub) Log("  home " + sub), m_lastSub = sub;
            }
            const std::string said = TextOf("homeScreen/clamPanel/chat/bubble");
            if (!said.empty() && said != m_lastSaid) {
                if (m_lastSaid.empty() || said.rfind(m_lastSaid, 0) != 0 || m_said.empty())
                    m_said.push_back(said);
                else
                    m_said.back() = said;
            }
            if (said.empty() && !m_lastSaid.empty() && !m_said.empty()) Log("  clam: " + m_said.back());
            m_lastSaid = said;
            const Ref<UIHint> hint = ShowingHint();
            const std::string hintName = hint ? hint->Owner()->Name() : "";
            if (hintName != m_lastHint && !hintName.empty()) Log("  hint " + hintName), m_hints.push_back(hintName);
            m_lastHint = hintName;
            // A second is time enough for any panel to come in under a hint that has just popped up.
            // Nor may its bubble stand over the clam's eyes or a way out.
            std::string fault;
            if (hint) {
                const std::string hidden = WhatHides(*hint);
                const std::string covered = WhatABubbleCovers(hint->Owner()->Path() + "/bubble");
                fault = !hidden.empty() ? "points at what " + hidden : !covered.empty() ? "covers " + covered : "";
            }
            m_hiddenLooks = fault.empty() ? 0 : m_hiddenLooks + 1;
            if (m_hiddenLooks == 8) {
                Log("  the hint " + hintName + " " + fault);
                ADD_FAILURE() << "The hint " << hintName << " " << fault << ".";
            }
            if (!Game::Instance() || !Game::Instance()->IsInited()) return;
            for (const std::string& id : Points().OnboardingState().points) {
                if (m_reached.insert(id).second) Log("POINT " + id), m_order.push_back(id);
            }
        });
    }

    /// What keeps the player from what a hint points at, or names: it is not there, or the clam's words or the hint's
    /// own bubble stand over it. Empty while it can be seen.
    static std::string WhatHides(const UIHint& hint) {
        Ref<SceneObject> target;
        // A lesson may lift one thing and speak of another, as the clam's prompt and the clam itself.
        bool onTheBand = false;
        if (!hint.HighlightedObjects().empty() && hint.HighlightedObjects().front())
            target = hint.HighlightedObjects().front()->Owner();
        else if (const std::string button = ButtonNamedBy(hint.Owner()->Name()); !button.empty())
            target = Find(button), onTheBand = button.starts_with("homeScreen/");
        else
            return "";
        if (!target || !Sight::IsVisible(*target)) return "is out of sight";
        const Rect box = Sight::ScreenBox(*target);
        // Within a tenth of the target's own size: a tail's tip may touch it.
        const auto covers = [&](const Ref<SceneObject>& over) {
            if (!over || !Sight::IsVisible(*over)) return false;
            const Rect other = Sight::ScreenBox(*over);
            const float across = std::min(box.x + box.width, other.x + other.width) - std::max(box.x, other.x);
            const float up = std::min(box.y + box.height, other.y + other.height) - std::max(box.y, other.y);
            return across > box.width * 0.1f && up > box.height * 0.1f;
        };
        if (covers(Find("homeScreen/clamPanel/chat/bubble"))) return "the clam's words cover";
        if (covers(hint.Owner()->FindDescendant("bubble"))) return "its own bubble covers";
        // The tail of a lesson about a button of the home's band ends on that button, not in a gap beside it.
        const Ref<SceneObject> tail = hint.Owner()->FindDescendant("tail");
        if (onTheBand && tail && tail->ActiveInHierarchy()) {
            const Ref<SceneObject> tip = hint.PointedAtByTail();
            if (!tip || (tip != target && !tip->IsChildOf(target.Get())))
                return "its tail passes by, ending on " + (tip ? tip->Path() : std::string("nothing"));
        }
        return "";
    }

    /// A casual run: flown with care for a while, then into whatever kills, so that runs stay short.
    virtual void FlyRun(double seconds) {
        WaitUntil([] { return State() != GameStateNormalGame::ID || Game::State()->StateNormal()->CanPause(); });
        const Ref<GameStateNormalGame> run = Game::State()->StateNormal();
        // The first run's lesson freezes the world until it is passed.
        RunPilot pilot([this](int frames) { RunFrames(frames); });
        pilot.Fly(run->DoingFirstPlay() ? 120 : seconds, [&] {
            return State() != GameStateNormalGame::ID || (run->DoingFirstPlay() && run->PassedFirstControls());
        });
        pilot.Lift();
        RunPilot kamikaze([this](int frames) { RunFrames(frames); },
                          {.clearance = 0.3f, .pickupPull = 0, .seekHazards = true});
        kamikaze.Fly(60, [] { return State() != GameStateNormalGame::ID; });
        kamikaze.Lift();
        WaitUntil([] { return State() != GameStateNormalGame::ID; });
        Log(fmt::format("  scores {}", Game::State()->Score()));
    }

    void AnswerTheAgeGate() {
        const Rect track = Find("ageGateInitial/slider")->GetComponent<RectTransform>()->ScreenRect();
        RunSeconds(0.5);
        Press({track.x + 20 + (track.width - 40) * 0.5f, track.Center().y});
        RunFrames(2);
        Release();
        RunSeconds(0.5);
        Screenshot("newPlayer/ageGate");
        if (CanTap("ageGateInitial/ok")) Tap("ageGateInitial/ok");
    }

    static bool CanPayAPlay() {
        return Game::Inventory()->GetCurrency("ST") >= Game::Inventory()->ItemPrizeMachinePlay()->GetPrice("ST");
    }
    static bool MachineHasPrizes() {
        return Game::Offers()->GetPrizes().GetNumAvailable(OfferManager::PrizeSet::NORMAL) > 0;
    }

    /// A rock in view that the clam's lesson of the large decorations asks the player to clear, once the gems cover it.
    static Ref<SceneObject> RockToClear() {
        const InventoryPelluna& stock = *Game::Inventory();
        // The first rock as the clam asks, and another once a game has come that has no room.
        const int wanted = GameToPlant(false) ? 2 : 1;
        if (!Points().HasTriggered("largeDeco") || stock.GetNumOwnedInClass("decoSlot") >= wanted ||
            stock.GetCurrency("GM") < stock.GetDecoSlotCost())
            return nullptr;
        for (const Ref<AquariumPlacement>& slot : Game::Aquarium()->Placements()) {
            if (!slot->IsBlocked() || !slot->Owner()->ActiveInHierarchy()) continue;
            const Vec2 at = ScreenPointOf(slot->Owner()->Position());
            if (at.x > 60 && at.x < Screen::Size().x - 60) return slot->GetDeco()->Owner();
        }
        return nullptr;
    }

    void ClearARock(const Ref<SceneObject>& rock) {
        Log("  clears a rock");
        Tap(rock);
        WaitFor("unblockPanel/confirm");
        if (m_shot.insert("rock").second) Screenshot("newPlayer/rockOffer");
        Tap("unblockPanel/confirm");
        // The rock breaks, and then the clam has its say about the new slot.
        RunSeconds(2);
    }

    /// The first game, once owned, goes into the aquarium, on a large slot: one free now with `roomNeeded`, or
    /// none free without.
    static bool GameToPlant(bool roomNeeded) {
        if (!Game::Inventory()->IsUnlocked(FIRST_GAME) || PlantedGame()) return false;
        bool room = false;
        for (const Ref<AquariumPlacement>& slot : Game::Aquarium()->Placements())
            room = room || (slot->Owner()->ActiveInHierarchy() && slot->IsVacant() && !slot->IsBlocked() &&
                            slot->GetPlacementType() == AquariumPlacementType::LARGE);
        return room == roomNeeded;
    }
    static Ref<AquariumDecorationBase> PlantedGame() {
        for (const Ref<AquariumDecorationBase>& deco : Game::Aquarium()->Decorations())
            if (deco && deco->Name() == FIRST_GAME) return deco;
        return nullptr;
    }

    void PlantTheGame() {
        Log("  plants the game");
        Tap("homeScreen/collection");
        Tap("tabs/deco");
        RunSeconds(1);
        m_plantDay = WallClock::LocalNow().Date().DayOfYear();
        if (!PlaceADecoration(FIRST_GAME)) Log("  finds no room for the game in view");
        RunSeconds(1);
        Tap("collectionPanel/back");
        WaitUntil(AtHome);
    }

    /// The stacking game, played with care until the stack is a dozen high, then as far as it goes.
    void PlayTheGame() {
        const Ref<AquariumDecorationBase> deco = PlantedGame();
        Log("  plays the game");
        Tap(deco->Owner()->FindDescendant("body"));
        WaitUntil([] { return Game::MinigameManager()->IsMinigameRunning(); });
        RunSeconds(1.5);
        const Ref<MinigameStack> stack = deco->Minigame().As<MinigameStack>();
        ASSERT_TRUE(stack) << "the first game is the stacking one";
        Ref<MinigameStackItem> last;
        float lastX = 0;
        for (int frame = 0; frame < 120 * 60 && Game::MinigameManager()->IsMinigameRunning(); ++frame) {
            if (stack->Results() && stack->Results()->IsShowing()) break;
            if (stack->IsStarted() && stack->CurrentBlock() && !stack->Stack().empty()) {
                // Where the swinging block will be when a tap begun now lands, two frames on.
                const Ref<MinigameStackItem> block = stack->CurrentBlock();
                const float x = block->Owner()->Position().x;
                const float velocity = block == last ? x - lastX : 0;
                last = block;
                lastX = x;
                const float off = std::abs(x + velocity * 2 - stack->Stack().back()->Owner()->Position().x);
                if (stack->Score() < 12 ? off < 0.09f : off > 2.5f) TapAt(At(0.5f, 0.5f));
                if (stack->Score() == 8 && m_shot.insert("stack").second) Screenshot("newPlayer/stackGame");
            }
            RunFrames();
        }
        if (stack->Score() > 0) {
            WaitFor("resultsMinigame/tapToContinue");
            RunSeconds(0.5);
            Screenshot("newPlayer/stackResults");
            TapAt(At(0.5f, 0.9f));
        }
        WaitUntil([] { return !Game::MinigameManager()->IsMinigameRunning(); });
    }

    /// An achievement's prize, claimed as the clam taught.
    void ClaimAnAchievement() {
        Log("  claims an achievement's prize");
        if (m_shot.insert("achievementClaim").second) Screenshot("newPlayer/achievementClaim");
        Tap("achievementRow/claim");
        RunSeconds(3);
    }

    /// Whether the lessons that wait on runs are over: the missions', the gems' and, online, the leagues', which wait
    /// for two zones' photos. Until then the runs are long ones, and more visits have one.
    static bool RunLessonsLearned() {
        return Points().HasTriggered("quests") && Points().HasTriggered("premium") &&
               (!Game::IsOnline() || Points().HasTriggered("leagues"));
    }

    /// Whether an event with a volcano of its own is on, and the player has not had a go at it yet: its tokens are
    /// worth a run on every visit, and no time to be away for weeks.
    static bool EventVolcanoUnplayed() {
        LiveEventPelluna* events = Game::LiveEvents();
        return events && events->IsEventActive() && events->HasEventcano() && events->GetNumPrizePlays() == 0;
    }

    /// Whether the event's volcano can be paid for, and the player has not been to it today.
    bool EventMachineToPlay() const {
        LiveEventPelluna* events = Game::LiveEvents();
        return events && events->IsEventActive() && events->CanAffordEventcano() &&
               m_eventLooks != WallClock::LocalNow().Date().DayOfYear() && CanTap("homeScreen/events");
    }

    /// Whether the player goes to look at the league's table: once a day while a lesson about it is due.
    bool LeagueTableToSee() const {
        LeagueManagerFeature* league = Game::WeeklyLeague();
        return league && league->IsLoggedIn() && Points().HasTriggered("leaguesInfo") &&
               !Points().HasTriggered("leagueProfile") && m_leagueLooks != WallClock::LocalNow().Date().DayOfYear() &&
               CanTap("homeScreen/collection");
    }

    /// The first of the shop's specials on offer now, once the shop has settled, that the player can pay for and
    /// `wanted` picks by the special and the goods it holds, itself or as a bundle.
    static Ref<UIShopItem> SpecialOnOffer(
        const std::function<bool(const CatalogItemDefinition& special, const CatalogItemDefinition& goods)>& wanted) {
        const Ref<UIShop> shop = Game::State()->GetState<GameStateShop>()->UIShop();
        if (!shop || !shop->IsSettled()) return nullptr;
        const InventoryPelluna& stock = *Game::Inventory();
        for (const Ref<UIShopItem>& special : shop->DailySpecialButtons()) {
            const CatalogItemDefinition* item = special->Item();
            if (!item || special->IsClaimed() || special->IsHidden() || !stock.CanAfford(item)) continue;
            const std::vector<std::string>& inside = item->CatalogItemBundleInfo.BundledItems;
            const CatalogItemDefinition* goods = inside.empty() ? item : stock.GetCatalogItemById(inside.front());
            if (goods && wanted(*item, *goods)) return special;
        }
        return nullptr;
    }

    /// A special that holds a fish the player has not got.
    static Ref<UIShopItem> FishSpecial() {
        return SpecialOnOffer([](const CatalogItemDefinition& special, const CatalogItemDefinition& goods) {
            return !special.CatalogItemBundleInfo.BundledItems.empty() && goods.ItemClass == "fish" &&
                   !Game::Inventory()->IsUnlocked(goods.ItemId);
        });
    }

    /// Today's free special, while it waits to be taken.
    static Ref<UIShopItem> FreeSpecial() {
        return SpecialOnOffer(
            [](const CatalogItemDefinition& special, const CatalogItemDefinition&) { return special.IsFree(); });
    }

    /// The game that the shop's specials hold today, when the player has none yet.
    static Ref<UIShopItem> GameSpecial() {
        return SpecialOnOffer([](const CatalogItemDefinition&, const CatalogItemDefinition& goods) {
            return ItemExtensions::HasFeature(&goods, "game") && !Game::Inventory()->IsUnlocked(goods.ItemId);
        });
    }

    /// One play of the prize machine, from the home's button to the prize and back home.
    void PlayThePrizeMachine() {
        // The clam may begin a word of its own as the player reaches for the button, such as a trophy's, and the
        // home's buttons go while it speaks: the player hears it out, and plays on a later turn.
        WaitUntil([] {
            return CanTap("homeScreen/prizes") || IsVisible("homeScreen/clamPanel/chat/bubble") ||
                   (State() == "HOME" && Home()->GetCurrentHomeState() != HomeState::NORMAL);
        });
        if (!CanTap("homeScreen/prizes")) return Log("  the clam speaks before the prize machine can be played");
        Tap("homeScreen/prizes");
        WaitUntil([] { return CanTap("prizePanel/mainButtons/play") || ShowingHint(); });
        if (const Ref<UIHint> hint = ShowingHint()) FollowHint(hint);
        Tap("prizePanel/mainButtons/play");
        WaitUntil([] { return CanTap("prizeGo") || State() == GameStatePrize::ID; });
        if (CanTap("prizeGo")) Tap("prizeGo");
        WaitUntil([] { return State() == GameStatePrize::ID; });
        PlayOutThePrize();
    }

    /// The prize machine's fish flies by itself; once it has landed, the prompt asks for a tap.
    void PlayOutThePrize() {
        for (int seconds = 0; State() == GameStatePrize::ID; ++seconds) {
            if (seconds > 120) Stop("the prize machine's play does not end");
            RunSeconds(1);
            if (State() == GameStatePrize::ID &&
                Game::State()->StatePrize()->GetSubState() == GameStatePrize::SubState::FINISHED) {
                if (m_shot.insert("prize").second) Screenshot("newPlayer/prizeLanded");
                TapAt(At(0.5f, 0.5f));
            }
        }
    }

    /// Hints that name a button without pointing at it: the player reads the hint, then taps the button.
    static std::string ButtonNamedBy(const std::string& hint) {
        static const std::map<std::string, std::string> BUTTONS = {
            {"fishPanelAvailable", "homeScreen/collection"},
            {"fishBack", "collectionPanel/back"},
            {"profileScreen", "homeScreen/collection"},
            {"shopAvailable", "homeScreen/shop"},
            {"decoPanelAvailable", "homeScreen/collection"},
            {"eventCalendar", "homeScreen/events"},
            {"events", "homeScreen/events"},
            {"eventMachine", "homeScreen/events"},
            {"optionsHint", "homeScreen/options"},
            {"eventGo", "eventPanel/eventGo"},
            {"minigameShopSpecial", "homeScreen/shop"},
            {"largeDecoShopSpecial", "homeScreen/shop"},
            {"decoClearBlocker", "unblockPanel/confirm"},
        };
        const auto found = BUTTONS.find(hint);
        return found == BUTTONS.end() ? "" : found->second;
    }

    /// Hints that go with a tap anywhere while their tail points at a button of the home: what they show must answer
    /// when they show it, though the player takes it later.
    static std::string ButtonShownBy(const std::string& hint) {
        static const std::map<std::string, std::string> BUTTONS = {
            {"pressGo", "homeScreen/go"},
            {"prizeScreen", "homeScreen/prizes"},
            {"morePrizes", "homeScreen/prizes"},
        };
        const auto found = BUTTONS.find(hint);
        return found == BUTTONS.end() ? "" : found->second;
    }

    /// Pulls the first decoration that has a copy to spare out of the strip into a free slot of its size: the player
    /// turns to the next set when this one has none to spare, and slides the aquarium along when no slot is in view.
    /// With `only`, just that decoration, and false when it finds no room rather than the end of the test.
    bool PlaceADecoration(const std::string& only = "") {
        const Ref<UIDecoPanel> strip = Home()->UiHome()->CollectionPanel()->DecoPanel();
        for (int tries = 0; tries < 24; ++tries) {
            bool spare = false;
            for (const Ref<UIDecoButton>& stack : strip->StackButtons()) {
                if (!stack->CurrentItem() || stack->DecoCount()->Text() == "0") continue;
                if (!only.empty() && stack->CurrentItem()->ItemId != only) continue;
                spare = true;
                const Ref<AquariumPlacement> slot =
                    FreeSlotInView(ItemExtensions::GetPlacementType(stack->CurrentItem()));
                if (!slot) continue;
                Log("  places " + stack->CurrentItem()->ItemId);
                PullOntoSlot(stack, slot, m_shot.insert("decoHeld").second ? "newPlayer/decorationHeld" : "");
                return true;
            }
            if (!spare) {
                Tap("collectionPanel/sets/next");
                RunSeconds(0.6);
                continue;
            }
            // The water above the strip slides the aquarium a little at a time, one way and then back the other.
            const float across = (tries / 6) % 2 == 0 ? -0.25f : 0.25f;
            Press(At(0.5f - across / 2, 0.6f));
            MoveTo(At(0.5f + across / 2, 0.6f), 0.5);
            RunSeconds(0.3);
            Release();
            RunSeconds(0.5);
        }
        if (!only.empty()) return false;
        Stop("no decoration to place, or no slot for it anywhere along the aquarium");
    }

    /// The fish that the selection marks: one not yet chosen to swim.
    static Ref<Fish> NewFish() {
        for (const Ref<Fish>& fish : Home()->FishFormation()->ActiveFish()) {
            if (EntityExtensions::NotNullOrDespawned(fish) && fish->GetItem() &&
                fish->GetItem()->ackLevel != AcknowledgeLevel::USED)
                return fish;
        }
        return nullptr;
    }

    /// A lesson or the clam pointed at something that does not answer a tap: the player can go no further that way.
    virtual void DeadPointer(const std::string& pointer, const std::string& at) {
        Stop(pointer + " pointed at " + at + ", which does not answer");
    }

    /// What a tap that answers changes for the player to see: the screen and the home's page, the hint, the set that
    /// the collection shows, the tip of a button not open yet, and what can be tapped, where a panel, a tab, a card or
    /// a dialog comes in.
    static std::string WhatShows() {
        std::string seen = State();
        if (seen == "HOME" && Home()) seen += " " + Home()->GetCurrentHomeState();
        const Ref<UIHint> hint = ShowingHint();
        seen += "\nhint " + (hint ? hint->Owner()->Name() : std::string());
        const Ref<UIHome> home = seen.starts_with("HOME") && Home() ? Home()->UiHome() : nullptr;
        const Ref<UICollectionPanel> collection = home ? home->CollectionPanel() : nullptr;
        if (collection && collection->SetName() && collection->SetName()->Owner()->ActiveInHierarchy())
            seen += "\nset " + collection->SetName()->Text();
        for (const Ref<UILockedTip>& tip : Scene::FindComponents<UILockedTip>())
            if (tip->IsShowing()) seen += "\ntip " + tip->Owner()->Path();
        return seen + "\n" + Tappable();
    }

    /// Taps what `pointer` points at, `at`, and looks for the tap to answer within a second and a half; one that shows
    /// nothing new is a dead end, as much as a button that takes no tap. False then.
    bool TapAnswers(const std::string& pointer, const std::string& at, const std::function<void()>& tap) {
        const std::string before = WhatShows();
        tap();
        for (int looks = 0; looks < 15; ++looks) {
            if (WhatShows() != before) return m_answeredAfter[at] = m_said.size(), true;
            RunSeconds(0.1);
        }
        DeadPointer(pointer, at + " (its tap showed nothing new)");
        return false;
    }

    /// The path of a button of the interface that a tap at `point` would click instead of `target`, or empty when the
    /// tap reaches the target, its own button or nothing that clicks.
    static std::string ButtonOver(SceneObject& target, Vec2 point) {
        const Ref<SceneObject> clicked = InterfaceSight::ClickTargetAt(point);
        if (!clicked || !clicked->GetComponent<UIButton>()) return "";
        if (clicked.Get() == &target || clicked->IsChildOf(&target) || target.IsChildOf(clicked.Get())) return "";
        return clicked->Path();
    }

    void FollowHint(const Ref<UIHint>& hint) {
        RunSeconds(0.5);
        // Put away while the player was reading it, as when the clam's prize comes due: it points at nothing now.
        if (!hint->IsShowing()) return Log("  sees hint " + hint->Owner()->Name() + " go");
        const std::string then = ButtonNamedBy(hint->Owner()->Name());
        if (hint->Owner()->Name() == "decoDrag") {
            if (m_shot.insert("hint decoDrag").second) Screenshot("newPlayer/hint-decoDrag");
            PlaceADecoration();
            return;
        }
        if (hint->Owner()->Name() == "fishSelect") {
            if (m_shot.insert("hint fishSelect").second) Screenshot("newPlayer/hint-fishSelect");
            WaitUntil([] { return static_cast<bool>(NewFish()); });
            Tap(NewFish()->Owner());
            RunSeconds(1);
            Screenshot("newPlayer/fishChosen");
            return;
        }
        if (m_shot.insert("hint " + hint->Owner()->Name()).second)
            Screenshot("newPlayer/hint-" + hint->Owner()->Name());
        Log("  follows hint " + hint->Owner()->Name());
        if (hint->Owner()->Name() == "decoLarge") {
            // It asks for a rock to be cleared: the player taps one in view once the gems pay for it, and otherwise
            // leaves the collection until they do.
            if (const Ref<SceneObject> rock = RockToClear()) {
                Log("  taps a rock");
                if (!TapAnswers("the hint decoLarge", "a rock", [&] { Tap(rock); })) return;
            } else if (CanTap("collectionPanel/back")) {
                Tap("collectionPanel/back");
            }
            RunSeconds(1);
            return;
        }
        if (hint->Owner()->Name() == UIHome::HERMEE_LESSON || hint->Owner()->Name() == UIHome::HERMEE_NEWS) {
            // It points down at the hermit, whom the player touches.
            const Ref<AquariumHermee> hermee = Game::Aquarium()->Hermee();
            if (!hermee) return DeadPointer("the hint " + hint->Owner()->Name(), "the hermit, who is not there");
            if (m_shot.insert("hint " + hint->Owner()->Name()).second)
                Screenshot("newPlayer/hint-" + hint->Owner()->Name());
            Log("  touches the hermit, as the hint says");
            TapAnswers("the hint " + hint->Owner()->Name(), "the hermit",
                       [&] { TapAt(ScreenPointOf(hermee->Owner()->Position() + Vec3(0, 1.2f, 0))); });
            RunSeconds(0.5);
            return;
        }
        if (hint->Owner()->Name() == "fishSets") {
            // The next set's arrow, until a set shows a fish that is new to the player.
            for (int sets = 0; sets < 12 && !Points().HasTriggered("fishSets"); ++sets) {
                Tap("collectionPanel/sets/next");
                RunSeconds(0.6);
            }
            if (!Points().HasTriggered("fishSets")) Stop("no set of fish has one that is new to the player");
            return;
        }
        if (hint->Owner()->Name() == "fishNicknameHomePanel" && IsVisible("fishCard/nameField")) {
            // The name on the card takes the tap and the keyboard: the player names the new fish.
            Tap("fishCard/nameField");
            PressKey(Key::SELECT_ALL);
            Type("Bubbles");
            PressKey(Key::ENTER);
            RunSeconds(0.5);
            Log("  names the fish " + TextOf("fishCard/nameField/text"));
            EXPECT_EQ(TextOf("fishCard/nameField/text"), "Bubbles") << "The name typed on the award's card took.";
            // The award then waits for a tap anywhere else.
            TapAt(At(0.5f, 0.2f));
            RunSeconds(0.5);
            return;
        }
        // A hint that goes with any tap is tapped on its bubble, where the tap reaches nothing else; one that points at
        // something is tapped there, as a player does even where that thing takes no tap of its own.
        const std::vector<Ref<RectTransform>>& pointsAt = hint->HighlightedObjects();
        if (!pointsAt.empty()) {
            const Ref<UIButton> button = pointsAt.front()->Owner()->GetComponent<UIButton>();
            if (button && (!button->Interactable() || button->IsDisabled()))
                return DeadPointer("the hint " + hint->Owner()->Name(), pointsAt.front()->Owner()->Name());
        }
        const std::string pointer = "the hint " + hint->Owner()->Name();
        if (!pointsAt.empty() && Sight::TouchPoint({pointsAt.front()->Owner()})) {
            const Ref<SceneObject> target = pointsAt.front()->Owner();
            if (!TapAnswers(pointer, target->Name(), [&] { Tap(target); })) return;
        } else if (!pointsAt.empty()) {
            // Nowhere on it takes the finger: a tap on its middle goes to whatever stands there. Another button there
            // would take the tap meant for what the hint points at.
            const Ref<SceneObject> target = pointsAt.front()->Owner();
            const Vec2 middle = Sight::ScreenBox(*target).Center();
            if (const std::string over = ButtonOver(*target, middle); !over.empty())
                return DeadPointer("the hint " + hint->Owner()->Name(), target->Name() + ", under " + over);
            Log("  taps the middle of " + target->Path());
            if (!TapAnswers(pointer, target->Name(), [&] { TapAt(middle); })) return;
        } else {
            // Its tail shows the way; the player reads it, puts it away and takes the way when it comes round.
            if (const std::string shown = ButtonShownBy(hint->Owner()->Name()); !shown.empty()) {
                const Ref<SceneObject> named = Find(shown);
                const Ref<UIButton> button = named ? named->GetComponent<UIButton>() : nullptr;
                if (!button || !button->Interactable() || button->IsDisabled())
                    return DeadPointer("the hint " + hint->Owner()->Name(), shown);
            }
            const std::string before = State() == "HOME" ? Home()->GetCurrentHomeState() : "";
            TapAt(Sight::ScreenBox(*hint->Owner()->FindDescendant("bubble")).Center());
            RunFrames(2);
            // At the clam, by contrast, a tap anywhere opens it.
            if (before == HomeState::NORMAL && State() == "HOME")
                EXPECT_EQ(Home()->GetCurrentHomeState(), before) << "A tap on the words of " << hint->Owner()->Name()
                                                                 << " went through to the aquarium behind them.";
            // One that stays waits for the way it shows, and the player takes it now. The volcano is played once the
            // shells pay for it, and otherwise looked into and left.
            RunSeconds(0.5);
            const std::string shown = ButtonShownBy(hint->Owner()->Name());
            if (hint->IsShowing() && then.empty() && !shown.empty()) {
                Log("  takes the way that the hint shows: " + shown);
                if (shown == "homeScreen/prizes" && CanPayAPlay() && MachineHasPrizes()) return PlayThePrizeMachine();
                if (!TapAnswers(pointer, shown, [&] { Tap(shown); })) return;
                if (shown == "homeScreen/prizes") {
                    RunSeconds(1);
                    if (CanTap("prizePanel/mainButtons/back")) Tap("prizePanel/mainButtons/back");
                }
            }
        }
        if (!then.empty()) {
            RunSeconds(0.5);
            // The clam may begin a word of its own as the lesson goes, and the home's buttons go while it speaks: the
            // player hears it out first, and the way shown stays for when the buttons come back.
            const auto there = [&] { return Find(then) && Find(then)->ActiveInHierarchy(); };
            const auto clamSpeaks = [] {
                return IsVisible("homeScreen/clamPanel/chat/bubble") ||
                       (State() == "HOME" && Home()->GetCurrentHomeState() != HomeState::NORMAL);
            };
            for (int looks = 0; looks < 30 && !there() && !clamSpeaks(); ++looks) RunSeconds(0.1);
            if (!there() && clamSpeaks()) {
                Log("  the clam speaks before the way to " + then + " can be taken");
                return;
            }
            const Ref<SceneObject> named = Find(then);
            const Ref<UIButton> button = named ? named->GetComponent<UIButton>() : nullptr;
            // A button still on its way back onto the screen takes the player's second tap a moment later; one that
            // stays shut is a way that leads nowhere.
            for (int looks = 0; looks < 20 && button && !button->Interactable() && !button->IsDisabled(); ++looks)
                RunSeconds(0.1);
            if (button && (!button->Interactable() || button->IsDisabled()))
                return DeadPointer("the hint " + hint->Owner()->Name(), then);
            if (!TapAnswers(pointer, then, [&] { Tap(then); })) return;
            RunSeconds(1);
            if (m_shot.insert("after " + hint->Owner()->Name()).second)
                Screenshot("newPlayer/after-" + hint->Owner()->Name());
        }
        RunSeconds(0.5);
    }

    /// A dialog's first button, which says yes to whatever it asks; empty without a dialog.
    static std::string DialogButton() {
        std::istringstream lines(Tappable());
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("ui/dialogs/") && line.find("/buttons/") != std::string::npos) return line;
        return "";
    }

    /// One thing that the player does about what the game shows now. False when nothing asks for the player.
    bool Respond() {
        if (State() != "HOME" || !Home() || Home()->GetCurrentHomeState() == HomeState::NORMAL) m_pageVisits = 0;
        if (!IsVisible("homeScreen/clamPanel/chat/bubble") && !IsVisible("awardPanel/tapToContinue") &&
            !MissionCardWaits())
            m_tapsToGoOn = 0;
        const std::string state = State();
        if (state.empty()) return false;
        if (state == GameStateNormalGame::ID) {
            // Runs bring the missions and the zones that some lessons wait for; once those are met they can be short.
            return FlyRun(RunLessonsLearned() ? m_runSeconds / 2 : m_runSeconds), true;
        }
        if (state == GameStatePrize::ID) return PlayOutThePrize(), true;
        if (IsVisible("ageGateInitial/slider")) return AnswerTheAgeGate(), true;
        // The leagues ask for a name to race under.
        if (IsVisible("dialogNameEntry/nameField") && TextOf("dialogNameEntry/nameField/text").empty()) {
            RunSeconds(0.6);
            Tap("dialogNameEntry/nameField");
            Type("Bubbles Fan");
            PressKey(Key::ENTER);
            Log("  races as " + TextOf("dialogNameEntry/nameField/text"));
            return true;
        }
        // A player's card from the league table, once looked at.
        if (Game::Ui()->LeagueProfile() && Game::Ui()->LeagueProfile()->IsShowing() && CanTap("leagueProfile/done")) {
            RunSeconds(1);
            if (m_shot.insert("leagueCard").second) Screenshot("newPlayer/leagueCard");
            Tap("leagueProfile/done");
            RunSeconds(0.5);
            return true;
        }
        // The league's results, a dialog at a time.
        if (CanTap("dialogLeague/ok")) {
            RunSeconds(1);
            if (m_shot.insert("leagueResult").second) Screenshot("newPlayer/leagueResult");
            Log("  reads the league's results");
            Tap("dialogLeague/ok");
            RunSeconds(0.5);
            return true;
        }
        if (const std::string button = DialogButton(); !button.empty()) {
            if (m_shot.insert("dialog " + TextOf("ui/dialogs/dialog/panel")).second)
                Screenshot(fmt::format("newPlayer/dialog{}", m_shot.size()));
            Log("  answers a dialog: " + button);
            RunSeconds(0.6);
            Tap(button);
            RunSeconds(0.5);
            return true;
        }
        if (const Ref<UIHint> hint = ShowingHint()) return FollowHint(hint), true;
        // What waits for a tap anywhere is tapped only while it still waits, so that no tap lands on the aquarium.
        const auto waitsForATap = [] {
            return IsVisible("homeScreen/clamPanel/chat/bubble") || IsVisible("awardPanel/tapToContinue") ||
                   MissionCardWaits();
        };
        if (waitsForATap()) {
            RunSeconds(0.5);
            if (waitsForATap()) {
                if (++m_tapsToGoOn > 40) {
                    Stop(fmt::format("taps do not get past what waits for them: clam {}, award {}, mission {}",
                                     IsVisible("homeScreen/clamPanel/chat/bubble"),
                                     IsVisible("awardPanel/tapToContinue"), MissionCardWaits()));
                }
                // An award is tapped on its prompt: in a wide window a card's name can stand in the screen's middle.
                TapAt(IsVisible("awardPanel/tapToContinue") ? MiddleOf("awardPanel/tapToContinue") : At(0.5f, 0.2f));
            }
            RunSeconds(0.3);
            return true;
        }
        // This player never watches an advert for more, and keeps to the game.
        for (const char* no : {"adPanel/card/no", "discordPanel/no"}) {
            if (!IsVisible(no)) continue;
            RunSeconds(0.6);
            if (m_shot.insert(no).second) Screenshot(fmt::format("newPlayer/offer{}", m_shot.size()));
            Log(std::string("  says no: ") + no);
            Tap(no);
            RunSeconds(0.5);
            return true;
        }
        if (IsVisible("homeScreen/clamPanel/info")) return OpenTheClam(), true;
        // How gifts work: a card a tap, then OK.
        if (state == "GIFTINGPANELINFO") {
            RunSeconds(0.6);
            if (m_shot.insert(state).second) Screenshot("newPlayer/giftsExplained");
            if (CanTap("panel/ok")) {
                Tap("panel/ok");
            } else {
                TapAt(At(0.5f, 0.5f));
            }
            RunSeconds(0.3);
            return true;
        }
        // The post: today's gift is sent once, and the panel closed.
        if (state == "GIFTINGPANEL") {
            RunSeconds(0.6);
            if (m_shot.insert(state).second) Screenshot("newPlayer/giftingPanel");
            if (!Points().HasTriggered("mailboxPressedSend") && CanTap("send")) {
                Log("  sends today's gift");
                Tap("send");
            } else if (CanTap("close")) {
                Tap("close");
            }
            RunSeconds(0.5);
            return true;
        }
        // The hermit hops about with its news until the player touches the screen. The player waits to be told so:
        // only his words, followed above, bring the touch.
        if (state == "HOME" && Home()->GetCurrentHomeState().starts_with("HERMEE_")) {
            if (m_shot.insert(Home()->GetCurrentHomeState()).second)
                Screenshot("newPlayer/" + Home()->GetCurrentHomeState());
            RunSeconds(1);
            if (++m_hermitWaits > 15) Stop("the hermit waits for a touch, and nothing says so");
            return true;
        }
        m_hermitWaits = 0;
        if (CanTap("resultsScreen/continue")) return Tap("resultsScreen/continue"), true;
        // The options and the calendar are looked at, and left with the back key once nothing in them asks for more.
        if (state == "OPTIONS" || state == "EVENTCALENDAR") {
            RunSeconds(1);
            if (m_shot.insert(state).second) Screenshot("newPlayer/" + state);
            if (ShowingHint() || State() != state) return true;
            Log("  leaves " + state);
            PressBack();
            RunSeconds(0.5);
            return true;
        }
        // The event's prize machine is played while its tokens pay for a go, and left with the back key; a go that is
        // paid for launches from the volcano's own button.
        const std::string sub = state == "HOME" ? Home()->GetCurrentHomeState() : "";
        if ((sub == HomeState::EVENT_MACHINE || sub == HomeState::EVENT_MACHINE_LAUNCH) && !Home()->IsInTransition()) {
            RunSeconds(1);
            if (m_shot.insert("eventMachine").second) Screenshot("newPlayer/eventMachine");
            if (ShowingHint()) return true;
            if (CanTap("eventPanel/eventGo")) {
                Log("  launches from the event's volcano");
                Tap("eventPanel/eventGo");
            } else if (sub == HomeState::EVENT_MACHINE_LAUNCH) {
                return false;
            } else if (CanTap("eventPanel/mainButtons/play") && Game::LiveEvents()->CanAffordEventcano()) {
                Log("  plays the event's machine");
                Tap("eventPanel/mainButtons/play");
            } else {
                Log("  leaves the event's machine");
                PressBack();
            }
            RunSeconds(0.5);
            return true;
        }
        // An offer to clear a rock that no lesson speaks of is closed: the player keeps the gems.
        if (sub == HomeState::CLEAR_BLOCKER && !Home()->IsInTransition()) {
            RunSeconds(1);
            if (ShowingHint() || !CanTap("unblockPanel/close")) return true;
            Log("  closes the offer to clear a rock");
            Tap("unblockPanel/close");
            RunSeconds(0.5);
            return true;
        }
        // Once its lesson is over, a page of the collection is left for the aquarium.
        static const std::set<std::string> PAGES = {HomeState::PROFILE, HomeState::ACHIEVEMENT, HomeState::EDIT,
                                                    HomeState::FISH_SELECT, HomeState::LEAGUES};
        if (state == "HOME" && PAGES.contains(Home()->GetCurrentHomeState()) && !Home()->IsInTransition()) {
            RunSeconds(1);
            if (m_shot.insert(Home()->GetCurrentHomeState()).second)
                Screenshot("newPlayer/" + Home()->GetCurrentHomeState());
            if (++m_pageVisits > 60) Stop("no way back from the page " + Home()->GetCurrentHomeState());
            if (ShowingHint()) {
            } else if (CanTap("achievementRow/claim")) {
                ClaimAnAchievement();
            } else if (CanTap("leaguePage/claimButton")) {
                // The week is over: its results are claimed.
                Log("  claims the league week");
                if (m_shot.insert("leagueClaim").second) Screenshot("newPlayer/leagueClaim");
                Tap("leaguePage/claimButton");
                RunSeconds(2);
            } else if (CanTap("collectionPanel/back")) {
                Tap("collectionPanel/back");
            }
            RunSeconds(0.5);
            return true;
        }
        // In the shop, once its lesson has been seen, the player takes the day's free special, buys those that bring a
        // new fish, and leaves the rest for another day.
        if (state == "SHOP" && CanTap("shopScreen/screen/panel/close")) {
            RunSeconds(1);
            if (ShowingHint()) return true;
            if (const Ref<UIShopItem> game = GameSpecial()) {
                Log("  takes the game in " + game->Item()->ItemId);
                if (m_shot.insert("shopGame").second) Screenshot("newPlayer/shopGame");
                // A free one comes at once; one with a price asks first.
                Tap(game->Owner());
                RunSeconds(1);
                if (CanTap("dialogPurchase/ok")) Tap("dialogPurchase/ok");
                RunSeconds(2);
                return true;
            }
            // Such as a decoration that makes a first set's three of a kind into four, for the lesson of evolving.
            if (const Ref<UIShopItem> gift = FreeSpecial()) {
                const std::vector<std::string>& inside = gift->Item()->CatalogItemBundleInfo.BundledItems;
                const std::string id = inside.empty() ? gift->Item()->ItemId : inside.front();
                const auto copies = [&id] {
                    const OwnedItemPtr owned = Game::Inventory()->GetOwnedItem(id);
                    return owned ? owned->RemainingUses : 0;
                };
                const int before = copies();
                Log("  takes the free " + id);
                if (m_shot.insert("shopFree").second) Screenshot("newPlayer/shopFree");
                Tap(gift->Owner());
                RunSeconds(1);
                if (CanTap("dialogPurchase/ok")) Tap("dialogPurchase/ok");
                RunSeconds(2);
                if (copies() <= before) Stop("the free special " + id + " did not come");
                return true;
            }
            if (const Ref<UIShopItem> special = FishSpecial()) {
                Log("  buys " + special->Item()->CatalogItemBundleInfo.BundledItems.front());
                if (m_shot.insert("shop").second) Screenshot("newPlayer/shop");
                Tap(special->Owner());
                WaitFor("dialogPurchase/ok");
                RunSeconds(1);
                Tap("dialogPurchase/ok");
                RunSeconds(2);
                return true;
            }
            Tap("shopScreen/screen/panel/close");
            return true;
        }
        return false;
    }

    /// How far the player has come, for the diary: the calendar, the aquarium, the event's tokens, the league.
    void PrintProgress() {
        LiveEventPelluna* events = Game::LiveEvents();
        const std::string event =
            events && events->IsEventActive()
                ? fmt::format("event tokens {} of {}", events->GetCurrency(), events->GetPrizecanoPrice())
                : "no event";
        LeagueManagerFeature* league = Game::WeeklyLeague();
        const LeagueSnapshot::Ptr table = league ? league->GetCurrentLeagueState() : nullptr;
        const LeagueStateRow* row = table ? table->GetLocalUserRow() : nullptr;
        const std::string standing =
            row ? fmt::format("league {} placed {} of {} rising, {} XP, best league {}{}{}", table->GetLeagueRank(),
                              row->Placing(), table->GetPromotionPlacing(), league->UserExperience(),
                              league->GetUserInfo().RankBest(), league->IsLoggedIn() ? "" : ", signed out",
                              league->Events().GetEventByType<EventLeagueReset>() ? ", week to claim" : "")
                : "no league";
        std::printf("%.0f min, %s: %d fish, level %d, %d shells, %s, %s\n", m_frames / 3600.0,
                    WallClock::LocalNow().ToString("%a %d %b %H:%M").c_str(), Game::Inventory()->GetNumOwnedPelluna(),
                    Game::Inventory()->GetAquariumUpgradeLevel(), Game::Inventory()->GetCurrency("ST"), event.c_str(),
                    standing.c_str());
        std::fflush(stdout);
    }

    /// Answers what the game asks, or waits while it is busy elsewhere; true once the home waits for the player with
    /// nothing left to answer. `idle` counts the waits, for a game that never comes back to the player.
    bool HomeWaitsForThePlayer(int& idle) {
        if (Respond()) {
            idle = 0;
            return false;
        }
        if (!AtHome()) {
            RunSeconds(0.5);
            if (++idle > 120)
                Stop(fmt::format("stuck in {} / {}", State(), Home() ? Home()->GetCurrentHomeState() : ""));
            return false;
        }
        idle = 0;
        RunSeconds(1);
        return AtHome() && !Respond();
    }

    /// Plays as a new player does until `done`, or gives up after that many game minutes.
    void PlayUntil(const std::function<bool()>& done, double minutes, int runsADay = 3) {
        const long reportEvery = 3600 * 10;
        long nextReport = m_frames + reportEvery;
        const long until = m_frames + static_cast<long>(minutes * 3600);
        int runsToday = 0, idle = 0;
        while (!done()) {
            if (std::getenv("JOURNEY_DIARY") && m_frames > nextReport) {
                nextReport += reportEvery;
                PrintProgress();
            }
            if (m_frames > until) Stop(fmt::format("not done after {} minutes", minutes));
            if (!HomeWaitsForThePlayer(idle)) continue;
            const int today = WallClock::LocalNow().Date().DayOfYear();
            if (const Ref<SceneObject> rock = RockToClear()) {
                ClearARock(rock);
            } else if (Game::Inventory()->GetNumOwnedPelluna() > m_fishLookedAt &&
                       Points().HasTriggered("fishPanelAvailable") && CanTap("homeScreen/collection")) {
                // New fish are looked at in the collection.
                m_fishLookedAt = Game::Inventory()->GetNumOwnedPelluna();
                Log(fmt::format("  looks at the fish, the newest {}",
                                static_cast<int>(Game::Inventory()->GetLowestItemAck("fish"))));
                Tap("homeScreen/collection");
                RunSeconds(1);
                // The collection opens on the achievements while one has a prize to claim: the player claims them.
                for (int claims = 0; claims < 12 && CanTap("achievementRow/claim"); ++claims) ClaimAnAchievement();
                if (Home()->GetCurrentHomeState() != HomeState::FISH_SELECT) Tap("tabs/fish");
                RunSeconds(1);
            } else if (LeagueTableToSee()) {
                // Once the league has been shown, the player looks at the table again, and at its players.
                Log("  looks at the league table");
                m_leagueLooks = today;
                Tap("homeScreen/collection");
                RunSeconds(1);
                // The collection opens on the page seen last, which may be the league's already.
                if (Home()->GetCurrentHomeState() != HomeState::LEAGUES) Tap("tabs/leagues");
                RunSeconds(1);
            } else if (Points().HasTriggered("shopAvailable") && today != m_shopDay && CanTap("homeScreen/shop")) {
                // A look at the day's specials, once a day.
                m_shopDay = today;
                Tap("homeScreen/shop");
                WaitUntil([] { return State() != "HOME"; });
            } else if (CanPayAPlay() && MachineHasPrizes() && Points().HasTriggered("prizeScreen")) {
                Log("  plays the prize machine");
                PlayThePrizeMachine();
            } else if (GameToPlant(true) && m_plantDay != today) {
                PlantTheGame();
            } else if (PlantedGame() && Game::Stats().GetStatPersistent("Stack") < 11 && m_gameDay != today) {
                m_gameDay = today;
                PlayTheGame();
            } else if (EventMachineToPlay()) {
                // The event's tokens pay for a go at its volcano.
                m_eventLooks = today;
                Log("  goes to the event's volcano");
                Tap("homeScreen/events");
                RunSeconds(1);
            } else if (runsToday < runsADay) {
                ++runsToday;
                {
                    const Ref<Fish> chosen = Home()->GetSelectedFish();
                    const Ref<MissionManager> missions = Game::Missions();
                    int withMissions = 0;
                    for (const OwnedItemPtr& item : Game::Inventory()->GetOwnedItemsByClass("fish"))
                        withMissions += item && missions && missions->GetMissionByFish(item->ItemId) ? 1 : 0;
                    const auto mission = chosen && chosen->GetItem() && missions
                                             ? missions->GetMissionByFish(chosen->GetItem()->ItemId)
                                             : nullptr;
                    Log(fmt::format("  goes for a run, mission {} {}/{}, {} with missions, {} done",
                                    mission ? mission->Definition().Id() : "none", mission ? mission->GetProgress() : 0,
                                    mission ? mission->Definition().TargetProgress() : 0, withMissions,
                                    Game::Stats().GetStatPersistent("missionsCompleted")));
                }
                Tap("homeScreen/go");
                // The clam's prize may come due as GO is tapped, and hold the player at home.
                WaitUntil([] {
                    return State() != "HOME" || Home()->GetCurrentHomeState() != HomeState::NORMAL ||
                           IsVisible("homeScreen/clamPanel/chat/bubble");
                });
            } else {
                const TimeSpan wait = Game::Offers()->GetClamPrize().GetTimeTillClamHatch(true);
                const TimeSpan away = std::max(wait + TimeSpan::FromMinutes(1), TimeSpan::FromHours(1));
                Log(fmt::format("  away for {:.1f} h", away.TotalHours()));
                LeaveApp();
                ReturnToApp(away);
                // Once in the player's month the clam is left waiting for weeks, and has a present for the return.
                if (!m_awayForWeeks && Points().HasTriggered("pearls") && Points().HasTriggered("expansion2") &&
                    !EventVolcanoUnplayed()) {
                    m_awayForWeeks = true;
                    Log("  away for four weeks");
                    LeaveApp();
                    ReturnToApp(TimeSpan::FromDays(29));
                }
                // Not every visit has time for a run, and once the missions' lessons are learned, fewer do; while an
                // event's volcano waits for its tokens, every visit does.
                const bool visitRuns = ++m_visits % (RunLessonsLearned() ? m_visitsARun * 3 : m_visitsARun) == 0;
                runsToday = visitRuns || EventVolcanoUnplayed() ? 0 : runsADay;
            }
        }
    }

    /// A player with two fish who has just won the first set of decorations, up to the lesson that drags them in.
    void MeetTheDecorationLesson() {
        KeepHomeLessons();
        Watch();
        LaunchReturning({{"ONBOARDING", R"({"points": ["firstStartup", "pressGo", "shells", "volcano", "prizeScreen",
                                                       "fishNickname", "fishPanelAvailable", "shopAvailable"]})"},
                         {"OWNED_ITEMS", R"({"Items": [
                             {"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                             {"ItemId": "koiGold", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2},
                             {"ItemId": "pipeBend", "ItemClass": "aquariumDeco", "RemainingUses": 3},
                             {"ItemId": "coralFan", "ItemClass": "aquariumDeco", "RemainingUses": 3}]})"}});
        PlayUntil([] { return ShowingHint() && ShowingHint()->Owner()->Name() == "decoDrag"; }, 3);
    }

    /// Each lesson was met, its hint shown and the clam's words before it said; with `inOrder`, in the order given.
    void ExpectLessons(std::span<const Lesson> lessons, bool inOrder = true) {
        const Ref<ClamDialogManager> dialogs = Home()->ClamDialog();
        std::vector<std::string> expected;
        for (const Lesson& lesson : lessons) {
            SCOPED_TRACE(lesson.point);
            expected.push_back(lesson.point);
            EXPECT_TRUE(m_reached.contains(lesson.point)) << "not reached";
            if (*lesson.hint)
                EXPECT_NE(std::ranges::find(m_hints, lesson.hint), m_hints.end()) << "its hint never showed";
            // The clam's words that lead up to it were said, whole.
            const ClamDialogManager::Dialog* dialog = dialogs->GetHintDialog(lesson.point);
            if (dialog && !dialog->preChat.empty()) {
                const std::string first = StringTable::Localise(dialog->preChat.front().line);
                EXPECT_NE(std::ranges::find(m_said, first), m_said.end()) << "the clam never said \"" << first << "\"";
            }
        }
        std::vector<std::string> order;
        for (const std::string& id : m_order)
            if (std::ranges::find(expected, id) != expected.end()) order.push_back(id);
        if (inOrder) EXPECT_EQ(order, expected) << "the lessons came in another order";
        // Each was saved: a relaunch knows them all.
        EveryFrame({});
        Relaunch();
        WaitUntil([] { return Game::Instance() && Game::Instance()->IsInited(); });
        for (const Lesson& lesson : lessons)
            EXPECT_TRUE(Points().HasTriggered(lesson.point)) << lesson.point << " was not saved";
    }

    long m_frames = 0;
    int m_hiddenLooks = 0;  ///< Looks in a row at a hint whose target was hidden.
    int m_tapsToGoOn = 0;
    int m_hermitWaits = 0;  ///< Seconds that the hermit has waited with nothing to say.
    int m_pageVisits = 0;
    /// How the player spends a visit: runs flown with care for that long, one visit in so many with runs.
    double m_runSeconds = 40;
    int m_visitsARun = 1, m_visits = 0;
    int m_shopDay = -1;
    bool m_awayForWeeks = false;
    int m_leagueLooks = -1, m_fishLookedAt = 2, m_eventLooks = -1, m_gameDay = -1, m_plantDay = -1;
    static constexpr const char* FIRST_GAME = "decoSetMG0";
    std::string m_lastState, m_lastSub, m_lastSaid, m_lastHint;
    std::vector<std::string> m_said, m_hints, m_order;
    std::string m_diary;
    std::set<std::string> m_reached, m_shot;
    /// What the player tapped where it was sent, and answered, with how many of the clam's lines had been said then.
    std::map<std::string, size_t> m_answeredAfter;
};
