// The home's navigation: the collection pages, edit mode, fish selection, the shell screens and the start of a run.
#include <algorithm>
#include <cmath>

#include "aquarium/Aquarium.h"
#include "aquarium/AquariumBackground.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "economy/inventory/PurchaseResult.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/camera/GameCamera.h"
#include "game/camera/ICameraTrackable.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/quality/OrientationChanger.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/fish/FishSetFormation.h"
#include "home/ui/UIHome.h"
#include "home/ui/UIUnblock.h"
#include "leagues/LeagueManagerFeature.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "minigames/missions/MissionInstance.h"
#include "minigames/missions/MissionManager.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/OrvexUI.h"
#include "ui/audio/Sound.h"
#include "ui/localisation/StringTable.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTemplate.h"
#include "world/fluid/Fluid.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

namespace {
/// A share of the screen's height left between a rock on offer and the top of the offer's panel.
constexpr float ROCK_CLEARANCE = 0.03f;
/// Seconds that the fish page takes to come nearer to a set in a wide window, or to go back.
constexpr float FISH_SET_ZOOM_SECONDS = 0.4f;

// The gate for the page requests below: a request that arrives in another state returns without a
// word, so a late tap can't pull the home out of something it has already started.
bool IsNormalOrCollection(const GameStateHome& home) {
    return home.GetCurrentHomeState() == GameStateHome::HomeState::NORMAL || home.IsInCollection();
}
}  // namespace

void GameStateHome::UIToFishSelect() {
    if (IsNormalOrCollection(*this)) SetHomeState(HomeState::FISH_SELECT);
}

void GameStateHome::UIToEditMode() {
    if (IsNormalOrCollection(*this)) SetHomeState(HomeState::EDIT);
}

void GameStateHome::UIToLeagues() {
    if (!IsNormalOrCollection(*this)) return;
    SetHomeState(HomeState::LEAGUES);
    // Remembered so that GetInitialCollectionPanel can reopen this page. Leagues, profile and
    // achievements record it here in their request methods, whereas EnterEdit and EnterFishSelect
    // record theirs on entry.
    m_lastCollectionViewed = HomeState::LEAGUES;
}

void GameStateHome::UIToProfile() {
    if (!IsNormalOrCollection(*this)) return;
    // For a set whose Id is "zone", SetUpSelectedSet stores it as the last browsed set and
    // returns, so no fish or decoration display is touched.
    SetUpSelectedSet(Game::Inventory()->GetZoneSet());
    SetHomeState(HomeState::PROFILE);
    if (m_uiHome) m_uiHome->ToProfileMode();
    m_lastCollectionViewed = HomeState::PROFILE;
}

void GameStateHome::UIToAchievement() {
    if (!IsNormalOrCollection(*this)) return;
    SetHomeState(HomeState::ACHIEVEMENT);
    if (m_uiHome) m_uiHome->ToAchievementMode();
    m_lastCollectionViewed = HomeState::ACHIEVEMENT;
}

// Reachable from edit mode alone. The decoration must be stored before the state changes, because
// EnterEvolve takes no item of its own and hands m_decoToEvolve to the panel.
void GameStateHome::UIToEvolve(OwnedItemPtr decoration) {
    if (m_state.State() != HomeState::EDIT) return;
    m_decoToEvolve = std::move(decoration);
    SetHomeState(HomeState::EVOLVE);
}

void GameStateHome::EnterEvolve(const std::string&) {
    if (!m_uiHome) return;
    m_uiHome->DisableOptionsButton();
    m_uiHome->ShowTopBar();
    m_uiHome->ShowEvolvePanel(m_decoToEvolve);
}

void GameStateHome::EnterClearBlocker(const std::string&) {
    if (!m_uiHome) return;
    m_uiHome->DisableOptionsButton();
    m_uiHome->ShowTopBar();
}

