#pragma once

#include <optional>
#include <vector>

#include "economy/inventory/OwnedItem.h"
#include "ui/screens/UIPanelBase.h"

class Fish;
class Image;
class ItemSet;
class Label;
class RectTransform;
class Sprite;
class TextInput;
class UIButtonPelluna;
class UIDecoPanel;
class UIEvolve;
class UIFishPanel;
class UIHome;
class UiLeagueIcon;
class UIAchievementPanel;
class UIProfilePanel;

/// The collection in the home screen's lower band: tabs for the fish, the decorations, the profile, the achievements
/// and the league, a set header with the set's name, a dot a set and arrows, and the evolve button beside a
/// decoration that can evolve. It changes no sub-state itself: its buttons ask the home state.
class UICollectionPanel : public UIPanelBase {
public:
    enum class CollectionSubPanel { NONE = 0, FISH = 1, DECO = 2, PROFILE = 3, ACHIEVEMENT = 4, LEAGUES = 5 };

    void Describe(Fields& fields) override;

    void Init(Ref<UIHome> home);
    void ShowSubPanel(CollectionSubPanel page);
    void SetSetInfo(ItemSet* set);
    void CheckDecoHints();
    void CheckFishHints();
    /// The first fish in the aquarium that has never been taken on a run; null when every one has.
    Ref<Fish> FirstFishNotYetPlayed() const;
    void ToggleEvolveButton(bool open, OwnedItemPtr item);
    void CloseEvolveButton();
    void ToggleEvButtonActive(bool active);
    void OnClickedBackButton();
    void OnClickedFishButton();
    void OnClickedDecoButton();
    void OnClickedProfileButton();
    void OnClickedAchievementButton();
    void OnClickedLeagueButton();
    void OnClickedPrevItem();
    void OnClickedNextItem();
    void OnChangedFishSet();
    void OnChangedDecoSet();
    void UpdateLeagueIcon(std::optional<int> rank = std::nullopt);
    /// The league page cannot be left while it is busy or a finished week waits to be claimed.
    bool CanLeaveLeagues() const;

    Ref<UIButtonPelluna> EvolveButton() const { return m_evolveButton; }
    Ref<SceneObject> EvolveButtonHolder() const { return m_evolveButtonHolder; }
    /// The top of the tabs and the back button, in pixels up from the screen's foot; 0 while neither is shown.
    float TabsTop() const;
    Ref<UIDecoPanel> DecoPanel() const { return m_decoPanel; }
    Ref<UIFishPanel> FishPanel() const { return m_fishPanel; }
    Ref<UIProfilePanel> ProfilePanel() const { return m_profilePanel; }
    Ref<UIPanelBase> LeaguePanel() const { return m_leaguePanel; }
    Ref<UIAchievementPanel> GetAchievementPanel() const { return m_achievementPanel; }
    CollectionSubPanel CurrentSubPanel() const { return m_currentSubPanel; }
    Ref<UIButtonPelluna> FishButton() const { return m_fishButton; }
    Ref<UIButtonPelluna> DecoButton() const { return m_decoButton; }
    Ref<Label> SetName() const { return m_setName; }
    Ref<TextInput> SetNameField() const { return m_inputField; }
    std::vector<Ref<Image>> ActiveDots() const;
    Ref<UIButtonPelluna> NextSetButton() const { return m_buttonNextSet; }

private:
    void OnClickedEvolveButton(OwnedItemPtr item);
    void ShowTab(Ref<SceneObject> tab);
    /// Where the tabs stand: atop the band, or at its foot for a page that stands above it.
    void LayOutBand(bool pageAbove);
    void ColourArrows(Color button, std::optional<Color> arrows);
    static bool InState(const char* state);

    Ref<UIHome> m_parent;
    Ref<UIFishPanel> m_fishPanel;
    Ref<UIDecoPanel> m_decoPanel;
    Ref<UIProfilePanel> m_profilePanel;
    Ref<UIPanelBase> m_leaguePanel;
    Ref<UIAchievementPanel> m_achievementPanel;
    Ref<UIButtonPelluna> m_fishButton, m_decoButton, m_profileButton, m_achievementButton, m_leaguesButton;
    Ref<SceneObject> m_fishTab, m_decoTab, m_profileTab, m_achievementTab, m_leaguesTab;
    Ref<SceneObject> m_evolveButtonHolder;
    Ref<UIButtonPelluna> m_evolveButton;
    Ref<SceneObject> m_sets;
    Ref<Image> m_backing;
    Ref<RectTransform> m_tabsRow, m_backHolder;
    float m_dropOverBand = 0;  ///< Units the tabs and back button drop by for a page above the band.
    float m_tabsRowY = 0, m_backHolderY = 0;
    Ref<UIButtonPelluna> m_buttonNextSet, m_buttonPrevSet;
    std::vector<Ref<Image>> m_arrows;
    Ref<Label> m_setName;
    Ref<TextInput> m_inputField;  ///< The set name's rename field.
    Ref<Image> m_dotTemplate;
    Ref<RectTransform> m_dotHolder;
    std::vector<Ref<Image>> m_dots;
    Ref<Sprite> m_filledDot, m_emptyDot, m_filledStar, m_emptyStar;
    Ref<UiLeagueIcon> m_leagueIcon;
    Color m_fishBackingColor, m_fishButtonColor, m_fishArrowColor;
    Color m_decoBackingColor, m_decoButtonColor, m_decoArrowColor;
    Color m_profileBackingColor, m_profileButtonColor, m_profileArrowColor;
    Color m_achievementBackingColor, m_achievementButtonColor, m_leaguesBackingColor;
    Color m_darkened{0, 0, 0, 0.5f};
    CollectionSubPanel m_currentSubPanel = CollectionSubPanel::NONE;
    OwnedItemPtr m_lastEvolvedItem;
};

/// Hold-to-scroll on the set arrows: one step at the press, then after half a second a step every quarter, and after
/// a further second and a half every 0.15 s.
class UIScrollButton : public Component {
public:
    static constexpr float SCROLL_INITIAL_DELAY = 0.5f;
    static constexpr float SCROLL_TIME = 0.25f;
    static constexpr float SCROLL_TIME_SPEDUP = 0.15f;
    static constexpr float SCROLL_SPEEDUP_TIME = 1.5f;

    void Describe(Fields& fields) override;
    void OnLeftButtonDown();
    void OnLeftButtonUp() { ResetValues(); }
    void OnRightButtonDown();
    void OnRightButtonUp() { ResetValues(); }
    void ResetValues();

protected:
    void Update() override;

private:
    static Ref<UICollectionPanel> Panel();

    bool m_leftButtonDown = false, m_rightButtonDown = false;
    float m_scrollDelayTimer = 0, m_scrollTimer = 0, m_scrollSpeedUpTimer = 0;
};
