/*
 * Runs the home's collection panel, which shows one of five pages with its own tab, colours and
 * layout. A tap on a tab only asks GameStateHome to change; ShowSubPanel does the swap and records
 * the page in m_currentSubPanel, which then decides what the arrows and the back button do. The
 * arrows, or a held UIScrollButton, have the home step to another set and then refresh the
 * onboarding hints, while SetSetInfo draws the set's name and dots. Init must run before the rest,
 * as it stores the resting heights that the layout works from.
 */
#include "aquarium/collection/UICollectionPanel.h"

#include "leagues/ui/UiLeagueIcon.h"

#include "aquarium/cards/UIDecoCard.h"
#include "game/ui/UI.h"

#include "aquarium/Aquarium.h"
#include "aquarium/collection/UIDecoPanel.h"
#include "aquarium/collection/UIFishPanel.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/TextInput.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/names/CustomNameManager.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/hints/UIHint.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/ui/UILeaguePanel.h"
#include "level/profile/UIProfilePanel.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/achievements/ui/UIAchievementPanel.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/localisation/StringTable.h"
#include "world/effects/Trails.h"
#include "world/fish/Fish.h"

REGISTER_TYPE(UICollectionPanel);
REGISTER_TYPE(UIScrollButton);

namespace {

using HomeState = GameStateHome::HomeState;

Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }

// Several tab buttons are optional, so a missing one is passed over here rather than at each call.
void EnableIf(const Ref<UIButtonPelluna>& button, bool enabled) {
    if (!button) return;
    enabled ? button->Enable() : button->Disable();
}

}  // namespace

void UICollectionPanel::Describe(Fields& fields) {
    // Code below uses several of the Required references without a null check. The plain
    // references may be missing and are tested before use, so new code that touches them must test
    // them too.
    fields.Required("m_fishPanel", m_fishPanel);
    fields.Required("m_decoPanel", m_decoPanel);
    fields("m_profilePanel", m_profilePanel);
    fields("m_achievementPanel", m_achievementPanel);
    fields("m_leaguePanel", m_leaguePanel);
    fields("m_leagueIcon", m_leagueIcon);
    fields.Required("m_fishButton", m_fishButton);
    fields.Required("m_decoButton", m_decoButton);
    fields("m_profileButton", m_profileButton);
    fields("m_achievementButton", m_achievementButton);
    fields("m_leaguesButton", m_leaguesButton);
    fields("m_fishTab", m_fishTab);
    fields("m_decoTab", m_decoTab);
    fields("m_profileTab", m_profileTab);
    fields("m_achievementTab", m_achievementTab);
    fields("m_leaguesTab", m_leaguesTab);
    fields.Required("m_evolveButtonHolder", m_evolveButtonHolder);
    fields.Required("m_evolveButton", m_evolveButton);
    fields.Required("m_sets", m_sets);
    fields("m_backing", m_backing);
    fields("m_tabsRow", m_tabsRow);
    fields("m_backHolder", m_backHolder);
    fields("m_dropOverBand", m_dropOverBand);
    fields.Required("m_buttonNextSet", m_buttonNextSet);
    fields.Required("m_buttonPrevSet", m_buttonPrevSet);
    fields("m_arrows", m_arrows);
    fields.Required("m_setName", m_setName);
    fields("inputField", m_inputField);
    fields.Required("m_dotTemplate", m_dotTemplate);
    fields.Required("m_dotHolder", m_dotHolder);
    fields.Required("m_filledDot", m_filledDot);
    fields.Required("m_emptyDot", m_emptyDot);
    fields.Required("m_filledStar", m_filledStar);
    fields.Required("m_emptyStar", m_emptyStar);
    fields("m_fishBackingColor", m_fishBackingColor);
    fields("m_fishButtonColor", m_fishButtonColor);
    fields("m_fishArrowColor", m_fishArrowColor);
    fields("m_decoBackingColor", m_decoBackingColor);
    fields("m_decoButtonColor", m_decoButtonColor);
    fields("m_decoArrowColor", m_decoArrowColor);
    fields("m_profileBackingColor", m_profileBackingColor);
    fields("m_profileButtonColor", m_profileButtonColor);
    fields("m_profileArrowColor", m_profileArrowColor);
    fields("m_achievementBackingColor", m_achievementBackingColor);
    fields("m_achievementButtonColor", m_achievementButtonColor);
    fields("m_leaguesBackingColor", m_leaguesBackingColor);
    fields.Callable("OnClickedBackButton", this, &UICollectionPanel::OnClickedBackButton);
    fields.Callable("OnClickedFishButton", this, &UICollectionPanel::OnClickedFishButton);
    fields.Callable("OnClickedDecoButton", this, &UICollectionPanel::OnClickedDecoButton);
    fields.Callable("OnClickedProfileButton", this, &UICollectionPanel::OnClickedProfileButton);
    fields.Callable("OnClickedAchievementButton", this, &UICollectionPanel::OnClickedAchievementButton);
    fields.Callable("OnClickedLeagueButton", this, &UICollectionPanel::OnClickedLeagueButton);
}

