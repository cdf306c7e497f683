// The home's ways out and in: the launch of a run, the machines' buttons, the first look at the aquarium and the
// settling after the splash.
#include <cmath>
#include <numbers>

#include "aquarium/Aquarium.h"
#include "aquarium/AquariumBackground.h"
#include "aquarium/characters/AquariumClam.h"
#include "aquarium/decorations/AquariumSkin.h"
#include "aquarium/volcano/Volcano.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "foundation/motion/MathUtils.h"
#include "framework/player/PlayerOptions.h"
#include "framework/player/StatsFeature.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/onboarding/OnboardingManagerPelluna.h"
#include "game/save/GameSavePelluna.h"
#include "game/states/GameStateMachine.h"
#include "home/GameStateHome.h"
#include "home/fish/FishMovementControl.h"
#include "home/ui/UIHome.h"
#include "level/GameStateNormalGame.h"
#include "level/GameStatePrize.h"
#include "live/events/LiveEventPelluna.h"
#include "live/events/ui/UIEventPanel.h"
#include "minigames/achievements/AchievementManager.h"
#include "minigames/missions/MissionManager.h"
#include "services/adverts/AdProviderFeature.h"
#include "ui/audio/MusicManager.h"
#include "ui/audio/Sound.h"
#include "ui/haptics/ZarnHaptic.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTemplate.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

namespace {
using Scatter = GameStateHome::FishMovementControl::FishScatterType;
constexpr int LAUNCH_CURVE_POINTS = 10;

std::string ChangeeOption() { return GameSavePelluna::KeyName(GameSavePelluna::KeyInt::CHANGEE_ENABLED); }

/// One unit behind the fish along its heading, so that the curve leaves in the way the fish faces.
Vec2 BehindFish(const Fish& fish) {
    const float facing =
        fish.Scaler() ? glm::degrees(glm::eulerAngles(fish.Scaler()->LocalRotation()).z) : fish.Facing();
    const float heading = glm::radians(Fish::WrapRotation(facing) + 90.0f);
    return fish.Position() - Vec2(std::cos(heading), std::sin(heading));
}

/// How far up the fish's prize colours the home's water reaches: to its outer colour.
constexpr float TANK_PRIZE_COLOURS = 0.2f;

/// The fish's prize colours as the home's water wears them while the fish aims. The machine's water is thin, and
/// only its freshest daubs reach the glow and the white at the top of the colours; the tank is thick with ink all
/// over, and even in the fish's pale inner colour, over the clock's second ink, it would wash out milky from wall to
/// wall. So the tank wears the deep end of the fish's colours: its thickest ink the fish's outer colour.
Gradient TankPrizeColours(const Gradient& prize) {
    std::vector<Gradient::Key> keys;
    for (const Gradient::Key& key : prize.Keys()) {
        if (key.time < TANK_PRIZE_COLOURS) keys.push_back({key.time / TANK_PRIZE_COLOURS, key.color});
    }
    keys.push_back({1.0f, prize.Evaluate(TANK_PRIZE_COLOURS)});
    return Gradient(keys);
}
}  // namespace

void GameStateHome::PreparePreRunAdvert(bool hasMission) {
    AdProviderFeature* adverts = Game::GetFeature<AdProviderFeature>();
    if (!hasMission || !adverts || Game::Stats().GetStatPersistent("totalPowerups") <= 3) return;
    if (adverts->IsOfferDue("offerPreGame")) adverts->PrepareAd(AdOfferTypes::REWARDED);
}

float GameStateHome::VolcanoLaunchY() const {
    if (const Ref<::Volcano> volcano = PrizeVolcano()) return volcano->GetLaunchPosition().y;
    return m_aquarium->GroundLevel() + 2.0f;
}

