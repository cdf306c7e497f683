/*
 * Advances the water's velocity field on the GPU as a chain of compute passes. A pass that changes
 * the velocity reads one half of a double buffer, writes the other and swaps, so the next finds
 * the newest field in the read half. `Init` finds the kernels, sizes the grid and makes the
 * buffers; after that, `UpdateParams` must come before `UpdateSim` in a frame, as it sets the step
 * count and the constants that the passes use. `UpdateSim` paints the brushes once and then runs
 * `Solve` for each step, ending in `Project`. The parent fluid's pass switches can leave out
 * single passes.
 */
#include "world/fluid/FluidSimulation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Texture.h"

using Mode = Fluid::DebugProfileMode;

namespace {

const Fluid::ShaderResourceIds& Ids() { return Fluid::m_shaderResourceIds; }

/// Without the read-back, how often the kernels' count of reset cells is read: a stall of one word every ten seconds.
constexpr int UNREAD_FAULT_CHECK_STEPS = 600;

}  // namespace

// The template's base values alone: the modifiers and the resolution come from `Init`.
void Fluid::Simulation::SimulationParams::Describe(Fields& fields) {
    fields("m_speed", m_speed);
    fields("m_velocityDissipation", m_velocityDissipation);
    fields("m_vorticityScale", m_vorticityScale);
    fields("m_viscosity", m_viscosity);
}

void Fluid::Simulation::SimulationParams::Init(int horizontalRes, TweeningValueGroup& group) {
    m_simulationResHorizontal = horizontalRes;
    // The factor is 1/64, the inverse of `STANDARD_SIM_RESOLUTION`: 64 cells give 1 and 128 give
    // 2. It scales the speed, so that on a finer grid the water still crosses the same share of
    // the screen in the same time.
    m_relativeSimulationRes = float(horizontalRes) * 0.015625f;
    // The modifiers start at 1, which leaves the base values as they are. They belong to the group
    // that `UpdateParams` advances, and are read through `Current()`, so they need no callback.
    for (auto* mod : {&m_speedMod, &m_dissapationMod, &m_vorticityMod, &m_viscosityMod}) {
        *mod = std::make_unique<TweeningValueGroup::TweeningFloat>(1.0f, Action<float>(), group);
    }
}

float Fluid::Simulation::SimulationParams::Speed() const {
    return m_speed * m_speedMod->Current() * m_relativeSimulationRes;
}
float Fluid::Simulation::SimulationParams::VelocityDissipation() const {
    return m_velocityDissipation * m_dissapationMod->Current();
}
float Fluid::Simulation::SimulationParams::Vorticity() const { return m_vorticityScale * m_vorticityMod->Current(); }
float Fluid::Simulation::SimulationParams::Viscosity() const { return m_viscosity * m_viscosityMod->Current(); }

void Fluid::Simulation::SimulationParams::ClearModifiers() {
    for (auto* mod : {&m_speedMod, &m_dissapationMod, &m_vorticityMod, &m_viscosityMod}) {
        // A modifier is null until `Init`, so clearing before that does nothing.
        if (*mod) (*mod)->InitValue(1.0f);
    }
}

Fluid::Simulation::Simulation() = default;
Fluid::Simulation::~Simulation() = default;

// The order matters: `InitSizes` needs the resolution from the parameters, the parent's
// orientation, and the shader with its kernel ids, and `CreateBuffers` needs the grid that
// `InitSizes` works out.
void Fluid::Simulation::Init(Ref<ComputeShader> shader, Ref<Fluid> parent, float screenAspect, bool useVelocityData,
                             int horizontalRes) {
    m_usingVelocityData = useVelocityData;
    m_params.Init(horizontalRes, m_tweeningParams);
    m_parent = parent;
    m_shader = shader;
    m_kernels = {
        .m_advectVelocityKernel = shader->FindKernel("AdvectVelocity"),
        .m_divergenceKernel = shader->FindKernel("Divergence"),
        .m_poissonKernel = shader->FindKernel("Poisson"),
        .m_substractGradientKernel = shader->FindKernel("SubstractGradient"),
        .m_applyVorticityKernel = shader->FindKernel("ApplyVorticity"),
        .m_viscosityKernel = shader->FindKernel("Viscosity"),
        .m_swirlAndViscosityKernel = shader->FindKernel("SwirlAndViscosity"),
        .paintVelTex = shader->FindKernel("PaintVelTex"),
        .clearVelocity = shader->FindKernel("ClearVelocity"),
    };
    InitSizes(screenAspect);
    CreateBuffers();
    // The wind starts with no strength, so `UpdateAmbientWind` ignores the direction given here.
    m_ambientWind = std::make_unique<TweeningValueGroup::TweeningVector4>(
        Vec4(0.5f, 0.5f, 0.0f, 1.0f), Action<Vec4>(parent.Get(), &Fluid::UpdateAmbientWind), m_tweeningParams);
}

