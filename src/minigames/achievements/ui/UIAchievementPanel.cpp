/*
 * Builds and refreshes the achievement page, and runs the banner for a completed achievement. The
 * panel makes one row per achievement under the container of its category, and m_isInit tells
 * whether the rows exist: ShowScreen refreshes them if so and builds them if not, while a cloud
 * restore destroys and rebuilds them. A row keeps the achievement's ID and looks the instance up
 * again when it is refreshed or claimed. The toast borrows its colour from the panel, then goes
 * through slide in, bar fill, confetti, wait and slide out, with each stage starting the next; its
 * Init has to run before ShowPanel.
 */
#include "minigames/achievements/ui/UIAchievementPanel.h"

#include <algorithm>
#include <cmath>

#include "aquarium/collection/UICollectionPanel.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/canvas/layout/LinearLayoutGroup.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/GameFeatureEventTypes.h"
#include "framework/host/GameOrvex.h"
#include "game/Game.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "services/gameservices/GameServicesFeature.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButtonPelluna.h"
#include "ui/effects/UIGlow.h"
#include "ui/localisation/StringTable.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(UIAchievementInfo);
REGISTER_TYPE(UIAchievementPanel);
REGISTER_TYPE(UIAchievementToast);

namespace {

using Type = AchievementDefinition::ACHIEVEMENT_TYPE;

// Linear mix per channel, alpha included: t = 0 gives from and t = 1 gives to. t is not clamped,
// so callers keep it between 0 and 1.
Color Blend(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

/// "12,500": the target as the descriptions print it.
std::string WithSeparators(int value) {
    std::string digits = std::to_string(std::abs(value));
    // Works from the right, so the positions still to come are not shifted by a comma already put
    // in: 1234567 has 7 digits, gets one at 4 ("1234,567") and then at 1 ("1,234,567"). Three
    // digits or fewer skip the loop.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

// The cast cuts the fraction off instead of rounding, so 0.996 gives 99 and the row shows 100%
// only when the progress is really full. The clamp keeps overshooting progress at 100.
int Percent(const AchievementInstance& instance) {
    return static_cast<int>(std::clamp(instance.GetProgressNormalised(), 0.0f, 1.0f) * 100);
}

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects) {
        if (object) object->SetActive(shown);
    }
}

void SetAll(const std::vector<Ref<Label>>& labels, int amount) {
    for (const Ref<Label>& label : labels) {
        if (label) label->SetText(std::to_string(amount));
    }
}

}  // namespace

// A row.

void UIAchievementInfo::Describe(Fields& fields) {
    // The fields marked Required in this method are used by the row without a null check. The
    // optional ones are tested before use, so a row layout may leave them out.
    fields.Required("m_title", m_title);
    fields.Required("m_description", m_description);
    fields("m_softCurrencyObject", m_softCurrencyObject);
    fields("m_softCurrencyAmount", m_softCurrencyAmount);
    fields("m_hardCurrencyObject", m_hardCurrencyObject);
    fields("m_hardCurrencyAmount", m_hardCurrencyAmount);
    fields("m_achievementPointsObject", m_achievementPointsObject);
    fields("m_achievementPointsAmount", m_achievementPointsAmount);
    fields("m_decoImages", m_decoImages);
    fields.Required("m_slider", m_slider);
    fields.Required("m_sliderContainer", m_sliderContainer);
    fields.Required("m_progressAmount", m_progressAmount);
    fields("m_progressBacking", m_progressBacking);
    fields("m_progressBar", m_progressBar);
    fields.Required("m_claimButton", m_claimButton);
    fields("m_claimGlow", m_claimGlow);
    fields("m_claimButtonImage", m_claimButtonImage);
    fields("m_rewardBackingImage", m_rewardBackingImage);
    fields.Required("m_tickIcon", m_tickIcon);
    fields("m_rewardItems", m_rewardItems);
    fields("m_backingImage", m_backingImage);
    fields("m_bounce", m_bounce);
    fields.Callable("OnClaimButtonPressed", this, &UIAchievementInfo::OnClaimButtonPressed);
}

