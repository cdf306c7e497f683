/*
 * Sets up the full league page and keeps it running. Showing it starts CoSetupScreen, which takes
 * one of two paths: a queued league reset brings up the finished week's table with a claim button,
 * otherwise the current table or an empty one is shown and the event listeners are registered. The
 * claim button runs a stored action that starts the results sequence, which registers those
 * listeners itself when it ends. A call each second drives the ticker, which alternates countdown
 * and scores with the prize caption and prizes, and asks the manager for a table refresh. The
 * interactive flag holds both back while a sequence runs.
 */
#include "leagues/ui/UILeaguePanel.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/layout/LayoutElement.h"
#include "engine/canvas/layout/LinearLayoutGroup.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/tween/Tween.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/TermDefines.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "home/ui/UIHome.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/ui/UiDialogLeague.h"
#include "leagues/ui/UiRankIcon.h"
#include "leagues/ui/UiWeeklyLeagueRow.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButton.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/UITimerText.h"

REGISTER_TYPE(UILeaguePanel);

namespace {

// Tint for the icons of ranks above the player's best: black at a fifth of full opacity, so they
// show as faint shapes.
constexpr Color LOCKED_RANK{0, 0, 0, 0.2f};

}  // namespace

void UILeaguePanel::Describe(Fields& fields) {
    UILeagueBase::Describe(fields);
    fields.Required("timeLeft", m_timeLeft);
    fields.Required("rank", m_rank);
    fields.Required("rankIconScroller", m_rankIconScroller);
    fields.Required("rankIconTemplate", m_rankIconTemplate);
    fields("rankLayout", m_rankLayout);
    fields.Required("infoButton", m_infoButton);
    fields.Required("claimButton", m_claimButton);
    fields("header", m_header);
    fields("buttonHider", m_buttonHider);
    fields("inputBlocker", m_inputBlocker);
    fields.Callable("OnTapAbout", this, &UILeaguePanel::OnTapAbout);
    fields.Callable("OnTapClaim", this, &UILeaguePanel::OnTapClaim);
}

void UILeaguePanel::Init() {
    m_showingResults = false;
    UILeagueBase::Init();
    const auto& sprites = Game::Ui()->RankIcons();
    // One icon is made for each rank sprite, in the same order, so an index into m_rankIcons is
    // also the rank number.
    for (const Ref<Sprite>& sprite : sprites) {
        const Ref<UiRankIcon> icon = Instantiate(m_rankIconTemplate, m_rankIconTemplate->Owner()->Parent());
        icon->Owner()->SetActive(true);
        icon->Image()->SetSprite(sprite);
        m_rankIcons.push_back(icon);
    }
    // The template is switched off only as a source; the copies above were each switched on
    // explicitly.
    m_rankIconTemplate->Owner()->SetActive(false);
    if (m_buttonHider) {
        m_buttonHider->SetSortingLayerName(UiScreenLegacy::UI_LAYER);
        m_buttonHider->Owner()->SetActive(false);
    }
    if (m_inputBlocker) m_inputBlocker->SetActive(false);
}

void UILeaguePanel::Show() {
    if (IsShowing()) return;
    UILeagueBase::Show();
    StartSequence(CoSetupScreen());
}

void UILeaguePanel::Hide() {
    if (!IsShowing()) return;
    UILeagueBase::Hide();
    // The panel can be hidden while the game is shutting down, when there may be no instance left
    // to ask for the time manager.
    if (GameOrvex::InstanceOrvex()) GameOrvex::TimeManager().UnregisterOnSecondSynced({this, &UILeaguePanel::OnSecond});
    RemoveEvents();
}

// Every call restarts the ticker from the countdown, whichever way the flag goes. The input
// blocker is the inverse of the flag.
void UILeaguePanel::SetInteractive(bool interactive) {
    UILeagueBase::SetInteractive(interactive);
    if (m_inputBlocker) m_inputBlocker->SetActive(!interactive);
    m_tickerTimer = 0;
    m_tickerCount = 0;
}

bool UILeaguePanel::IsShowingClaimButton() const { return m_claimButton->Owner()->ActiveInHierarchy(); }

void UILeaguePanel::RefreshTable() { FillInfo(m_manager ? m_manager->GetCurrentLeagueState() : nullptr, false); }

