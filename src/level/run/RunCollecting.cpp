// The run state's collecting: points, currencies, combos and powerups.

#include <algorithm>
#include <functional>
#include <vector>
#include "minigames/achievements/AchievementManager.h"

#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Random.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/time/SlowMoControlPelluna.h"
#include "foundation/time/SlowMoProps.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/camera/ScreenShot.h"
#include "game/quality/Quality.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateResults.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/entities/LevelEntPickup.h"
#include "level/run/HapticExtentions.h"
#include "level/ui/UICombo.h"
#include "level/ui/UIInGame.h"
#include "live/events/LiveEventPelluna.h"
#include "minigames/missions/MissionManager.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidParams.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

using PickupType = TemplatePickup::PickupType;
using Vibration = ZarnHaptic::Vibration;

namespace {

// A bubble starts at ten times its final size (15 against 1.5) and closes in on the fish in 0.8 s;
// the shield-up effect is booked for 0.7 s, just before it settles.
constexpr float BUBBLE_START_SCALE = 15.0f;
constexpr float BUBBLE_SCALE = 1.5f;
constexpr float BUBBLE_TIME = 0.8f;
constexpr float SHIELD_UP_DELAY = 0.7f;

void Vibrate(Vibration vibration) {
    if (Game::Instance()) Game::ZarnHaptic().Vibrate(vibration);
}

void Glow(float value) {
    if (const Ref<Fish> fish = Game::Player()) fish->DoGlow(value);
}

// The player's fish can exist without being spawned, so both are checked; DeactivatePowerup relies
// on this before it reads the player's position.
bool FishAlive() {
    const Ref<Fish> fish = Game::Player();
    return fish && fish->IsSpawned();
}

void SetCameraEffect(Ref<SceneObject> effect, bool on) {
    if (effect) effect->SetActive(on);
}

}  // namespace

// Copies what the collecting needs out of the entity into a plain record, so CollectPickup works
// without the entity itself. Without a template the type, value and chain flag keep the defaults
// of CollectedPickup.
void GameStateNormalGame::Collect(LevelEntPickup& pickup, int amount) {
    CollectedPickup collected;
    if (const Ref<TemplatePickup> tpl = pickup.Template()) {
        collected.type = tpl->Type();
        collected.value = tpl->Value();
        // With a ComboMax of 5, sequence numbers up to 3 come before the last link and 4 is the
        // last.
        collected.chainLinkBeforeLast = pickup.GetSequenceNum() < tpl->ComboMax() - 1;
    }
    collected.multiplied = pickup.Modification() == LevelEntPickup::ModificationType::MULTIPLIER;
    collected.clusterMember = static_cast<bool>(pickup.ParentPickup());
    collected.zoneId = pickup.ZoneId();
    collected.position = pickup.Owner()->Position();
    CollectPickup(collected, amount);
}