void UICollectionPanel::Init(Ref<UIHome> home) {
    m_decoPanel->Init(home);
    m_parent = home;
    m_fishPanel->Init();
    if (m_achievementPanel) m_achievementPanel->Init();
    if (m_profilePanel) m_profilePanel->Init();
    // The panel is held under a more general type, so a missing panel or one of another kind is
    // skipped.
    if (const Ref<UILeaguePanel> league = m_leaguePanel.As<UILeaguePanel>()) league->Init();
    for (const Ref<UIButtonPelluna>& button :
         {m_fishButton, m_decoButton, m_profileButton, m_evolveButton, m_achievementButton, m_leaguesButton}) {
        if (button) button->Init();
    }
    m_evolveButtonHolder->SetActive(false);
    // The template only serves as the source for the dots that SetSetInfo clones, and each clone
    // is switched on there.
    m_dotTemplate->Owner()->SetActive(false);
    // The resting heights are stored once, so that LayOutBand can always work from them and not
    // from where the rows happen to be.
    if (m_tabsRow) m_tabsRowY = m_tabsRow->AnchoredPosition().y;
    if (m_backHolder) m_backHolderY = m_backHolder->AnchoredPosition().y;
}

void UICollectionPanel::LayOutBand(bool pageAbove) {
    // The album, the achievements and the league have nothing to show in the band: its backing goes, and the tabs and
    // the back button drop to the foot of the screen, where the page reaches down to meet them.
    const float drop = pageAbove ? m_dropOverBand : 0;
    if (m_backing) m_backing->Owner()->SetActive(!pageAbove);
    // Only y changes, and it is counted from the stored height, so repeated calls do not add up.
    // With a resting y of 300 and a drop of 120, both a first and a second call give 180, and a
    // call with false gives 300 again.
    for (const auto& [rect, y] : {std::pair(m_tabsRow, m_tabsRowY), std::pair(m_backHolder, m_backHolderY)}) {
        if (rect) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y - drop});
    }
}

bool UICollectionPanel::InState(const char* state) {
    const Ref<GameStateHome> home = Home();
    // Without a home the answer is false for every state.
    return home && home->GetCurrentHomeState() == state;
}

// Exactly the given tab stays on. If that page has no tab object, the others are still switched
// off.
void UICollectionPanel::ShowTab(Ref<SceneObject> tab) {
    for (const Ref<SceneObject>& each : {m_fishTab, m_decoTab, m_profileTab, m_achievementTab, m_leaguesTab}) {
        if (each) each->SetActive(each == tab);
    }
}

void UICollectionPanel::ColourArrows(Color button, std::optional<Color> arrows) {
    m_buttonNextSet->SetColor(button);
    m_buttonPrevSet->SetColor(button);
    // No arrow colour means that the arrows keep the tint of the page before; the two buttons have
    // been tinted by then.
    if (!arrows) return;
    for (const Ref<Image>& arrow : m_arrows) {
        // Opacity is forced to full, so only the hue of the configured colour counts.
        if (arrow) arrow->SetColor(arrows->WithAlpha(1));
    }
}

