#include "level/GameStateNormalGame.h"
#include "live/events/LiveEventPelluna.h"

#include <algorithm>
#include <cmath>

#include "aquarium/AquariumBackground.h"
#include "economy/defines/CurrencyCodes.h"
#include "economy/defines/LeaderboardDefines.h"
#include "economy/inventory/AwardRecord.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/scene/Layers.h"
#include "foundation/time/SlowMoControlPelluna.h"
#include "foundation/time/SlowMoProps.h"
#include "framework/diagnostics/Logging.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "framework/player/TimeManager.h"
#include "game/Game.h"
#include "game/analytics/AnalyticsExtensions.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/onboarding/OnboardingTriggers.h"
#include "game/quality/OrientationChanger.h"
#include "game/quality/Quality.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/rules/TitleConfigPelluna.h"
#include "level/Level.h"
#include "level/run/HapticExtentions.h"
#include "level/ui/UICombo.h"
#include "level/ui/UIInGame.h"
#include "level/ui/UIMission.h"
#include "level/ui/UINoAdvertPowerup.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/missions/MissionManager.h"
#include "services/adverts/AdProviderFeature.h"
#include "services/adverts/UIAdvertPowerup.h"
#include "services/analytics/AnalyticsFeature.h"
#include "services/gameservices/GameServicesFeature.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"
#include "world/fluid/FluidParams.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(GameStateNormalGame);

using PickupType = TemplatePickup::PickupType;
using Vibration = ZarnHaptic::Vibration;

namespace {

constexpr const char* POWERUP_SHIELD = "powerupShield";
constexpr const char* POWERUP_MULTIPLIER = "powerupMultiplier";
constexpr const char* POWERUP_FRENZY = "powerupFrenzy";
constexpr const char* POWERUP_MAGNET = "powerupMagnet";

bool FishAlive() {
    const Ref<Fish> fish = Game::Player();
    return fish && fish->IsSpawned();
}

}  // namespace

GameStateNormalGame::GameStateNormalGame() {
    powerupPriority = {{POWERUP_SHIELD, 0}, {POWERUP_MULTIPLIER, 1}, {POWERUP_FRENZY, 2}, {POWERUP_MAGNET, 3}};
}

void GameStateNormalGame::Describe(Fields& fields) {
    GameStateBase::Describe(fields);
    fields.Required("m_levelBlueprint", m_levelBlueprint);
    fields.Required("m_levelFirstPlayBlueprint", m_levelFirstPlayBlueprint);
    fields("m_shieldExplode", m_shieldExplode);
    fields("m_comboResource", m_comboResource);
    fields("m_shieldBlueprint", m_shieldBlueprint);
    fields("m_magnetBlueprint", m_magnetBlueprint);
}

// The life of the state.

void GameStateNormalGame::Init(GameStateMachine& machine) {
    GameStateBase::Init(machine);
    m_fishCollisionMask = Layers::GetMask(Layers::LayerIds::Death) | Layers::GetMask(Layers::LayerIds::Pickup);
    auto makeLevel = [](Ref<SceneObject> blueprint) -> Ref<::Level> {
        if (!blueprint) return nullptr;
        const Ref<SceneObject> object = Instantiate(blueprint);
        const Ref<::Level> level = object->GetComponent<::Level>();
        level->Init();
        level->SetActive(false);
        return level;
    };
    m_levelNormal = makeLevel(m_levelBlueprint);
    m_levelFirstPlay = makeLevel(m_levelFirstPlayBlueprint);
    m_uiInGame = m_ui.As<UIInGame>();
    if (m_uiInGame) m_uiInGame->Init(*this);
    if (!m_comboResource.empty()) {
        const Ref<SceneObject> combo = Instantiate(Resources::Require<SceneObject>(m_comboResource));
        m_combo = combo->GetComponent<UICombo>();
        if (m_combo) m_combo->Init();
    }
    auto makeBubble = [](Ref<SceneObject> blueprint) -> Ref<SceneObject> {
        if (!blueprint) return nullptr;
        const Ref<SceneObject> bubble = Instantiate(blueprint);
        bubble->SetActive(false);
        return bubble;
    };
    m_shield = makeBubble(m_shieldBlueprint);
    m_magnet = makeBubble(m_magnetBlueprint);
    m_noTouchTimer = 0;
    m_canPause = false;
}