Sequence GameStateHome::SequenceToNormalGame() {
    if (m_uiHome) m_uiHome->DismissTopBar(false);
    if (const Ref<MusicManager> music = Game::Music()) {
        music->PlayMusic("songInGame");
        music->SetQuiet(false);
    }
    m_selected = GetSelectedFish();
    const Ref<Fish> fish = m_selected;
    if (!fish) co_return;
    Game::Instance()->SetPlayer(fish);
    // From here the view goes where the launch takes it, and the home's water with it: the run opens on that water.
    if (const Ref<::Fluid> fluid = Game::Fluid()) fluid->HoldWaterInView(true);
    // The changing fish draws the fish it becomes now, and only that fish's mission counts.
    const bool changing = fish->GetItem() && fish->GetItem()->ItemId == MissionManager::MAGIC_RANDOM_FISH &&
                          Game::PlayerOptions().GetCustomOption(ChangeeOption());
    bool hasMission = false;
    if (changing) {
        hasMission = PickRandomFish();
    } else if (const Ref<MissionManager> missions = Game::Missions(); missions && fish->GetItem()) {
        hasMission = missions->InitSession(fish->GetItem()->ItemId);
    }
    if (const Ref<AchievementManager> achievements = Game::Achievements()) achievements->InitSession();
    PreparePreRunAdvert(hasMission);

    Sound::Play("uiGo");
    const Ref<FishTemplate> tpl = fish->Template();
    if (const Ref<::Fluid> fluid = Game::Fluid()) {
        // The tank keeps its water for the fish's return; the run's zones take the grid meanwhile.
        fluid->KeepWater();
        fluid->SetInkGradient(tpl->InkColor(), 0, 1.0f, true);
    }
    // The run is steered with one finger here: the pointer is a mouse, so there is no second touch to switch on.

    const Ref<GameCamera> camera = Game::Camera();
    const Vec2 start{camera->Position().x, VolcanoLaunchY()};
    m_fishControl->ScatterAllExcept(fish, start.x, Scatter::HORIZONTAL);
    fish->SetTransitioningToGame(true);
    // Its mission badge belongs to the tank, where the fish is tapped for its mission: it is not carried up out of the
    // water and into the run.
    fish->SetMissionBadge(nullptr, false);

    MathUtils::CatmullRomCurve2D curve(LAUNCH_CURVE_POINTS);
    curve.AddPoint(BehindFish(*fish));
    curve.AddPoint(fish->Position());
    curve.AddPoint({start.x + Random::Range(-3.5f, 3.5f), start.y + 7.0f + Random::Range(-0.5f, 1.5f)});
    curve.AddPoint({start.x + Random::Range(-3.5f, 3.5f), Random::Range(1.0f, 3.0f)});
    curve.AddPoint({start.x, 2.0f});
    curve.AddPoint({start.x, start.y + 14.0f});
    curve.AddPoint({start.x, start.y + 15.0f});
    fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
    fish->SetMoveTargetCurve(curve, 1.0f, Fish::ReachTargetAction::HOLD, {}, 1.0f);

    co_await Seconds(0.3f);
    camera->SetTarget(fish.Get(), CAMERA_OFFSET_IN_GAME, 1.5f, false);
    camera->SetScrollLockVertical(start.x);
    s_aquariumBackground->ShowBackgroundPadding(true);

    co_await Seconds(0.55f);
    if (const Ref<EntityParticle> burst = Game::Particles()->Spawn("fishStart", Vec3(fish->Position(), 0.0f))) {
        burst->SetStartColour(tpl->EffectsColor());
    }
    if (changing) SwapToRandomFish();
    // From here on the fish may wear the drawn fish's template.
    const Ref<FishTemplate> runTpl = fish->Template();
    if (const Ref<::Fluid> fluid = Game::Fluid()) fluid->GetInk().SetFishInk(runTpl);

    co_await Seconds(0.15f);
    fish->TweenScale(runTpl->InGameScale(), 1.0f, EaseType::LINEAR);
    fish->SetMovementType(Fish::MovementType::IN_GAME, true);
    if (const Ref<::Fluid> fluid = Game::Fluid()) fluid->SetInkGradient(runTpl->InkColor(), 0, 1.0f, true);

    // The run begins when the camera's view has risen clear of the aquarium, however long that takes.
    const float aquariumTop = AquariumBounds().Max().y;
    co_await Until([camera, aquariumTop] { return camera->GetScreenBounds().y >= aquariumTop; });
    SwitchState(GameStateNormalGame::ID);
}