void GameStateHome::SelectBlocker(Ref<AquariumPlacement> placement) {
    if (!m_uiHome || !placement) return;
    // The selection goes to the UI first, then the panel's rectangle is measured. If the panel or
    // the screen's height is unavailable, the offer stays selected and the camera is left where it
    // is.
    m_uiHome->SetSelectedBlocker(placement);
    // The offer rises over the bottom of the screen, where the rocks stand: the view sinks until the rock's foot,
    // where the selector rings it, shows above the panel. The way back to free play lifts it again.
    const Ref<UIUnblock> panel = m_uiHome->UnblockPanel();
    const Ref<RectTransform> panelRect = panel ? RectTransform::Of(panel->Owner()) : nullptr;
    if (!panelRect || Screen::Height() <= 0) return;
    const float panelShare = panelRect->ScreenRect().height / static_cast<float>(Screen::Height());
    float foot = placement->Owner()->Position().y;
    if (const Ref<AquariumDecorationBase> rock = placement->GetDeco()) {
        // The lowest point of all the rock's sprites counts, as a sprite may reach below the
        // placement's own origin. Without a decoration, the placement's position serves as the
        // foot.
        for (const Ref<SpriteRenderer>& sprite : rock->Owner()->GetComponentsInChildren<SpriteRenderer>())
            foot = std::min(foot, sprite->WorldBounds().Min().y);
    }
    const Ref<GameCamera> camera = Game::Camera();
    // The highest camera centre that still shows the foot above the panel. With a view 10 units
    // tall, a panel share of 0.4 and a foot at -3, it is -3 + 10 * (0.5 - 0.4 - 0.03) = -2.3. The
    // view's bottom is then -7.3 and the panel's top -3.3, which leaves 0.3 units, or 3% of the
    // view, below the foot.
    const float highest = foot + camera->GetWorldSize().y * (0.5f - panelShare - ROCK_CLEARANCE);
    // The view is lowered here but not raised: a camera already at or below the limit shows the
    // rock clear of the panel.
    if (camera->Position().y <= highest) return;
    camera->SetScrollLockHorizontal(highest);
}

void GameStateHome::ExitClearBlocker(const std::string&) {
    // Undoes what SelectBlocker and OnUnblockPurchased set up. The placement reference must be
    // dropped, or the next visit would start with a rock that was already broken.
    m_lastUnblockedPlacement = nullptr;
    m_aquarium->HideDecoSelector(true);
    if (m_uiHome) {
        m_uiHome->SetSelectedBlocker(nullptr);
        m_uiHome->HideAllHints();
    }
    SetEditVisuals(false);
}

void GameStateHome::UIPurchaseUnblockDeco(const CatalogItemDefinition* slotItem) {
    // An item that is already unlocked is refused before the inventory is asked, so a repeated
    // press can't buy the same slot twice. The outcome arrives in OnUnblockPurchased.
    if (!slotItem || Game::Inventory()->IsUnlocked(slotItem->ItemId)) return;
    Game::Inventory()->PurchaseUnblockDecoSlot(slotItem, {this, &GameStateHome::OnUnblockPurchased});
}

void GameStateHome::OnUnblockPurchased(const PurchaseResult& result, const CatalogItemDefinition* item) {
    using R = PurchaseResult::ResultType;
    const std::string itemId = item ? item->ItemId : "";
    AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>();
    // Posted before the success check, so that failed attempts are counted too.
    if (analytics) AnalyticsExtensions::PostClearAquariumRock(*analytics, result.IsSuccessful(), itemId);
    if (!result.IsSuccessful()) {
        // Too little currency and the general ERROR result end quietly here; other failures are
        // logged. In each case the rock, the currency display and the panels stay as they were.
        if (result.m_result != R::INSUFFICIENT_VIRTUAL_CURRENCY && result.m_result != R::ERROR) {
            Logging::LogError("UIPrizeMachinePurchase got error returned");
        }
        return;
    }
    if (m_uiHome) m_uiHome->UpdateCurrency(result.GetLastTransaction().code);
    // The rock breaks in its placement; the frame update goes back once it has.
    m_lastUnblockedPlacement = m_aquarium->UnblockPlacement(itemId);
    if (m_uiHome) {
        m_uiHome->DismissLowerPanel();
        m_uiHome->DismissTopBar();
    }
    GameOrvex::TriggerCloudSavePoint();
}

void GameStateHome::EnterProfile(const std::string&) { SetFullScreenPageShown(true); }
void GameStateHome::ExitProfile(const std::string&) { SetFullScreenPageShown(false); }
void GameStateHome::EnterAchievement(const std::string&) { SetFullScreenPageShown(true); }
void GameStateHome::ExitAchievement(const std::string&) { SetFullScreenPageShown(false); }

// Shared by the profile and achievement pages, which cover the whole screen: the aquarium, its
// background and the fish control are switched off together and come back together. Something new
// that belongs to the aquarium view should be toggled here too, or it will keep running behind the
// page.
void GameStateHome::SetFullScreenPageShown(bool shown) {
    Game::Camera()->SetRandomFluidEffects(!shown);
    m_aquarium->Owner()->SetActive(!shown);
    if (s_aquariumBackground) s_aquariumBackground->Owner()->SetActive(!shown);
    // The camera is locked to its normal height on the way in only; on the way out this method
    // leaves the scroll lock alone.
    if (shown) Game::Camera()->SetScrollLockHorizontal(NormalCameraHeight());
    m_fishControl->SetActive(!shown);
}