void GameStateNormalGame::OnEnter() {
    GameStateBase::OnEnter();
    m_doingFirstPlaySequence = Game::Onboarding().ShouldTrigger(OnboardingTriggers::FIRST_STARTUP);
    m_level = m_doingFirstPlaySequence ? m_levelFirstPlay : m_levelNormal;
    if (!m_level) {
        Logging::LogError("The run has no level to play.");
        SkipToHome();
        return;
    }
    m_minCombo = m_doingFirstPlaySequence ? MIN_COMBO_TUTE : MIN_COMBO;
    m_score.InitSession();
    if (m_shield) m_shield->SetActive(false);
    if (m_magnet) m_magnet->SetActive(false);
    m_sessionTime = 0;
    m_sessionGems = 0;
    m_sessionEventCurrency = 0;
    m_comboTimer = 0;
    m_comboCount = 0;
    m_doComboCountdown = false;
    m_showingPauseScreen = false;
    m_canPause = false;
    m_sessionStarsCollected = 0;
    m_frenzyPowerupActive = m_multiplierPowerupActive = m_shieldPowerupActive = m_magnetPowerupActive = false;
    m_passedFirstControls = false;

    if (!Game::Player()) {
        // The home's launch and the first start's intro hand over the fish they launched. A run entered any other
        // way puts the selected fish in the water just below the camera, rather than play without one.
        const Vec2 camera = Game::Camera()->Position();
        const Ref<Fish> fish = Game::Entities()->Spawn<Fish>("fish", Game::Instance()->GetSelectedCharacter(),
                                                             Vec3(camera.x, camera.y - 4.0f, 0.0f));
        if (fish) {
            fish->SetMovementType(Fish::MovementType::IN_GAME, true);
            fish->SetVelocity(Vec3(0, Level::BASE_SPEED, 0));
            Game::Instance()->SetPlayer(fish);
            Game::Camera()->SetTarget(fish.Get(), 0, 0.5f, true);
            Game::Camera()->SetScrollLockVertical(camera.x);
        }
    }
    if (const Ref<Fish> fish = Game::Player()) fish->InitSessionGame();
    if (const Ref<::Fluid> fluid = Game::Fluid()) {
        fluid->SetLetterbox(true);
        // The home's water came up with the view and goes on above it for the run's first seconds, thick with the
        // tank's ink. The starting zone's colours are brighter at a thin film than the tank's, and under them its thin
        // ink showed as one smooth pale sheet over the upright window, brighter than the tank the run rose from. Its
        // thin ink is taken out as it comes in, and its thick curls keep the window's upper half inked. The wide
        // window's shorter water takes no more out: there its upper half would be left bare.
        const bool sideways = Game::Camera()->GetAspect() > 1.0f;
        fluid->HoldWaterInView(false, Fluid::HELD_WATER_REACH,
                               sideways ? Fluid::ABOVE_THIN : SET_OFF_ABOVE_THIN_UPRIGHT);
        fluid->SetStirrersStayInTheClimb(true);
        fluid->CarryInkAsUpright(true);
    }

    if (m_doingFirstPlaySequence) {
        m_introSequence = Game::Instance()->StartSequence(SequenceFirstPlay());
    } else {
        const Ref<MissionManager> missions = Game::Missions();
        const bool isMissionActive = missions && missions->InitSession(MissionFishId());
        m_introSequence = Game::Instance()->StartSequence(SequenceNormalPlay(isMissionActive));
    }

    m_level->SetActive(true);
    m_level->InitSession(Game::Camera()->GetScrollLockVertical());
    UpdatePrizeReminders();
    if (const Ref<MissionManager> missions = Game::Missions()) missions->ResetTimeSinceLastSequenceShape();
}

std::string GameStateNormalGame::MissionFishId() {
    std::string fish = Game::Instance()->GetSelectedCharacter();
    const bool changing = Game::PlayerOptions().GetCustomOption("CHANGEE_ENABLED");
    if (fish == MissionManager::MAGIC_RANDOM_FISH && changing) return Game::Missions()->GetCurrentRandomSelectedFish();
    return fish;
}