void UICollectionPanel::ShowSubPanel(CollectionSubPanel page) {
    const InventoryPelluna& stock = *Game::Inventory();
    // Decorations won in the league do not open the decoration page by themselves. With 3 owned,
    // all from the league, 3 < 3 fails and the button is disabled; a fourth from elsewhere gives 3
    // < 4 and enables it.
    const int leagueDecos = stock.GetNumOwned(ItemClasses::ITEM_CLASS_AQUARIUM_DECO, ItemDistribution::LEAGUE);
    EnableIf(m_decoButton, leagueDecos < stock.GetNumOwnedInClass(ItemClasses::ITEM_CLASS_AQUARIUM_DECO));
    // A single fish is not enough for this page, while one level zone or one finished achievement
    // is enough for theirs.
    EnableIf(m_fishButton, stock.GetNumOwnedInClass(ItemClasses::ITEM_CLASS_FISH) > 1);
    EnableIf(m_profileButton, stock.GetNumOwnedInClass(ItemClasses::ITEM_CLASS_LEVEL_ZONE) >= 1);
    EnableIf(m_achievementButton, Game::Achievements() && Game::Achievements()->GetNumberAchievementsComplete() >= 1);
    const LeagueManagerFeature* league = Game::WeeklyLeague();
    // The league page needs both the feature and a login, so the button can change between two
    // calls.
    EnableIf(m_leaguesButton, league && league->IsEnabledAndLoggedIn());
    UpdateLeagueIcon();

    const auto show = [](const Ref<UIPanelBase>& panel, bool shown) {
        if (panel) shown ? panel->Show() : panel->Hide();
    };
    // Makes the button of the open page untappable and the other four tappable, so a page cannot
    // be asked for again from its own tab.
    const auto current = [this](const Ref<UIButtonPelluna>& tabButton) {
        for (const Ref<UIButtonPelluna>& each :
             {m_fishButton, m_decoButton, m_profileButton, m_achievementButton, m_leaguesButton}) {
            if (each) each->SetInteractive(each != tabButton);
        }
    };
    // Fish and decorations are the pages with sets to browse: they keep the band in place and show
    // m_sets. The other three drop the band and hide m_sets. Each case must hide all the other
    // panels itself, so a new page has to be added to every case.
    switch (page) {
        case CollectionSubPanel::FISH:
            LayOutBand(false);
            if (m_profilePanel) m_profilePanel->Exit();
            show(m_profilePanel, false);
            show(m_decoPanel, false);
            show(m_achievementPanel, false);
            m_fishPanel->Show();
            show(m_leaguePanel, false);
            if (m_backing) m_backing->SetColor(m_fishBackingColor);
            ColourArrows(m_fishButtonColor, m_fishArrowColor);
            ShowTab(m_fishTab);
            m_sets->SetActive(true);
            current(m_fishButton);
            break;
        case CollectionSubPanel::DECO:
            LayOutBand(false);
            if (m_profilePanel) m_profilePanel->Exit();
            show(m_profilePanel, false);
            m_decoPanel->Show();
            show(m_fishPanel, false);
            show(m_achievementPanel, false);
            show(m_leaguePanel, false);
            if (m_backing) m_backing->SetColor(m_decoBackingColor);
            ColourArrows(m_decoButtonColor, m_decoArrowColor);
            ShowTab(m_decoTab);
            m_sets->SetActive(true);
            current(m_decoButton);
            break;
        case CollectionSubPanel::PROFILE:
            LayOutBand(true);
            show(m_decoPanel, false);
            if (m_profilePanel) {
                m_profilePanel->Show();
                m_profilePanel->SetupScreen();
            }
            show(m_leaguePanel, false);
            show(m_fishPanel, false);
            show(m_achievementPanel, false);
            if (m_backing) m_backing->SetColor(m_profileBackingColor);
            ColourArrows(m_profileButtonColor, m_profileArrowColor);
            ShowTab(m_profileTab);
            m_sets->SetActive(false);
            current(m_profileButton);
            break;
        case CollectionSubPanel::ACHIEVEMENT:
            LayOutBand(true);
            show(m_decoPanel, false);
            show(m_profilePanel, false);
            show(m_fishPanel, false);
            show(m_leaguePanel, false);
            if (m_achievementPanel) m_achievementPanel->ShowScreen();
            if (m_backing) m_backing->SetColor(m_achievementBackingColor);
            ColourArrows(m_achievementButtonColor, std::nullopt);
            ShowTab(m_achievementTab);
            m_sets->SetActive(false);
            current(m_achievementButton);
            break;
        case CollectionSubPanel::LEAGUES:
            LayOutBand(true);
            show(m_decoPanel, false);
            show(m_profilePanel, false);
            show(m_fishPanel, false);
            show(m_achievementPanel, false);
            show(m_leaguePanel, true);
            // This page has no arrow colours of its own; the arrows keep those of the page before
            // while m_sets is hidden.
            if (m_backing) m_backing->SetColor(m_leaguesBackingColor);
            ShowTab(m_leaguesTab);
            m_sets->SetActive(false);
            current(m_leaguesButton);
            break;
        // Hides nothing: the page on screen stays, and only the tab buttons, the league icon and
        // the recorded page are updated.
        case CollectionSubPanel::NONE: break;
    }
    // Recorded for the arrow and back handlers, which have no other way to know the page.
    m_currentSubPanel = page;
}

