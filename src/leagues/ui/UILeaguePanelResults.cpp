/*
 * Runs the page's longer sequences: the hints that introduce the league and the claim at a week's
 * end. Each waits for its hints or dialogs to close before going on, by checking once a frame. The
 * claim works out how the rank moved, then presents the placing prize, the weekly best prize and
 * the rank result in turn. The gem counts shown on the way are display only; the total is granted
 * once, after the last dialog. Only then is the reset acknowledged, the table emptied and
 * listening resumed, so the order of these steps matters.
 */
#include "aquarium/collection/UICollectionPanel.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/tween/Tween.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/TermDefines.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/rules/WeeklyLeagueGameDefines.h"
#include "leagues/ui/LeagueLooks.h"
#include "leagues/ui/UILeaguePanel.h"
#include "leagues/ui/UiLeagueProfile.h"
#include "leagues/ui/UiRankIcon.h"
#include "leagues/ui/UiWeeklyLeagueRow.h"
#include "minigames/achievements/AchievementManager.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButton.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/UITimerText.h"

namespace {

constexpr const char* ONBOARDING_INFO = "leaguesInfo";
constexpr const char* ONBOARDING_PROFILE = "leagueProfile";

std::string Localised(const char* term) { return StringTable::Localise(term); }

// The term is looked up at run time, so the format string cannot be checked when compiling. The
// arguments must match the placeholders in each language's text.
template <class... Args>
std::string Format(const char* term, Args&&... args) {
    return fmt::format(fmt::runtime(StringTable::Localise(term)), std::forward<Args>(args)...);
}

}  // namespace

// Null when there is no state machine or no home state, so callers check the result and skip their
// hints or tallies.
Ref<UIHome> UILeaguePanel::HomeUi() const {
    const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
    return home ? home->UiHome() : nullptr;
}

// Returns without waiting a frame if no hint is up, so it can follow a hint that was shown only
// under a condition.
Sequence UILeaguePanel::CoWaitForHints() {
    while (Game::Ui()->ShowingHint()) co_await NextFrame();
}

Sequence UILeaguePanel::CoWaitForDialogs() {
    while (Game::Ui()->DialogManager().IsDialogUp()) co_await NextFrame();
}

// The introduction.

Sequence UILeaguePanel::CoOnboarding(LeagueSnapshot::Ptr snapshot) {
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    // At most one introduction plays per showing. The profile one needs two rows because its
    // second hint points at a neighbour of the player's row.
    if (!onboarding.HasTriggered(ONBOARDING_INFO)) {
        co_await CoIntro(true, snapshot);
    } else if (onboarding.ShouldTrigger(ONBOARDING_PROFILE) && snapshot && snapshot->NumRows() >= 2) {
        co_await CoProfileIntro(m_playerPos);
    }
}

Sequence UILeaguePanel::CoIntro(bool firstTime, LeagueSnapshot::Ptr snapshot) {
    const Ref<UIHome> home = HomeUi();
    if (firstTime) {
        while (Game::Ui()->ShowingHint()) {
            // Repeated on every frame of the wait, so input stays off even if something else turns
            // it on while an earlier hint is up.
            SetInteractive(false);
            co_await NextFrame();
        }
    }
    if (home) home->ShowHint(firstTime ? "leagues0" : "leagues1");
    // The ticker may have been stopped in the middle of a fade, so the timer text is made fully
    // opaque before the hint.
    if (const Ref<Label> text = m_timeLeft->GetComponent<Label>()) text->SetColor(text->GetColor().WithAlpha(1));
    UpdateTimer();
    co_await CoWaitForHints();
    // From MAX_AWARDED_RANK upward the promotion step is skipped, as it is for an empty table.
    if (snapshot && snapshot->GetLeagueRank() < WeeklyLeagueGameDefines::MAX_AWARDED_RANK && snapshot->NumRows() > 0) {
        co_await CoFocusOnPosition(GetTableLayout(*snapshot).promotionOrder, -1);
        if (home && m_promotionMarker && m_promotionMarker->Owner()->ActiveSelf()) {
            home->ShowHint("leagues2", m_promotionMarker);
        }
        co_await CoWaitForHints();
    }
    co_await CoFocusOnPosition(0, -1);
    if (!m_rows.empty() && m_rows.front()->Owner()->ActiveSelf()) {
        // The row is switched to its prize first, so the hint has a prize to point at whatever the
        // ticker last showed.
        m_rows.front()->ShowPrize();
        if (home) home->ShowHint("leagues3", m_rows.front()->Holder());
        co_await CoWaitForHints();
    }
    co_await CoFocusOnPosition(m_playerPos, -1);
    // On the first visit CoSetupScreen is still waiting for this sequence and turns input on when
    // its own work is done. After a tap on the info button nobody else would.
    if (!firstTime) SetInteractive(true);
    Game::Onboarding().AcknowledgePoint(ONBOARDING_INFO, true);
}

