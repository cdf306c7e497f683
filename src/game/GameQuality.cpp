#include "engine/Application.h"
#include "engine/assets/Resources.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Screen.h"
#include "game/Game.h"
#include "world/fluid/Fluid.h"
#include "game/camera/GameCamera.h"
#include "game/names/CustomNameManager.h"
#include "game/quality/AutoResolutionHandler.h"
#include "game/quality/OrientationChanger.h"
#include "game/quality/Quality.h"
#include "world/fluid/Fluid.h"

namespace {

/// Frames measured for each tier, after a second of warming up.
constexpr int TEST_FRAMES = 120;
constexpr float WARM_UP_SECONDS = 1;
constexpr int UNCAPPED_FRAME_RATE = 120;
constexpr int GAME_FRAME_RATE = 61;

}  // namespace

void Game::OnResolutionChanged(int width, int height, bool onInit) { ReInitResolutionDependentItems(width, height, onInit); }

void Game::ReInitResolutionDependentItems(int width, int height, bool onInit) {
    if (onInit || !m_camera) return;
    m_camera->Init(width, height);
    float aspect = m_autoResolution->GetNativeAspect();
    if (width > height) aspect = 1 / aspect;
    if (m_fluid) InitFluid(aspect);
    // PENDING: the home reloads its skin, once the home has skins.
}

void Game::BuildFluid() {
    if (m_fluid) DestroyImmediate(m_fluid->Owner());
    const Ref<SceneObject> water = Instantiate(Resources::Require<SceneObject>("fluid"), m_camera->Owner());
    water->SetName("fluid");
    m_fluid = water->GetComponent<::Fluid>();
    InitFluid(m_autoResolution->GetNativeAspect());
}

void Game::InitFluid(float aspect) {
    const float fluidWidth = aspect < 1 ? m_camera->GetPlayArea().x : m_camera->GetWorldSize().x;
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
    // PENDING: the test scene with its trails and its texture-write check, once the fish's trails exist.
    Application::SetTargetFrameRate(UNCAPPED_FRAME_RATE);
    for (int tier = static_cast<int>(HardwareTiers::LOWEST); tier < static_cast<int>(HardwareTiers::TOTAL); ++tier) {
        m_quality->SetDynamicHardwareTier(static_cast<HardwareTiers>(tier), false);
        if (static_cast<HardwareTiers>(tier) != selected) co_await QualityUpdate();
        co_await MeasureTier();
        if (m_lastTierFrameTime > QUALITY_FRAMETIME_PASSMARK) break;
        selected = static_cast<HardwareTiers>(tier);
    }
    m_quality->SetDynamicHardwareTier(selected, true);
    co_await NextFrame();
    // The test's water was its own: the load builds the game's afresh.
    if (m_fluid) DestroyImmediate(m_fluid->Owner());
    m_fluid = nullptr;
    Application::SetTargetFrameRate(GAME_FRAME_RATE);
}

void Game::StepTestWater() {
    // PENDING: the test scene's trails are drawn too, once the fish's trails exist.
    if (m_fluid) m_fluid->UpdateFluid(m_camera->Position());
}

Sequence Game::MeasureTier() {
    // Unscaled time, so that a slowed game cannot pass for a fast device.
    for (float warm = 0; warm < WARM_UP_SECONDS; warm += Time::UnscaledDelta()) {
        StepTestWater();
        co_await NextFrame();
    }
    float sum = 0;
    for (int frame = 0; frame < TEST_FRAMES; ++frame) {
        StepTestWater();
        co_await NextFrame();
        sum += Time::UnscaledDelta();
    }
    m_lastTierFrameTime = sum / TEST_FRAMES;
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