void UILeaguePanel::OnTapAbout() {
    if (!m_interactive || !m_manager) return;
    SetInteractive(false);
    // CoIntro turns input back on itself when its first argument is false, so nothing needs to
    // follow here.
    StartSequence(CoIntro(false, m_manager->GetCurrentLeagueState()));
}

void UILeaguePanel::OnTapClaim() { m_claimAction(); }

// The claim and info buttons take turns: showing one hides the other. The action is kept until
// HideClaimButton clears it.
void UILeaguePanel::ShowClaimButton(Action<> action) {
    m_infoButton->Owner()->SetActive(false);
    m_claimButton->Owner()->SetActive(true);
    m_claimAction = std::move(action);
}

void UILeaguePanel::HideClaimButton() {
    m_infoButton->Owner()->SetActive(true);
    m_claimButton->Owner()->SetActive(false);
    m_claimAction = {};
}

void UILeaguePanel::ShowDialog(const std::string& title, const std::string& body, int currentRank, bool showConfetti) {
    auto setup = std::make_shared<UiDialogLeague::Setup>();
    setup->title = title;
    setup->body = body;
    const auto& icons = Game::Ui()->RankIcons();
    // A rank outside the icon list leaves the dialog without an icon instead of reading past the
    // end.
    if (currentRank >= 0 && currentRank < static_cast<int>(icons.size()))
        setup->icon = icons[static_cast<size_t>(currentRank)];
    setup->resourceId = "dialogLeague";
    setup->showConfetti = showConfetti;
    Game::Ui()->DialogManager().ShowDialog(setup);
}

// Listening.

void UILeaguePanel::SetupEvents() {
    if (!m_manager) return;
    // Setup runs on each showing and again after a claim, so old registrations go first and no
    // listener is added twice.
    RemoveEvents();
    m_manager->Events().RegisterEventListener<EventTableRefresh>({this, &UILeaguePanel::OnTableRefresh});
    m_manager->Events().RegisterEventListener<EventProfilesUpdated>({this, &UILeagueBase::OnProfilesUpdated});
}

void UILeaguePanel::RemoveEvents() {
    if (!m_manager) return;
    // Unregistering what was never registered is an error of the queue's, so only what is there goes.
    EventQueue& events = m_manager->Events();
    const EventQueue::Listener table{this, &UILeaguePanel::OnTableRefresh};
    const EventQueue::Listener profiles{this, &UILeagueBase::OnProfilesUpdated};
    if (events.IsRegistered<EventTableRefresh>(table)) events.UnregisterEventListener<EventTableRefresh>(table);
    if (events.IsRegistered<EventProfilesUpdated>(profiles))
        events.UnregisterEventListener<EventProfilesUpdated>(profiles);
}

void UILeaguePanel::OnTableRefresh(EventBase& event) {
    // This only fills in a table that was missing. Once one is visible, or while a sequence has
    // input off, the event is left unconsumed.
    if (!m_interactive || m_tableVisible) return;
    auto& refresh = static_cast<EventTableRefresh&>(event);
    if (!refresh.table) return;
    const LeagueStateRow* local = refresh.table->GetLocalUserRow();
    const UserProfileData* profile = local ? local->Profile() : nullptr;
    // Without a profile for the player's row, the current rank stands in for the best one, so
    // every higher rank shows as locked.
    SetupRankInfo(refresh.table->GetLeagueRank(), profile ? profile->rankBest : refresh.table->GetLeagueRank());
    FillInfo(refresh.table, false);
    event.Consume();
}

void UILeaguePanel::OnLeagueReset(EventBase& event) {
    auto reset = std::static_pointer_cast<EventLeagueReset>(m_manager->Events().GetEventByType<EventLeagueReset>());
    if (!reset) return;
    ShowDialog(fmt::format(fmt::runtime(StringTable::Localise("GAME/LEAGUE_COMPLETE_TITLE")),
                           TermDefines::GetLeagueName(reset->rankPrev)),
               StringTable::Localise("GAME/LEAGUE_COMPLETE_BODY"), reset->rankPrev, false);
    ShowClaimButton({this, [this, reset] { StartSequence(CoShowLeagueResults(reset)); }});
    (void)event;
}

// Setting up.