void GameStateNormalGame::UpdatePrizeReminders() {
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    const float contiguous = Game::Stats().GetStatPersistent("sessionsContiguous");
    // Now and then, between runs, the home reminds the player of a machine that can be afforded.
    if (LiveEventPelluna* events = Game::LiveEvents(); events && events->IsEventActive()) {
        const int plays = events->GetNumPrizePlays();
        if (events->CanAffordEventcano() &&
            std::fmod(contiguous, static_cast<float>(plays + 3)) == static_cast<float>(plays + 2)) {
            onboarding.UnAcknowledgePoint(OnboardingTriggers::EVENT_MACHINE);
            onboarding.AcknowledgePoint(OnboardingTriggers::MORE_PRIZES, false, false);
            return;
        }
    }
    onboarding.AcknowledgePoint(OnboardingTriggers::EVENT_MACHINE, false, false);
    const int pachinko = static_cast<int>(Game::Stats().GetStatPersistent("pachinkoSessions"));
    const Ref<OfferManager> offers = Game::Offers();
    const bool canAffordAndPrizesLeft =
        offers && Game::Inventory()->CanAfford(CurrencyCodes::SOFT, offers->GetPrizeMachineCost()) &&
        offers->GetPrizes().GetNumAvailable(OfferManager::PrizeSet::NORMAL) > 3;
    if (pachinko >= 1 && pachinko <= 9 && canAffordAndPrizesLeft &&
        std::fmod(contiguous, static_cast<float>(pachinko + 3)) == static_cast<float>(pachinko + 2)) {
        onboarding.UnAcknowledgePoint(OnboardingTriggers::MORE_PRIZES);
    } else {
        onboarding.AcknowledgePoint(OnboardingTriggers::MORE_PRIZES, false, false);
    }
}

void GameStateNormalGame::OnExit() {
    GameStateBase::OnExit();
    if (m_uiInGame) m_uiInGame->Hide();
    // Multi-touch is never switched on by the game, so there is nothing to switch off.
    m_introSequence.Stop();
    m_introSequence = {};
    m_advertPowerupSequence.Stop();
    m_advertPowerupSequence = {};
    if (const Ref<::AquariumBackground> background = Game::AquariumBackground()) Tween::CancelAll(background->Owner());
    m_sequenceMissionUICycleRoutine.Stop();
    m_sequenceMissionsWrongShapeRoutine.Stop();
}

void GameStateNormalGame::UpdateState() {
    GameStateBase::UpdateState();
    if (m_level) m_level->UpdateLevel();
    if (const Ref<MissionManager> missions = Game::Missions()) missions->UpdateInGame(Time::Delta());
    UpdateTouchZones();
    if (m_doComboCountdown) {
        if (m_combo) m_combo->SetComboFillAmount(m_comboTimer);
        if (m_comboTimer <= 0) {
            if (m_comboCount < m_minCombo) {
                m_comboCount = 0;
                m_doComboCountdown = false;
            } else {
                FinalizeCombo();
            }
        }
        m_comboTimer -= Time::Delta();
    }
    // High above the tank its backdrop is out of sight, and needs no drawing.
    const Ref<::AquariumBackground> background = Game::AquariumBackground();
    if (background && Game::Camera()->Position().y > 60) background->Hide();
    Game::Orientation().UpdateOrientation();
}

void GameStateNormalGame::UpdateTouchZones() {
    const Ref<UI> ui = Game::Ui();
    const bool panelUp = ui && ((ui->Mission() && ui->Mission()->IsShowing()) ||
                                (ui->AdvertPowerup() && ui->AdvertPowerup()->IsShowing()) ||
                                (ui->NoAdvertPowerup() && ui->NoAdvertPowerup()->IsShowing()));
    if (m_showingPauseScreen || !m_uiInGame || panelUp) return;
    bool touchingControl = false;
    if (Input::TouchCount() > 0) {
        const float y = Input::GetTouch(0).position.y;
        const float height = static_cast<float>(Screen::Height());
        if (y > FORBIDDEN_ZONE_BOTTOM * height && y < FORBIDDEN_ZONE_TOP * height) {
            m_uiInGame->SetTouchingForbiddenZone();
        } else {
            touchingControl = y < CONTROL_ZONE_TOP * height;
        }
        m_noTouchTimer = 0;
    } else if (m_doingFirstPlaySequence && !m_passedFirstControls) {
        m_noTouchTimer += Time::Delta();
        if (m_noTouchTimer > NO_TOUCH_TUTORIAL_THRESHOLD) {
            m_uiInGame->ForceTutorialPause();
            m_noTouchTimer = 0;
        }
    }
    m_uiInGame->SetTouchingControlZone(touchingControl);
}

