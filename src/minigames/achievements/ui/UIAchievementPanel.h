#pragma once

#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/sequence/Sequence.h"
#include "minigames/achievements/AchievementManager.h"
#include "ui/screens/UIPanelBase.h"

class Image;
class Label;
class RectTransform;
class ScrollView;
class Slider;
class UIButtonPelluna;
class UIGlow;
class VerticalLayoutGroup;

/// A row of the achievement page: title, description, rewards, a progress bar, and the claim button once complete.
class UIAchievementInfo : public Component {
public:
    void Describe(Fields& fields) override;
    void SetupScreen(AchievementInstance* instance);
    void UpdateScreen();
    void SetBackingColour(Color colour);
    void OnClaimButtonPressed();
    void EnableClaimButton(bool state) { m_claimButtonEnabled = state; }
    const std::string& GetAchievementID() const { return m_storedAchievementID; }
    Ref<Label> Title() const { return m_title; }
    Ref<Label> DescriptionText() const { return m_description; }
    Ref<Label> ProgressText() const { return m_progressAmount; }
    Ref<Slider> ProgressSlider() const { return m_slider; }
    Ref<UIButtonPelluna> ClaimButton() const { return m_claimButton; }

private:
    Ref<Label> m_title, m_description;
    std::vector<Ref<SceneObject>> m_softCurrencyObject, m_hardCurrencyObject, m_achievementPointsObject;
    std::vector<Ref<Label>> m_softCurrencyAmount, m_hardCurrencyAmount, m_achievementPointsAmount;
    std::vector<Ref<Image>> m_decoImages;
    Ref<Slider> m_slider;
    Ref<SceneObject> m_sliderContainer;
    Ref<Label> m_progressAmount;
    Ref<Image> m_progressBacking, m_progressBar;
    Ref<UIButtonPelluna> m_claimButton;
    Ref<UIGlow> m_claimGlow;
    Ref<Image> m_claimButtonImage, m_rewardBackingImage;
    Ref<SceneObject> m_tickIcon, m_rewardItems;
    Ref<Image> m_backingImage;
    Curve m_bounce;
    std::string m_storedAchievementID;
    bool m_claimButtonEnabled = true;
};

/// The achievement page of the collection: a row for each achievement, grouped by its category, a score tally, the
/// games service's own list, and claim buttons.
class UIAchievementPanel : public UIPanelBase {
public:
    using Category = AchievementDefinition::PANEL_SORT_CATEGORY;
    static constexpr const char* ACHIEVEMENT_SCORE = "ACHIEVEMENTS/SCORE_TALLY";
    static constexpr float SNAP_TO_CLAIM_TIME = 0.1f;

    void Describe(Fields& fields) override;
    void Init();
    void ShowScreen();
    void Exit();
    void EnableAllClaimButtons(bool enable);
    Color GetPanelColour(Category category) const;
    void OnAchievementUIPressed();
    void SnapToClaimDelayed();
    void SnapToClaim(Ref<UIAchievementInfo> target);
    const std::vector<Ref<UIAchievementInfo>>& Rows() const { return m_achievementInfoList; }
    Ref<Label> Tally() const { return m_achievementPointsTotal; }
    Ref<UIAchievementInfo> SnapTarget() const { return m_snapToClaimAchievement; }

private:
    void SetupScreen();
    void OnCloudDataRestored();
    Ref<SceneObject> ContentFor(Category category) const;

    Ref<SceneObject> m_achievementContent, m_pellunaContent, m_starsContent, m_decoContent, m_zoneContent,
        m_sanctuaryContent, m_minigameContent, m_missionContent, m_liveEventContent, m_giftsContent, m_secretContent;
    Ref<Label> m_achievementPointsTotal;
    Ref<SceneObject> m_achievementTemplate;
    Ref<VerticalLayoutGroup> m_mainScrollerLayoutGroup;
    Ref<ScrollView> m_mainScrollRect;
    Ref<UIButtonPelluna> m_gameServicesButton;
    Color m_achievementPanelColour, m_pellunaPanelColour, m_starsPanelColour, m_decoPanelColour, m_zonePanelColour,
        m_sanctuaryPanelColour, m_minigamePanelColour, m_missionsPanelColour, m_eventsPanelColour, m_giftsPanelColour,
        m_secretsPanelColour;
    bool m_isInit = false;
    std::vector<Ref<UIAchievementInfo>> m_achievementInfoList;
    Ref<UIAchievementInfo> m_snapToClaimAchievement;
};

/// The banner that slides down over the home when an achievement is complete, fills its bar and goes again.
class UIAchievementToast : public Component {
public:
    void Describe(Fields& fields) override;
    void Init(AchievementInstance& instance);
    void ShowPanel();
    void HideToastPanel();
    void HideToastPanelDelayed();
    void DoProgressUpdate();
    Sequence SequenceProgressBar();
    void OnPanelHideComplete();
    bool IsShowing() const { return Owner()->ActiveSelf(); }
    Ref<Label> Title() const { return m_title; }
    /// Where the banner stands on the screen once it is down, in pixels, also while it is still on its way.
    ::Rect ShownScreenRect() const;

private:
    Ref<Slider> m_slider;
    Ref<RectTransform> m_rect;
    Ref<Label> m_title, m_description, m_progressPercentage;
    Ref<Image> m_backingImage, m_progressBacking, m_progressBar;
    Ref<SceneObject> m_progressBarObject;
    std::vector<Ref<SceneObject>> m_achievementIcons;
    Vec3 m_origPanelPosition{0, -25, 0};
    Vec3 m_targetPanelPosition{0, -185, 0};
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    bool isTransitioning = false;
    bool m_isProgressBarHidden = false;
};