// Fills the row from the instance's present state. It runs again on the same row through
// UpdateScreen, so whatever one state switches on has to be switched off or reset for the others.
// On a null instance the row keeps its former content and ID.
void UIAchievementInfo::SetupScreen(AchievementInstance* instance) {
    if (!instance || !instance->Definition()) {
        Logging::LogError("Error = Achievement is null");
        return;
    }
    const AchievementDefinition& definition = *instance->Definition();
    // All three reward groups go off first; the blocks below turn on just those with an amount
    // other than zero.
    ShowAll(m_softCurrencyObject, false);
    ShowAll(m_hardCurrencyObject, false);
    ShowAll(m_achievementPointsObject, false);
    m_tickIcon->SetActive(false);
    const bool complete = instance->IsComplete(), claimed = instance->IsClaimed();
    // The button shows only between completion and claim, so an unfinished row and a claimed row
    // both hide it.
    m_claimButton->Owner()->SetActive(complete && !claimed);
    if (claimed) {
        if (m_rewardItems) m_rewardItems->SetActive(false);
        m_tickIcon->SetActive(true);
        // The scale has to be set as well as the active flag, because an earlier pass over the
        // unclaimed row left it at 0 and the tick would stay invisible.
        m_tickIcon->SetLocalScale(Vec3(1));
    } else {
        if (m_rewardItems) m_rewardItems->SetActive(true);
        m_tickIcon->SetLocalScale(Vec3(0));
    }
    if (!definition.Title().empty()) m_title->SetText(StringTable::Localise(definition.Title()));
    if (!definition.Description().empty()) {
        // A secret achievement keeps its title but shows a stock description until it is complete.
        // After that the real text appears with the target inserted, such as "12,500".
        const bool hidden = definition.IsSecret() && !complete && !claimed;
        m_description->SetText(hidden ? StringTable::Localise("ACHIEVEMENTS/ACHIEVEMENT_DESC_SECRET")
                                      : StringTable::LocaliseWithInsertions(
                                            definition.Description(), WithSeparators(definition.TargetProgress())));
    }
    if (definition.ShellsReward() != 0) {
        ShowAll(m_softCurrencyObject, true);
        SetAll(m_softCurrencyAmount, definition.ShellsReward());
    }
    if (definition.GemsReward() != 0) {
        ShowAll(m_hardCurrencyObject, true);
        SetAll(m_hardCurrencyAmount, definition.GemsReward());
    }
    if (definition.AchievementScore() != 0) {
        ShowAll(m_achievementPointsObject, true);
        SetAll(m_achievementPointsAmount, definition.AchievementScore());
    }
    // Stays null when the achievement has no item or no sprite is found, and the decoration images
    // are then hidden below.
    Ref<Sprite> prize;
    if (!definition.item.empty()) {
        const InventoryPelluna& stock = *Game::Inventory();
        // This item has its own pair of titles. The text set here replaces the title from the
        // definition, so this block must come after the general title code.
        if (definition.item == "magicRandom") {
            const bool owned = stock.IsUnlocked("magicRandom");
            m_title->SetText(StringTable::Localise(owned ? "ACHIEVEMENTS/ACHIEVEMENT_COLLECT_TITLE_4B"
                                                         : "ACHIEVEMENTS/ACHIEVEMENT_COLLECT_TITLE_4"));
            // Once the item is owned the card shows the backup prize in its place; until then it
            // shows a fixed prize icon, not a card named after the item.
            prize = Resources::Load<Sprite>(owned ? "Cards/" + definition.itemBackup
                                                  : std::string("Cards/celestiaPrizeIcon"));
        } else {
            // The backup card stands in only when the item can no longer be won and a backup is
            // named. With no backup the item's own card is shown even if it cannot be won.
            const bool backup = !stock.CanWinItem(definition.item) && !definition.itemBackup.empty();
            prize = Resources::Load<Sprite>("Cards/" + (backup ? definition.itemBackup : definition.item));
        }
    }
    for (const Ref<Image>& image : m_decoImages) {
        if (!image) continue;
        image->Owner()->SetActive(prize != nullptr);
        if (prize) image->SetSprite(prize);
    }
    if (definition.HideProgressBar()) {
        m_sliderContainer->SetActive(false);
    } else {
        m_sliderContainer->SetActive(true);
        const int percent = Percent(*instance);
        // At 0% the fill image is switched off altogether, so that no sliver of it shows at the
        // empty end.
        if (m_progressBar) m_progressBar->Owner()->SetActive(percent > 0);
        // Squeezes 1 to 99 percent into 0.02 to 0.98 of the slider, so that a bar just begun is
        // visible and one nearly done does not look full. 1% gives 0.02, 50% gives 0.02 + 49 *
        // 0.96 / 98 = 0.5, and 99% gives 0.98; 0 and 100 map to the exact ends.
        const float mapped = percent >= 100 ? 1.0f : std::clamp(0.02f + (percent - 1) * (0.96f / 98), 0.02f, 0.98f);
        m_slider->SetValueWithoutNotify(percent <= 0 ? 0.0f : mapped);
        m_progressAmount->SetText(std::to_string(percent) + "%");
    }
    // The ID is kept instead of the pointer, so the row does not depend on the instance staying at
    // the same address.
    m_storedAchievementID = instance->ID();
    // A refresh also makes the button usable again, which undoes an earlier
    // EnableClaimButton(false) or a claim press.
    m_claimButtonEnabled = true;
    // The title of the upside-down achievement is itself turned by 180 degrees. The angle is
    // written for the other types too, so that a reused row comes back upright.
    m_title->Owner()->SetLocalEulerAngles(
        {0, 0, definition.AchievementType() == Type::PLAY_UPSIDE_DOWN ? 180.0f : 0.0f});
}

