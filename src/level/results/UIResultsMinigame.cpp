/*
 * Plays the results of a minigame: SetResultsInfo stores picture, score, name and the new-best
 * flag, Show resets the visible parts and starts a coroutine, and that coroutine reveals them,
 * waits for a click and hands control back through the callback. Init belongs first, because it
 * records where the share holders rest, and SetResultsInfo has to precede Show, because the
 * coroutine reads the flag. Sharing reuses the stored texts, while the challenge stats are chosen
 * by the game that the manager holds as current.
 */
#include "level/results/UIResultsMinigame.h"

#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/input/InputControl.h"
#include "framework/device/NativeUtils.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "level/results/UIResultsScreenshotMinigame.h"
#include "minigames/Minigame.h"
#include "minigames/MinigameManager.h"
#include "services/analytics/AnalyticsFeature.h"
#include "services/sharing/SocialSharingFeature.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButton.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIResultsMinigame);

namespace {
constexpr const char* CHALLENGE_LINK = "games://";
}  // namespace

// The stat names cannot be built from the id: FoodDrop, for instance, maps to names ending in
// Nommigob. A new minigame therefore needs its own line here. An unlisted id gives null names,
// which callers have to test before use.
UIResultsMinigame::ChallengeStats UIResultsMinigame::ChallengeStatsOf(const std::string& minigameId) {
    if (minigameId == "FoodDrop") return {"challengeIssuedNommigob", "challengePercentageNommigob"};
    if (minigameId == "Stack") return {"challengeIssuedStaccalot", "challengePercentageStaccalot"};
    if (minigameId == "Memory") return {"challengeIssuedMemorill", "challengePercentageMemorill"};
    if (minigameId == "KnifeBall") return {"challengeIssuedSpidartto", "challengePercentageSpidartto"};
    if (minigameId == "HackySack") return {"challengeIssuedJugglipop", "challengePercentageJugglipop"};
    return {};
}

void UIResultsMinigame::Describe(Fields& fields) {
    UiScreenLegacy::Describe(fields);
    fields.Required("m_tapToContinue", m_tapToContinue);
    fields.Required("m_newBest", m_newBest);
    fields.Required("m_photoHolder", m_photoHolder);
    fields.Required("m_deathScreenshot", m_deathScreenshot);
    fields("m_title", m_title);
    fields("m_scoreLabel", m_scoreLabel);
    fields("m_shareHolderNormal", m_shareHolderNormal);
    fields("m_shareHolderChallenges", m_shareHolderChallenges);
    fields("m_shareButton", m_shareButton);
    fields.Callable("ShareResultsScreenie", this, &UIResultsMinigame::ShareResultsScreenie);
    fields.Callable("OnClickChallenges", this, &UIResultsMinigame::OnClickChallenges);
}

void UIResultsMinigame::Init(Ref<UIResultsScreenshotMinigame> screenshot) {
    m_screenshot = screenshot;
    if (m_shareHolderNormal) m_shareHolderNormalOriginalPos = m_shareHolderNormal->LocalPosition().y;
    if (m_shareHolderChallenges) m_shareHolderChallengeOriginalPos = m_shareHolderChallenges->LocalPosition().y;
    // Both holders start hidden. The coroutine later switches on only the normal one.
    for (const Ref<SceneObject>& holder : {m_shareHolderNormal, m_shareHolderChallenges}) {
        if (holder) holder->SetActive(false);
    }
}

void UIResultsMinigame::SetResultsInfo(const Texture& screenshot, int score, bool newBest,
                                       const std::string& minigameName) {
    // Only the address is kept, so the texture has to stay alive for as long as the player may
    // still share it.
    m_screenshotCopy = &screenshot;
    m_deathScreenshot->SetTexture(const_cast<Texture*>(&screenshot));
    // The name passed in is tried as a catalogue id. If an item is found, its localised display
    // name is shown and shared; otherwise the raw string is used.
    const CatalogItemDefinition* item = Game::Inventory()->GetCatalogItemById(minigameName);
    m_minigameName = item ? StringTable::Localise(item->DisplayName) : minigameName;
    m_score = std::to_string(score);
    m_isNewBest = newBest;
    if (m_title) m_title->SetText(m_minigameName);
    if (m_scoreLabel) m_scoreLabel->SetText(m_score);
}

void UIResultsMinigame::Show(Action<> onShowComplete) {
    m_onShowComplete = std::move(onShowComplete);
    Show();
}

void UIResultsMinigame::Show() {
    UiScreenLegacy::Show();
    m_newBest->Owner()->SetLocalScale(0);
    m_tapToContinue->SetAlpha(0);
    m_photoHolder->SetActive(false);
    m_blockInput = true;
    // Sharing stays off until the coroutine has finished the reveal and switches it on again.
    if (m_shareButton) m_shareButton->SetInteractive(false);
    m_results.Stop();
    // The sequence is started on the Game instance, not on this screen, yet it works on this
    // screen's members. Hide therefore has to stop it through the handle.
    m_results = Game::Instance()->StartSequence(DoResults());
}