// The short side has `horizontalRes` cells and the long side twice that, up to a 16:9 screen. A
// longer screen gets cells for its length plus two ninths of its width, rounded up to whole thread
// groups. At 64 cells and 19.5:9, (19.5 + 2) / 9 × 64 is about 152.9, which groups of 8 round up
// to 160. At exactly 16:9 the same sum gives 128, so the two cases meet.
void Fluid::Simulation::InitSizes(float screenAspect) {
    const Vec2Int group = m_shader->KernelGroupSize(m_kernels.m_advectVelocityKernel);
    const int horizontalRes = m_params.m_simulationResHorizontal;
    const float shortOverLong = screenAspect < 1.0f ? screenAspect : 1.0f / screenAspect;
    const int longSide =
        shortOverLong < 0.5625f
            ? group.y * int(std::ceil(((9.0f / shortOverLong + 2.0f) / 9.0f) * float(horizontalRes) / float(group.y)))
            : 2 * horizontalRes;
    // Which axis is the long one follows the parent's orientation, not the aspect passed in.
    const bool landscape = m_parent->GetCurrentOrientationIndex() == int(RenderTextureOrientation::LANDSCAPE);
    m_res = landscape ? IntVector2{longSide, horizontalRes} : IntVector2{horizontalRes, longSide};
    // Rounded up, so that a last group only partly on the grid still covers the cells at its edge.
    m_threadGroupCount = {(m_res.x + group.x - 1) / group.x, (m_res.y + group.y - 1) / group.y};
    m_shader->SetInts(Ids().simSize, {m_res.x, m_res.y});
}

// Calling this again on the same grid keeps the buffers, and the moving water with them; a new
// shape starts from still water.
void Fluid::Simulation::CreateBuffers() {
    const int count = m_res.Area();
    // A turn between wide and upright keeps the number of cells but swaps rows for columns: the last pressure, kept to
    // start the next solve near its answer, would then be read across the grid and push the water where it was still.
    if (m_velocityBuffer && m_buffersShape == m_res) return;
    Dispose();
    m_buffersShape = m_res;
    m_velocityData.assign(size_t(count), Vec2(0.0f));
    m_velocityBuffer = std::make_unique<ComputeDoubleBuffer>(count, BUFFER_STRIDE_VECTOR2);
    // Both halves start at zero, as does the CPU's copy, so a lookup before the first read-back
    // finds still water.
    m_velocityBuffer->GetReadBuffer()->SetData(m_velocityData);
    m_velocityBuffer->GetWriteBuffer()->SetData(m_velocityData);
    m_pressure = std::make_unique<ComputeDoubleBuffer>(count, BUFFER_STRIDE_FLOAT);
    m_intermediateBuffer = std::make_unique<ComputeBuffer>(count, BUFFER_STRIDE_FLOAT);
    // One word, counted as an unsigned integer, which is as wide as the float that the stride is
    // named for.
    m_faults = std::make_unique<ComputeBuffer>(1, BUFFER_STRIDE_FLOAT);
    m_faults->SetData(std::array<uint32_t, 1>{0});
}

void Fluid::Simulation::UpdateParams() {
    // Past 1/30 s the water runs slow rather than taking more steps to catch up.
    m_frameSeconds = std::min(Time::Delta(), 1.0f / 30.0f);
    // A little slack, so that a frame just past its time is not split in two.
    m_steps = std::max(1, int(std::ceil(m_frameSeconds / LONGEST_STEP_SECONDS - 0.01f)));
    const float dt = m_frameSeconds / float(m_steps);
    // Before the constants are set, so that they use this frame's modifiers; a moving wind reaches
    // its callback here too.
    m_tweeningParams.UpdateRunning();
    // The shader is given the part that is kept: a loss of 0.01 becomes 0.99. Unlike the speed and
    // the swirl, it is not scaled by the step's length.
    m_shader->SetFloat(Ids().velocityDisappation, 1.0f - m_params.VelocityDissipation());
    m_shader->SetFloat(Ids().speed, dt * m_parent->GetFluidSpeed());
    m_shader->SetFloat(Ids().vorticityScale, dt * m_params.Vorticity());
    // At no viscosity alpha is infinite and beta zero; the solve is skipped then anyway.
    const float alpha = 1.0f / m_params.Viscosity();
    m_shader->SetFloat(Ids().viscosityAlpha, alpha);
    // The 4 counts a cell's neighbours in a Jacobi step, so the weights add up to one: a viscosity
    // of 0.25 gives an alpha of 4 and a beta of 1/8.
    m_shader->SetFloat(Ids().viscosityBeta, 1.0f / (alpha + 4.0f));
}