Sequence UILeaguePanel::CoProfileIntro(int localIndex) {
    const Ref<UIHome> home = HomeUi();
    co_await CoFocusOnPosition(localIndex, -1);
    const auto showOn = [&](int index, const char* hint) {
        // Rows can be fewer than the index asks for, and then no hint appears and the following
        // wait ends at once.
        if (!home || index < 0 || index >= static_cast<int>(m_rows.size())) return;
        const Ref<UiWeeklyLeagueRow> row = m_rows[static_cast<size_t>(index)];
        home->ShowHint(hint, row->Holder());
        // A click on the hinted row also closes the hint, which lets CoWaitForHints go on.
        row->OnHintClick({home.Get(), [home = home.Get()] { home->HideAllHints(); }});
    };
    showOn(localIndex, "leagueProfile0");
    co_await CoWaitForHints();
    // Tapping the row may have opened the profile card or a dialog, so the second hint waits until
    // both are gone.
    const Ref<UiLeagueProfile> card = Game::Ui()->LeagueProfile();
    while ((card && card->IsShowing()) || Game::Ui()->DialogManager().IsDialogUp()) co_await NextFrame();
    // The neighbour is the row above, or the one below when the player is first: index 4 points at
    // row 3, index 0 at row 1.
    showOn(localIndex == 0 ? 1 : localIndex - 1, "leagueProfile1");
    co_await CoWaitForHints();
    // The click listeners were only for the hints. Clearing every row saves keeping track of which
    // two had one.
    for (const Ref<UiWeeklyLeagueRow>& row : m_rows) row->RemoveListener();
    Game::Onboarding().AcknowledgePoint(ONBOARDING_PROFILE, true);
}

// The week's end.