bool GameStateNormalGame::SetPaused(bool paused, bool controlPauseScreen) {
    if (!m_canPause || (paused && !FishAlive())) return false;
    Game::Instance()->SlowMoEffect().SetTimeScale(paused ? 0.0f : 1.0f);
    if (Game::Music()) Game::Music()->SetQuiet(paused);
    if (controlPauseScreen) {
        if (m_uiInGame) m_uiInGame->SetPaused(paused);
        m_showingPauseScreen = paused;
    }
    return true;
}

void GameStateNormalGame::OnReturnToApp() {
    if (Game::Ui() && Game::Ui()->AdvertPowerup() && Game::Ui()->AdvertPowerup()->IsShowing()) return;
    if (Game::Ui() && Game::Ui()->DialogManager().IsDialogUp()) return;
    SetPaused(true, true);
}

void GameStateNormalGame::OnCloudSaveRestored() {
    if (FishAlive()) Game::Player()->Die();
}

float GameStateNormalGame::GetLevelSpeed() const { return m_level ? m_level->GetCurrentSpeed() : ::Level::BaseSpeed(); }

void GameStateNormalGame::SkipToHome() { SwitchState("HOME"); }

// The end of the run.

void GameStateNormalGame::OnPlayerDie(Fish&) {
    m_introSequence.Stop();
    m_introSequence = {};
    if (const Ref<UIMission> card = Game::Ui() ? Game::Ui()->Mission() : nullptr; card && card->IsShowing()) {
        card->HideMission(false);
    }
    if (Game::Instance()) HapticExtentions::VibrateOnDeath(Game::ZarnHaptic());
    Game::Instance()->StartSequence(ModeFail());
}

Sequence GameStateNormalGame::ModeFail() {
    if (const Ref<::Fluid> fluid = Game::Fluid()) {
        fluid->EnableTopBrush(false);
        fluid->EnableBottomBrush(false);
        fluid->CancelFluidTweens();
        fluid->GetInk().SetFishInk(nullptr);
        // The view stops here, and so does the zone's current: streaming on past the stirrers, it would draw their
        // daubs out into upright plumes behind the results, and carry the water up and away from the window's foot,
        // where nothing lays more, leaving a bare band along it within a second. Only the current through the water
        // is taken out, at once, and the wind that drives it: its eddies turn on as they were, for a field cleared of
        // them too set out again from the stirrers alone, which drew their daubs out into plumes of their own.
        if (const Ref<LevelZone> zone = m_level ? m_level->GetCurrentZone() : nullptr) {
            const FluidParams& water = zone->FluidParams();
            fluid->SetAmbientWind(zone->Mirror() == -1 ? 180.0f - water.m_windDirection : water.m_windDirection, 0,
                                  water.m_ambientDampening, 0.0f);
        }
        fluid->StillTheCurrent();
        // Nor does the climb bring fresh water in past the stirrers any more: painting on into the same still water,
        // they would fill it behind the results to one flat pale sheet. The zone's inks fade faster from here, so that
        // the water stays curls of colour with dark water between them.
        const float fade = RESULTS_INK_FADE;
        const Vec4 now = fluid->GetInk().Params().InkDissapation();
        fluid->SetInkDissapation(Vec4(now.x, std::max(now.y, fade), std::max(now.z, fade), now.w), 1.5f);
    }
    DeactivatePowerup(PowerupDefinition::TOTAL);
    Sound::Play("death");
    if (Game::Music()) Game::Music()->StopMusic();
    Game::Camera()->DoCameraShake(0.2f, 0.04f, 0.6f, Shake::ShakeFade::LINEAR, Shake::ShakeMovement::COS);

    const bool firstPlay = m_doingFirstPlaySequence;
    if (firstPlay) {
        Game::Onboarding().AcknowledgePoint(OnboardingTriggers::FIRST_STARTUP);
        // The first run has no results to bank its shells on leaving. Left as the run's, they would count again as
        // shells of the next run, on its counter, its results and its shell mission.
        Game::Inventory()->ApplySessionCurrencies();
        if (m_uiInGame) m_uiInGame->OnPlayerDie();
        const Vec2 camera = Game::Camera()->Position();
        Game::Particles()->Spawn("fadeToWhite", Vec3(camera, 0.0f));
        co_await TimeManager::GetWait(2.0f);
        SkipToHome();
    } else {
        Game::Camera()->SetTarget(nullptr);
        if (m_comboCount >= m_minCombo) {
            FinalizeCombo();
            co_await TimeManager::GetWait(0.2f);
        }
        m_score.Submit();
        HandSessionRewardsHome();
        if (LiveEventPelluna* events = Game::LiveEvents()) events->SaveState();
        if (AnalyticsFeature* analytics = Game::GetFeature<AnalyticsFeature>()) {
            const Ref<LevelZone> zone = m_level ? m_level->GetCurrentZone() : nullptr;
            AnalyticsExtensions::PostEndNormalGame(*analytics, m_score.Points(), Game::Inventory()->SessionCoins(),
                                                   zone ? zone->Id() : "", m_sessionTime,
                                                   Game::Instance()->GetSelectedCharacter());
        }
        if (m_uiInGame) m_uiInGame->OnPlayerDie();
        if (LeagueManagerFeature* league = Game::WeeklyLeague(); league && league->IsEnabledAndLoggedIn()) {
            league->RequestAddXp(TitleConfigPelluna::XP_EVENT_GAME_COMPLETE, m_score.Points());
        }
        co_await TimeManager::GetWait(0.7f);
        SwitchState("RESULTS");
    }
    WriteSessionStats();
}

