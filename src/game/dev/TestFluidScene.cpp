/*
 * Runs a fluid with its brushes and measures frame times. OnStart sets up the fluid, then its
 * look, then the brushes under the emitters object. CoProfile and Update share frameTimeIndex: the
 * sequence sets it to 0 to begin sampling, Update fills one slot a frame until the array is full,
 * and the sequence reads the mean after a wait.
 */
#include "game/dev/TestFluidScene.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidParams.h"
#include "world/fluid/FluidVelocityBrush.h"

REGISTER_TYPE(TestFluidScene);

namespace {
constexpr float TEST_WORLD_WIDTH = 9;
constexpr int TEST_RESOLUTION = 128;
}  // namespace

void TestFluidScene::Describe(Fields& fields) {
    fields("m_testGradient", m_testGradient);
    fields.Required("m_fluid", m_fluid);
    fields("emitters", emitters);
    fields("texWrite", texWrite);
    fields("m_mainCamera", m_mainCamera);
    fields("m_fluidParams", m_fluidParams);
    fields("m_testParticle", m_testParticle);
    fields.Callable("StartProfiling", this, &TestFluidScene::StartProfiling);
}

void TestFluidScene::OnStart() {
    if (!m_fluid) return;
    m_fluid->Init(float(Screen::Width()) / float(std::max(Screen::Height(), 1)), TEST_WORLD_WIDTH, true,
                  TEST_RESOLUTION);
    if (m_fluidParams)
        m_fluid->SetFluidParams(m_fluidParams->Params(), 0, FluidParams::PlayerColourOverride::NORMAL_GAME, false);
    if (!emitters) return;
    for (const Ref<FluidVelocityBrush>& brush : emitters->GetComponentsInChildren<FluidVelocityBrush>()) brush->Init();
    for (const Ref<FluidInkBrush>& brush : emitters->GetComponentsInChildren<FluidInkBrush>()) brush->Init();
}

void TestFluidScene::Update() {
    if (m_fluid) m_fluid->UpdateFluid(m_mainCamera ? m_mainCamera->Owner()->Position2D() : Owner()->Position2D());
    // The index steps on after the write, so slots 0 to 39 are filled; at 40 IsSampling turns
    // false, which keeps the write inside the array. Unscaled time keeps the game's time scale out
    // of the measurement.
    if (IsSampling()) m_frameTimeSample[size_t(frameTimeIndex++)] = Time::UnscaledDelta();
}

int TestFluidScene::GetFrameSample() const {
    float sum = 0;
    for (const float sample : m_frameTimeSample) sum += sample;
    // Seconds become milliseconds and the fraction is cut off, not rounded: a mean of 0.0167 gives
    // 16. The sum is divided by all 40 slots however many are new.
    return static_cast<int>(sum / FRAME_SAMPLES * 1000.0f);
}

void TestFluidScene::StartProfiling() { StartSequence(CoProfile()); }

Sequence TestFluidScene::CoProfile() {
    using Mode = ::Fluid::DebugProfileMode;
    m_profileText = "START PROFILING";
    co_await Seconds(0.2f);
    Sample();
    // This wait has to outlast the 40 sampled frames, which two seconds does at above 20 frames a
    // second; a slot not yet rewritten holds an older time.
    co_await Seconds(2);
    m_profileText = "TOTAL FRAMETIME: " + std::to_string(GetFrameSample());
    frameTimeIndex = -1;
    co_await Seconds(2);
    // Each pass alone, with the same rhythm.
    const std::pair<const char*, Mode> passes[] = {
        {"PAINTING ONLY", Mode::PAINT_ALL}, {"SIMULATION ONLY", Mode::SIM_ALL}, {"INK ONLY", Mode::INK_ALL}};
    for (const auto& [title, mode] : passes) {
        m_profileText = title;
        if (m_fluid) m_fluid->DebugSetProfileMode(mode);
        // The new mode runs for a second before sampling starts, so the frames around the switch
        // stay out of the mean.
        co_await Seconds(1);
        Sample();
        co_await Seconds(3);
        m_profileText = "FRAMETIME: " + std::to_string(GetFrameSample());
        co_await Seconds(2);
    }
    m_profileText.clear();
    // Without this the fluid would stay in the last pass's mode, ink alone, after the run.
    if (m_fluid) m_fluid->DebugSetProfileMode(Mode::ALL);
}
