#pragma once

#include <vector>

#include "engine/sequence/Sequence.h"
#include "game/ui/UIFloatingScreen.h"

class AnimationPulse;
class GameStateGiftingPanel;
class Image;
class Label;
class UIButtonPelluna;

/// The mailbox: sends the day's gift link and pays a kickback for every friend who claimed it. Each of the three
/// rows is a trail of bubbles ending in its prize, and lights up once its claim is paid.
class GiftingPanel : public UIFloatingScreen {
public:
    static constexpr int KICKBACK_GEMS[] = {1, 3, 5};

    void Describe(Fields& fields) override;
    using UIFloatingScreen::Init;
    void Init(Ref<GameStateGiftingPanel> state);
    /// Before the status answer: the buttons wait, and the panel shows when the answer is in.
    void OnPreShow();
    void Show() override;
    void Hide() override;
    void OnEnter() override;

    void OnSendGift();
    void OnClickBackButton();
    void OnClickInfoButton();

    bool IsSettled() const { return IsInteractive() && !m_kickbacks.IsRunning(); }

protected:
    void OnShowComplete() override;

private:
    std::vector<Ref<Image>> RowImages(int row) const;
    void SetupGiftIcons();
    /// The send button counts the claims of the day's gift still open.
    void ShowClaimsLeft();
    void SetupFullSendTimer();
    void OnSecondUpdate();
    void SetButtonsInteractive(bool interactive);
    Sequence SendGiftSequence();
    Sequence KickbackRewardSequence();
    Sequence DoPrizeImageAnimation(int row, bool animate);
    void AwardKickbackPrize(const std::string& currency, int amount, int prizeNumber);

    Ref<Label> m_sendText;
    Ref<Label> m_sendGiftFullTimer;
    Ref<Label> m_sendGiftHint;
    Ref<UIButtonPelluna> m_sendGiftButton;
    Ref<UIButtonPelluna> m_backButton;
    Ref<UIButtonPelluna> m_giftInfoButton;
    Ref<SceneObject> m_firstGiftItems;
    Ref<SceneObject> m_secondGiftItems;
    Ref<SceneObject> m_thirdGiftItems;
    std::vector<Ref<SceneObject>> m_prizeLocations;
    std::vector<Ref<Label>> m_rewardOutlineTexts;
    Ref<AnimationPulse> m_sendAnimationPulse;
    Color m_extrasOutlineColor{0.11f, 0.08f, 0.34f, 1};
    Color m_greenDotsColor{0, 1, 0, 1};

    Ref<GameStateGiftingPanel> m_parent;
    int m_rewardsRemainingToClaim = 0;
    int m_rewardsAlreadyClaimed = 0;
    bool m_listening = false;
    SequenceHandle m_kickbacks;
};