void UICollectionPanel::OnClickedFishButton() {
    // A tap is ignored while a fish evolves or while the league page holds the player. Otherwise
    // the home is asked to change state, and nothing on this panel is swapped here. The next three
    // handlers follow the same rule.
    if (!InState(HomeState::EVOLVE) && CanLeaveLeagues()) Home()->UIToFishSelect();
}
void UICollectionPanel::OnClickedDecoButton() {
    if (!InState(HomeState::EVOLVE) && CanLeaveLeagues()) Home()->UIToEditMode();
}
void UICollectionPanel::OnClickedProfileButton() {
    if (!InState(HomeState::EVOLVE) && CanLeaveLeagues()) Home()->UIToProfile();
}
void UICollectionPanel::OnClickedAchievementButton() {
    if (!InState(HomeState::EVOLVE) && CanLeaveLeagues()) Home()->UIToAchievement();
}
// Holds the player back only while the league panel is showing: it must then be interactive and
// have no claim button up, so that a reward is not left behind. With no league panel, or with
// another page open, the answer is true.
bool UICollectionPanel::CanLeaveLeagues() const {
    const Ref<UILeaguePanel> league = m_leaguePanel.As<UILeaguePanel>();
    return !league || !league->IsShowing() || (league->IsInteractive() && !league->IsShowingClaimButton());
}

void UICollectionPanel::OnClickedLeagueButton() {
    // This leads to the league page, so CanLeaveLeagues need not be asked; a tap while already
    // there does nothing.
    if (!InState(HomeState::LEAGUES)) Home()->UIToLeagues();
}

void UICollectionPanel::OnClickedPrevItem() {
    if (InState(HomeState::EVOLVE)) return;
    const bool fish = m_currentSubPanel == CollectionSubPanel::FISH;
    // The home steps first, because the hint checks that follow ask it for the browsed set. Pages
    // other than fish step the decoration sets, but only the decoration page runs its follow-up.
    Home()->UINextSet(fish ? ItemClasses::ITEM_CLASS_FISH : ItemClasses::ITEM_CLASS_AQUARIUM_DECO, false);
    if (m_currentSubPanel == CollectionSubPanel::DECO) OnChangedDecoSet();
    if (fish) OnChangedFishSet();
    // The stacks are closed on every step, so none stays open over a set that has been left.
    m_decoPanel->CloseAllStacks(true);
}

void UICollectionPanel::OnClickedNextItem() {
    if (InState(HomeState::EVOLVE)) return;
    const bool fish = m_currentSubPanel == CollectionSubPanel::FISH;
    // The same steps as for the previous set, with true for forward.
    Home()->UINextSet(fish ? ItemClasses::ITEM_CLASS_FISH : ItemClasses::ITEM_CLASS_AQUARIUM_DECO, true);
    if (m_currentSubPanel == CollectionSubPanel::DECO) OnChangedDecoSet();
    if (fish) OnChangedFishSet();
    m_decoPanel->CloseAllStacks(true);
}

void UICollectionPanel::OnChangedFishSet() {
    m_parent->HideFishCard(false);
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    // While this lesson is pending, it is learned only by reaching a set that holds an owned fish
    // not yet USED. If all owned fish in the set are USED, or there is no set, the method returns
    // and the lesson stays open. With one fish below USED, the lesson is acknowledged and
    // CheckFishHints can go on to the next one.
    if (onboarding.ShouldTrigger("fishSets")) {
        const ItemSet* set = Home()->LastBrowsedSet();
        bool unseen = false;
        if (set) {
            for (const OwnedItemPtr& item : set->OwnedItems())
                unseen = unseen || item->ackLevel != AcknowledgeLevel::USED;
        }
        if (!unseen) return;
        onboarding.AcknowledgePoint("fishSets");
    }
    CheckFishHints();
}