Sequence GameStateHome::SequenceFirstEntry() {
    // The clam sleeps bare until the new player arrives; it wakes as the wormhole opens, and its plants grow back.
    m_aquarium->HideClamGreenery();
    const Vec2 clam = ClamPosition();
    SetCameraTarget(clam, false);
    if (const Ref<MusicManager> music = Game::Music()) music->PlayMusic("songAmbient");
    const Ref<::Fluid> fluid = Game::Fluid();
    // The first run's water, held in the view as the home opened, comes down with it.
    const bool waterComesDown = fluid && fluid->WaterHeldInView();
    SetAquriumFluid(m_currentSkin, 0, waterComesDown);
    const Ref<AquariumClam> clamCharacter = Clam();
    if (clamCharacter) clamCharacter->SetAsleep(false);

    // The camera drops from far above the clam onto an aquarium seen small at first, as though from a distance.
    const Ref<GameCamera> camera = Game::Camera();
    CameraTarget high;
    high.SetPosition(clam.x, clam.y + 20.0f);
    Game::Particles()->Spawn("screenFlash", Vec3(high.Position(), 0.0f));
    camera->SetTarget(&high, 0, 0, false);
    camera->SetScrollLockHorizontal(NormalCameraHeight());
    camera->SetTarget(m_cameraTarget.get(), CAMERA_OFFSET_NORMAL, 6.0f, true);
    // On the long way down the eddies stay in the water, as in a climb: riding with the view, each would draw one
    // straight line down through the still water, and the home would open on pale bands hanging from its top. Water
    // that comes down with the view is the exception: there they ride with it, and stir it as at rest. Nor does the
    // band along the view's foot paint the water rising up through it: as the camera eases off the mark it would lay
    // one thick straight band across the water, which the view then passes down to.
    if (fluid) {
        fluid->SetStirrersStayInTheClimb(!waterComesDown);
        fluid->EnableBottomBrush(false);
    }

    const Ref<SceneObject> holder = SceneObject::Create("aquariumHolder");
    holder->SetPosition(Vec3(clam, 0.0f));
    m_aquarium->Owner()->SetParent(holder);
    holder->SetLocalScale(FirstEntryScale(camera->GetAspect()));
    co_await Seconds(5.0f);
    Tween::Scale(holder.Get(), Vec3(1), 3.5f).Ease(EaseType::IN_OUT_QUAD);
    co_await Seconds(3.6f);
    // The camera has come to rest: the eddies take their places in the view again, and the water stands in the world.
    if (fluid) {
        fluid->HoldWaterInView(false);
        fluid->SetStirrersStayInTheClimb(false);
        if (m_currentSkin) fluid->EnableBottomBrush(m_currentSkin->FluidParams().m_enableBottomBrush);
    }
    m_aquarium->Owner()->SetParent(nullptr);
    Destroy(holder);
    m_aquarium->ShowAquariumWormhole(camera->Position().x);
    co_await Seconds(0.5f);
    if (clamCharacter) {
        clamCharacter->SetAwake(false);
        clamCharacter->SetExpression(AquariumClam::ClamExpressions::EXCITED);
        clamCharacter->ReactNotReady();
    }
    co_await Seconds(0.5f);
    co_await m_aquarium->ShowClamGreenery();
    co_await Seconds(0.5f);

    m_aquarium->PopFromWormhole();
    const Ref<Fish> fish = m_fishControl->GetSelectedFish(WormholePos(), false);
    if (fish) {
        fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
        fish->SetMoveTarget(fish->Position() + Vec2(2.5f, -2.0f), Fish::MovementType::CONTROLLED,
                            Fish::ReachTargetAction::TO_AQUARIUM);
        if (fish->Scaler()) fish->Scaler()->SetLocalScale(0.2f);
        fish->SetScaleMultiplier(0.2f);
        fish->TweenScale(fish->Template()->AquariumScale(), 0.3f, EaseType::LINEAR);
        if (clamCharacter)
            clamCharacter->SetLookTarget(fish->Owner(), 20.0f, CharacterDisposition::ExpressionType::IDLE);
    }
    co_await Seconds(0.5f);
    m_aquarium->HideWormhole();
    co_await Seconds(0.4f);
    if (fish) {
        if (EntityExtensions::NotNullOrDespawned(fish.Get())) {
            fish->SetMoveTarget(camera->Position() + Vec2(-3.0f, 1.0f), Fish::MovementType::CONTROLLED);
        }
        co_await Seconds(0.6f);
        if (EntityExtensions::NotNullOrDespawned(fish.Get())) {
            fish->SetMoveTarget(camera->Position() + Vec2(2.0f, 3.0f), Fish::MovementType::CONTROLLED);
        }
        co_await Seconds(0.3f);
        if (EntityExtensions::NotNullOrDespawned(fish.Get())) fish->SetLookTarget(clam, 20.0f);
    }
    const CatalogItemDefinition* starter = Game::Inventory()->GetStartingFish();
    const Ref<MissionManager> missions = Game::Missions();
    if (starter && missions && !missions->MissionsState().IsFishAssigned(starter->ItemId)) {
        missions->ForceMission(starter->ItemId, MissionManager::SHELLS_MISSION);
    }
    // The first run banked its shells as it ended, with no results to count them in: the counter counts up to them
    // as the home opens.
    if (m_uiHome) m_uiHome->UpdateCurrency("ST");
    SetHomeState(HomeState::NORMAL);
}