// Reads the instance afresh by the stored ID. If the manager no longer knows that ID, SetupScreen
// gets null, logs an error and leaves the row as it was.
void UIAchievementInfo::UpdateScreen() {
    if (const Ref<AchievementManager> manager = Game::Achievements())
        SetupScreen(manager->GetAchievementInstance(m_storedAchievementID));
}

// Tints the whole row from one category colour, using different alphas to set the parts apart. It
// does not depend on the achievement's state, so it is called once, when the row is made.
void UIAchievementInfo::SetBackingColour(Color colour) {
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    if (m_backingImage) m_backingImage->SetColor(colour.WithAlpha(0.6f));
    if (m_claimButtonImage) m_claimButtonImage->SetColor(colour.WithAlpha(0.8f));
    // The alpha is mixed along with the colour: 0.4 moves 40% of the way to grey's 1 and ends at
    // 0.64. A full red channel goes from 1 to 0.8 and an empty one from 0 to 0.2.
    if (m_rewardBackingImage) m_rewardBackingImage->SetColor(Blend(colour.WithAlpha(0.4f), grey, 0.4f));
    if (m_progressBacking) m_progressBacking->SetColor(Blend(colour.WithAlpha(0.4f), grey, 0.4f));
    // Three quarters of the way to white keeps the text light on its tinted backing: a channel of
    // 0.2 becomes 0.8. The alpha is then forced to 1.
    m_description->SetColor(Blend(colour, Color::WHITE, 0.75f).WithAlpha(1));
    if (m_progressBar) m_progressBar->SetColor(colour.WithAlpha(0.9f));
    if (m_claimGlow) {
        m_claimGlow->SetFromColor(colour.WithAlpha(0.6f));
        m_claimGlow->SetToColor(colour.WithAlpha(1));
    }
}

void UIAchievementInfo::OnClaimButtonPressed() {
    if (!m_claimButtonEnabled) return;
    const Ref<AchievementManager> manager = Game::Achievements();
    AchievementInstance* instance = manager ? manager->GetAchievementInstance(m_storedAchievementID) : nullptr;
    if (!instance) return;
    // Cleared before the prize is given, so a second press while the first is being handled
    // returns at the top and does not claim twice. The failed lookups above leave it set, and the
    // player can press again.
    m_claimButtonEnabled = false;
    manager->ClaimAchievementPrize(*instance);
    Sound::Play("missionTick", 0.5f);
    // From here the row is brought by hand into the state SetupScreen gives a claimed row, so that
    // the tick can bounce in instead of just appearing.
    m_claimButton->Owner()->SetActive(false);
    if (m_rewardItems) m_rewardItems->SetActive(false);
    m_tickIcon->SetActive(true);
    // The bounce starts from nothing, so the scale is put to 0 before the tween. The tween is
    // unscaled and plays even while game time is stopped.
    m_tickIcon->SetLocalScale(Vec3(0));
    Tween::Scale(m_tickIcon, Vec3(1), 0.5f).Ease(EaseType::OUT_BOUNCE).Unscaled();
}