void GameStateHome::UICloseFishSelect() {
    SetHomeState(HomeState::NORMAL);
    // The scatter follows the state change because ExitFishSelect takes the browsing set away from
    // the fish control; fish sent off earlier would still belong to the formation.
    m_fishControl->ScatterFromSetView();
}

void GameStateHome::UIEndEditMode() {
    // A finger may still hold a rock or a decoration when the mode is closed. Both are let go
    // while the state is still EDIT, so nothing is carried into free play.
    if (m_state.State() == HomeState::EDIT) {
        OnBlockerTapUp();
        DropDecoration();
    }
    SetHomeState(HomeState::NORMAL);
}

void GameStateHome::UIEndProfileMode() { SetHomeState(HomeState::NORMAL); }
void GameStateHome::UIEndAchievementMode() { SetHomeState(HomeState::NORMAL); }
void GameStateHome::UIEndLeaguesMode() { SetHomeState(HomeState::NORMAL); }
void GameStateHome::UIToPreviousState() { m_state.ToPreviousState(); }

void GameStateHome::ChallengeLaunchToEditMode() {
    // The challenge's minigame decoration waits in its own set, which edit mode then opens on.
    if (ItemSet* minigames = Game::Inventory()->GetItemSet(InventoryPelluna::ITEM_CLASS_AQUARIUM_DECO, "minigames")) {
        // EnterEdit looks up its set in this map, so the entry must be written before the state
        // changes. If the inventory has no such set, the entry stays as it was and edit mode opens
        // on the set browsed last.
        m_lastBrowsedSets[InventoryPelluna::ITEM_CLASS_AQUARIUM_DECO] = minigames;
    }
    SetHomeState(HomeState::EDIT);
}

// Picks the page by priority, and the first match wins: onboarding triggers, an unclaimed
// achievement, a waiting league reset, the page viewed last, and finally the class of the set
// browsed last. Moving a test changes which page a player lands on when several apply.
std::string GameStateHome::GetInitialCollectionPanel() const {
    const OnboardingManagerPelluna& onboarding = Game::Onboarding();
    if (onboarding.ShouldTrigger(OnboardingTriggers::FISH_PANEL_AVAILABLE)) return HomeState::FISH_SELECT;
    if (onboarding.ShouldTrigger(OnboardingTriggers::DECO_PANEL_AVAILABLE)) return HomeState::EDIT;
    if (onboarding.ShouldTrigger(OnboardingTriggers::PROFILE_SCREEN)) return HomeState::FISH_SELECT;
    if (Game::Achievements() && Game::Achievements()->HasUnclaimedAchievement()) return HomeState::ACHIEVEMENT;
    LeagueManagerFeature* league = Game::WeeklyLeague();
    const bool leagueOpen = league && league->IsEnabledAndLoggedIn();
    // A finished week that arrived after coming home waits on the league page.
    if (leagueOpen && league->Events().GetEventByType<EventLeagueReset>()) return HomeState::LEAGUES;
    // The league page is reopened only while the league is enabled and the player logged in. If it
    // was viewed last and the league has since closed, the choice falls through to the browsed set
    // below.
    if (!m_lastCollectionViewed.empty() && (m_lastCollectionViewed != HomeState::LEAGUES || leagueOpen)) {
        return m_lastCollectionViewed;
    }
    const ItemSet* set = Game::Inventory()->GetInitialBrowsingItemSet("", m_lastBrowsedSet);
    // No set at all also leads to the fish page. The empty result at the end is therefore left for
    // a set that is neither fish nor decoration and whose Id isn't "zone"; UIToCollection logs it
    // and opens nothing.
    if (!set || set->ItemClass() == InventoryPelluna::ITEM_CLASS_FISH) return HomeState::FISH_SELECT;
    if (set->ItemClass() == InventoryPelluna::ITEM_CLASS_AQUARIUM_DECO) return HomeState::EDIT;
    if (set->Id() == "zone") return HomeState::PROFILE;
    return {};
}

void GameStateHome::UIToCollection() {
    const std::string page = GetInitialCollectionPanel();
    if (page == HomeState::EDIT || page == HomeState::FISH_SELECT) {
        page == HomeState::EDIT ? UIToEditMode() : UIToFishSelect();
        if (m_uiHome) m_uiHome->DismissTopBar(false);
    } else if (page == HomeState::PROFILE || page == HomeState::ACHIEVEMENT) {
        page == HomeState::PROFILE ? UIToProfile() : UIToAchievement();
        if (m_uiHome) m_uiHome->DismissTopBar(true);
    } else if (page == HomeState::LEAGUES) {
        UIToLeagues();
    } else {
        Logging::LogAlways("UIToCollection: No initial Collection to view. Could be because no items.");
    }
}