void UICollectionPanel::OnChangedDecoSet() {
    // Changing the set is itself what this lesson teaches, so it is acknowledged before
    // CheckDecoHints could ask for it again.
    Game::Onboarding().AcknowledgePoint("decoSets");
    // Cleared first, so that the only hints left are those CheckDecoHints brings back.
    m_parent->HideAllHints();
    CheckDecoHints();
    m_parent->HideDecoCard(true);
    // Forgotten so that the same item can raise the evolve button again; ToggleEvolveButton
    // ignores an item equal to the last one.
    m_lastEvolvedItem = nullptr;
}

// Walks through the decoration lessons in order: placing the first ones, browsing the sets, then
// the album or a large decoration. The first branch that applies ends the search, so one call
// shows at most one hint.
void UICollectionPanel::CheckDecoHints() {
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    const InventoryPelluna& stock = *Game::Inventory();
    if (onboarding.ShouldTrigger("decoPanelAvailable")) {
        const Ref<Aquarium> tank = Game::Aquarium();
        // The lesson is learned once the first set is in, or once nothing more of it fits the aquarium as the player
        // sees it.
        if (tank && (tank->GetNumDecosPlaced() >= stock.GetNumStartingDecos() || !tank->HasRoomForOwnedDeco())) {
            // With 5 starting decorations, 5 placed is enough, and so is 3 placed when nothing
            // owned fits any more. No hint is shown on this call; the next call goes on down the
            // chain.
            onboarding.AcknowledgePoint("decoPanelAvailable");
        } else if (tank && Home() && !tank->HasRoomForAnyOf(Home()->CurrentDecoSetItems())) {
            // Everything this page holds is in; the rest of the first box lies on another page, so the lesson
            // points at the way there rather than asking for a drag the page cannot give.
            m_parent->HideHint("decoDrag");
            m_parent->ShowHint("decoSets");
        } else {
            m_parent->ShowHint("decoDrag");
        }
    } else if (onboarding.ShouldTrigger("decoSets")) {
        m_parent->ShowHint("decoSets");
    } else if (stock.GetNumLargeDecos() <= 0 || stock.GetNumOwnedInClass("decoSlot") > 0) {
        // Reached when there is no large decoration to place or a decoSlot item is already owned,
        // so the hint for large ones is not needed. The album is pointed out only while its own
        // lesson is pending.
        if (onboarding.ShouldTrigger("profileScreen")) m_parent->ShowHint("album");
    } else if (!m_parent->IsDecoCardShowing()) {
        // There is a large decoration but no decoSlot item yet. The hint waits while a decoration
        // card is open.
        m_parent->ShowHint("decoLarge");
    }
}

void UICollectionPanel::CheckFishHints() {
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    // Browsing comes first: until that lesson is learned, the hint for picking a fish is not
    // considered.
    if (onboarding.ShouldTrigger("fishSets")) {
        m_parent->ShowHint("fishSets");
        return;
    }
    if (!onboarding.ShouldTrigger("fishPanelAvailable")) {
        // Both lessons are done, so a browsing hint that may still be up is taken down.
        m_parent->HideHint("fishSets");
        return;
    }
    // The hint is shown before it is known whether there is a fish to point at, because the
    // tracker is looked up inside it.
    const Ref<UIHint> hint = m_parent->ShowHint("fishSelect");
    const Ref<Tracker> tracker = hint ? hint->GetComponentInChildren<Tracker>(true) : nullptr;
    const Ref<Fish> fish = FirstFishNotYetPlayed();
    // With no unplayed fish, or no tracker to aim, the hint could point at nothing. It is hidden
    // again and the lesson counts as learned, so that it does not come back on each call.
    if (!fish || !tracker) {
        m_parent->HideHint("fishSelect");
        onboarding.AcknowledgePoint("fishPanelAvailable");
        return;
    }
    // The ring points the fish out over the collection, and the hint stays until that fish is picked.
    tracker->SetTarget(fish->Owner());
    // The hint's canvases get a sorting of their own, so that the ring is drawn in the foreground
    // layer and not in the order of the panel around it.
    for (const Ref<Canvas>& canvas : hint->GetComponentsInChildren<Canvas>(true)) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingLayerName("ForegroundUI");
        canvas->SetSortingOrder(2);
    }
}

// Takes the first match in the formation's own order. Fish without an item are passed over, and
// null means no home, no formation or no fish left below USED.
Ref<Fish> UICollectionPanel::FirstFishNotYetPlayed() const {
    const Ref<GameStateHome> home = Home();
    if (!home || !home->FishFormation()) return nullptr;
    for (const Ref<Fish>& fish : home->FishFormation()->ActiveFish()) {
        if (fish && fish->GetItem() && fish->GetItem()->ackLevel < AcknowledgeLevel::USED) return fish;
    }
    return nullptr;
}