// The page.

void UIAchievementPanel::Describe(Fields& fields) {
    fields("m_achievementContent", m_achievementContent);
    // This container is Required because SetupScreen falls back to it for a category whose own
    // container is not set.
    fields.Required("m_pellunaContent", m_pellunaContent);
    fields("m_starsContent", m_starsContent);
    fields("m_decoContent", m_decoContent);
    fields("m_zoneContent", m_zoneContent);
    fields("m_sanctuaryContent", m_sanctuaryContent);
    fields("m_minigameContent", m_minigameContent);
    fields("m_missionContent", m_missionContent);
    fields("m_liveEventContent", m_liveEventContent);
    fields("m_giftsContent", m_giftsContent);
    fields("m_secretContent", m_secretContent);
    fields.Required("m_achievementPointsTotal", m_achievementPointsTotal);
    fields("m_achievementTemplate", m_achievementTemplate);
    fields("m_mainScrollerLayoutGroup", m_mainScrollerLayoutGroup);
    fields.Required("m_mainScrollRect", m_mainScrollRect);
    fields("m_gameServicesButton", m_gameServicesButton);
    fields("m_achievementPanelColour", m_achievementPanelColour);
    fields("m_pellunaPanelColour", m_pellunaPanelColour);
    fields("m_starsPanelColour", m_starsPanelColour);
    fields("m_decoPanelColour", m_decoPanelColour);
    fields("m_zonePanelColour", m_zonePanelColour);
    fields("m_sanctuaryPanelColour", m_sanctuaryPanelColour);
    fields("m_minigamePanelColour", m_minigamePanelColour);
    fields("m_missionsPanelColour", m_missionsPanelColour);
    fields("m_eventsPanelColour", m_eventsPanelColour);
    fields("m_giftsPanelColour", m_giftsPanelColour);
    fields("m_secretsPanelColour", m_secretsPanelColour);
    fields.Callable("OnAchievementUIPressed", this, &UIAchievementPanel::OnAchievementUIPressed);
}

// Has to come before the first ShowScreen. That call can build the rows too, and once m_isInit is
// set this method returns before it listens for the cloud restore.
void UIAchievementPanel::Init() {
    if (m_isInit) return;
    SetupScreen();
    GameOrvex::FeatureManager().ListenForGameFeatureEvent(GameFeatureEventTypes::Cloud::OnCloudRestoreComplete,
                                                          {this, [this] { OnCloudDataRestored(); }});
}

// Gives null both for a value outside the enum and for a container that was not assigned;
// SetupScreen treats the two alike.
Ref<SceneObject> UIAchievementPanel::ContentFor(Category category) const {
    switch (category) {
        case Category::ACHIEVEMENTS: return m_achievementContent;
        case Category::PELLUNA: return m_pellunaContent;
        case Category::STARS: return m_starsContent;
        case Category::DECO: return m_decoContent;
        case Category::ZONE: return m_zoneContent;
        case Category::SANCTUARY: return m_sanctuaryContent;
        case Category::MINIGAMES: return m_minigameContent;
        case Category::MISSION: return m_missionContent;
        case Category::LIVE_EVENT: return m_liveEventContent;
        case Category::GIFTING: return m_giftsContent;
        case Category::SECRET: return m_secretContent;
    }
    return nullptr;
}

// Public because the toast asks for the same colour, so that banner and row match. A value without
// a case logs a warning and gives white.
Color UIAchievementPanel::GetPanelColour(Category category) const {
    switch (category) {
        case Category::ACHIEVEMENTS: return m_achievementPanelColour;
        case Category::PELLUNA: return m_pellunaPanelColour;
        case Category::STARS: return m_starsPanelColour;
        case Category::DECO: return m_decoPanelColour;
        case Category::ZONE: return m_zonePanelColour;
        case Category::SANCTUARY: return m_sanctuaryPanelColour;
        case Category::MINIGAMES: return m_minigamePanelColour;
        case Category::MISSION: return m_missionsPanelColour;
        case Category::LIVE_EVENT: return m_eventsPanelColour;
        case Category::GIFTING: return m_giftsPanelColour;
        case Category::SECRET: return m_secretsPanelColour;
    }
    Logging::LogWarning("Achievements : Colour for achievement type not set up : " +
                        EnumTable::Of<Category>().NameOf(static_cast<int64_t>(category)));
    return Color::WHITE;
}

