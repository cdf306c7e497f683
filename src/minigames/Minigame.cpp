/*
 * Carries the shared life of a minigame, from the tap on its decoration to the return to the home.
 * `Activate` asks `MinigameManager`, which calls `Begin` after a delay; `OnBegin` then sets the
 * scene for play. When the game is lost, `TakeScreenshot` prepares the photo and `DoGameOver`
 * plays the outcome and shows the results, whose callback is `End`. The best score is compared
 * during those two steps and stored only by the manager's `End`, so they must come before it. The
 * templates loaded in `OnCreated` may be absent, and the steps that use them check for that.
 */
#include "minigames/Minigame.h"

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/camera/ScreenShot.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "level/results/UIResultsMinigame.h"
#include "level/results/UIResultsScreenshotMinigame.h"
#include "level/ui/UIMinigameChallenge.h"
#include "minigames/MinigameManager.h"
#include "minigames/MinigameTappable.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/badge/UIDecoMinigameScoreBadge.h"
#include "minigames/clam/ClamChallengeManager.h"
#include "services/adverts/AdProviderFeature.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"
#include "world/particles/ParticleManager.h"

namespace {
constexpr float HIGH_SCORE_DELAY = 0.5f;  ///< Game seconds between the end sound and the celebration.
constexpr float MUSIC_RETURN_DELAY = 3;
constexpr const char* HOME_SONG = "songAquarium";

// Null while there is no state machine, so callers test the result before they use it.
Ref<GameStateHome> Home() { return Game::State() ? Game::State()->StateHome() : nullptr; }
Ref<ClamChallengeManager> Challenges() { return Game::Instance() ? Game::ClamChallengeManager() : nullptr; }
}  // namespace

void Minigame::Describe(Fields& fields) {
    fields("m_gameId", m_gameId);
    fields.Cue("m_startGameSound", m_startGameSound);
    fields.Cue("m_failSound", m_failSound);
    fields.Cue("m_highscoreSound", m_highscoreSound);
    fields("m_id", m_id);
    fields("m_leaderboardId", m_leaderboardId);
    fields("m_resultsMinigameTemplate", m_resultsMinigameTemplate);
    fields("m_resultsScreenshotTemplate", m_resultsScreenshotTemplate);
    fields("m_minigameChallengeTemplate", m_minigameChallengeTemplate);
    fields.Required("m_screenshotCameraTarget", m_screenshotCameraTarget);
}

void Minigame::OnCreated() {
    // A template is only a source for copies, so it must not create screens or switch off
    // colliders of its own.
    if (Owner()->IsTemplate()) return;
    m_decoration = GetComponent<AquariumDecorationBase>();
    m_badge = GetComponentInChildren<UIDecoMinigameScoreBadge>(true);
    if (m_badge && Game::Instance() && Game::MinigameManager())
        m_badge->Init(Game::MinigameManager()->GetBestScore(*this));
    for (const Ref<MinigameTappable>& tappable : GetComponentsInChildren<MinigameTappable>(true)) {
        if (const Ref<Collider2D> collider = tappable->GetComponent<Collider2D>()) {
            // The parts cannot be hit until `OnBegin` enables them; the list remembers them so
            // that `EnableTappableColliders` need not search again.
            collider->SetEnabled(false);
            m_tappableColliders.push_back(collider);
        }
    }
    // The results pieces only make sense in the tank, not on a card or a panel preview.
    if (!Game::Instance()) return;
    if (const Ref<UIResultsMinigame> results = Resources::Load<UIResultsMinigame>(m_resultsMinigameTemplate)) {
        m_resultsMinigame = Instantiate(results);
        m_resultsMinigame->Init();
    }
    if (const Ref<UIResultsScreenshotMinigame> card =
            Resources::Load<UIResultsScreenshotMinigame>(m_resultsScreenshotTemplate)) {
        // Created under the decoration's object, unlike the results screen and the challenge
        // panel, which get no parent.
        m_resultsScreenshotMinigame = Instantiate(card, Owner());
        m_resultsScreenshotMinigame->Init();
        m_resultsScreenshotMinigame->Owner()->SetActive(false);
    }
    if (m_resultsMinigame) m_resultsMinigame->Owner()->SetActive(false);
    if (const Ref<UIMinigameChallenge> challenge = Resources::Load<UIMinigameChallenge>(m_minigameChallengeTemplate)) {
        m_minigameChallenge = Instantiate(challenge);
        m_minigameChallenge->Init();
        m_minigameChallenge->Owner()->SetActive(false);
    }
}

void Minigame::OnDestroyed() {
    // Only the two pieces made without a parent are destroyed by hand; the screenshot card is a
    // child of this object and goes with it.
    if (m_resultsMinigame) Destroy(m_resultsMinigame->Owner());
    if (m_minigameChallenge) Destroy(m_minigameChallenge->Owner());
}