Sequence UILeaguePanel::CoSetupScreen() {
    SetInteractive(false);
    // OnTableRefresh accepts a table only while this is false, so it is cleared before anything is
    // filled in.
    m_tableVisible = false;
    const auto reset = m_manager ? m_manager->Events().GetEventByType<EventLeagueReset>() : nullptr;
    if (reset) {
        m_showingResults = true;
        // This path registers no listeners, so a new week's table cannot replace the final one
        // before the claim. CoShowLeagueResults registers them at its end.
        DoResetEvent(reset);
    } else {
        m_showingResults = false;
        const LeagueSnapshot::Ptr snapshot = m_manager ? m_manager->GetCurrentLeagueState() : nullptr;
        if (snapshot) {
            const LeagueStateRow* local = snapshot->GetLocalUserRow();
            const UserProfileData* profile = local ? local->Profile() : nullptr;
            // The profile's best rank can be lower than the rank the player holds now. Taking the
            // larger keeps the current icon from being tinted as locked.
            const int best =
                std::max(profile ? profile->rankBest : snapshot->GetLeagueRank(), snapshot->GetLeagueRank());
            SetupRankInfo(snapshot->GetLeagueRank(), best);
            HideClaimButton();
            FillInfo(snapshot, false);
            // Listeners are registered only after the introduction, so table and profile events do
            // not reach the page while hints point at its rows.
            co_await CoOnboarding(snapshot);
            SetupEvents();
        } else {
            SetEmpty(false);
            HideClaimButton();
            SetupEvents();
        }
    }
    SetupOnSecond();
    SetInteractive(true);
}

void UILeaguePanel::DoResetEvent(std::shared_ptr<EventLeagueReset> resetEvent) {
    SetupRankInfo(resetEvent->rankPrev, resetEvent->maxRankPrev);
    FillInfo(resetEvent->table, false);
    m_infoButton->Owner()->SetActive(false);
    if (m_buttonHider) m_buttonHider->Owner()->SetActive(true);
    // The action holds a shared pointer to the event, which keeps it alive however long the player
    // waits before claiming.
    ShowClaimButton({this, [this, resetEvent] { StartSequence(CoShowLeagueResults(resetEvent)); }});
}

// The rank strip.

void UILeaguePanel::UpdateRankScroll(float value) { m_rankIconScroller->SetHorizontalNormalizedPosition(value); }

void UILeaguePanel::UpdateRankAlpha(float value) {
    Color color = m_rank->GetColor();
    color.a = value;
    m_rank->SetColor(color);
}

// Returns the centre of a rank's icon as a fraction of the strip's width, and also resizes the
// scroller's content to that width. One icon is highlightedSize wide and the others
// RANK_SMALL_WIDTH. With 5 icons, spacing 10, rank 2 and a highlighted size of 150, the width is
// 40 + 440 + 150 = 630 and the centre 220 + 75 + 20 = 315, giving 0.5.
float UILeaguePanel::GetRankSliderPos(int rank, float highlightedSize) {
    const float n = static_cast<float>(m_rankIcons.size());
    const float spacing = m_rankLayout ? m_rankLayout->Spacing() : 0;
    const float width = spacing * (n - 1) + RANK_SMALL_WIDTH * (n - 1) + highlightedSize;
    m_rankIconScroller->Content()->SetSizeAlong(0, width);
    return (RANK_SMALL_WIDTH * static_cast<float>(rank) + highlightedSize / 2 + spacing * static_cast<float>(rank)) /
           width;
}

void UILeaguePanel::UpdateRectSize(int rank, float value) {
    if (rank < 0 || rank >= static_cast<int>(m_rankIcons.size())) return;
    // A value of 0 gives 110, the small width, and 1 gives 150, the big one. Values above 1 are
    // allowed for an overshoot: 1.8 gives 182.
    const float width = RANK_SMALL_WIDTH + 40 * value;
    if (const Ref<LayoutElement> layout = m_rankIcons[static_cast<size_t>(rank)]->Layout())
        layout->SetPreferredWidth(width);
    // The strip's width changes with the icon, so the scroll position is worked out again at each
    // step to keep the icon in place.
    m_rankIconScroller->SetHorizontalNormalizedPosition(GetRankSliderPos(rank, width));
}

void UILeaguePanel::SetupRankInfo(int currentRank, int bestRank) {
    if (m_info) m_info->SetActive(true);
    m_rank->SetText(TermDefines::GetLeagueName(currentRank));
    for (int rank = 0; rank < static_cast<int>(m_rankIcons.size()); ++rank) {
        const Ref<UiRankIcon>& icon = m_rankIcons[static_cast<size_t>(rank)];
        icon->Image()->SetColor(rank > bestRank ? LOCKED_RANK : Color::WHITE);
        if (icon->Layout()) icon->Layout()->SetPreferredWidth(rank == currentRank ? RANK_BIG_WIDTH : RANK_SMALL_WIDTH);
    }
    // This must use the same width as the current icon was just given, or the computed centre
    // would be off.
    m_rankIconScroller->SetHorizontalNormalizedPosition(GetRankSliderPos(currentRank, RANK_BIG_WIDTH));
    UpdateTimer();
}

