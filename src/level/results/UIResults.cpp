/*
 * Runs the results screen after a run: OnEnter fills in the texts and hides the parts that come
 * later, Show starts a coroutine that brings them in one after another, and Hide stops it. Init
 * belongs before these, since it stores the state that names the fish and records where the share
 * holders rest. The continue button's active state doubles as the sign that the reveal is over.
 * Score, new best, shells and league are not passed in but read from the game when they are
 * needed.
 */
#include "level/results/UIResults.h"

#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/device/NativeUtils.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateResults.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/ui/UILeagueMini.h"
#include "leagues/ui/UiLeagueIcon.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/entities/LevelWorld.h"
#include "level/generator/LevelZone.h"
#include "level/results/UIResultsScreenshot.h"
#include "services/analytics/AnalyticsFeature.h"
#include "ui/audio/Sound.h"
#include "ui/localisation/StringTable.h"
#include "ui/text/ExtensionsStyledText.h"
#include "world/fish/FishTemplate.h"

REGISTER_TYPE(UIResults);

using ExtensionsStyledText::TextStyle;

namespace {
constexpr const char* RANDOM_FISH = "magicRandom";
constexpr const char* BEST_STAT = "best";
/// Scaled seconds that the results wait for the league's table to settle before they let the player go.
constexpr float LEAGUE_PATIENCE = 6;
}  // namespace

// Members bound with Required are used below without a null check, while the others are optional
// and tested before use. Moving a field from one group to the other means changing its uses as
// well.
void UIResults::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    fields.Required("m_tapToContinue", m_tapToContinue);
    fields("m_tapToContinueText", m_tapToContinueText);
    fields.Required("m_continueButton", m_continueButton);
    fields.Required("m_newBest", m_newBest);
    fields("m_newBestText", m_newBestText);
    fields.Required("m_photoHolder", m_photoHolder);
    fields.Required("m_deathScreenshot", m_deathScreenshot);
    fields("m_bestText", m_bestText);
    fields("m_shellsText", m_shellsText);
    fields("m_haulText", m_haulText);
    fields("m_shareHolderNormal", m_shareHolderNormal);
    fields("m_shareHolderChallenges", m_shareHolderChallenges);
    fields("m_leagueMini", m_leagueMini);
    fields("m_error", m_error);
    fields("m_errorText", m_errorText);
    fields("m_leagueIcon", m_leagueIcon);
    fields.Callable("OnTapContinue", this, &UIResults::OnTapContinue);
    fields.Callable("ShareResultsScreenie", this, &UIResults::ShareResultsScreenie);
    fields.Callable("OnClickChallenges", this, &UIResults::OnClickChallenges);
}

void UIResults::Init(GameStateResults& state, Ref<UIResultsScreenshot> screenshot) {
    // A plain pointer that owns nothing: the state has to outlive its last use by this screen.
    m_parent = &state;
    m_screenshot = screenshot;
    // The resting height is read from the layout while nothing moves. DoResults later lifts the
    // holder and slides it back to this value, so an Init in the middle of that slide would record
    // a wrong height.
    if (m_shareHolderNormal) m_shareHolderNormalOriginalPos = m_shareHolderNormal->LocalPosition().y;
    if (m_shareHolderChallenges) m_shareHolderChallengeOriginalPos = m_shareHolderChallenges->LocalPosition().y;
    if (m_leagueMini) m_leagueMini->Init();
}

Color UIResults::ZoneOutlineColor() {
    const Ref<Level> level = Game::Instance() ? Game::Level() : nullptr;
    const Ref<LevelZone> zone = level ? level->GetCurrentZone() : nullptr;
    if (!zone) return Color(0, 0, 0, 1);
    // The zone's two water inks where their ramps begin. A ramp may begin clear, where no ink lies, and an outline
    // that clear would leave the text bare: it is always opaque.
    const FluidParams& water = zone->FluidParams();
    // The alpha is set after the sum, so it replaces whatever the alphas of the two inks add up
    // to.
    return (water.m_inkC.Evaluate(0) + water.m_inkB.Evaluate(0)).WithAlpha(1);
}

std::string UIResults::HaulText(int shells, int gems) {
    // Zero and negative counts share one sentence, and a single shell has its own term without a
    // number. For example, 3 shells and 1 gem give the plural sentence with 3 inserted, a space,
    // then the single gem sentence. With no gems nothing is appended.
    std::string text = shells <= 0   ? StringTable::Localise("GAME/RESULTS_HAUL_NONE")
                       : shells == 1 ? StringTable::Localise("GAME/RESULTS_HAUL")
                                     : StringTable::LocaliseWithInsertions("GAME/RESULTS_HAUL_PLURAL", shells);
    if (gems == 1) text += " " + StringTable::Localise("GAME/RESULTS_HAUL_GEM");
    if (gems > 1) text += " " + StringTable::LocaliseWithInsertions("GAME/RESULTS_HAUL_GEMS_PLURAL", gems);
    return text;
}