float GameStateHome::FirstEntryScale(float aspect) {
    // 0.57 on a 9:16 screen, and larger on wider ones, so that the whole tank fits.
    return std::max(aspect, GameCamera::STANDARD_ASPECT) * 0.57f * (16.0f / 9.0f);
}

Vec2 GameStateHome::ClamPosition() const {
    const Ref<SceneObject> clam = m_aquarium->ClamTransform();
    return clam ? clam->Position2D() : Vec2(0);
}

Sequence GameStateHome::SequenceFromSplash() {
    SetCameraEntryTarget(true);
    const Ref<GameCamera> camera = Game::Camera();
    camera->SetScrollLockHorizontal(NormalCameraHeight());
    // The water that filled the view under the splash comes down with it to the tank: left where it lay, it went up
    // out of sight, and the view came down into bare dark water that the eddies laid only a few daubs in on the way.
    const Ref<::Fluid> fluid = Game::Fluid();
    if (fluid) fluid->HoldWaterInView(true);
    camera->SetTarget(m_cameraTarget.get(), CAMERA_OFFSET_NORMAL, 3.0f, true);
    co_await camera->WaitForMoveToTarget();
    // At the tank the water stands in the world again.
    if (fluid) fluid->HoldWaterInView(false);
    co_await SequenceAwaitLeagueLogin();
    SetHomeState(HomeState::NORMAL);
}

void GameStateHome::UIPrizeMachineBack() {
    if (m_uiHome) m_uiHome->DismissLowerPanel();
    SetHomeState(HomeState::NORMAL);
}

void GameStateHome::UIPrizeMachineLaunch() {
    if (m_state.State() == HomeState::PRIZEMACHINE_LAUNCH) m_haltingPrizeLaunch = false;
}

void GameStateHome::UIEventMachineLaunch() {
    if (m_state.State() == HomeState::EVENT_MACHINE_LAUNCH) m_haltingPrizeLaunch = false;
}

void GameStateHome::StopDrumroll() {
    m_drumrollLoop.Stop();
    m_drumrollLoop = {};
}