void Minigame::Activate() {
    // The manager ignores the request while another game is current, so a tap does not guarantee
    // that `Begin` follows.
    if (Game::Instance() && Game::MinigameManager()) Game::MinigameManager()->Begin(*this);
}

void Minigame::Begin() { OnBegin(); }

void Minigame::OnBegin() {
    if (const Ref<MusicManager> music = Game::Music()) music->StopMusic();
    Sound::Play(m_startGameSound, 0.4f);
    // Hidden first in case it is still up from an earlier round; it is shown again below only when
    // a challenge for this very game is active.
    if (m_minigameChallenge) m_minigameChallenge->Owner()->SetActive(false);
    SetProcessing(true);
    EnableTappableColliders(true);
    if (const Ref<GameStateHome> home = Home()) home->ScatterFish();
    // Run on the game object and not on this component, so the badge's sequence does not depend on
    // the minigame being enabled.
    if (m_badge) Game::Instance()->StartSequence(m_badge->StartGame());
    if (const Ref<Aquarium> aquarium = Game::Aquarium()) aquarium->SetUpperVisible(false, false);
    if (const Ref<AchievementManager> achievements = Game::Achievements()) achievements->InitSession();

    const Ref<ClamChallengeManager> challenges = Challenges();
    if (challenges && challenges->HasActiveClamChallange(m_gameId)) {
        if (m_minigameChallenge) {
            m_minigameChallenge->Owner()->SetActive(true);
            m_minigameChallenge->Show();
        }
        AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>();
        // A banner appears only during a challenge game, and not for a player who has unlocked
        // `noads`.
        if (adverts && !Game::Inventory()->IsUnlocked("noads")) {
            if (adverts->IsReadyToShow(AdOfferTypes::BANNER)) {
                Logging::LogAlways("Adverts : Should be showing banner during minigame");
                adverts->ShowAd(AdOfferTypes::BANNER);
            } else {
                Logging::LogAlways("Adverts : Unable to show banner during minigame as one isn't loaded");
            }
        }
    }
}

void Minigame::EnableTappableColliders(bool enable) {
    for (const Ref<Collider2D>& collider : m_tappableColliders) {
        if (collider) collider->SetEnabled(enable);
    }
}

void Minigame::TakeScreenshot() {
    if (Score() <= 0) return;
    ShowPrizeVolcanoIcons(false);
    // Decided now and kept for `OnScreenshot`, because the stored best changes when the game
    // closes. With a best of 12 and a score of 15 this is true; once `End` has stored 15, the same
    // test would give false.
    m_screenshotNewBest = Score() > Game::MinigameManager()->GetBestScore(*this);
    // Falls back to the decoration's own position when no camera target is set.
    const Vec3 photoPoint = m_screenshotCameraTarget ? m_screenshotCameraTarget->Position() : Owner()->Position();
    // Switched on while the picture is prepared; `OnScreenshot` switches it off again unless the
    // results are already showing.
    if (m_resultsMinigame) m_resultsMinigame->Owner()->SetActive(true);

    Ref<Sprite> fishPicture;
    const Ref<InventoryPelluna> inventory = Game::Inventory();
    const std::string selected = Game::Instance()->GetSelectedCharacter();
    // The card shows the selected character, or else a random owned fish; with neither, the
    // picture stays null.
    if (!selected.empty()) {
        fishPicture = ItemExtensions::GetCardSprite(inventory->GetCatalogItemById(selected));
    } else if (const OwnedItemPtr fish = inventory->ChooseRandomOwnedFish()) {
        fishPicture = ItemExtensions::GetCardSprite(fish);
    }
    if (m_resultsScreenshotMinigame) {
        m_resultsScreenshotMinigame->Owner()->SetActive(true);
        // With the photo point at depth 0 the card stands at 1.75 and the capture camera at -8, so
        // the play area lies between them.
        m_resultsScreenshotMinigame->Owner()->SetPosition(photoPoint + Vec3(0, 0, SCREEN_Z_POS));
        m_resultsScreenshotMinigame->SetInfo(Name(), Score(), Color(0, 0, 0, 1), fishPicture);
        m_resultsScreenshotMinigame->Enable(true);
    }
    if (m_resultsMinigame) m_resultsMinigame->Init(m_resultsScreenshotMinigame);

    const Ref<GameCamera> camera = Game::Camera();
    const Ref<ScreenShot> capture = camera ? camera->ScreenCapture() : nullptr;
    if (!capture) return;
    // The photo is delivered through the callback, so the results texts and the restoring of the
    // prize icons wait in `OnScreenshot`.
    capture->TakeMinigameScreenie(0, {this, &Minigame::OnScreenshot}, true, photoPoint.y, CAM_Z_POS);
}