// Makes a set the current one, for both the page entries and UINextSet. The set is recorded twice:
// m_lastBrowsedSet holds the latest of any class, while m_lastBrowsedSets keeps one for each
// class, so that the fish page and edit mode each reopen where they were left. A null set clears
// the former and leaves the map alone.
void GameStateHome::SetUpSelectedSet(ItemSet* set) {
    m_lastBrowsedSet = set;
    if (!set || set->Id() == "zone") return;
    if (set->ItemClass() == InventoryPelluna::ITEM_CLASS_FISH) {
        ShowFishSetFormation(*set);
    } else if (set->ItemClass() == InventoryPelluna::ITEM_CLASS_AQUARIUM_DECO) {
        // UIPressDecorationButton turns a button's index into an item through this list, so the
        // list and the panel have to be updated together.
        m_currentDecoSetItems = set->OwnedItems();
        if (m_uiHome) m_uiHome->UpdateDecoPanel(m_currentDecoSetItems, m_aquarium, true);
    }
    if (m_uiHome) m_uiHome->SetSetInfo(set);
    m_lastBrowsedSets[set->ItemClass()] = set;
    for (const OwnedItemPtr& item : set->OwnedItems()) {
        // Showing the set counts as having seen its items. The stronger USED level is given in
        // SelectFish, when a fish is picked.
        if (item) item->Acknowledge(AcknowledgeLevel::SEEN);
    }
}

void GameStateHome::ShowFishSetFormation(ItemSet& set) {
    const Vec2 centre{m_cameraTarget->Position().x, 1.2f};
    m_fishFormation->Owner()->SetPosition(Vec3(centre, 0));
    const std::optional<std::vector<Vec2>> stars = m_fishFormation->GetSetPositions(set.Id());
    // The inventory owns its sets for the life of the game, so the fish control only borrows this one.
    m_fishControl->SetBrowsingFishSet(stars ? &*stars : nullptr, centre,
                                      std::shared_ptr<ItemSet>(std::shared_ptr<void>(), &set));
    m_fishFormation->ShowConstellation(set, ConstellationLineColor());
}

Color GameStateHome::ConstellationLineColor() const {
    // Without a skin there are no inks to take a hue from, so a fixed one is used, with the same
    // saturation, brightness and transparency as the derived colour.
    if (!m_currentSkin) return Color::FromHsv(0.72f, 0.5f, 1).WithAlpha(0.3f);
    // Between the hues of the water's two inks, the short way round the wheel.
    float h1 = m_currentSkin->FluidParams().m_inkB.Evaluate(1).ToHsv().x;
    float h2 = m_currentSkin->FluidParams().m_inkC.Evaluate(1).ToHsv().x;
    if (std::abs(h1 - h2) > 0.5f) {
        h1 = std::fmod(h1 + 0.5f, 1.0f);
        h2 = std::fmod(h2 + 0.5f, 1.0f);
    }
    return Color::FromHsv((h1 + h2) / 2, 0.5f, 1).WithAlpha(0.3f);
}

void GameStateHome::UINextSet(const std::string& itemClass, bool forward) {
    ItemSet* next = Game::Inventory()->GetNextUnlockedItemSet(itemClass, m_lastBrowsedSet, forward);
    // When the inventory hands back the current set or none, nothing is rebuilt, so the formation
    // or panel on show isn't restarted.
    if (next && next != m_lastBrowsedSet) SetUpSelectedSet(next);
}

void GameStateHome::UIPressDecorationButton(int index) {
    // The index comes from the UI and is checked against the list that SetUpSelectedSet filled for
    // the set on show.
    if (index < 0 || index >= std::ssize(m_currentDecoSetItems)) return;
    const OwnedItemPtr& item = m_currentDecoSetItems[static_cast<size_t>(index)];
    // Copies in the aquarium count against the item's uses: with 3 uses, a press is accepted at 2
    // placed and refused at 3.
    if (m_aquarium->GetNumPlaced(item->ItemId) >= item->RemainingUses) return;
    const Ref<AquariumDecorationBase> deco = m_aquarium->AddDecoration(item);
    if (!deco) return;
    m_selectedDeco = deco;
    deco->GrabDeco();
    const Vec2 finger = ScreenToWorld(Input::PointerPosition());
    deco->Owner()->SetPosition(Vec3(finger, 0));
    // The decoration starts at nothing under the finger and springs to full size. The grab offset
    // is zero because it was created at the pointer, so there is no distance to keep while
    // dragging.
    deco->Owner()->SetLocalScale(Vec3(0));
    m_aquarium->MoveDecoSelector(deco->Owner());
    m_aquarium->ShowDecoSelector(deco->PlacementType(), 0.3f);
    Tween::Scale(deco->Owner(), Vec3(1), 0.3f).Ease(EaseType::OUT_BACK);
    m_currentDecoGrabOffsetToDeco = Vec2(0);
    // Scrolling is held off for a moment after the grab, so that the press which took the
    // decoration from the panel doesn't also move the view.
    m_editNoScrollTime = Time::Now() + EDIT_POST_GRAB_NO_SCROLL_TIME;
    m_aquarium->UpdatePlacementVisuals(true, nullptr);
}