// The ticker.

void UILeaguePanel::UpdateTimer() {
    if (!m_manager) return;
    m_timeLeft->Set(m_manager->GetLeagueTimeRemaining(), false, 3, true, "GAME/LEAGUE_TIME");
}

void UILeaguePanel::SetupOnSecond() {
    m_tickerTimer = 0;
    m_tickerCount = 0;
    // The page can be set up more than once, and removing the callback first keeps it to a single
    // call per second.
    GameOrvex::TimeManager().UnregisterOnSecondSynced({this, &UILeaguePanel::OnSecond});
    GameOrvex::TimeManager().RegisterOnSecondSynced({this, &UILeaguePanel::OnSecond});
    OnSecond();
}

// Fades the text out and back in over one second. Callers change the text at the half-second mark,
// when it is invisible.
void UILeaguePanel::FadeTimerText() {
    const Ref<Label> text = m_timeLeft->GetComponent<Label>();
    if (!text) return;
    Tween::Alpha(text, 0, 0.5f);
    Tween::Alpha(text, 1, 0.5f).Delay(0.5f);
}

// From a fresh start, ticks 1 to 4 update the countdown while the timer climbs to 4. Tick 5
// switches to prizes and sets the timer to 2, so ticks 6 and 7 bring it back to 4, and tick 8
// returns to scores with the timer at 0. The cycle is thus 8 ticks: 5 on scores and 3 on prizes.
void UILeaguePanel::OnSecond() {
    if (!m_interactive) return;
    // An open dialog or hint freezes the ticker where it is, but the table refresh below is still
    // requested.
    const bool quiet = !Game::Ui()->DialogManager().IsDialogUp() && !Game::Ui()->ShowingHint();
    const bool loading = m_waitSpinner && m_waitSpinner->ActiveSelf();
    if (quiet) {
        if (m_tickerTimer < 4) {
            if (m_tickerCount == 0) UpdateTimer();
            ++m_tickerTimer;
        } else if (!loading) {
            m_tickerCount = (m_tickerCount + 1) % NUM_TICKER_MESSAGES;
            FadeTimerText();
            if (m_tickerCount == 1) {
                ShowPrizes();
                m_tickerTimer = 2;
            } else {
                // The countdown returns half a second late so that it replaces the caption while
                // the text is faded out.
                Tween::DelayedCall(Owner(), 0.5f, {this, [this] { UpdateTimer(); }});
                ShowScores();
                m_tickerTimer = 0;
            }
        }
    }
    if (m_manager) m_manager->TriggerTableRefresh();
}

void UILeaguePanel::ShowScores() {
    for (const Ref<UiWeeklyLeagueRow>& row : m_rows) {
        if (!row->Owner()->ActiveSelf()) continue;
        Tween::Alpha(row->ScoreText(), 0, 0.5f);
        Tween::Alpha(row->ScoreText(), 1, 0.5f).Delay(0.5f);
        // The amount is swapped at the end of the fade out, so the change itself is not seen. The
        // call belongs to the row's own object, not to the page.
        Tween::DelayedCall(row->Owner(), 0.5f, {row.Get(), [row = row.Get()] { row->SetScoreAmount(); }});
    }
}

void UILeaguePanel::ShowPrizes() {
    // The timer label is borrowed for the caption. UpdateTimer is not called while the ticker
    // count is 1, so the caption is not overwritten.
    Tween::DelayedCall(Owner(), 0.5f,
                       {this, [this] { m_timeLeft->SetText(StringTable::Localise("GAME/LEAGUE_PRIZES")); }});
    for (const Ref<UiWeeklyLeagueRow>& row : m_rows) {
        if (!row->Owner()->ActiveSelf()) continue;
        Tween::Alpha(row->ScoreText(), 0, 0.5f);
        Tween::Alpha(row->ScoreText(), 1, 0.5f).Delay(0.5f);
        Tween::DelayedCall(row->Owner(), 0.5f, {row.Get(), [row = row.Get()] { row->SetPrizeAmount(); }});
    }
}