void UIAchievementPanel::SetupScreen() {
    const Ref<AchievementManager> manager = Game::Achievements();
    // Returning here leaves m_isInit false, so the next ShowScreen tries the build again.
    if (!manager || !m_achievementTemplate) return;
    m_achievementInfoList.clear();
    // Rows are made in the manager's order, and each goes to the container of its category, so
    // m_achievementInfoList is not in the order seen on the page.
    for (AchievementInstance& instance : manager->GetAchievements().achievements) {
        const Category category = instance.Definition()->PanelSortCategory();
        Ref<SceneObject> content = ContentFor(category);
        if (!content) {
            content = m_pellunaContent;
            Logging::LogError(
                "Achievements : Panel doesn't exist for achievement, adding it to Pelluna one by default. " +
                EnumTable::Of<Category>().NameOf(static_cast<int64_t>(category)));
        }
        const Ref<UIAchievementInfo> row =
            Instantiate(m_achievementTemplate, content)->GetComponent<UIAchievementInfo>();
        // The colour follows the achievement's own category, even when the row landed in the
        // fallback container.
        row->SetBackingColour(GetPanelColour(category));
        row->SetupScreen(&instance);
        m_achievementInfoList.push_back(row);
    }
    if (m_mainScrollerLayoutGroup) m_mainScrollerLayoutGroup->SetSpacing(11);
    m_mainScrollRect->Content()->SetAnchoredPosition({0, 0});
    // Lays the new rows out now instead of waiting for a later layout pass, so the content has its
    // full height straight away.
    Layout::ForceRebuild(m_mainScrollRect->Content());
    m_isInit = true;
}

void UIAchievementPanel::ShowScreen() {
    if (!m_achievementTemplate) return;
    Show();
    if (m_isInit) {
        for (const Ref<UIAchievementInfo>& row : m_achievementInfoList) row->UpdateScreen();
    } else {
        SetupScreen();
    }
    m_snapToClaimAchievement = nullptr;
    // Searches the scroller's children and not m_achievementInfoList, because the list is not
    // grouped by category as the page is. The first complete and unclaimed row found becomes the
    // target, and the loop stops there.
    for (UIAchievementInfo* row : m_mainScrollRect->Owner()->GetComponentsInChildren<UIAchievementInfo>()) {
        const Ref<AchievementManager> manager = Game::Achievements();
        const AchievementInstance* instance = manager->GetAchievementInstance(row->GetAchievementID());
        if (instance && instance->IsComplete() && !instance->IsClaimed()) {
            m_snapToClaimAchievement = row;
            // The short wait gives the page time to become active and laid out before row
            // positions are read. The call belongs to Owner(), which lets Exit cancel it.
            Tween::DelayedCall(Owner(), SNAP_TO_CLAIM_TIME, {this, &UIAchievementPanel::SnapToClaimDelayed}).Unscaled();
            break;
        }
    }
    if (m_gameServicesButton) m_gameServicesButton->Owner()->SetActive(true);
    const Ref<AchievementManager> manager = Game::Achievements();
    m_achievementPointsTotal->SetText(
        StringTable::LocaliseWithInsertions(ACHIEVEMENT_SCORE, std::to_string(manager->GetAchievementScoreEarned()),
                                            std::to_string(manager->GetAchievementScoreTotal())));
    // Opening the page counts as having seen the achievements. Acknowledging is separate from
    // claiming, so claim buttons stay.
    manager->AcknowledgeAllAchievements();
}

// Drops a snap that is still waiting, so that it does not move the scroller after the page is
// left.
void UIAchievementPanel::Exit() { Tween::CancelAll(Owner()); }

void UIAchievementPanel::EnableAllClaimButtons(bool enable) {
    for (const Ref<UIAchievementInfo>& row : m_achievementInfoList) row->EnableClaimButton(enable);
}

void UIAchievementPanel::OnAchievementUIPressed() {
    if (GameServicesFeature* service = Game::GetFeature<GameServicesFeature>()) service->ShowNativeAchievementUI(true);
}