void Fluid::Simulation::Dispatch(int kernel) { m_shader->Dispatch(kernel, m_threadGroupCount.x, m_threadGroupCount.y); }

// A group of the solve's kernels covers 24 cells a side, so `m_threadGroupCount` does not fit
// here. A grid of 64 by 128 takes 3 by 6 groups, the last ones reaching past the edge.
void Fluid::Simulation::DispatchTiles(int kernel) {
    m_shader->Dispatch(kernel, (m_res.x + SOLVER_TILE - 1) / SOLVER_TILE, (m_res.y + SOLVER_TILE - 1) / SOLVER_TILE);
}

void Fluid::Simulation::SwapVelocity() { m_velocityBuffer->Swap(); }

void Fluid::Simulation::UpdateSim(IntVector2 scrollOffset, Ref<Texture> paintTexture) {
    // Comes before the painting, so the copy that the game reads is the field as the last frame
    // left it.
    CheckField();
    ComputeShader& shader = *m_shader;
    const auto bindVelocity = [&](int kernel) {
        shader.SetBuffer(kernel, Ids().velocityBufferIn, m_velocityBuffer->GetReadBuffer());
        shader.SetBuffer(kernel, Ids().velocityBufferOut, m_velocityBuffer->GetWriteBuffer());
    };

    if (m_parent->IsPassOn(Mode::SIM_PAINT)) {
        bindVelocity(m_kernels.paintVelTex);
        shader.SetTexture(m_kernels.paintVelTex, Ids().paintTexture, paintTexture);
        shader.SetBuffer(m_kernels.paintVelTex, Ids().faults, m_faults.get());
        shader.SetInts(Ids().scrollOffset, {scrollOffset.x, scrollOffset.y});
        // The brushes push and drag for the whole frame at once: both are exact over any length of time.
        const float stepSpeed = m_frameSeconds / float(m_steps) * m_parent->GetFluidSpeed();
        shader.SetFloat(Ids().speed, m_frameSeconds * m_parent->GetFluidSpeed());
        Dispatch(m_kernels.paintVelTex);
        // The solver's passes read this same constant and do not set it themselves, so it must go
        // back to one step's length before `Solve`.
        shader.SetFloat(Ids().speed, stepSpeed);
        SwapVelocity();
    }
    for (int step = 0; step < m_steps; ++step) Solve();
}

// One step of the solver. The projection comes last because the passes before it can all leave
// divergence behind, and the field handed to the next step should have none.
void Fluid::Simulation::Solve() {
    ComputeShader& shader = *m_shader;
    // Buffers are bound again for each pass, because a swap changes which half is read and which
    // is written.
    const auto bindVelocity = [&](int kernel) {
        shader.SetBuffer(kernel, Ids().velocityBufferIn, m_velocityBuffer->GetReadBuffer());
        shader.SetBuffer(kernel, Ids().velocityBufferOut, m_velocityBuffer->GetWriteBuffer());
    };
    if (m_parent->IsPassOn(Mode::SIM_ADVECT)) {
        bindVelocity(m_kernels.m_advectVelocityKernel);
        Dispatch(m_kernels.m_advectVelocityKernel);
        SwapVelocity();
    }
    const bool swirls = m_parent->IsPassOn(Mode::SIM_VORTICITY);
    const bool diffuses = m_parent->IsPassOn(Mode::SIM_VISCOSITY) && m_params.Viscosity() > 0.0f;
    // Taking several steps a dispatch, the viscosity's first dispatch gives back the swirl of the cells it reads.
    const bool swirlsInDiffusion = swirls && diffuses && m_stepsPerDispatch > 1;
    // Swirl gets a dispatch of its own when there is no diffusion to carry it or when a dispatch
    // takes one step. Either way it is added once a step.
    if (swirls && !swirlsInDiffusion) {
        bindVelocity(m_kernels.m_applyVorticityKernel);
        Dispatch(m_kernels.m_applyVorticityKernel);
        SwapVelocity();
    }
    if (diffuses) Diffuse(swirlsInDiffusion);
    Project();
}