void UICollectionPanel::OnClickedBackButton() {
    // The tap that brought a card up must not also leave the page.
    if (const Ref<UIDecoCard> card = Game::Ui()->ItemCardDeco(); card && card->IsHideDelay()) return;
    // The league page cannot be left while its panel is busy or a reward waits. The check stands
    // before the lines below, so a refused tap closes no card or stack.
    if (m_currentSubPanel == CollectionSubPanel::LEAGUES && !CanLeaveLeagues()) return;
    m_parent->HideDecoCard(false);
    m_decoPanel->CloseAllStacks(true);
    // Closes the evolve button and, with the null item, also forgets the last one, so any item can
    // raise the button on the next visit.
    ToggleEvolveButton(false, nullptr);
    const Ref<GameStateHome> home = Home();
    // Each page is closed by its own call to the home, which moves the game out of that page's
    // mode. m_currentSubPanel is not changed here.
    switch (m_currentSubPanel) {
        case CollectionSubPanel::NONE: break;
        case CollectionSubPanel::FISH:
            m_parent->DismissLowerPanel();
            m_fishPanel->SetFishPanelSlotClear();
            home->UICloseFishSelect();
            break;
        case CollectionSubPanel::DECO:
            m_parent->DismissLowerPanel();
            home->UIEndEditMode();
            break;
        case CollectionSubPanel::PROFILE:
            if (m_profilePanel) m_profilePanel->Hide();
            if (m_profileTab) m_profileTab->SetActive(false);
            home->UIEndProfileMode();
            if (m_profilePanel) m_profilePanel->Exit();
            break;
        case CollectionSubPanel::ACHIEVEMENT:
            m_parent->DismissLowerPanel();
            if (m_achievementPanel) m_achievementPanel->Hide();
            if (m_achievementTab) m_achievementTab->SetActive(false);
            home->UIEndAchievementMode();
            if (m_achievementPanel) m_achievementPanel->Exit();
            break;
        case CollectionSubPanel::LEAGUES:
            if (!CanLeaveLeagues()) break;
            m_parent->DismissLowerPanel();
            if (m_leaguePanel) m_leaguePanel->Hide();
            if (m_leaguesTab) m_leaguesTab->SetActive(false);
            home->UIEndLeaguesMode();
            break;
    }
}

void UICollectionPanel::ToggleEvolveButton(bool open, OwnedItemPtr item) {
    if (!open) {
        CloseEvolveButton();
        // The item is recorded on closing as well. A close that names an item therefore keeps the
        // button from opening for it until another item, or null, has been recorded.
        m_lastEvolvedItem = item;
        return;
    }
    if (!item) {
        Logging::LogError("item is null, there's no point opening evolve button without an item ref");
        m_lastEvolvedItem = nullptr;
        return;
    }
    // The same item again changes nothing, so the button does not play its entrance twice.
    if (item == m_lastEvolvedItem) return;
    m_lastEvolvedItem = item;
    // Tiers count from zero. With 3 tiers the highest is 2, so an item at tier 2 closes the button
    // and one at tier 1 opens it.
    if (item->Tier() >= ItemExtensions::GetNumTiers(item->GetCatalogItem()) - 1) {
        CloseEvolveButton();
        return;
    }
    // Each listener carries the item it was made for. Without clearing, one tap would also evolve
    // the items shown earlier. This removes every listener on the button, so none added elsewhere
    // survives an opening.
    m_evolveButton->OnClick().Listeners().Clear();
    m_evolveButton->OnClick().Listeners() += {this, [this, item] { OnClickedEvolveButton(item); }};
    // Also drops the delayed hide of a close still under way, which would otherwise switch the
    // holder off shortly after it reopened.
    Tween::CancelAll(m_evolveButtonHolder);
    // Shrunk to nothing before it is switched on, so that it does not flash at full size during
    // the delay.
    m_evolveButtonHolder->SetLocalScale(Vec3(0));
    m_evolveButtonHolder->SetActive(true);
    Tween::Scale(m_evolveButtonHolder, Vec3(1), 0.2f).Delay(0.2f).Ease(EaseType::OUT_BACK).Unscaled();
    // Timed to the moment the growth starts, 0.2 seconds in; the button reaches full size at 0.4.
    Tween::DelayedCall(m_evolveButtonHolder, 0.2f, {this, [] { Sound::Play("evolveButtonAppear", 0.7f); }}).Unscaled();
    m_evolveButton->SetInteractive(true);
}