void UIAchievementPanel::SnapToClaimDelayed() {
    // The target may have gone since the call was scheduled, for instance when a cloud restore
    // destroyed the rows.
    if (!m_snapToClaimAchievement) return;
    // SnapToClaim measures world corners, which are right only after the layout has been brought
    // up to date.
    Layout::ForceRebuild(Owner()->GetComponent<RectTransform>());
    SnapToClaim(m_snapToClaimAchievement);
}

void UIAchievementPanel::SnapToClaim(Ref<UIAchievementInfo> target) {
    const Ref<RectTransform> content = m_mainScrollRect->Content();
    // Scrolls back to the start first, so that the distance measured below counts from position 0
    // and can be used directly as the new position.
    content->SetAnchoredPosition({0, 0});
    const Ref<RectTransform> viewport = m_mainScrollRect->Viewport();
    // The row's top edge comes to the view's top edge, wherever either rectangle has its pivot, so that the row is
    // read whole from its title down.
    const Ref<RectTransform> row = target->Owner()->GetComponent<RectTransform>();
    const Vec3 rowTop = row ? row->WorldCorners()[1] : target->Owner()->Position();
    // Both heights are in the viewport's own space, so canvas scale drops out. With the viewport's
    // top at 0 and the row's top at -640, below is 640 and the content moves up by that much.
    const float below = viewport->Rect().Max().y - viewport->Owner()->InverseTransformPoint(rowTop).y;
    content->SetAnchoredPosition({content->AnchoredPosition().x, below});
}

void UIAchievementPanel::OnCloudDataRestored() {
    // With no rows built there is nothing out of date; the first build will read the restored
    // data.
    if (!m_isInit) return;
    for (const Ref<UIAchievementInfo>& row : m_achievementInfoList) Destroy(row->Owner());
    m_achievementInfoList.clear();
    // Reset before the rebuild, because SetupScreen may return early. ShowScreen then builds the
    // rows instead of refreshing an empty list.
    m_isInit = false;
    SetupScreen();
}

// The toast.

void UIAchievementToast::Describe(Fields& fields) {
    fields.Required("m_slider", m_slider);
    fields.Required("m_rect", m_rect);
    fields.Required("m_title", m_title);
    fields.Required("m_description", m_description);
    fields.Required("m_progressPercentage", m_progressPercentage);
    fields("m_backingImage", m_backingImage);
    fields("m_progressBacking", m_progressBacking);
    fields("m_progressBar", m_progressBar);
    fields.Required("m_progressBarObject", m_progressBarObject);
    fields("m_achievementIcons", m_achievementIcons);
    fields("m_origPanelPosition", m_origPanelPosition);
    fields("m_targetPanelPosition", m_targetPanelPosition);
}

// Prepares the banner while it is still out of view. The text is always the real description,
// since secrecy ends with completion, and the bar starts at 0 for SequenceProgressBar to fill.
void UIAchievementToast::Init(AchievementInstance& instance) {
    const AchievementDefinition& definition = *instance.Definition();
    m_title->SetText(StringTable::Localise(definition.Title()));
    m_description->SetText(
        StringTable::LocaliseWithInsertions(definition.Description(), WithSeparators(definition.TargetProgress())));
    m_slider->SetValueWithoutNotify(0);
    m_progressPercentage->SetText("0%");
    Color colour = Color::WHITE;
    // The panel is reached through the home state, so each link is tested in turn. If one is
    // missing the banner is tinted from white.
    const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
    if (home && home->UiHome() && home->UiHome()->CollectionPanel() &&
        home->UiHome()->CollectionPanel()->GetAchievementPanel())
        colour =
            home->UiHome()->CollectionPanel()->GetAchievementPanel()->GetPanelColour(definition.PanelSortCategory());
    if (m_backingImage) m_backingImage->SetColor(colour.WithAlpha(1));
    m_description->SetColor(Blend(colour, Color::WHITE, 0.75f).WithAlpha(1));
    if (m_progressBar) m_progressBar->SetColor(colour.WithAlpha(0.9f));
    if (m_progressBacking) m_progressBacking->SetColor(colour.WithAlpha(0.5f));
    ShowAll(m_achievementIcons, false);
    if (!m_achievementIcons.empty()) {
        // The category's numeric value picks the icon, so m_achievementIcons must follow the order
        // of the enum. A value past the end takes the last icon: with 4 icons, category 9 gives
        // index 3.
        const int index = std::clamp(static_cast<int>(definition.PanelSortCategory()), 0,
                                     static_cast<int>(m_achievementIcons.size()) - 1);
        if (m_achievementIcons[static_cast<size_t>(index)])
            m_achievementIcons[static_cast<size_t>(index)]->SetActive(true);
    }
    m_isProgressBarHidden = definition.HideProgressBar();
    m_progressBarObject->SetActive(!m_isProgressBarHidden);
}