void UIResults::OnEnter() {
    for (const Ref<SceneObject>& holder : {m_shareHolderNormal, m_shareHolderChallenges})
        if (holder) holder->SetActive(false);
    m_photoHolder->SetActive(false);
    m_continueButton->SetActive(false);

    Ref<Sprite> fishPicture;
    if (const CatalogItemDefinition* fish = m_parent ? m_parent->GetCurrentFish() : nullptr) {
        const CatalogItemDefinition* shown = fish;
        // The random choice shows the fish that was really played.
        if (fish->ItemId == RANDOM_FISH) {
            // The name of the last used character serves as the catalogue id. When none is
            // recorded, shown becomes null and the picture stays empty, rather than falling back
            // to the card of the random choice.
            const auto played = Game::Inventory()->LastUsedCharacter();
            shown = played ? Game::Inventory()->GetCatalogItemById(played->Name()) : nullptr;
        }
        if (shown) fishPicture = ItemExtensions::GetCardSprite(shown);
    }
    // Worked out once and also handed to the screenshot below, so the labels and the shared
    // picture get the same outline.
    const Color outline = ZoneOutlineColor();
    for (const Ref<Label>& text : {m_newBestText, m_tapToContinueText})
        if (text) ExtensionsStyledText::SetStyle(text.Get(), TextStyle::COLORED, outline, 0.4f);

    const int score = GameStateResults::RunScore();
    if (m_screenshot) m_screenshot->SetInfo(score, outline, fishPicture);
    // The stat is cut to a whole number first, because std::to_string prints a floating-point
    // value with six decimals: 1250 would read 1250.000000.
    if (m_bestText)
        m_bestText->SetText(std::to_string(static_cast<int>(GameOrvex::Stats().GetStatPersistent(BEST_STAT))));
    const int shells = Game::Inventory()->SessionCoins();
    if (m_shellsText) m_shellsText->SetText(std::to_string(shells));
    if (m_haulText) {
        // There may be no normal game state to ask, in which case the haul counts no gems.
        const Ref<GameStateNormalGame> run = Game::State() ? Game::State()->StateNormal() : nullptr;
        m_haulText->SetText(HaulText(shells, run ? run->SessionGems() : 0));
    }
    if (m_leagueIcon) m_leagueIcon->UpdateSprite();
    if (m_leagueMini) m_leagueMini->Hide();
    if (m_error) m_error->SetActive(false);
}

void UIResults::Show(Action<> onShowComplete) {
    m_onShowComplete = std::move(onShowComplete);
    Show();
}

// Called directly, this overload keeps the callback that was stored last.
void UIResults::Show() {
    UiScreenLegacy::Show();
    // The badge has to shrink back on each show, or one grown for an earlier best would still
    // stand there after a run without one.
    m_newBest->SetLocalScale(0);
    m_tapToContinue->SetColor(Color::WHITE.WithAlpha(0));
    // Stopped before the restart, so that a repeated Show does not leave two coroutines moving the
    // same objects.
    m_results.Stop();
    m_results = StartSequence(DoResults());
}

void UIResults::Hide() {
    UiScreenLegacy::Hide();
    // The pulse started by UnblockInput is a tween of its own, so stopping the coroutine would not
    // end it.
    Tween::CancelAll(m_tapToContinue);
    m_results.Stop();
    if (m_leagueMini) m_leagueMini->Hide();
}

void UIResults::SetResultsScreenshot(const Texture& texture) {
    // The cast is needed because SetTexture takes a pointer to a non-const texture.
    m_deathScreenshot->SetTexture(const_cast<Texture*>(&texture));
}