void Fluid::Simulation::SetStepsPerDispatch(int steps) {
    // The lower bound also keeps the loops in `Diffuse` and `Project` moving, as they advance by
    // this number; the upper one is what the border of a tile allows.
    m_stepsPerDispatch = std::clamp(steps, 1, MOST_STEPS_A_DISPATCH);
}

void Fluid::Simulation::Diffuse(bool swirlsFirst) {
    ComputeShader& shader = *m_shader;
    const int steps = m_params.ViscosityPoissonIterations();
    // Five steps at three a dispatch go as 3 and then 2, so the last dispatch must be told its
    // smaller count.
    for (int done = 0; done < steps; done += m_stepsPerDispatch) {
        const int kernel = swirlsFirst && done == 0 ? m_kernels.m_swirlAndViscosityKernel : m_kernels.m_viscosityKernel;
        shader.SetInt(Ids().steps, std::min(m_stepsPerDispatch, steps - done));
        shader.SetBuffer(kernel, Ids().velocityBufferIn, m_velocityBuffer->GetReadBuffer());
        shader.SetBuffer(kernel, Ids().velocityBufferOut, m_velocityBuffer->GetWriteBuffer());
        DispatchTiles(kernel);
        SwapVelocity();
    }
}

// Solves for the pressure that cancels the field's divergence and takes its gradient away. The
// divergence and gradient kernels of their own run only when the pressure's steps are switched
// off; otherwise the Poisson kernel does their work.
void Fluid::Simulation::Project() {
    ComputeShader& shader = *m_shader;
    const bool divergence = m_parent->IsPassOn(Mode::SIM_DIVERGENCE);
    const bool subtract = m_parent->IsPassOn(Mode::SIM_SUBSTRACT);
    const int steps = m_parent->IsPassOn(Mode::SIM_POISSON) ? m_params.ViscosityPoissonIterations() : 0;
    // On a grid this small a dispatch costs more than its sums: the pressure's steps work out the divergence in their
    // first dispatch and take away the gradient in their last.
    if (divergence && steps == 0) {
        const int kernel = m_kernels.m_divergenceKernel;
        shader.SetBuffer(kernel, Ids().velocityBufferIn, m_velocityBuffer->GetReadBuffer());
        shader.SetBuffer(kernel, Ids().intermediateBuffer, m_intermediateBuffer.get());
        // The read half is bound as the output, since no swap follows: what the kernel writes
        // there is what the subtraction further down reads.
        shader.SetBuffer(kernel, Ids().pressureBufferOut, m_pressure->GetReadBuffer());
        Dispatch(kernel);
    }
    const int poisson = m_kernels.m_poissonKernel;
    shader.SetBuffer(poisson, Ids().intermediateBuffer, m_intermediateBuffer.get());
    // The same buffer is bound for reading and for writing: the first dispatch leaves the
    // divergence in it and later ones find it there. It is not swapped, so binding it once before
    // the loop is enough.
    shader.SetBuffer(poisson, Ids().divergenceOut, m_intermediateBuffer.get());
    for (int done = 0; done < steps; done += m_stepsPerDispatch) {
        const int taken = std::min(m_stepsPerDispatch, steps - done);
        // With five steps at three a dispatch, the first takes 3 with `firstStep` set and the
        // second takes 2 with `lastStep` set. If one dispatch holds all the steps, both flags are
        // set together.
        const bool subtractsHere = subtract && done + taken == steps;
        shader.SetInt(Ids().steps, taken);
        shader.SetInt(Ids().firstStep, divergence && done == 0 ? 1 : 0);
        shader.SetInt(Ids().lastStep, subtractsHere ? 1 : 0);
        shader.SetBuffer(poisson, Ids().pressureBufferIn, m_pressure->GetReadBuffer());
        shader.SetBuffer(poisson, Ids().pressureBufferOut, m_pressure->GetWriteBuffer());
        shader.SetBuffer(poisson, Ids().velocityBufferIn, m_velocityBuffer->GetReadBuffer());
        shader.SetBuffer(poisson, Ids().velocityBufferOut, m_velocityBuffer->GetWriteBuffer());
        DispatchTiles(poisson);
        // The newest pressure ends in the read half and stays there as the next solve's starting
        // guess.
        m_pressure->Swap();
        // A dispatch that does not subtract has produced no new velocity, and swapping after it
        // would bring back an older field.
        if (subtractsHere) SwapVelocity();
    }
    if (subtract && steps == 0) {
        const int kernel = m_kernels.m_substractGradientKernel;
        shader.SetBuffer(kernel, Ids().pressureBufferIn, m_pressure->GetReadBuffer());
        shader.SetBuffer(kernel, Ids().velocityBufferIn, m_velocityBuffer->GetReadBuffer());
        shader.SetBuffer(kernel, Ids().velocityBufferOut, m_velocityBuffer->GetWriteBuffer());
        Dispatch(kernel);
        SwapVelocity();
    }
}

