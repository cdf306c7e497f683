#include "engine/Application.h"
#include "engine/assets/Resources.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Screen.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/names/CustomNameManager.h"
#include "game/quality/AutoResolutionHandler.h"
#include "game/quality/OrientationChanger.h"
#include "game/quality/Quality.h"
#include "game/quality/QualityTestAsset.h"
#include "game/states/GameStateMachine.h"
#include "game/states/GameStateResults.h"
#include "game/states/OverlayWater.h"
#include "home/GameStateHome.h"
#include "level/GameStateNormalGame.h"
#include "level/GameStatePrize.h"
#include "level/Level.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidParams.h"

namespace {

/// Frames measured for each tier, after a second of warming up.
constexpr int TEST_FRAMES = 120;
constexpr float WARM_UP_SECONDS = 1;
constexpr int UNCAPPED_FRAME_RATE = 120;
constexpr int GAME_FRAME_RATE = 61;
/// The test's ink fades like a run's, on every channel.
constexpr float TEST_INK_DISSIPATION = 0.01f;

}  // namespace

void Game::OnResolutionChanged(int width, int height, bool onInit) {
    ReInitResolutionDependentItems(width, height, onInit);
}

void Game::ReInitResolutionDependentItems(int width, int height, bool onInit) {
    if (onInit || !m_camera) return;
    m_camera->Init(width, height);
    // A phone's native shape is upright and turns with it; a window's native shape is its shape now.
    float aspect = m_autoResolution->GetNativeAspect();
    if ((width > height) != (aspect > 1)) aspect = 1 / aspect;
    if (m_fluid) InitFluid(aspect);
    if (!m_gameState) return;
    if (const Ref<GameStateHome> home = m_gameState->StateHome()) {
        home->ReloadSkin();
        if (m_gameState->CurrentStateID() == GameStateHome::ID) home->OnScreenReshaped();
    }
    // The water is laid out afresh and keeps its ink, but not its brushes, wind and fading: what plays dresses it again
    // as it was, with no fade that would show.
    const std::string& playing = m_gameState->CurrentStateID();
    if (playing == GameStateNormalGame::ID) {
        if (const Ref<::Level> level = Level()) level->ApplyZoneWater(0);
    } else if (playing == GameStatePrize::ID) {
        if (const Ref<GameStatePrize> prize = m_gameState->StatePrize()) prize->ApplySectionWater(0);
        // The camera comes back bare too, and the machine's sides go with it.
        m_camera->EnableWalls(true);
    } else if (playing == GameStateResults::ID) {
        // The results stand over the run's last water, stilled.
        if (const Ref<::Level> level = Level()) level->ApplyZoneWater(0);
        OverlayWater::BrushesOff();
    }
}

void Game::BuildFluid() {
    if (m_fluid) DestroyImmediate(m_fluid->Owner());
    const Ref<SceneObject> water = Instantiate(Resources::Require<SceneObject>("fluid"), m_camera->Owner());
    water->SetName("fluid");
    m_fluid = water->GetComponent<::Fluid>();
    InitFluid(m_autoResolution->GetNativeAspect());
}

void Game::InitFluid(float aspect) {
    // Upright the water spans the play width, and copies of it stand beside it for a window that shows more: their
    // edges would stand as seams down the view. So an upright window wider than the play's shape has water that spans
    // the whole view, as a wide one has.
    const bool widerThanPlay = aspect < 1 && aspect > GameCamera::STANDARD_ASPECT + 0.01f;
    const float fluidWidth = aspect < 1 && !widerThanPlay ? m_camera->GetPlayArea().x : m_camera->GetWorldSize().x;
    m_fluid->Init(aspect, fluidWidth, m_quality->ShouldUseFluidVelocity(), m_quality->GetFluidSimResolution());
}

Sequence Game::QualityUpdate() {
    co_await NextFrame();
    BuildFluid();
    co_await NextFrame();
    if (m_camera) m_camera->QualityUpdate();
}