// Each wait lets the animation just started be seen before the next begins. With a share holder
// and no league the waits add up to 0.5 + 0.3 = 0.8 seconds, or 1.5 with a new best. Hide can end
// the coroutine at any wait, and then UnblockInput is not reached.
Sequence UIResults::DoResults() {
    // Size and sign are drawn separately, so the angle lies between 2 and 4 to either side. A
    // single draw from -4 to 4 could leave the photo almost straight.
    const float tilt = Random::Range(2.0f, 4.0f);
    m_photoHolder->SetLocalEulerAngles(Vec3(0, 0, Random::Value() > 0.5f ? tilt : -tilt));
    // The scale goes to zero before the holder is switched on, so the photo does not flash up at
    // full size.
    m_photoHolder->SetLocalScale(0);
    m_photoHolder->SetActive(true);
    Tween::Scale(m_photoHolder, Vec3(1), 0.3f).Ease(EaseType::OUT_BACK);
    Sound::Play("mediumSplash", 1);
    Sound::Play("cameraFlash", 0.6f);
    Sound::Play("showResults", 0.6f);
    co_await Seconds(0.5f);

    if (GameStateResults::RunIsNewBest()) {
        ShowNewBest();
        co_await Seconds(0.7f);
    }

    if (m_shareHolderNormal) {
        // Only the height comes from the layout: x and z are set to 0, and the slide starts 200
        // above the resting place.
        m_shareHolderNormal->SetLocalPosition(Vec3(0, m_shareHolderNormalOriginalPos + 200, 0));
        m_shareHolderNormal->SetActive(true);
        Tween::MoveLocalY(m_shareHolderNormal, m_shareHolderNormalOriginalPos, 0.5f)
            .Ease(EaseType::OUT_ELASTIC)
            .Overshoot(0.3f);
        Sound::Play("showHint");
        co_await Seconds(0.3f);
    }
    // A player of the league sees the run's XP arrive in the table, unless the table cannot be had or a finished week
    // waits to be claimed.
    LeagueManagerFeature* league = Game::WeeklyLeague();
    // When any of these tests fails, the league part is skipped without a message and the way on
    // opens at once.
    if (m_leagueMini && league && league->HasRegistered() && league->IsEnabled()) {
        Sound::Play("showHint");
        // The login is tested first, so a player who is logged out gets the online message even if
        // a reset event is waiting. Neither message holds up the continue button.
        if (!league->IsLoggedIn()) {
            ShowLeagueMessage("GAME/LEAGUES_ONLINE_ERROR");
        } else if (league->Events().GetEventByType<EventLeagueReset>()) {
            ShowLeagueMessage("GAME/LEAGUE_ENDED");
        } else {
            m_leagueMini->SetRunScore(GameStateResults::RunScore());
            PopIn(m_leagueMini->Owner());
            m_leagueMini->Show();
            co_await Seconds(0.3f);
            // The table may never settle: it is not drawn while a lesson stands over it, and then waits for ever to
            // show the change of place. The way home opens after a while all the same.
            const float giveUpAt = Time::Now() + LEAGUE_PATIENCE;
            // The wait ends when the table is interactive, when it no longer shows, or at the
            // deadline: begun at 20 seconds, it lasts until 26 at the latest.
            while (!m_leagueMini->IsInteractive() && m_leagueMini->IsShowing() && Time::Now() < giveUpAt)
                co_await NextFrame();
        }
    }
    UnblockInput();
}

void UIResults::ShowNewBest() {
    Tween::Scale(m_newBest, Vec3(1), 0.3f).Ease(EaseType::OUT_BACK).Overshoot(3);
    Sound::Play("pearlWin");
    LevelWorld::SpawnParticle("pearlChoose", m_newBest->Position(), Quat(1, 0, 0, 0), Vec3(2));
}

// The small scale is set before the holder is switched on, so it is not drawn at its old size
// first. Depth stays at 1, so the tween changes only width and height.
void UIResults::PopIn(Ref<SceneObject> holder) {
    holder->SetLocalScale(Vec3(0.4f, 0.4f, 1));
    holder->SetActive(true);
    Tween::Scale(holder, Vec3(1), 0.3f).Ease(EaseType::OUT_BACK).Overshoot(0.5f);
}

// Without a holder the message is dropped and the sequence goes on. Without a label the holder
// still pops in, with its text as it stands.
void UIResults::ShowLeagueMessage(std::string term) {
    if (!m_error) return;
    if (m_errorText) m_errorText->SetTerm(std::move(term));
    PopIn(m_error);
}

void UIResults::UnblockInput() {
    // The fade starts below zero to delay the prompt: at an even rate, 0.5 of the 1.5 range, a
    // third of the two seconds, passes before the alpha rises above 0. The button below works at
    // once, so a tap counts even before the prompt can be seen.
    Tween::Alpha(m_tapToContinue, 1, 2).From(-0.5f).PingPong();
    m_continueButton->SetActive(true);
}

// Neither Show nor Hide switches the button off; OnEnter does. It therefore has to run before each
// Show for this to answer false during the reveal.
bool UIResults::CanContinue() const { return m_continueButton->ActiveSelf(); }

void UIResults::OnTapContinue() {
    if (m_onShowComplete) m_onShowComplete();
    Game::State()->SwitchState("HOME");
}

void UIResults::ShareResultsScreenie() {
    if (m_parent) m_parent->UIShareResultsScreenShot();
}

void UIResults::OnClickChallenges() {
    // Only the analytics event depends on the feature being there. The stat counts the tap itself,
    // before the link is opened.
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>()) {
        AnalyticsExtensions::PostSendChallenge(*analytics, GameStateResults::RunScore(),
                                               GameStateResults::RunIsNewBest());
    }
    GameOrvex::Stats().AdjustStat("challengeIssuedScore", 1, true);
    NativeUtils::OpenUrl("games://");  // the platform's games app
}