void Fluid::Simulation::CheckField() {
    // Read-back waits for the GPU each frame. Cells that are not finite are zeroed in the CPU's
    // copy alone; the GPU's buffer is not written here.
    if (m_usingVelocityData) {
        m_velocityBuffer->GetReadBuffer()->GetData(m_velocityData);
        for (Vec2& cell : m_velocityData) {
            if (!std::isfinite(cell.x) || !std::isfinite(cell.y)) cell = Vec2(0.0f);
        }
    }
    // With read-back the CPU waits anyway, so the count is read on each call; without it, on every
    // 600th.
    if (!m_usingVelocityData && ++m_stepsSinceCheck < UNREAD_FAULT_CHECK_STEPS) return;
    m_stepsSinceCheck = 0;
    std::array<uint32_t, 1> faults{};
    m_faults->GetData(faults);
    if (faults[0] == 0) return;
    // Set back to zero even when the warning has already been given, so that the count starts
    // afresh after each read.
    m_faults->SetData(std::array<uint32_t, 1>{0});
    if (m_reportedNonFinite) return;
    m_reportedNonFinite = true;
    Log::Warning("Fluid: {} cells of the water were not finite; they started again still and empty", faults[0]);
}

void Fluid::Simulation::ClearVelocity() {
    // Clears the current field in place: the read half is bound as the output and no swap follows.
    // The CPU's copy keeps the old speeds until the next `CheckField`.
    m_shader->SetBuffer(m_kernels.clearVelocity, Ids().velocityBufferOut, m_velocityBuffer->GetReadBuffer());
    Dispatch(m_kernels.clearVelocity);
}

Vec2 Fluid::Simulation::GetFluidVelocity(Vec2 normalisedPosition) const {
    // Negative positions are turned away before the conversion, which cuts towards zero and would
    // place a point just left of the grid in column 0.
    if (!m_usingVelocityData || normalisedPosition.x < 0.0f || normalisedPosition.y < 0.0f) return Vec2(0.0f);
    // Each axis on its own: a point beside the grid must not read a cell of the next row.
    const int x = Math::TruncateToInt(normalisedPosition.x * float(m_res.x));
    const int y = Math::TruncateToInt(normalisedPosition.y * float(m_res.y));
    if (x < 0 || x >= m_res.x || y < 0 || y >= m_res.y) return Vec2(0.0f);
    // On a grid of 64 by 128, the position (0.5, 0.25) is cell (32, 32), element 32 + 64 × 32 =
    // 2080. A coordinate of exactly 1 falls one cell past the end and has already returned zero.
    const size_t index = size_t(x) + size_t(m_res.x) * size_t(y);
    return index < m_velocityData.size() ? m_velocityData[index] : Vec2(0.0f);
}

// Null before `Init` and after `Dispose`. A swap gives the buffer the other role, so fetch it anew
// instead of holding on to it.
Ref<ComputeBuffer> Fluid::Simulation::GetVelocityBuffer() const {
    return m_velocityBuffer ? m_velocityBuffer->GetReadBuffer() : nullptr;
}

// Expects two floats a cell, x then y, row by row. They go into the read half, so the next pass
// starts from them.
void Fluid::Simulation::SetVelocityData(const std::vector<float>& data) {
    m_velocityBuffer->GetReadBuffer()->SetData(data);
}

// May be called twice, or before any buffers exist. Afterwards `IsInited` is false until
// `CreateBuffers` makes new ones.
void Fluid::Simulation::Dispose() {
    if (m_velocityBuffer) m_velocityBuffer->Dispose();
    if (m_pressure) m_pressure->Dispose();
    m_velocityBuffer.reset();
    m_pressure.reset();
    m_intermediateBuffer.reset();
    m_faults.reset();
}
