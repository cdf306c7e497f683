#pragma once

#include <vector>

#include "leagues/ui/UILeagueBase.h"

class Canvas;
class HorizontalLayoutGroup;
class Label;
class UIHome;
class UIButton;
class UiRankIcon;
namespace Orvex {
class UITimerText;
}

/// The league page: the table under a header with the league's name, the strip of rank icons and a countdown that
/// takes turns with the prize caption. It introduces the league the first time, and at a week's end shows the final
/// table with a claim button, then the week's results, the rank's change and the gems won.
class UILeaguePanel : public UILeagueBase {
public:
    static constexpr int NUM_TICKER_MESSAGES = 2;
    static constexpr float TICKER_ROLLOVER_SECONDS = 3.0f;
    static constexpr float RANK_SMALL_WIDTH = 110;
    static constexpr float RANK_BIG_WIDTH = 150;

    void Describe(Fields& fields) override;

    void Hide() override;
    void Show() override;
    bool IsShowingResults() const override { return m_showingResults; }
    void Init() override;
    void SetInteractive(bool interactive) override;
    LeagueSizeType GetLeagueSize() const override { return LeagueSizeType::NORMAL; }

    bool IsShowingClaimButton() const;
    void RefreshTable();
    void OnTapAbout();
    /// The claim button's press: whatever `ShowClaimButton` gave it.
    void OnTapClaim();
    void ShowClaimButton(Action<> action);
    void HideClaimButton();
    void ShowDialog(const std::string& title, const std::string& body, int currentRank, bool showConfetti);
    void OnTableRefresh(EventBase& event);
    void OnLeagueReset(EventBase& event);
    void SetupRankInfo(int currentRank, int bestRank);
    void UpdateTimer();

    Sequence CoShowLeagueResults(std::shared_ptr<EventLeagueReset> resetEvent);

private:
    void OnSecond();
    void SetupOnSecond();
    void SetupEvents();
    void RemoveEvents();
    void DoResetEvent(std::shared_ptr<EventLeagueReset> resetEvent);
    void ShowScores();
    void ShowPrizes();
    void FadeTimerText();
    float GetRankSliderPos(int rank, float highlightedSize);
    void UpdateRectSize(int rank, float value);
    void UpdateRankScroll(float value);
    void UpdateRankAlpha(float value);
    Ref<UIHome> HomeUi() const;
    Sequence CoSetupScreen();
    Sequence CoOnboarding(LeagueSnapshot::Ptr snapshot);
    Sequence CoIntro(bool firstTime, LeagueSnapshot::Ptr snapshot);
    Sequence CoProfileIntro(int localIndex);
    Sequence CoWaitForHints();
    Sequence CoWaitForDialogs();
    Sequence CoCurrencyReward(std::shared_ptr<EventLeagueReset> event, RankChange outcome, std::string prevRank,
                              int tallyStart);
    Sequence CoWeeklyBestReward(int score, int rank, int startAmount, int reward);
    Sequence CoTallyPremium(int startAmount, int reward);
    Sequence CoRankReward(std::shared_ptr<EventLeagueReset> event, RankChange outcome, std::string prevRank);
    Sequence CoRankChange(int startRank, int endRank, bool unlockNewRank, int bestRank);

    Ref<Orvex::UITimerText> m_timeLeft;
    Ref<Label> m_rank;
    Ref<ScrollView> m_rankIconScroller;
    Ref<UiRankIcon> m_rankIconTemplate;
    Ref<HorizontalLayoutGroup> m_rankLayout;
    Ref<UIButton> m_infoButton;
    Ref<UIButton> m_claimButton;
    Ref<RectTransform> m_header;
    Ref<Canvas> m_buttonHider;
    Ref<SceneObject> m_inputBlocker;
    std::vector<Ref<UiRankIcon>> m_rankIcons;
    bool m_showingResults = false;
    int m_tickerTimer = 0;
    int m_tickerCount = 0;
    Action<> m_claimAction;
};