Sequence UILeaguePanel::CoShowLeagueResults(std::shared_ptr<EventLeagueReset> resetEvent) {
    if (!resetEvent || !m_manager) co_return;
    SetInteractive(false);
    // Only the claim button is hidden here, which stops a second claim. HideClaimButton would also
    // bring back the info button, and that has to wait until the end.
    m_claimButton->Owner()->SetActive(false);
    const std::string prevRank = TermDefines::GetLeagueName(resetEvent->rankPrev);
    const Ref<InventoryPelluna> inventory = Game::Inventory();

    RankChange outcome = RankChange::NONE;
    if (resetEvent->rankPrev < resetEvent->rankNow) {
        outcome = RankChange::PROMOTION;
    } else if (resetEvent->rankPrev > resetEvent->rankNow) {
        outcome = RankChange::DEMOTION;
    } else if (resetEvent->rankNow == WeeklyLeagueGameDefines::MAX_AWARDED_RANK) {
        const bool hasPrize = inventory->IsUnlocked(WeeklyLeagueGameDefines::CHAMPION_PRIZE);
        // Placings count from 0, so above 2 means fourth or lower. At the top rank the prize
        // outcome needs a place in the first three and the prize not yet unlocked; otherwise the
        // player just stays champion.
        outcome = resetEvent->leaguePlacing > 2 || hasPrize ? RankChange::CHAMPION_STAY : RankChange::CHAMPION_PRIZE;
    }

    // A running figure for display, since no gems are granted until the end. With 100 gems and a
    // placing prize of 20, the first tally starts at 100 and the weekly best one at 120.
    int tallyStart = inventory->GetCurrency("GM");
    const int rows = resetEvent->table ? resetEvent->table->NumRows() : 0;
    const int placingReward =
        WeeklyLeagueGameDefines::GetPlacingPrize(resetEvent->rankPrev, resetEvent->leaguePlacing, rows);
    if (placingReward > 0) co_await CoCurrencyReward(resetEvent, outcome, prevRank, tallyStart);
    int total = placingReward;
    tallyStart += placingReward;

    if (resetEvent->table) {
        const std::vector<int> best =
            resetEvent->table->GetBestXpStatInTable(TitleConfigPelluna::XP_EVENT_GAME_COMPLETE, XpEventStats::XP_BEST);
        // The list holds table positions, so finding the player's own placing in it means the
        // player had the week's best single score. Several positions allow for a tie.
        if (std::ranges::count(best, resetEvent->leaguePlacing) > 0) {
            const LeagueStateRow* local = resetEvent->table->GetLocalUserRow();
            const int score =
                local ? local->GetEventStat(TitleConfigPelluna::XP_EVENT_GAME_COMPLETE, XpEventStats::XP_BEST) : 0;
            co_await CoWeeklyBestReward(score, resetEvent->rankPrev, tallyStart,
                                        WeeklyLeagueGameDefines::BEST_WEEKLY_PRIZE);
            // Added apart from the tally, which CoTallyPremium skips without the home screen. The
            // player is still paid in that case.
            total += WeeklyLeagueGameDefines::BEST_WEEKLY_PRIZE;
        }
    }
    co_await CoRankReward(resetEvent, outcome, prevRank);

    if (const Ref<AchievementManager> achievements = Game::Achievements())
        achievements->OnLeagueComplete(resetEvent->leaguePlacing);
    // The gems and the end of the week are saved together, so that quitting now cannot claim them twice.
    if (total > 0) inventory->PremiumWon(total);
    m_manager->CommitLeagueResetAcknowledgement();
    // The queue lets go of its events here, but this sequence's own shared pointer keeps the reset
    // event valid for the acknowledgement below.
    m_manager->Events().ClearEvents();
    FillInfo(nullptr, true);
    co_await Seconds(1);

    Sound::Play("popSmall");
    if (m_buttonHider) m_buttonHider->Owner()->SetActive(false);
    HideClaimButton();
    SetInteractive(true);
    FillInfo(nullptr, true);
    // CoSetupScreen left the listeners out on the reset path, so from here on the new week's table
    // can arrive through OnTableRefresh.
    SetupEvents();
    if (const Ref<UIHome> home = HomeUi(); home && home->CollectionPanel()) home->CollectionPanel()->UpdateLeagueIcon();
    m_manager->AcknowledgeLeagueReset(resetEvent.get());
    // Cleared last, so IsShowingResults stays true through every dialog and tally of the claim.
    m_showingResults = false;
}

Sequence UILeaguePanel::CoCurrencyReward(std::shared_ptr<EventLeagueReset> event, RankChange outcome,
                                         std::string prevRank, int tallyStart) {
    const int rows = event->table ? event->table->NumRows() : 0;
    // Worked out again from the same three values the caller used, so the amount shown equals the
    // amount added to the total.
    const int reward = WeeklyLeagueGameDefines::GetPlacingPrize(event->rankPrev, event->leaguePlacing, rows);
    // The placing is stored from 0 and shown from 1, so a stored 0 reads as place 1.
    std::string body = Format("GAME/LEAGUE_RESULTS_BODY", event->leaguePlacing + 1, rows,
                              std::string(LeagueLooks::PREMIUM_SYMBOL) + std::to_string(reward));
    // Only a promotion or an unchanged rank adds a closing paragraph. After a demotion or a
    // champion result the body stays as it is, and the rank dialog brings the news.
    if (outcome == RankChange::PROMOTION) body += "\n\n" + Localised("GAME/LEAGUE_RESULTS_COMP_PRO");
    if (outcome == RankChange::NONE && reward > 0) body += "\n\n" + Localised("GAME/LEAGUE_RESULTS_COMP_STAY");
    ShowDialog(Format("GAME/LEAGUE_RESULTS_TITLE", prevRank), body, event->rankPrev, reward > 0);
    co_await CoWaitForDialogs();
    if (reward > 0) co_await CoTallyPremium(tallyStart, reward);
}