void UICollectionPanel::CloseEvolveButton() {
    Tween::CancelAll(m_evolveButtonHolder);
    Tween::Scale(m_evolveButtonHolder, Vec3(0), 0.3f).Ease(EaseType::OUT_CIRC).Unscaled();
    // The hide waits the same 0.3 seconds as the shrinking takes; change both together. It is tied
    // to the holder, so that reopening can cancel it.
    Tween::DelayedCall(m_evolveButtonHolder, 0.3f, {this, [this] { ToggleEvButtonActive(false); }}).Unscaled();
    // Untappable at once, so a tap on the shrinking button starts no evolution.
    m_evolveButton->SetInteractive(false);
}

void UICollectionPanel::ToggleEvButtonActive(bool active) { m_evolveButtonHolder->SetActive(active); }

void UICollectionPanel::OnClickedEvolveButton(OwnedItemPtr item) {
    if (!item) {
        Logging::LogError("Evolve button clicked but item was never set.");
        return;
    }
    Home()->UIToEvolve(item);
}

// Dots are reused and switched off rather than destroyed, so m_dots can hold more than are on
// screen.
std::vector<Ref<Image>> UICollectionPanel::ActiveDots() const {
    std::vector<Ref<Image>> active;
    for (const Ref<Image>& dot : m_dots) {
        if (dot->Owner()->ActiveSelf()) active.push_back(dot);
    }
    return active;
}

void UICollectionPanel::SetSetInfo(ItemSet* set) {
    if (!set) {
        // A missing set shows a red notice in place of the name, and the dots and arrow buttons
        // stay as they were.
        m_setName->SetText("NO SET?");
        m_setName->SetColor(Color(1, 0, 0, 1));
        return;
    }
    const std::string name = Game::CustomNameManager().GetCustomSetNameIfExists(set->DisplayName());
    if (m_inputField) {
        // Set without a notification, so that showing a name is not taken for the player typing
        // one.
        m_inputField->SetTextWithoutNotify(name);
    } else {
        m_setName->SetText(name);
    }
    m_setName->SetColor(Color::WHITE);
    // The first item stands for the rarity of the whole set; a set without items keeps the white
    // name.
    const CatalogItemDefinition* first = set->CatalogItems().empty() ? nullptr : set->CatalogItems().front();
    const std::string& itemClass = set->ItemClass();
    if (first) {
        const ItemDistribution rarity = ItemExtensions::GetRarity(first);
        // Fish follow the inventory's rule for rare dressing, while in other classes only SEASONAL
        // turns the name yellow.
        const bool gold = itemClass == ItemClasses::ITEM_CLASS_FISH ? InventoryPelluna::UseRareDressing(rarity)
                                                                    : rarity == ItemDistribution::SEASONAL;
        if (gold) m_setName->SetColor(Color(241 / 255.0f, 1, 0, 1));
    }

    const InventoryPelluna& stock = *Game::Inventory();
    const InventoryPelluna::ItemSetList visible = stock.GetVisibleSets(itemClass);
    // Dots are cloned only when there are too few. Going from 5 visible sets to 7 makes two more;
    // going on to 4 makes none, and the loop further down switches the last three off.
    for (size_t i = 0; i < visible.size(); ++i) {
        if (i >= m_dots.size()) {
            const Ref<Image> dot = Instantiate(m_dotTemplate, m_dotHolder->Owner());
            m_dots.push_back(dot);
        }
        // The reference is taken after the vector may have grown, since push_back can move the
        // elements.
        const Ref<Image>& dot = m_dots[i];
        const ItemSet* each = visible[i];
        dot->Owner()->SetActive(true);
        const bool owned = each->HasUnlockedItems();
        if (each == set) {
            dot->SetColor(Color::WHITE);
            dot->Owner()->SetLocalScale(Vec3(1));
        } else {
            // The current set is white at full size. Others are darkened: 1.1 when something in
            // them is unlocked, 0.4 when nothing is.
            dot->SetColor(m_darkened);
            dot->Owner()->SetLocalScale(Vec3(owned ? 1.1f : 0.4f));
        }
        // Only a set that has been started but not finished gets the empty shape. With 3 of 5
        // owned it is empty and with 5 of 5 filled; a set with nothing unlocked is filled too and
        // is told apart by its small size.
        const bool partial = owned && each->GetNumItemsOwned() < each->GetNumItemsInSet();
        dot->SetSprite(each->RareSet() ? (partial ? m_emptyStar : m_filledStar) : (partial ? m_emptyDot : m_filledDot));
    }
    for (size_t i = visible.size(); i < m_dots.size(); ++i) m_dots[i]->Owner()->SetActive(false);

    int unlocked = stock.GetNumUnlockedSets(itemClass);
    // A single unlocked decoration set counts as two once a minigame is owned, so the arrows
    // appear although the plain count would hide them.
    if (itemClass == ItemClasses::ITEM_CLASS_AQUARIUM_DECO && unlocked == 1 && stock.GetNumOwnedMinigames() > 0)
        unlocked = 2;
    m_buttonNextSet->Owner()->SetActive(unlocked > 1);
    m_buttonPrevSet->Owner()->SetActive(unlocked > 1);
}