void GameStateHome::EnterEdit(const std::string& prev) {
    // Cleared on entry so that ExitEdit saves only for changes made during this visit.
    m_aquariumChanged = false;
    auto found = m_lastBrowsedSets.find(InventoryPelluna::ITEM_CLASS_AQUARIUM_DECO);
    ItemSet* set = Game::Inventory()->GetInitialBrowsingItemSet(
        InventoryPelluna::ITEM_CLASS_AQUARIUM_DECO, found == m_lastBrowsedSets.end() ? nullptr : found->second);
    if (!set) {
        Logging::LogError("Nothing to see! This button should probably be disabled if this is the case");
        // Without a set there is no edit screen, and so no way out of EDIT: the home goes back to normal play.
        SetHomeState(HomeState::NORMAL);
        return;
    }
    SetUpSelectedSet(set);
    if (m_uiHome) m_uiHome->ShowEditMode();
    m_lastCollectionViewed = HomeState::EDIT;
    Game::Camera()->SetScrollLockHorizontal(CAMERA_OFFSET_DECO_EDIT);
    m_aquarium->UpdatePlacementVisuals(true, nullptr);
    // Coming straight from the fish page, the fish may still be heading for their places in the
    // formation. Those targets are dropped before the scatter below sends them up.
    if (prev == HomeState::FISH_SELECT) m_fishControl->ClearActiveFishMoveTargets();
    // Leftovers of an earlier drag are forgotten, so that the first drag of this visit can't act
    // on a decoration or placement from the last one.
    m_replacedDeco = nullptr;
    m_selectedDecoLastPlacement = nullptr;
    m_selectedDecoSnap = nullptr;
    SetEditVisuals(true);
    m_fishControl->ScatterAll(Game::Camera()->Position().x, FishMovementControl::FishScatterType::UP);
    StopCameraDrift();
}

void GameStateHome::ExitEdit(const std::string&) {
    if (m_uiHome) m_uiHome->SetDecoPanelInfo(nullptr);
    // The local save comes before the cloud save point, and both are skipped when nothing was
    // changed.
    if (m_aquariumChanged) {
        Game::Instance()->SaveGame(true);
        GameOrvex::TriggerCloudSavePoint();
        m_aquariumChanged = false;
    }
    SetEditVisuals(false);
    StopCameraDrift();
}

// Switches the water, the random fluid effects and the aquarium's edit mode as one. Turning it off
// also hides the placement visuals, but turning it on doesn't show them: EnterEdit does that
// itself. Leaving edit mode, leaving a blocker and entering the fish page all use the off side, so
// it must bear being called when the visuals are already off.
void GameStateHome::SetEditVisuals(bool on) {
    if (on) {
        if (const Ref<::Fluid> fluid = Game::Fluid(); fluid && m_editFluidParams) {
            fluid->SetFluidParams(m_editFluidParams->Params(), 0.5f, FluidParams::PlayerColourOverride::NORMAL_GAME,
                                  false);
        }
    } else {
        SetAquriumFluid(m_currentSkin, 0.5f);
        m_aquarium->UpdatePlacementVisuals(false, nullptr);
    }
    Game::Camera()->SetRandomFluidEffects(!on);
    m_aquarium->SetEditMode(on);
}

void GameStateHome::EnterFishSelect(const std::string&) {
    SetEditVisuals(false);
    m_aquarium->SetUpperVisible(false, true);
    s_aquariumBackground->ShowBackgroundPadding(true);
    // The camera is framed before the set is chosen; ShowFishSetFormation then centres the
    // formation on the camera target's x.
    FrameFishSet(FISH_SET_ZOOM_SECONDS);
    auto found = m_lastBrowsedSets.find(InventoryPelluna::ITEM_CLASS_FISH);
    SetUpSelectedSet(Game::Inventory()->GetInitialBrowsingItemSet(
        InventoryPelluna::ITEM_CLASS_FISH, found == m_lastBrowsedSets.end() ? nullptr : found->second));
    if (m_uiHome) m_uiHome->ToFishSelectMode();
    m_lastCollectionViewed = HomeState::FISH_SELECT;
}