void UIResultsMinigame::Hide() {
    Tween::CancelAll(m_tapToContinue);
    m_results.Stop();
    // The coroutine switches the share holder on, so it is hidden again here; otherwise it would
    // already be standing there when the next reveal begins.
    for (const Ref<SceneObject>& holder : {m_shareHolderNormal, m_shareHolderChallenges}) {
        if (holder) holder->SetActive(false);
    }
    UiScreenLegacy::Hide();
    Owner()->SetActive(false);
}

// The prompt opens after 0.5 + 0.3 = 0.8 seconds of waits when there is a share holder, and after
// 1.5 when a new best adds its 0.7.
Sequence UIResultsMinigame::DoResults() {
    m_photoHolder->SetLocalScale(0);
    m_photoHolder->SetActive(true);
    Tween::Scale(m_photoHolder, Vec3(1), 0.3f).Ease(EaseType::OUT_BACK);
    Sound::Play("mediumSplash", 1);
    Sound::Play("cameraFlash", 0.6f);
    Sound::Play("showResults", 0.6f);
    co_await TimeManager::GetWait(0.5f);

    if (m_isNewBest) {
        ShowNewBest();
        co_await TimeManager::GetWait(0.7f);
    }
    if (m_shareHolderNormal) {
        // Lifted 200 above its resting height before it is switched on, so that the first thing
        // seen is the start of the slide.
        m_shareHolderNormal->SetLocalPosition(Vec3(0, m_shareHolderNormalOriginalPos + 200, 0));
        m_shareHolderNormal->SetActive(true);
        Tween::MoveLocalY(m_shareHolderNormal, m_shareHolderNormalOriginalPos, 0.5f)
            .Ease(EaseType::OUT_ELASTIC)
            .Overshoot(0.3f);
        Sound::Play("showHint");
        co_await TimeManager::GetWait(0.3f);
    }
    UnblockInput();
    if (m_shareButton) m_shareButton->SetInteractive(true);
    // The coroutine rests here until the player clicks. If Hide stops it first, the callback is
    // not called.
    co_await Game::InputControl().WaitForClick(true);
    // Only the first continue counts: the callback closes the game.
    const Action<> done = std::move(m_onShowComplete);
    // Cleared before the call, since a moved-from callback is not sure to be empty. The local copy
    // keeps the callable alive while it runs, even if it leads to a new Show that stores another
    // one.
    m_onShowComplete = {};
    if (done) done();
    co_await NextFrame();
}

void UIResultsMinigame::ShowNewBest() {
    // Grows from the zero scale set in Show, which is why the badge stays unseen when this is not
    // called.
    Tween::Scale(m_newBest, Vec3(1), 0.3f).Ease(EaseType::OUT_BACK).Overshoot(3);
    Sound::Play("pearlWin");
}

void UIResultsMinigame::UnblockInput() {
    m_blockInput = false;
    Tween::Alpha(m_tapToContinue, 1, 2).From(-0.5f).PingPong();
}

void UIResultsMinigame::ShareResultsScreenie() {
    // Leaves before the analytics event, so a share without a picture is not reported.
    if (!m_deathScreenshot->Texture()) return;
    if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>())
        AnalyticsExtensions::PostShareImage(*analytics);
    SocialSharingFeature* sharing = Game::GetFeature<SocialSharingFeature>();
    if (!sharing) return;
    // The texture given to SetResultsInfo comes first. The fallback can be dereferenced because
    // the test at the top has ruled out an image without a texture.
    const Texture* photo = m_screenshotCopy ? m_screenshotCopy : m_deathScreenshot->Texture().Get();
    sharing->ShareScreenie(
        StringTable::LocaliseWithInsertions("GAME/SHARE_SCORE_SCREENSHOT_TXT", m_score, m_minigameName),
        photo->ReadPixels());
}

std::string UIResultsMinigame::CurrentGameId() {
    // Game instance, manager and current game are tested in turn, so this may be asked while no
    // minigame is running.
    const Ref<MinigameManager> manager = Game::Instance() ? Game::MinigameManager() : nullptr;
    return manager && manager->CurrentGame() ? manager->CurrentGame()->ID() : "";
}

void UIResultsMinigame::OnClickChallenges() {
    const ChallengeStats stats = ChallengeStatsOf(CurrentGameId());
    // A game without a listed stat is not counted, but the link still opens.
    if (stats.issued) GameOrvex::Stats().AdjustStat(stats.issued, 1, true);
    NativeUtils::OpenUrl(CHALLENGE_LINK);
}

// A getter that may write: the first query for a listed game stores the default, and later queries
// return the stored value, even if the default has changed since. An unlisted game gets the
// default with nothing stored, as there is no name to store it under.
float UIResultsMinigame::GetCurrentPercentageCheck() {
    const ChallengeStats stats = ChallengeStatsOf(CurrentGameId());
    if (!stats.percentage) return DEFAULT_PERCENTAGE;
    StatsFeature& statsFeature = GameOrvex::Stats();
    if (statsFeature.HasStatPersistent(stats.percentage)) return statsFeature.GetStatPersistent(stats.percentage);
    statsFeature.SetStat(stats.percentage, DEFAULT_PERCENTAGE, true);
    return DEFAULT_PERCENTAGE;
}