void UICollectionPanel::UpdateLeagueIcon(std::optional<int> rank) {
    if (m_leagueIcon) m_leagueIcon->UpdateSprite(rank);
}

// Hold-to-scroll.

void UIScrollButton::Describe(Fields& fields) {
    fields.Callable("OnLeftButtonDown", this, &UIScrollButton::OnLeftButtonDown);
    fields.Callable("OnLeftButtonUp", this, &UIScrollButton::OnLeftButtonUp);
    fields.Callable("OnRightButtonDown", this, &UIScrollButton::OnRightButtonDown);
    fields.Callable("OnRightButtonUp", this, &UIScrollButton::OnRightButtonUp);
}

// Looked up on each use and not stored, so the buttons do nothing when there is no home or its UI
// is absent.
Ref<UICollectionPanel> UIScrollButton::Panel() {
    const Ref<GameStateHome> home = Home();
    return home && home->UiHome() ? home->UiHome()->CollectionPanel() : nullptr;
}

void UIScrollButton::OnLeftButtonDown() {
    m_leftButtonDown = true;
    // The first step comes with the press itself; Update adds more only if the button stays down.
    if (const Ref<UICollectionPanel> panel = Panel()) panel->OnClickedPrevItem();
}

void UIScrollButton::OnRightButtonDown() {
    m_rightButtonDown = true;
    if (const Ref<UICollectionPanel> panel = Panel()) panel->OnClickedNextItem();
}

void UIScrollButton::ResetValues() {
    m_leftButtonDown = m_rightButtonDown = false;
    // The timers go back together with the flags, so that the next hold waits the full delay and
    // starts at the slow pace.
    m_scrollDelayTimer = m_scrollTimer = m_scrollSpeedUpTimer = 0;
}

void UIScrollButton::Update() {
    if (!m_leftButtonDown && !m_rightButtonDown) return;
    const float dt = Time::Delta();
    m_scrollDelayTimer += dt;
    // The other two timers stand still until this delay is over. With a delay of 0.5 and an
    // interval of 0.2 seconds, the first repeat would come about 0.7 seconds after the press.
    if (m_scrollDelayTimer < SCROLL_INITIAL_DELAY) return;
    m_scrollTimer += dt;
    m_scrollSpeedUpTimer += dt;
    // The speed-up is measured from the start of repeating, not from the press.
    const float interval = m_scrollSpeedUpTimer >= SCROLL_SPEEDUP_TIME ? SCROLL_TIME_SPEDUP : SCROLL_TIME;
    if (m_scrollTimer < interval) return;
    // Set to zero and not reduced by the interval, so a long frame gives one step and no burst to
    // catch up.
    m_scrollTimer = 0;
    // With both buttons held, the left one wins.
    if (const Ref<UICollectionPanel> panel = Panel())
        m_leftButtonDown ? panel->OnClickedPrevItem() : panel->OnClickedNextItem();
}

// Gives the higher upper edge of the tab row and the back button on screen, counting only rows
// that are visible, and 0 when neither is. LayOutBand moves both rows, so the answer changes with
// the page and should not be kept.
float UICollectionPanel::TabsTop() const {
    float top = 0;
    for (const Ref<RectTransform>& row : {m_tabsRow, m_backHolder})
        if (row && row->Owner()->ActiveInHierarchy()) top = std::max(top, row->ScreenRect().Max().y);
    return top;
}