// Gives the reward by type, then tells the missions and refreshes the combo. Cluster members and
// chain links before the last return early: they score and refresh the combo, but are not reported
// to the missions through OnPickup.
void GameStateNormalGame::CollectPickup(const CollectedPickup& pickup, int amount) {
    // Taken before AddStarPoints raises the count, so that ResetComboTime can pass on the old
    // level with the new one.
    const int prevCombo = m_comboCount;
    switch (pickup.type) {
        case PickupType::STAR:
            AddStarPoints(&pickup, amount);
            // Amounts up to 2 are very light, 3 and 4 light, and 5 or more medium.
            Vibrate(amount <= 2 ? Vibration::VERY_LIGHT : amount <= 4 ? Vibration::LIGHT : Vibration::MEDIUM);
            break;
        case PickupType::BIG_STAR:
        case PickupType::MISSION_STAR:
            AddStarPoints(&pickup, amount);
            Vibrate(Vibration::MEDIUM);
            break;
        case PickupType::DEFLECTOR:
        case PickupType::TOTAL:
        case PickupType::SEQUENCE_SHAPES: break;
        case PickupType::PREMIUM:
            m_sessionGems += amount;
            // Gems are reported to the inventory as won at once, and the session's count feeds the
            // HUD; coins below go in as session currency instead.
            Game::Inventory()->PremiumWon(amount);
            Glow(1.0f);
            if (m_uiInGame) m_uiInGame->UpdateCurrency("GM", m_sessionGems);
            Vibrate(Vibration::MEDIUM);
            break;
        case PickupType::COIN:
            Game::Inventory()->AddSessionCurrency(amount);
            Glow(0.5f);
            Vibrate(Vibration::MEDIUM);
            break;
        case PickupType::SCREEN_SHOT:
            CollectZoneScreenShot(pickup.zoneId);
            Vibrate(Vibration::HEAVY);
            break;
        case PickupType::MULTIPLIER:
        case PickupType::FRENZY:
        case PickupType::SHIELD:
        case PickupType::MAGNET:
            ActivatePowerup(pickup.type);
            if (Game::Instance()) HapticExtentions::PowerupPickup(Game::ZarnHaptic());
            break;
        case PickupType::MISSION_STARLING_SLOW:
        case PickupType::MISSION_STARLING_MED:
        case PickupType::MISSION_STARLING_FAST:
            AddStarPoints(&pickup, amount);
            if (m_level) m_level->m_canStartSpawningMissionPickups = true;
            if (const Ref<MissionManager> missions = Game::Missions(); missions && missions->CurrentActiveMission()) {
                missions->CurrentActiveMission()->ResetTime();
            }
            Vibrate(Vibration::MEDIUM);
            break;
        case PickupType::MISSION_CLUSTER:
            AddStarPoints(&pickup, amount);
            if (pickup.clusterMember) {
                Vibrate(Vibration::LIGHT);
                ResetComboTime(prevCombo);
                return;
            }
            break;
        case PickupType::MISSION_CHAIN:
            AddStarPoints(&pickup, amount);
            if (pickup.chainLinkBeforeLast) {
                Vibrate(Vibration::LIGHT);
                ResetComboTime(prevCombo);
                return;
            }
            Vibrate(Vibration::MEDIUM);
            break;
        case PickupType::EVENT_CURRENCY:
            // Tokens are the event's the moment they are caught; the run only counts them for its tally.
            if (LiveEventPelluna* events = Game::LiveEvents(); events && events->CurrencyCollect(amount)) {
                m_sessionEventCurrency += amount;
            }
            // Runs also when no event took the tokens: the tally is then unchanged, but the
            // missions below are still told the amount.
            if (m_uiInGame) m_uiInGame->UpdateCurrency("EV", m_sessionEventCurrency);
            Vibrate(Vibration::MEDIUM);
            break;
    }
    if (const Ref<MissionManager> missions = Game::Missions()) missions->OnPickup(pickup.type, amount);
    ResetComboTime(prevCombo);
}

// Adds `amount` to the score, but counts one star however large it is, and one combo step, or two
// for a multiplied pickup. The pickup's value only sets the glow: 5 glows at 0.5. A null pickup
// counts as value 1, not multiplied.
void GameStateNormalGame::AddStarPoints(const CollectedPickup* pickup, int amount) {
    const int value = pickup ? pickup->value : 1;
    if (pickup && pickup->multiplied) m_comboCount += 1;
    Glow(static_cast<float>(value) / 10.0f);
    // The countdown is held here until StartComboTimer, which the score gets as its callback, sets
    // it going again with the full time.
    m_doComboCountdown = false;
    m_comboCount += 1;
    m_sessionStarsCollected += 1;
    m_score.AddScore(amount, false, {this, &GameStateNormalGame::StartComboTimer});
}

void GameStateNormalGame::StartComboTimer() {
    m_comboTimer = COMBO_TIME;
    m_doComboCountdown = true;
}

// m_minCombo must not be zero. With a minimum of 10, a count of 25 is level 3, unless MAX_COMBO is
// lower.
int GameStateNormalGame::ComboLevel(int count) const { return std::min(count / m_minCombo + 1, MAX_COMBO); }