void GameStateNormalGame::WriteSessionStats() {
    m_numPlays += 1;
    StatsFeature& stats = Game::Stats();
    stats.AdjustStat("sessionsTotal", 1, true);
    stats.AdjustStat("sessionsContiguous", 1, true);
    stats.AdjustStat("sessionMins", m_sessionTime * 0.016666668f, true);
    OnboardingManagerPelluna& onboarding = Game::Onboarding();
    if (!onboarding.ShouldTrigger(OnboardingTriggers::DISCORD_OFFER_YES_STATE) &&
        !onboarding.ShouldTrigger(OnboardingTriggers::DISCORD_OFFER_NO_STATE)) {
        stats.AdjustStat("sessionsSinceDiscordOffer", 1, true);
    }
    stats.AdjustStat("scoreTotal", static_cast<float>(m_score.Points()), true);
    stats.AdjustStat("totalStarsCollected", static_cast<float>(m_sessionStarsCollected), true);
    if (const Ref<AchievementManager> achievements = Game::Achievements())
        achievements->OnStarCollected(m_sessionStarsCollected);
    if (GameServicesFeature* games = Game::GetFeature<GameServicesFeature>(); games && games->IsLoggedIn()) {
        const auto total = static_cast<int64_t>(std::nearbyint(stats.GetStatPersistent("totalStarsCollected")));
        Logging::LogAlways("GameServices : Submitting total stars collected to game services - {}", total);
        games->SubmitScore(total, LeaderboardDefines::LeaderboardIds::TOTAL_STARS_COLLECTED);
    }
    if (m_level) m_level->EndLevel();
    PreparePostGameAdvert();
}

void GameStateNormalGame::HandSessionRewardsHome() {
    // The shells stay the run's until the results are left; the home only presents them.
    const Ref<GameStateHome> home = Game::State()->StateHome();
    if (!home) return;
    home->AddSessionReward(AwardRecord(CurrencyCodes::SOFT, Game::Inventory()->SessionCoins(), AwardType::CURRENCY));
    home->AddSessionReward(AwardRecord(CurrencyCodes::PREMIUM, m_sessionGems, AwardType::CURRENCY));
    home->AddSessionReward(AwardRecord(CurrencyCodes::EVENT, m_sessionEventCurrency, AwardType::CURRENCY));
}

void GameStateNormalGame::PreparePostGameAdvert() {
    AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>();
    const Ref<GameStateHome> home = Game::State()->StateHome();
    if (!adverts || (home && home->GetSupressAdverts()) || !Game::IsOnline() ||
        !Game::Onboarding().HasTriggered(OnboardingTriggers::READY_FOR_ADVERTS)) {
        return;
    }
    const auto slot = adverts->GetNextAdOffer("postGameRewarded");
    if (slot && slot->IsDue(Game::TimeManager().Now())) adverts->PrepareAd(AdOfferTypes::REWARDED);
}