Sequence Game::SequenceQualityTest() {
    if (!ComputeShader::IsSupported()) co_return;
    HardwareTiers selected = HardwareTiers::LOWEST;
    m_quality->SetDynamicHardwareTier(HardwareTiers::LOWEST, true);
    co_await QualityUpdate();

    const Ref<SceneObject> sceneObject = Instantiate(Resources::Require<SceneObject>("qualityTest"));
    sceneObject->SetPosition(Vec3(m_camera->Position(), 0.0f));
    const Ref<QualityTestAsset> scene = sceneObject->GetComponent<QualityTestAsset>();
    ApplyTestWater(scene);
    co_await Seconds(0.4f);
    if (scene) {
        co_await scene->TestTextureWrite();
        m_quality->SetTexWriteResult(scene->TexWriteTestResult());
    }
    Application::SetTargetFrameRate(UNCAPPED_FRAME_RATE);

    for (int tier = static_cast<int>(HardwareTiers::LOWEST); tier < static_cast<int>(HardwareTiers::TOTAL); ++tier) {
        m_quality->SetDynamicHardwareTier(static_cast<HardwareTiers>(tier), false);
        if (static_cast<HardwareTiers>(tier) != selected) {
            co_await QualityUpdate();
            ApplyTestWater(scene);
        }
        co_await MeasureTier(scene);
        if (m_lastTierFrameTime > QUALITY_FRAMETIME_PASSMARK) break;
        selected = static_cast<HardwareTiers>(tier);
    }
    m_quality->SetDynamicHardwareTier(selected, true);
    Destroy(sceneObject);
    co_await NextFrame();
    // The test's water was its own: the load builds the game's afresh.
    if (m_fluid) DestroyImmediate(m_fluid->Owner());
    m_fluid = nullptr;
    Application::SetTargetFrameRate(GAME_FRAME_RATE);
}

void Game::ApplyTestWater(Ref<QualityTestAsset> scene) {
    if (!m_fluid) return;
    if (scene && scene->FluidParams())
        m_fluid->SetFluidParams(scene->FluidParams()->Params(), 0.0f, FluidParams::PlayerColourOverride::NORMAL_GAME,
                                false);
    m_fluid->SetInkDissapation(Vec4(TEST_INK_DISSIPATION), 0.0f);
}

void Game::StepTestWater(Ref<QualityTestAsset> scene) {
    if (m_fluid) m_fluid->UpdateFluid(m_camera->Position());
    if (scene) scene->UpdateQualTest();
}

Sequence Game::MeasureTier(Ref<QualityTestAsset> scene) {
    // Unscaled time, so that a slowed game cannot pass for a fast device.
    for (float warm = 0; warm < WARM_UP_SECONDS; warm += Time::UnscaledDelta()) {
        StepTestWater(scene);
        co_await NextFrame();
    }
    // Frames that have already taken longer than all of them may leave the tier no way to pass: a slow device is told
    // so then, rather than made to wait out the rest with the loading screen up. The mean of those measured is over
    // the mark too, so the tier fails as it would have.
    const float allowed = TEST_FRAMES * QUALITY_FRAMETIME_PASSMARK;
    float sum = 0;
    int measured = 0;
    while (measured < TEST_FRAMES && sum <= allowed) {
        StepTestWater(scene);
        co_await NextFrame();
        sum += Time::UnscaledDelta();
        ++measured;
    }
    m_lastTierFrameTime = sum / static_cast<float>(measured);
}

void Game::BuildCameraAndQuality() {
    m_quality->Init();
    // A new version may draw the water differently, so the device is measured again.
    if (VersionJustUpdated()) m_quality->SetDynamicHardwareTier(HardwareTiers::UNDETERMINED, true);
    m_autoResolution->Init();
    m_camera = Instantiate(Resources::Require<GameCamera>("gameCamera"));
    m_camera->Owner()->SetName("gameCamera");
    m_camera->Init(Screen::Width(), Screen::Height());
}