// One more for each full ten, up to 5: 9 gives 1, 10 gives 2, 49 gives 5, and from 50 on it stays
// 5. Unlike ComboLevel, it doesn't depend on m_minCombo.
int GameStateNormalGame::ComboMultiplier(int count) { return count > 49 ? 5 : count / 10 + 1; }

// Refills the combo's time but leaves the countdown flag as it is. The combo display is told only
// from the minimum count on, and gets the levels before and after the pickup.
void GameStateNormalGame::ResetComboTime(int prevCombo) {
    m_comboTimer = COMBO_TIME;
    if (m_comboCount >= m_minCombo && m_combo) {
        m_combo->SetComboCounter(ComboLevel(prevCombo), ComboLevel(m_comboCount), m_comboCount);
    }
}

// Pays out the combo and clears it. A count of 23 has multiplier 3 and pays 69 points on top of
// what its stars scored; a count under m_minCombo is cleared with no payout, statistic or mission
// credit.
void GameStateNormalGame::FinalizeCombo() {
    if (m_comboCount >= m_minCombo) {
        const int multiplier = ComboMultiplier(m_comboCount);
        const int total = multiplier * m_comboCount;
        m_score.AddScore(total, true);
        if (m_combo) m_combo->FinishCombo(total);
        if (const Ref<MissionManager> missions = Game::Missions()) {
            missions->OnComboPoints(total);
            missions->OnComboGet();
        }
        StatsFeature& stats = Game::Stats();
        stats.SetStatIfHigher("bestComboMultiplier", static_cast<float>(multiplier), true);
        // This statistic holds the payout, 69 in that example, not the number of combo steps.
        stats.SetStatIfHigher("bestCombo", static_cast<float>(total), true);
        if (multiplier == MAX_COMBO && Game::Achievements())
            Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::CUSTOM_5X_COMBO, 1);
    }
    m_comboCount = 0;
    m_doComboCountdown = false;
}

// Powerups.

void GameStateNormalGame::ActivatePowerup(PickupType type) {
    const Ref<GameCamera> camera = Game::Camera();
    // Each powerup raises its own flag, which DeactivatePowerup(TOTAL) and GetValidPowerup go by.
    // Types that aren't powerups return from the default case, before the statistic is counted.
    switch (type) {
        case PickupType::MULTIPLIER:
        case PickupType::FRENZY: {
            const bool multiplier = type == PickupType::MULTIPLIER;
            const PowerupDefinition powerup = multiplier ? PowerupDefinition::MULTIPLIER : PowerupDefinition::FRENZY;
            if (m_level) m_level->OnCollectedPowerup(powerup);
            if (Game::Music()) Game::Music()->PlayMusic("songPrizeMachine", false, 0);
            Glow(1.0f);
            if (camera) SetCameraEffect(multiplier ? camera->MultiplierEffect() : camera->FrenzyEffect(), true);
            SetPowerupFluid();
            (multiplier ? m_multiplierPowerupActive : m_frenzyPowerupActive) = true;
            if (m_uiInGame) m_uiInGame->ActivatePowerup(powerup);
            break;
        }
        case PickupType::SHIELD:
            if (m_level) m_level->OnCollectedPowerup(PowerupDefinition::SHIELD);
            Glow(1.0f);
            Sound::Play("shieldCollect");
            AttachBubble(m_shield);
            m_shieldPowerupActive = true;
            break;
        case PickupType::MAGNET:
            if (m_level) m_level->OnCollectedPowerup(PowerupDefinition::MAGNET);
            AttachBubble(m_magnet);
            Sound::Play("shieldCollect");
            m_magnetPowerupActive = true;
            break;
        default: return;
    }
    Game::Stats().AdjustStat("totalPowerups", 1, true);
}