void UIAchievementToast::ShowPanel() {
    isTransitioning = true;
    // Puts the banner at its hidden position first, so that a reused toast slides the whole way
    // again.
    m_rect->SetAnchoredPosition(Vec2(m_origPanelPosition));
    m_rect->TweenAnchoredPosition(Vec2(m_targetPanelPosition), 0.3f)
        .Ease(EaseType::IN_CUBIC)
        .Unscaled()
        .OnComplete({this, &UIAchievementToast::DoProgressUpdate});
}

void UIAchievementToast::DoProgressUpdate() {
    isTransitioning = false;
    // The sequence runs on the game object and not on the toast, so it can outlive the toast. That
    // is why it tests self after its waits.
    Game::Instance()->StartSequence(SequenceProgressBar());
}

Sequence UIAchievementToast::SequenceProgressBar() {
    const Ref<UIAchievementToast> self = this;
    if (!m_isProgressBarHidden) {
        const SoundHandle loop = Sound::PlayAndRemember("marimbaLoop", 1.5f, 0.84f);
        // Adds 0.8 per real second, so the fill takes about 1.25 seconds at any frame rate, with
        // one hit sound per frame.
        for (float value = 0; value <= 1; value += 0.8f * Time::UnscaledDelta()) {
            if (!self) co_return;
            Sound::Play("marimbaHit", 0.07f, 1.5f);
            m_slider->SetValueWithoutNotify(value);
            m_progressPercentage->SetText(std::to_string(static_cast<int>(value * 100)) + "%");
            co_await NextFrame();
        }
        if (!self) co_return;
        // The last step seldom lands on 1 exactly: from 0.99 the next value passes 1 and ends the
        // loop. The full bar and "100%" are therefore set by hand.
        m_slider->SetValueWithoutNotify(1);
        m_progressPercentage->SetText("100%");
        if (loop) loop.FadeOut(0.2f);
    }
    Sound::Play("marimbaHit");
    // Stops before the confetti if the banner has begun to slide again in the meantime.
    if (isTransitioning) co_return;
    if (Game::Particles()) Game::Particles()->Spawn("eventConfetti", Owner()->Position());
    Sound::Play("confetti");
    Sound::Play("crowdHappy");
    // Without a bar the banner stays a second longer, making up for most of the missing fill.
    // Slides and delay included, it is up for about 4.85 seconds with a bar and 4.6 without.
    co_await RealSeconds(m_isProgressBarHidden ? 3.0f : 2.0f);
    if (self) HideToastPanelDelayed();
}

void UIAchievementToast::HideToastPanelDelayed() {
    // Set already for the one-second delay, so the banner counts as in transition before it moves.
    isTransitioning = true;
    Tween::DelayedCall(Owner(), 1, {this, &UIAchievementToast::HideToastPanel}).Unscaled();
}

void UIAchievementToast::HideToastPanel() {
    m_rect->TweenAnchoredPosition(Vec2(m_origPanelPosition), 0.3f)
        .Ease(EaseType::OUT_CUBIC)
        .Unscaled()
        .OnComplete({this, &UIAchievementToast::OnPanelHideComplete});
}

// Ends the cycle: IsShowing reads this active flag, so it turns false only after the slide out is
// done.
void UIAchievementToast::OnPanelHideComplete() { Owner()->SetActive(false); }

::Rect UIAchievementToast::ShownScreenRect() const {
    if (!m_rect) return {};
    const Vec2 now = m_rect->AnchoredPosition();
    // Moves the banner to its resting place just long enough to measure it. The old position goes
    // back before returning, so no frame is drawn in between and a running slide goes on
    // undisturbed.
    m_rect->SetAnchoredPosition(Vec2(m_targetPanelPosition));
    const ::Rect shown = m_rect->ScreenRect();
    m_rect->SetAnchoredPosition(now);
    return shown;
}