void GameStateHome::FrameFishSet(float seconds) {
    const Ref<GameCamera> camera = Game::Camera();
    // A window wider than tall has room to spare round the set: it comes nearer, so that the fish stand large in the
    // space above the page and are easy to tap.
    const Vec2 size = camera->GetWorldSize();
    // The zoom is the window's width over its height, kept between 1 and the wide limit. A view of
    // 9 by 16 gives about 0.56 and is raised to 1, so a tall window isn't zoomed and takes the
    // ordinary offset. One of 12 by 10 gives 1.2, or the limit if that is lower.
    m_fishSetZoom = std::clamp(size.x / size.y, 1.0f, FISH_SELECT_WIDE_ZOOM);
    camera->SetScrollLockHorizontal(m_fishSetZoom > 1 ? CAMERA_OFFSET_FISH_SELECT_WIDE : CAMERA_OFFSET_FISH_SELECT);
    camera->SetZoomMultiplier(m_fishSetZoom, seconds, EaseType::OUT_CUBIC);
}

void GameStateHome::ExitFishSelect(const std::string&) {
    // The exact comparison works because the clamp returns 1 itself for tall and square windows.
    // The camera is then left alone, and only a real zoom is eased back.
    if (m_fishSetZoom != 1) Game::Camera()->SetZoomMultiplier(1, FISH_SET_ZOOM_SECONDS, EaseType::OUT_CUBIC);
    m_fishSetZoom = 1;
    SelectFish(nullptr);
    // The fish control borrows the set and its star positions for this page only, so it is told to
    // let go here, before the constellation is hidden.
    m_fishControl->SetBrowsingFishSet(nullptr, {}, nullptr);
    m_fishFormation->Hide();
    m_aquarium->SetUpperVisible(true, true);
}

void GameStateHome::EnterMinigame(const std::string&) {
    if (!m_uiHome) return;
    m_uiHome->DismissTopBar(false);
    m_uiHome->HideEventPopup();
    m_uiHome->DismissLowerPanel();
}

void GameStateHome::OnMinigameBegin(Minigame&) { SetHomeState(HomeState::MINIGAME); }
void GameStateHome::OnMinigameEnd(Minigame&) { SetHomeState(HomeState::NORMAL); }

void GameStateHome::UIToOptions() { SwitchState("OPTIONS"); }

void GameStateHome::UIToShop() {
    if (m_uiHome) m_uiHome->DisableOptionsButton();
    SwitchState("SHOP");
}

void GameStateHome::UIToEventCalendar() { SwitchState("EVENTCALENDAR"); }

namespace {
void ShowGiftOfflineError() {
    Game::Ui()->DialogManager().ShowDialogOk("GAME/GIFT_ERROR_TITLE", "GAME/GIFT_ERROR_OFFLINE");
}
}  // namespace

void GameStateHome::UIToGiftingPanel() {
    if (GameOrvex::IsOnline()) {
        SwitchState("GIFTINGPANEL");
    } else {
        ShowGiftOfflineError();
    }
}

void GameStateHome::UIToGiftingThankYou() {
    if (GameOrvex::IsOnline()) {
        SwitchState("GIFTINGPANELTHANKYOU");
    } else {
        ShowGiftOfflineError();
    }
}

void GameStateHome::UIToEvents() {
    const Ref<ClamChallengeManager> challenges = Game::ClamChallengeManager();
    // A running clam challenge takes precedence over the live events. The onboarding point is
    // acknowledged whichever branch runs, even if neither has anything to show.
    if (challenges && challenges->HasActiveClamChallange()) {
        ShowEventPanel();
    } else if (LiveEventPelluna* events = Game::LiveEvents()) {
        events->TriggerOnButtonPress();
    }
    Game::Onboarding().AcknowledgePoint(OnboardingTriggers::EVENT_MACHINE);
}

void GameStateHome::ShowEventPanel() {
    // Ignored outside free play, so the event machine can't open over a collection page or a run
    // that is starting.
    if (m_state.State() == HomeState::NORMAL) SetHomeState(HomeState::EVENT_MACHINE);
}

void GameStateHome::UIToPrizes() {
    const std::string& s = m_state.State();
    if (s != HomeState::NORMAL && s != HomeState::ONBOARDING) return;
    // Set before the state changes, so that code reacting to the new state can already tell that
    // the player asked for the prizes.
    m_prizesAskedFor = true;
    SetHomeState(HomeState::PRIZEMACHINE_OPEN);
}

void GameStateHome::OnDynamicLinkReady() {
    if (m_uiHome) m_uiHome->OnClickedEvents();
}