// Puts the shield's or the magnet's bubble round the fish and books the shield-up effect. The
// booking is made even without a bubble or a fish; SpawnShieldUp looks at the fish again when it
// runs.
void GameStateNormalGame::AttachBubble(Ref<SceneObject> bubble) {
    const Ref<Fish> fish = Game::Player();
    if (bubble && fish) {
        bubble->SetParent(fish->Owner(), false);
        bubble->SetLocalPosition(Vec3(0));
        bubble->SetLocalScale(Vec3(BUBBLE_START_SCALE));
        // A bubble collected again may still be animating, and its old tweens would pull against
        // the new ones.
        Tween::CancelAll(bubble);
        Tween::Alpha(bubble, 1.0f, BUBBLE_TIME).From(0.0f);
        // OUT_BACK overshoots, so the bubble closes slightly tighter than 1.5 before it settles.
        Tween::Scale(bubble, Vec3(BUBBLE_SCALE), BUBBLE_TIME).Ease(EaseType::OUT_BACK);
        bubble->SetActive(true);
    }
    Tween::DelayedCall(nullptr, SHIELD_UP_DELAY, {this, &GameStateNormalGame::SpawnShieldUp});
}

void GameStateNormalGame::SpawnShieldUp() {
    const Ref<Fish> fish = Game::Player();
    // The fish may have gone in the 0.7 s since the pickup.
    if (!fish || !fish->IsSpawned() || !Game::Particles()) return;
    if (const Ref<EntityParticle> particle = Game::Particles()->Spawn("shieldUp", fish->Owner()->Position())) {
        particle->Owner()->SetParent(fish->Owner(), true);
    }
    Sound::Play("shieldUp");
}

// Takes the bubble off the fish and hides it. The tweens are cancelled because a powerup can end
// within the 0.8 s of its bubble's opening animation. AttachBubble sets parent, place and scale
// anew next time.
void GameStateNormalGame::DetachBubble(Ref<SceneObject> bubble) {
    if (!bubble) return;
    Tween::CancelAll(bubble);
    bubble->SetParent(nullptr, true);
    bubble->SetActive(false);
    Sound::Play("shieldExplode");
}

void GameStateNormalGame::SetPowerupFluid() {
    const Ref<::Fluid> fluid = Game::Fluid();
    if (!fluid || !fluid->IsFluidSupported()) return;
    float speed = 1.0f;
    switch (Game::Quality().GetHardwareTier()) {
        case HardwareTiers::LOWEST: speed = 2.0f; break;
        case HardwareTiers::LOW: speed = 1.5f; break;
        case HardwareTiers::HIGH: speed = 0.8f; break;
        default: break;
    }
    fluid->SetFluidSpeedMod(speed, 0);
    fluid->SetViscosityMod(1.5f, 0);
    fluid->SetVorticityMod(4.0f, 0);
    fluid->SetVelocityDissapationMod(10.0f, 0);
    fluid->SetInkDissapation(Vec4(0.06f, 0.02f, 0.01f, 0.0f), 0);
}

// Ends one powerup, or with TOTAL each one that is active. A null `fluidParams` leaves the fluid
// as it is, so a caller that wants the zone's look back after a multiplier or frenzy has to pass
// the parameters.
void GameStateNormalGame::DeactivatePowerup(PowerupDefinition powerup, const FluidParams* fluidParams) {
    const Ref<GameCamera> camera = Game::Camera();
    switch (powerup) {
        case PowerupDefinition::MULTIPLIER:
        case PowerupDefinition::FRENZY: {
            const bool multiplier = powerup == PowerupDefinition::MULTIPLIER;
            if (camera) SetCameraEffect(multiplier ? camera->MultiplierEffect() : camera->FrenzyEffect(), false);
            if (Game::Music()) Game::Music()->PlayMusic("songInGame", true, 0);
            Sound::Play("bonusEnd");
            (multiplier ? m_multiplierPowerupActive : m_frenzyPowerupActive) = false;
            break;
        }
        case PowerupDefinition::SHIELD:
            // The cleared hazards, explosion, shake and slow motion need a living fish; the bubble
            // and the flag go either way, so the shield can also be ended after a death.
            if (FishAlive()) {
                if (m_level) m_level->ClearOnScreenHazards();
                const Vec3 position = Game::Player()->Owner()->Position();
                if (Game::Particles()) Game::Particles()->Spawn("shieldExplode", position);
                if (camera)
                    camera->DoCameraShake(0.3f, 0.04f, 1.0f, Shake::ShakeFade::LINEAR, Shake::ShakeMovement::COS);
                if (m_shieldExplode) Game::Instance()->SlowMoEffect().DoSloMo(m_shieldExplode);
            }
            DetachBubble(m_shield);
            m_shieldPowerupActive = false;
            break;
        case PowerupDefinition::MAGNET:
            DetachBubble(m_magnet);
            m_magnetPowerupActive = false;
            break;
        case PowerupDefinition::TOTAL:
            // The nested calls name just the powerup, so the caller's `fluidParams` are applied
            // once, below, after the flags are down. The tests keep the end sounds from playing
            // for powerups that were not running.
            if (m_multiplierPowerupActive) DeactivatePowerup(PowerupDefinition::MULTIPLIER);
            if (m_frenzyPowerupActive) DeactivatePowerup(PowerupDefinition::FRENZY);
            if (m_shieldPowerupActive) DeactivatePowerup(PowerupDefinition::SHIELD);
            if (m_magnetPowerupActive) DeactivatePowerup(PowerupDefinition::MAGNET);
            break;
        case PowerupDefinition::NONE: break;
    }
    if (fluidParams && Game::Fluid()) {
        Game::Fluid()->SetFluidParams(*fluidParams, 1.0f, FluidParams::PlayerColourOverride::NORMAL_GAME,
                                      m_level && m_level->GetCurrentZone() && m_level->GetCurrentZone()->Mirror() < 0);
    }
    if (m_uiInGame) m_uiInGame->DeactivatePowerup(powerup);
}