Sequence UILeaguePanel::CoWeeklyBestReward(int score, int rank, int startAmount, int reward) {
    ShowDialog(Localised("GAME/CHAMPION_TITLE"),
               Format("GAME/BEST_WEEKLY_BODY", std::string(LeagueLooks::STAR_SYMBOL) + std::to_string(score),
                      std::string(LeagueLooks::PREMIUM_SYMBOL) + std::to_string(reward)),
               rank, true);
    co_await CoWaitForDialogs();
    if (reward > 0) co_await CoTallyPremium(startAmount, reward);
    if (const Ref<AchievementManager> achievements = Game::Achievements()) achievements->OnLeagueBestScore();
}

// Shows the top bar just long enough to count the gems up. It changes no balance, so leaving early
// without a home screen loses only the animation.
Sequence UILeaguePanel::CoTallyPremium(int startAmount, int reward) {
    const Ref<UIHome> home = HomeUi();
    if (!home) co_return;
    home->ShowTopBar();
    home->DisableOptionsButton();
    co_await Seconds(0.3f);
    co_await home->CoFakeTally(startAmount, reward, "GM");
    co_await Seconds(0.3f);
    home->DismissTopBar();
    co_await Seconds(0.3f);
}

// Shows one dialog for the outcome, then animates the rank strip if the rank changed. Each dialog
// carries the old rank's icon, because the new rank is not revealed on the strip until
// CoRankChange.
Sequence UILeaguePanel::CoRankReward(std::shared_ptr<EventLeagueReset> event, RankChange outcome,
                                     std::string prevRank) {
    const int xp = event->rolloverBonus;
    const std::string newRank = TermDefines::GetLeagueName(event->rankNow);
    const std::string xpText = std::string(LeagueLooks::XP_SYMBOL) + std::to_string(xp);
    switch (outcome) {
        case RankChange::NONE:
            ShowDialog(Format("GAME/LEAGUE_RESULTS_TITLE", prevRank), Format("GAME/LEAGUE_RANK_BODY_STAY", xpText),
                       event->rankPrev, false);
            break;
        case RankChange::PROMOTION:
            ShowDialog(Localised("GAME/LEAGUE_RANK_TITLE_PRO"), Format("GAME/LEAGUE_RANK_BODY_PRO", newRank),
                       event->rankPrev, true);
            break;
        case RankChange::DEMOTION:
            ShowDialog(Localised("GAME/LEAGUE_RANK_TITLE_DEM"), Format("GAME/LEAGUE_RANK_BODY_DEM", newRank, xpText),
                       event->rankPrev, false);
            break;
        case RankChange::CHAMPION_PRIZE:
            ShowDialog(Localised("GAME/CHAMPION_TITLE"), Localised("GAME/CHAMPION_PRIZE_BODY"), event->rankPrev, true);
            GameOrvex::Stats().AdjustStat("leagueChamp", 1, true);
            break;
        case RankChange::CHAMPION_STAY:
            ShowDialog(Localised("GAME/CHAMPION_TITLE"), Localised("GAME/CHAMPION_STAY_BODY"), event->rankPrev, true);
            break;
    }
    co_await CoWaitForDialogs();
    if (xp > 0) {
        Sound::Play("decoPop");
        co_await Seconds(0.3f);
    }
    if (outcome == RankChange::PROMOTION || outcome == RankChange::DEMOTION) {
        // The unlock animation is for a rank never held before. With a best rank of 3, reaching 4
        // unlocks it; with a best of 4, climbing back from 3 to 4 plays the shorter version.
        co_await CoRankChange(event->rankPrev, event->rankNow, event->maxRankPrev < event->rankNow, event->maxRankPrev);
    }
}