Ref<Fish> GameStateHome::GetSelectedFish() { return m_fishControl->GetSelectedFish(); }

bool GameStateHome::AreAdvertsOffForPlayer() { return Game::Inventory()->IsUnlocked("noads"); }

// Offers to swap the fish's mission, by one of two routes. A player who owns "noads" needs one
// completed mission, a badge and a mission not yet replaced. Others need three completed missions,
// a badge, free play and an advert slot that is due. With 2 completed, the first player can get
// the offer and the second can't. When the conditions fail, that route's panel is hidden, so an
// offer for an earlier fish doesn't linger.
void GameStateHome::OfferMissionChange(Ref<Fish> fish) {
    if (!m_uiHome || !fish->GetItem()) return;
    const std::string& fishId = fish->GetItem()->ItemId;
    const float completed = Game::Stats().GetStatPersistent("missionsCompleted");
    if (AreAdvertsOffForPlayer()) {
        const Ref<MissionManager> missions = Game::Missions();
        const MissionManager::MissionPtr mission = missions ? missions->GetMissionByFish(fishId) : nullptr;
        if (completed >= 1 && fish->HasMissionBadge() && mission && !mission->HasBeenReplaced()) {
            StartRoutine(m_offerMissionChangeRoutine, SequenceShowMissionChangeOffer(true, fishId, nullptr));
        } else {
            m_uiHome->HideNoAdNewMissionPanel();
        }
        return;
    }
    AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>();
    const std::shared_ptr<AdOfferTimingConfig::TimingSlot> slot =
        adverts ? adverts->GetNextAdOffer("missionChange") : nullptr;
    if (slot && fish->HasMissionBadge() && completed >= 3 && m_state.State() == HomeState::NORMAL) {
        StartRoutine(m_offerMissionChangeRoutine, SequenceShowMissionChangeOffer(false, fishId, slot));
    } else {
        m_uiHome->HideAdNewMissionPanel();
    }
}

// The id and the slot are taken by value because a coroutine keeps its parameters in its own
// frame. The routine may wait over many frames, by which time a reference to the caller's fish
// item could be stale.
Sequence GameStateHome::SequenceShowMissionChangeOffer(bool noAdverts, std::string fishId,
                                                       std::shared_ptr<AdOfferTimingConfig::TimingSlot> slot) {
    const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
    const Ref<UIHome> ui = home ? home->UiHome() : nullptr;
    if (!ui) co_return;
    if (noAdverts) {
        ui->HideNoAdNewMissionPanel();
        ui->ShowNoAdNewMissionPanel(fishId);
        co_return;
    }
    AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>();
    if (!adverts) {
        // Without adverts there is nothing to swap a mission for.
        co_await NextFrame();
        ui->HideAdNewMissionPanel();
        co_return;
    }
    // An older offer is taken down before the wait, so it can't be tapped while the advert for
    // this fish is still loading.
    ui->HideAdNewMissionPanel();
    adverts->PrepareAd(AdOfferTypes::REWARDED);
    if (adverts->IsPreparingAd(AdOfferTypes::REWARDED)) {
        while (!adverts->HasAdLoadEnded(2, AdOfferTypes::REWARDED)) co_await NextFrame();
    }
    if (adverts->IsAdLoaded(AdOfferTypes::REWARDED)) {
        ui->ShowAdNewMissionPanel(fishId, slot);
    } else {
        ui->HideAdNewMissionPanel();
    }
}