// Picks a powerup that can join the running ones, or NONE. Beside a frenzy or multiplier it is the
// shield, or the magnet if the shield runs too, or NONE if both do. Beside the magnet alone it is
// the shield, and beside magnet and shield NONE.
PowerupDefinition GameStateNormalGame::GetValidPowerup() {
    if (m_frenzyPowerupActive || m_multiplierPowerupActive) {
        if (!m_shieldPowerupActive) return PowerupDefinition::SHIELD;
        if (!m_magnetPowerupActive) return PowerupDefinition::MAGNET;
        return PowerupDefinition::NONE;
    }
    if (m_magnetPowerupActive) return m_shieldPowerupActive ? PowerupDefinition::NONE : PowerupDefinition::SHIELD;
    // The integer range leaves out its upper end, so this casts 1, 2 or 3 and depends on the order
    // of PowerupDefinition's values; reordering that enum changes what can come.
    if (!m_shieldPowerupActive) return static_cast<PowerupDefinition>(Random::Range(1, 4));
    // Only the shield runs here, and the other three get about a third each: 0.5 gives the
    // multiplier.
    const float v = Random::Value();
    if (v <= 0.33f) return PowerupDefinition::FRENZY;
    if (v <= 0.66f) return PowerupDefinition::MULTIPLIER;
    return PowerupDefinition::MAGNET;
}

// Pays one coin without going through CollectPickup, so it makes the calls itself: session
// currency, the missions' coin pickup, glow and combo time. The combo count stays as it is.
void GameStateNormalGame::CollectSecretCurrency(Vec3 position) {
    Game::Inventory()->AddSessionCurrency(1);
    if (const Ref<MissionManager> missions = Game::Missions()) missions->OnPickup(PickupType::COIN, 1);
    Glow(0.5f);
    if (Game::Particles()) {
        Game::Particles()->Spawn("currencyCollect", position);
        Game::Particles()->Spawn("secretShell", position, Math::AngleAxis(-90.0f, Vec3(1, 0, 0)));
    }
    Sound::Play("currencyCollect");
    Vibrate(Vibration::MEDIUM);
    ResetComboTime(m_comboCount);
    if (Game::Achievements())
        Game::Achievements()->OnCustomUnlock(AchievementDefinition::ACHIEVEMENT_TYPE::CUSTOM_BETWEEN_ASTEROIDS, 1);
}