Sequence GameStateHome::SequencePrizeLaunch(bool isEventVolcano) {
    const Ref<::Volcano> volcano = isEventVolcano ? m_aquarium->EventVolcano() : PrizeVolcano();
    const Ref<Fish> fish = m_selected;
    if (!volcano || !fish) {
        SetHomeState(HomeState::NORMAL);
        co_return;
    }
    const Ref<UIHome> ui = m_uiHome;
    if (m_uiHome) {
        m_uiHome->DisableOptionsButton();
        if (isEventVolcano) {
            co_await While([ui] { return ui && ui->EventPanel() && ui->EventPanel()->IsTallying(); });
        }
        m_uiHome->DismissLowerPanel();
    }
    // The price counts down off the shells; a player who taps, as for GO, has seen enough of it.
    co_await While([ui] {
        if (ui && Input::WasPointerPressed()) ui->FinishTallies();
        return ui && ui->IsTallying();
    });
    Sound::StopMusic();
    co_await Seconds(0.25f);
    if (m_uiHome) m_uiHome->DismissTopBar(false);
    co_await Seconds(0.25f);

    // Into the crater.
    if (m_uiHome) m_uiHome->PrizeModeStartLaunch();
    volcano->StopSimmer();
    Game::Instance()->SetPlayer(fish);
    SetCameraTarget(volcano->GetLaunchPosition(), true);
    const Ref<FishTemplate> tpl = fish->Template();
    // The water at the crater's foot turns clear, and the fish's own ink takes over. The tank keeps its water as it
    // was for the fish's return from the machine, whose own water takes the grid meanwhile.
    if (const Ref<::Fluid> fluid = Game::Fluid()) {
        fluid->KeepWater();
        fluid->EnableBottomBrush(true);
        fluid->SetBottomColor(Color(1, 1, 1, 0), 0);
        if (tpl) fluid->SetInkGradient(tpl->InkColor(), Fluid::Ink::A, 0.1f, true);
        fluid->GetInk().SetFishInk(tpl);
    }
    fish->TweenScale(0.8f, 0.5f, EaseType::LINEAR);
    const Vec3 v = volcano->Owner()->Position();
    const float y0 = v.y - 2;
    MathUtils::CatmullRomCurve2D curve(LAUNCH_CURVE_POINTS);
    curve.AddPoint(BehindFish(*fish));
    curve.AddPoint(fish->Position());
    for (const Vec2& point : {Vec2(v.x + 2, y0 + 8), Vec2(v.x + 2, y0 + 6), Vec2(v.x - 2, y0 + 8), Vec2(v.x, y0 + 11),
                              Vec2(v.x, y0 + 7), Vec2(v.x, y0 + 2), Vec2(v.x, y0)}) {
        curve.AddPoint(point);
    }
    fish->SetMovementType(Fish::MovementType::CONTROLLED, true);
    // The fish waits in the volcano's foot, hidden by the cone and the floor's rock: it stops where the curve ends,
    // rather than glide on with the speed of its dive out under the tank, where a wide view shows it beside GO.
    fish->SetMoveTargetCurve(
        curve, 1.2f, Fish::ReachTargetAction::HOLD, [](Fish& loaded) { loaded.SetVelocity(Vec2(0)); }, 1.0f);
    co_await Seconds(0.1f);

    volcano->LaunchCharge();
    co_await Seconds(1);

    // Aiming: the arrow sways until the player lets it fly.
    if (const Ref<::Fluid> fluid = Game::Fluid())
        fluid->SetInkGradient(TankPrizeColours(fish->GetPrizeMachineGradient()), Fluid::Ink::B, 0.1f, true);
    volcano->LaunchReady();
    float phase = Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    m_drumrollLoop = Sound::PlayAndRemember("drumrollLoop");
    const Ref<SpriteRenderer> arrow = volcano->Arrow();
    if (arrow) {
        if (tpl) arrow->SetColor(tpl->EffectsColor());
        arrow->Owner()->SetLocalScale({0, 0, 1});
        Tween::Scale(arrow->Owner(), Vec3(2, 2, 1), 0.3f).Ease(EaseType::OUT_BACK);
        arrow->Owner()->SetActive(true);
    }
    if (m_uiHome) {
        m_uiHome->ShowLowerPanel();
        if (isEventVolcano) {
            m_uiHome->ToEventLaunch();
        } else {
            m_uiHome->PrizeModeReadyToLaunch();
        }
    }
    while (m_haltingPrizeLaunch) {
        if (arrow) arrow->Owner()->SetEulerAngles({0, 0, 15 * std::sin(phase)});
        phase = std::fmod(phase + 10 * Time::Delta(), 2 * std::numbers::pi_v<float>);
        co_await NextFrame();
    }

    if (arrow) {
        fish->SetFacing(arrow->Owner()->EulerAngles().z);
        fish->Owner()->SetPosition(arrow->Owner()->Position());
        arrow->Owner()->SetActive(false);
    }
    volcano->LaunchFire();
    StopDrumroll();
    if (m_uiHome) m_uiHome->DismissLowerPanel();
    Game::ZarnHaptic().Vibrate(ZarnHaptic::Vibration::HEAVY);
    fish->DoExplosion("volcanoExplode", isEventVolcano);
    s_aquariumBackground->ShowBackgroundPadding(true);
    if (LiveEventPelluna* events = Game::LiveEvents(); isEventVolcano && events && events->IsEventActive()) {
        events->ValidatePrizes();
    }
    const Ref<GameStatePrize> prize = m_parent->StatePrize();
    prize->PrepForEnter(isEventVolcano);
    // The machine's column stands where the fish left the crater.
    const float column = fish->Position().x;
    co_await While([fish] { return EntityExtensions::NotNullOrDespawned(fish.Get()) && fish->Position().y < 0; });

    const Ref<GameCamera> camera = Game::Camera();
    // The view climbs out of the tank after the fish, and the tank's water goes up with it, its eddies riding along:
    // the machine opens on that water in the machine's colours, rather than on the bare dark water above the tank, in
    // which the machine's own brushes had laid only a few daubs by its first second.
    if (const Ref<::Fluid> fluid = Game::Fluid()) fluid->HoldWaterInView(true);
    // A view that showed the whole tank from its middle comes round to the column as the fish rises.
    camera->SetScrollLockVertical(WholeTankInView() ? column : camera->Position().x);
    camera->SetTarget(fish.Get(), GameStatePrize::PLAYER_CAMERA_OFFSET, 0, true);
    camera->SetCameraDamp(0.92f);
    co_await Until([camera, volcano] {
        return volcano->GetVolcanoTopPos().y <= camera->Position().y - camera->GetWorldSize().y * 0.5f;
    });
    SwitchState(GameStatePrize::ID);
}