void GameStateHome::SelectFish(Ref<Fish> fish, bool goButtonEffects, bool silent) {
    if (!fish) {
        // Selecting null only empties the fish panel, and only on the fish page. The selected
        // character, a pending mission offer and the go button are left as they are.
        if (m_state.State() == HomeState::FISH_SELECT && m_uiHome) m_uiHome->SetFishPanelInfo(nullptr);
        return;
    }
    // Stopped before anything else, because an offer still waiting for its advert would otherwise
    // appear for the fish selected before. It is stopped even if the mission swap below then
    // rejects the new selection.
    StopRoutine(m_offerMissionChangeRoutine);
    if (m_uiHome && m_uiHome->IsSwappingMission()) return;
    if (const Ref<::Fluid> fluid = Game::Fluid(); fluid && fish->Template()) {
        fluid->SetInkGradient(fish->Template()->InkColor(), 0, 0.2f, true);
    }
    // In landscape a tap is only for show: the fish reacts and pauses for 2.5 to 4 seconds, but it
    // isn't acknowledged, made the selected character or given an offer.
    if (Game::Orientation().IsInLandscapeMode()) {
        fish->DoSelectionEffects(false, false);
        fish->DoAquariumMovementPause(Random::Range(2.5f, 4.0f));
    } else {
        if (fish->GetItem()) fish->GetItem()->Acknowledge(AcknowledgeLevel::USED);
        // A silent selection skips the panel, the effects and the pause, yet still changes the
        // selected character and the go button. On the fish page the fish is held in view;
        // elsewhere it pauses its swim instead.
        if (!silent) {
            const bool inFishSelect = m_state.State() == HomeState::FISH_SELECT;
            if (inFishSelect && m_uiHome) m_uiHome->SetFishPanelInfo(fish);
            if (inFishSelect && m_fishControl) m_fishControl->HoldInView(fish);
            fish->DoSelectionEffects(inFishSelect, false);
            if (!inFishSelect) fish->DoAquariumMovementPause(Random::Range(2.5f, 4.0f));
        }
        if (fish->GetItem()) Game::Instance()->SetSelectedCharacter(fish->GetItem()->ItemId);
        if (m_state.State() == HomeState::NORMAL) OfferMissionChange(fish);
        if (m_uiHome) m_uiHome->SetupGoButton(goButtonEffects, false);
    }
    Game::FeatureManager().BroadcastGameFeatureEvent("TriggerLeagueDataUpdate", this);
}

void GameStateHome::UIStartGame() {
    if (m_state.State() != HomeState::NORMAL) return;
    // A fish already chosen for the run is kept, and the fish control's selection is the fallback.
    // With neither, the home stays in free play and no start is reported to analytics.
    if (!m_selected) m_selected = GetSelectedFish();
    if (!m_selected) return;
    SetHomeState(HomeState::STARTING_NORMALGAME);
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>())
        AnalyticsExtensions::PostStartNormalGame(*analytics);
}

void GameStateHome::EnterStartingNormalGame(const std::string&) {
    if (m_uiHome) m_uiHome->StartGame();
    // The sequence is started on the game instance and not as a routine of the home. It starts
    // even when there is no home UI to animate.
    Game::Instance()->StartSequence(SequenceToNormalGame());
}

Ref<Fish> GameStateHome::GetRandomOwnedFishWithMissions(float chance) {
    const Ref<InventoryPelluna> inventory = Game::Inventory();
    const CatalogItemDefinition* picked = inventory->GetRandomOwnedPellunaWithMissions(chance);
    // Goes from the catalog item to the owned item and then to its fish in the aquarium. Null
    // means that nothing was drawn or that no such fish was found.
    return picked ? m_fishControl->GetFish(inventory->GetOwnedItem(picked->ItemId)) : nullptr;
}

// Draws a fish for the run and tells whether it can be used: it needs an item and an unfinished
// mission. The draw stays in m_newRandomSelection even when the answer is false, so go by the
// result before calling SwapToRandomFish.
bool GameStateHome::PickRandomFish() {
    m_newRandomSelection = GetRandomOwnedFishWithMissions(CHANCE_OF_MISSION_FISH);
    const Ref<MissionManager> missions = Game::Missions();
    if (!m_newRandomSelection || !m_newRandomSelection->GetItem() || !missions) return false;
    const MissionManager::MissionPtr mission = missions->GetMissionByFish(m_newRandomSelection->GetItem()->ItemId);
    return mission && !mission->IsComplete();
}

void GameStateHome::SwapToRandomFish() {
    const Ref<Fish> drawn = m_newRandomSelection;
    const Ref<Fish> fish = m_selected;
    if (!drawn || !drawn->GetItem() || !fish) return;
    const Ref<FishTemplate> tpl = drawn->Template();
    // The drawn fish itself isn't moved: the selected one takes on its template and becomes the
    // player. From here two fish are in play, and each call below must name the right one.
    fish->SwitchTemplate(tpl);
    fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
    Game::Instance()->SetPlayer(fish);
    if (const Ref<MissionManager> missions = Game::Missions()) {
        // The mission belongs to the drawn fish, so the session starts with its item id. The
        // selected fish's own id would load the mission of the fish it no longer looks like.
        missions->InitSession(drawn->GetItem()->ItemId);
        missions->SetCurrentRandomSelectedFish(drawn->GetItem()->ItemId);
    }
    if (const Ref<EntityParticle> burst = Game::Particles()->Spawn("fishStart", Vec3(fish->Position(), 0.0f))) {
        burst->SetStartColour(tpl->EffectsColor());
    }
    // The camera follows the selected fish, since that is the body the player controls after the
    // swap.
    Game::Camera()->SetTarget(fish.Get(), CAMERA_OFFSET_IN_GAME, 0.45f, false);
    Sound::Play("celestiaChange");
}