void GameStateNormalGame::CollectZoneScreenShot(const std::string& zoneId) {
    Sound::Play("cameraFlash");
    // Stored because the capture's callback brings only the texture; OnZonePhoto reads the zone
    // from here.
    m_photoZone = zoneId;
    const Ref<GameCamera> camera = Game::Camera();
    const Ref<ScreenShot> capture = camera ? camera->ScreenCapture() : nullptr;
    // With no capture the zone still counts as collected: a null photo skips the sharing and the
    // award but reaches OnNewZoneCollected.
    if (!capture) return OnZonePhoto(nullptr);
    // The photo is of the zone, not of the powerups' bubbles.
    ShowPowerupBubbles(false);
    capture->TakeScreenie(1, {this, &GameStateNormalGame::OnZoneScreenShot}, false,
                          GameStateResults::SCREENIE_CAM_Y_OFFSET, GameStateResults::SCREENIE_CAM_Z_OFFSET);
}

void GameStateNormalGame::OnZoneScreenShot(const Texture& photo) { OnZonePhoto(&photo); }

void GameStateNormalGame::OnZonePhoto(const Texture* photo) {
    if (Game::Ui()) Game::Ui()->DoScreenFlash();
    const Ref<GameStateMachine> states = Game::State();
    if (photo && states && states->StateHome()) {
        // Kept for sharing; the capture's texture is the camera's and lives on.
        states->StateHome()->SetLastScreenShot(const_cast<Texture*>(photo));
    }
    // There is one m_photoZone, so this names the zone of the latest request.
    if (photo && states && states->StateResults()) states->StateResults()->SetDeferredNewZoneAward(m_photoZone, photo);
    if (m_level) m_level->OnNewZoneCollected();
    ShowPowerupBubbles(true);
}

// Goes by the flags, so a powerup that ends while the photo is being taken keeps its bubble hidden
// when the others come back.
void GameStateNormalGame::ShowPowerupBubbles(bool show) {
    if (m_shield && m_shieldPowerupActive) m_shield->SetActive(show);
    if (m_magnet && m_magnetPowerupActive) m_magnet->SetActive(show);
}

namespace {
/// Despawns the spawned pickups that pass the test; the list is copied first, since each despawn changes it.
void DespawnPickupsWhere(const std::function<bool(LevelEntPickup&)>& test) {
    const std::vector<Ref<EntityBase>>* active = nullptr;
    if (!Game::Entities() || !Game::Entities()->GetActiveEntities("pickup", active)) return;
    const std::vector<Ref<EntityBase>> pickups = *active;
    for (const Ref<EntityBase>& entity : pickups) {
        const Ref<LevelEntPickup> pickup = entity.As<LevelEntPickup>();
        // Spawned is checked for each one in turn, as an earlier despawn in this loop may have
        // taken it along.
        if (pickup && pickup->IsSpawned() && test(*pickup)) pickup->Despawn();
    }
}
}  // namespace

void GameStateNormalGame::ClearPickups(PickupType type) {
    DespawnPickupsWhere([type](LevelEntPickup& pickup) { return pickup.Template() && pickup.Type() == type; });
}

void GameStateNormalGame::DespawnPickups() {
    // With the camera at y 100 the limit is 112: a pickup at 113 goes, one at 112 stays.
    const float limit = Game::Camera()->Position().y + 12.0f;
    DespawnPickupsWhere([limit](LevelEntPickup& pickup) { return pickup.Owner()->Position().y > limit; });
}

void GameStateNormalGame::DoSequenceMissionUICycle() {
    if (!m_uiInGame) return;
    // The handle holds one run, so the old one is stopped first; otherwise two cycles could work
    // the same UI at once.
    m_sequenceMissionUICycleRoutine.Stop();
    m_sequenceMissionUICycleRoutine = Game::Instance()->StartSequence(m_uiInGame->DoSequenceMissionUICycle());
}

void GameStateNormalGame::DoWrongSequenceShapeUIRoutine() {
    if (!m_uiInGame) return;
    // A handle of its own, so a wrong shape restarts this routine without stopping the cycle
    // above.
    m_sequenceMissionsWrongShapeRoutine.Stop();
    m_sequenceMissionsWrongShapeRoutine = Game::Instance()->StartSequence(m_uiInGame->DoWrongSequenceShapeUIRoutine());
}