// Shrinks the old icon, slides the strip to the new one, then grows that. The waits are matched by
// hand to the tween times, so changing a duration means changing the wait after it.
Sequence UILeaguePanel::CoRankChange(int startRank, int endRank, bool unlockNewRank, int bestRank) {
    // Puts the strip back to the old rank, with ranks above the old best still tinted, so that the
    // change has somewhere to start.
    SetupRankInfo(startRank, bestRank);
    Tween::Value(Owner(), 1.0f, 0.0f, 0.3f, {this, [this, startRank](float v) { UpdateRectSize(startRank, v); }})
        .Ease(EaseType::IN_OUT_CUBIC);
    Tween::Value(Owner(), 1.0f, 0.0f, 0.3f, {this, &UILeaguePanel::UpdateRankAlpha});
    Sound::Play("hideHint");
    co_await Seconds(0.5f);
    // Both ends are measured with the small width because at this point no icon is enlarged. The
    // calls also size the strip's content to match.
    Tween::Value(Owner(), GetRankSliderPos(startRank, RANK_SMALL_WIDTH), GetRankSliderPos(endRank, RANK_SMALL_WIDTH),
                 0.3f, {this, &UILeaguePanel::UpdateRankScroll})
        .Ease(EaseType::IN_OUT_CUBIC);
    Sound::Play("uiWhoosh");
    co_await Seconds(0.8f);
    // The name faded out over the first 0.3 seconds, so it is changed here unseen and fades back
    // in below.
    m_rank->SetText(TermDefines::GetLeagueName(endRank));
    const auto grow = [this, endRank](float from, float to, float time, EaseType ease) {
        Tween::Value(Owner(), from, to, time, {this, [this, endRank](float v) { UpdateRectSize(endRank, v); }})
            .Ease(ease);
    };
    if (unlockNewRank) {
        // A slow swell to 0.9, or 146 wide, while the icon is still tinted as locked. The colour
        // arrives with the burst afterwards.
        grow(0, 0.9f, 1.5f, EaseType::OUT_CUBIC);
        Sound::Play("rankBuild");
        co_await Seconds(1.5f);
        if (endRank >= 0 && endRank < static_cast<int>(m_rankIcons.size())) {
            m_rankIcons[static_cast<size_t>(endRank)]->Image()->SetColor(Color::WHITE);
            Game::Ui()->DoConfettiBurst(m_rankIcons[static_cast<size_t>(endRank)]->Owner()->Position());
        }
        Tween::Value(Owner(), 0.0f, 1.0f, 0.3f, {this, &UILeaguePanel::UpdateRankAlpha});
        // A quick jump to 1.8, or 182 wide, gives the pop. The elastic tween that follows settles
        // at 1, the normal big width of 150.
        grow(0, 1.8f, 0.05f, EaseType::OUT_CUBIC);
        Sound::Play("magicPop");
        Sound::Play("leagueFanfare0", 0.6f, std::nullopt, 0.3f);
        co_await Seconds(0.05f);
        grow(0, 1, 0.8f, EaseType::OUT_ELASTIC);
        // This ends 0.1 seconds before the elastic tween does, so the caller carries on while the
        // icon is still settling.
        co_await Seconds(0.7f);
    } else {
        grow(0, 1, 0.3f, EaseType::OUT_BACK);
        Tween::Value(Owner(), 0.0f, 1.0f, 0.3f, {this, &UILeaguePanel::UpdateRankAlpha});
        Sound::Play("showHint");
        co_await Seconds(0.5f);
    }
}