void Minigame::OnScreenshot(const Texture& texture) {
    // Only the address is kept: the minigame does not own the texture and must not free it.
    m_screenShotResult = &texture;
    // The card was needed only for the photo, which is now taken.
    if (m_resultsScreenshotMinigame) m_resultsScreenshotMinigame->Enable(false);
    if (m_resultsMinigame) {
        m_resultsMinigame->SetResultsInfo(texture, Score(), m_screenshotNewBest, Name());
        // The screen stays up when the game has already ended and shown it.
        if (!m_resultsMinigame->IsShowing()) m_resultsMinigame->Owner()->SetActive(false);
    }
    ShowPrizeVolcanoIcons(true);
}

void Minigame::ShowPrizeVolcanoIcons(bool show) {
    // The prize machine's orbs float over the aquarium and would crowd the photo.
    const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
    // Does nothing when there is no home state or the home has no prize volcano.
    if (const Ref<Volcano> volcano = home ? home->PrizeVolcano() : nullptr) volcano->ShowPrizeIcons(show);
}

void Minigame::DoGameOver() {
    const Ref<ClamChallengeManager> challenges = Challenges();
    // Asks for any active challenge, while the posting of the score at the end asks for one on
    // this game's id.
    if (challenges && challenges->HasActiveClamChallange()) {
        if (m_minigameChallenge) m_minigameChallenge->Hide();
        if (AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>()) adverts->HideBannerAd();
    }
    // Must be strictly higher: equalling the best counts as a fail. A new best plays the end sound
    // now and celebrates 0.5 s later. The comparison has to come before `End`, which raises the
    // stored best.
    if (Score() > Game::MinigameManager()->GetBestScore(*this)) {
        Sound::Play(m_failSound, 0.4f);
        Tween::DelayedCall(Owner(), HIGH_SCORE_DELAY, {this, &Minigame::DoHighScore});
    } else {
        DoFail();
    }
    if (m_decoration) m_decoration->ResumeBobbing();
    // With no score there is nothing to present, so the game closes at once; otherwise it stays
    // current until the results screen calls `End`.
    if (Score() <= 0 || !m_resultsMinigame) {
        End();
    } else {
        m_resultsMinigame->Owner()->SetActive(true);
        m_resultsMinigame->Show({this, &Minigame::End});
    }
    // On the path without results `End` has already run by now, so a game's `Score` must keep its
    // value past its own closing.
    if (challenges && challenges->HasActiveClamChallange(m_gameId)) challenges->PostMinigameScore(Score());
}

void Minigame::DoHighScore() {
    Sound::Play(m_highscoreSound, 0.6f);
    Sound::Play("pearlWin", 0.8f);
    // The sounds play in any case; particles and the badge's celebration need a badge to appear
    // on.
    if (!m_badge) return;
    if (const Ref<ParticleManager> particles = Game::Particles())
        particles->Spawn("mgHighScore", m_badge->Owner()->Position());
    m_badge->GameOver(Score(), true);
}

void Minigame::DoFail() {
    Sound::Play(m_failSound, 0.5f);
    if (m_badge) m_badge->GameOver(Score(), false);
}

void Minigame::End() {
    if (m_resultsMinigame) m_resultsMinigame->Hide();
    if (m_resultsScreenshotMinigame) m_resultsScreenshotMinigame->Owner()->SetActive(false);
    // The manager reads `ID` and `Score` during this call, so an override must not reset the score
    // before it gets here.
    if (Game::MinigameManager()) Game::MinigameManager()->End();
    // From here on the component is disabled and its parts cannot be hit, which is the state that
    // `OnBegin` reverses.
    SetProcessing(false);
    EnableTappableColliders(false);
    // Brings back the home song that `OnBegin` stopped, with a delay of 3 passed along.
    if (const Ref<MusicManager> music = Game::Music()) music->PlayMusic(HOME_SONG, false, MUSIC_RETURN_DELAY);
    if (const Ref<Aquarium> aquarium = Game::Aquarium()) aquarium->SetUpperVisible(true, false);
}

void Minigame::LiftDecoration() {
    if (m_decoration) m_decoration->MoveToLayer("AquariumFront2");
}

void Minigame::LowerDecoration() {
    // The layer is asked of the current placement and not remembered from before the lift. A
    // decoration without a placement keeps the layer it has.
    const Ref<AquariumPlacement> placement = m_decoration ? m_decoration->CurrentPlacement() : nullptr;
    if (placement) m_decoration->MoveToLayer(placement->SortingGroupLayer());
}

void Minigame::ShakeCamera() {
    Game::Camera()->DoCameraShake(0.15f, 0.04f, 0.6f, Shake::ShakeFade::LINEAR, Shake::ShakeMovement::COS);
}

void Minigame::PlayLoseSounds() {
    Sound::Play("minigameFoodFail", 1);
    Sound::Play("dropQuiet", 1);
    Sound::Play("smallPointsCollect", 1);
}
