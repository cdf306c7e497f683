#include "world/fluid/FluidInk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/ComputeShader.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "world/fish/FishTemplate.h"
#include "world/fluid/FluidSimulation.h"

namespace {

const Fluid::ShaderResourceIds& Ids() { return Fluid::m_shaderResourceIds; }
constexpr int RAMP_ENTRIES = Fluid::Ink::COLOUR_RAMP_RESOLUTION * Fluid::Ink::TOTAL;

/// A per-frame factor over a step of that many 60 fps frames.
float Fade(float factor, float frames) {
    if (factor <= 0.0f) return frames > 0.0f ? 0.0f : 1.0f;
    return std::pow(factor, frames);
}

/// The most samples of the paint that the ink step takes along a cell's way: two a cell, up to eight cells.
constexpr int MOST_PAINT_SAMPLES = 16;
/// How many columns of the paint the ink step tells apart in a row: as many bits as a float holds exactly.
constexpr int PAINTED_BITS = 24;

/// The rows' masks of the columns drawn on, gathered over runs of rows: level k holds, for each row, the masks of the
/// 2^k rows from it up together, the top row standing in for those above it. Any run of rows is two runs of one level,
/// so the ink step reads what a way crosses in two texels.
std::vector<float> RunsOfRows(std::span<const uint32_t> across) {
    const int rows = int(across.size());
    int levels = 1;
    while ((1 << levels) <= rows) ++levels;
    std::vector<uint32_t> runs(across.begin(), across.end());
    runs.resize(size_t(levels) * size_t(rows));
    for (int level = 1; level < levels; ++level) {
        const int half = 1 << (level - 1);
        const auto below = runs.begin() + std::ptrdiff_t(level - 1) * rows;
        for (int row = 0; row < rows; ++row) {
            runs[size_t(level) * size_t(rows) + size_t(row)] = below[row] | below[std::min(row + half, rows - 1)];
        }
    }
    return {runs.begin(), runs.end()};
}

/// Below this share of what it held when it was kept, the water kept to go on above shows no more.
constexpr float MIN_ABOVE_FADE = 0.02f;

/// A fraction of a ramp as whole entries, 0 to 255.
float RampEntries(float fraction) {
    const float entries = std::fmod(fraction * 256.0f, 256.0f);
    return entries < 0.0f ? entries + 256.0f : entries;
}

}  // namespace

void Fluid::Ink::InkParams::Describe(Fields& fields) {
    fields("m_pixelsPerSimulationPixels", m_pixelsPerSimulationPixels);
    fields("m_densityDissipation", m_densityDissipation);
}

void Fluid::Ink::InkParams::Init(TweeningValueGroup& group) {
    m_densityDissapationMod =
        std::make_unique<TweeningValueGroup::TweeningVector4>(m_densityDissipation, Action<Vec4>(), group);
}

Fluid::Ink::Ink() = default;
Fluid::Ink::~Ink() = default;

void Fluid::Ink::Describe(Fields& fields) {
    fields("m_inkParams", m_inkParams);
    fields("m_colourGradientA", m_colourGradientA);
    fields("m_colourGradientB", m_colourGradientB);
    fields("m_colourGradientC", m_colourGradientC);
}

void Fluid::Ink::Init(Ref<ComputeShader> shader, Ref<Fluid> parent, IntVector2 simulationSize) {
    m_inkParams.Init(m_tweeningParams);
    m_parent = parent;
    m_gradientData.assign(RAMP_ENTRIES, Vec4(0.0f));
    m_shader = shader;
    m_kernels = {
        .m_inkRampUpdateKernel = shader->FindKernel("UpdateInkRamps"),
        .m_inkUpdateKernel = shader->FindKernel("UpdateInk"),
        .m_inkUpdateOwnInkApartKernel = shader->FindKernel("UpdateInkOwnInkApart"),
        .m_inkUpdateGoingOnAboveKernel = shader->FindKernel("UpdateInkGoingOnAbove"),
        .m_inkUpdateOwnInkApartGoingOnAboveKernel = shader->FindKernel("UpdateInkOwnInkApartGoingOnAbove"),
        .m_inkUpdateHeldKernel = shader->FindKernel("UpdateInkHeld"),
        .m_inkUpdateOwnInkApartHeldKernel = shader->FindKernel("UpdateInkOwnInkApartHeld"),
        .m_inkUpdateHeldWakeKernel = shader->FindKernel("UpdateInkHeldWake"),
        .m_inkUpdateOwnInkApartHeldWakeKernel = shader->FindKernel("UpdateInkOwnInkApartHeldWake"),
        .m_inkRowsAboveKernel = shader->FindKernel("UpdateInkRowsAbove"),
        .m_clearInk = shader->FindKernel("ClearInk"),
    };
    InitSizes(simulationSize);
    CreateBuffers();
    ForgetWaterAbove();
    SetGradient(m_colourGradientA, A, 0.0f);
    SetGradient(m_colourGradientB, B, 0.0f);
    SetGradient(m_colourGradientC, C, 0.0f);
    ApplyGradients();
}

void Fluid::Ink::InitSizes(IntVector2 simulationSize) {
    const int perSim = m_inkParams.m_pixelsPerSimulationPixels;
    m_res = simulationSize * perSim;
    const Vec2Int group = m_shader->KernelGroupSize(m_kernels.m_inkUpdateKernel);
    m_threadGroupSizeInk = {group.x, group.y};
    m_threadGroupCount = {(m_res.x + group.x - 1) / group.x, (m_res.y + group.y - 1) / group.y};
    const int threads = group.x * group.y;
    m_threadGroupCountRampUpdate = threads == 0 ? 0u : unsigned(RAMP_ENTRIES / threads);
    m_shader->SetInts(Ids().inkSize, {m_res.x, m_res.y});
    m_shader->SetFloats(Ids().inkToSimRatio, {1.0f / float(perSim), float(perSim)});
    m_shader->SetInt(Ids().mostPaintSamples, MOST_PAINT_SAMPLES);
}

void Fluid::Ink::CreateBuffers() {
    const int count = m_res.Area();
    if (m_particlesBuffer && m_particlesBuffer->GetReadBuffer()->Count() == count) return;
    Dispose();
    m_inkData.assign(size_t(count) * 3, 0.0f);
    m_particlesBuffer = std::make_unique<ComputeDoubleBuffer>(count, 12);
    m_particlesBuffer->GetReadBuffer()->SetData(m_inkData);
    m_particlesBuffer->GetWriteBuffer()->SetData(m_inkData);
    m_colourRampsSource = std::make_unique<ComputeDoubleBuffer>(RAMP_ENTRIES, 16);
    m_colourRampsCombined = std::make_unique<ComputeBuffer>(RAMP_ENTRIES, 16);
    m_rampTexture = std::make_unique<RenderTexture>(COLOUR_RAMP_RESOLUTION, TOTAL);
    m_rampTexture->SetFilter(TextureFilter::BILINEAR);
    m_inkDataStale = true;
    m_shownRamps.reset();
}

void Fluid::Ink::SetGradient(const Gradient& gradient, int inkSet, float seconds, float /*scrollRate*/) {
    if (inkSet < A || inkSet >= TOTAL) return;
    for (int i = 0; i < COLOUR_RAMP_RESOLUTION; ++i) {
        m_gradientData[size_t(inkSet) * COLOUR_RAMP_RESOLUTION + size_t(i)] =
            gradient.Evaluate(float(i) / 255.0f).ToVec4();
    }
    if (seconds > 0.0f) {
        m_transitionDeltas[size_t(inkSet)] = 1.0f / seconds;
        m_colourRampTransitions[size_t(inkSet)] = 0.0f;
    } else {
        m_colourRampTransitions[size_t(inkSet)] = 1.0f;
    }
    m_gradientScroll[inkSet] = 0.0f;
}

void Fluid::Ink::ApplyGradients() {
    m_colourRampsSource->GetReadBuffer()->SetData(m_gradientData);
    m_colourRampsSource->Swap();
    m_shownRamps.reset();
}

void Fluid::Ink::ShowRamps(const std::vector<Vec4>& ramps) {
    if (ramps.size() != m_gradientData.size()) return;
    m_gradientData = ramps;
    m_colourRampTransitions.fill(1.0f);
    ApplyGradients();
}

void Fluid::Ink::UpdateInk(Ref<ComputeBuffer> velocity, IntVector2 scrollOffset, Ref<RenderTexture> paintTexture,
                           IntVector2 ownInkScroll, float ownInkKept, const OwnWake& wake) {
    const float dt = Time::Delta();
    m_tweeningParams.UpdateRunning();
    for (size_t set = 0; set < TOTAL; ++set) {
        if (m_colourRampTransitions[set] < 1.0f) {
            m_colourRampTransitions[set] = std::min(1.0f, m_colourRampTransitions[set] + dt * m_transitionDeltas[set]);
        }
    }
    if (m_currentFish) m_gradientScroll.x = RampEntries(m_currentFish->GetInkScroll());
    m_gradientScroll.z = 0.0f;

    ComputeShader& shader = *m_shader;
    const Vec4 dissipation = Vec4(1.0f) - m_inkParams.InkDissapation();
    shader.SetVector(Ids().inkDissipation, dissipation);
    const int steps = m_parent->GetSimulation().StepsThisFrame();
    const float speed = std::min(dt, 1.0f / 30.0f) / float(steps) * m_parent->GetSimRelativeResolution() * 50.0f;
    shader.SetFloat(Ids().speed, speed);
    // How much of a 60 fps frame one step is, on the grid's own scale: its short side is the horizontal resolution.
    const IntVector2 grid = m_parent->GetSimulation().Resolution();
    const float frames = speed * 1.2f / (float(std::min(grid.x, grid.y)) / 64.0f);
    const Vec3 fade(Fade(dissipation.x, frames), Fade(dissipation.y, frames), Fade(dissipation.z, frames));
    const float ownKeptAStep = steps > 1 ? std::pow(ownInkKept, 1.0f / float(steps)) : ownInkKept;
    shader.SetVector(Ids().inkFade, Vec4(fade.x * ownKeptAStep, fade.y, fade.z, 1.0f));
    const float farKeptAStep = steps > 1 ? std::pow(wake.farKept, 1.0f / float(steps)) : wake.farKept;
    shader.SetVector(Ids().ownWake, Vec4(wake.cell, wake.near, wake.far));
    shader.SetVector(Ids().ownWakeFar, Vec4(wake.cellSize, farKeptAStep, 0.0f));
    const Vec4 transitions(m_colourRampTransitions[0], m_colourRampTransitions[1], m_colourRampTransitions[2], 0.0f);
    shader.SetVector(Ids().colourRampTransition, transitions);
    shader.SetVector(Ids().colourRampScroll, m_gradientScroll);

    if (m_shownRamps != std::pair(transitions, m_gradientScroll)) {
        const int ramps = m_kernels.m_inkRampUpdateKernel;
        shader.SetBuffer(ramps, Ids().colourRampsSourceBuffer, m_colourRampsSource->GetReadBuffer());
        shader.SetBuffer(ramps, Ids().colourRampsTargetBuffer, m_colourRampsSource->GetWriteBuffer());
        shader.SetBuffer(ramps, Ids().colourRampsCombinedBuffer, m_colourRampsCombined.get());
        shader.SetTexture(ramps, Ids().inkRampsOut, m_rampTexture.get());
        if (shader.Dispatch(ramps, int(m_threadGroupCountRampUpdate), 1)) {
            m_shownRamps = std::pair(transitions, m_gradientScroll);
        }
    }

    if (m_parent->IsPassOn(DebugProfileMode::INK_ADVECT)) {
        for (const int ink : m_kernels.InkUpdateKernels()) {
            shader.SetBuffer(ink, Ids().velocityBufferIn, velocity);
            shader.SetTexture(ink, Ids().paintTexture, paintTexture);
            shader.SetBuffer(ink, Ids().colourRampsCombinedBuffer, m_colourRampsCombined.get());
            shader.SetBuffer(ink, Ids().faults, m_parent->GetSimulation().GetFaultBuffer());
            shader.SetTexture(ink, Ids().inkBufferTex, m_parent->InkRenderTexture());
        }
        BindPaintedCells(paintTexture.Get());
        shader.SetVector(Ids().inkClearColour, m_parent->InkTopColour().ToVec4());
        shader.SetFloat(Ids().inkPaintSteps, float(steps));
        shader.SetFloat(Ids().inkCarry, m_parent->InkCarry());
        // While the water is held in the view, what the eddies draw in over its top is the held water's own, read on
        // up from its top as in a mirror laid along it. Taken as the top ink colour, bare water came in there in thin
        // slivers, and the water let go to go on above itself mirrored them into a row of dark pointed dashes that the
        // climb brought down the window. Held water has kernels of its own, which read that from the ink they read
        // the rest from, and others again for while its wake thins, as the view moves past the fish: at rest, the
        // wake's falloff would cost every cell its work to thin nothing. The kernels of water let go to go on above
        // thin the wake too, for held water made to read its top as they do; let go, it never thins.
        const bool heldTop = !GoesOnAbove() && m_parent->WaterHeldInView();
        const bool wakeThins = farKeptAStep < 1.0f;
        const size_t kind = heldTop && !m_heldReadApart ? (wakeThins ? 6 : 4) : GoesOnAbove() || heldTop ? 2 : 0;
        if (kind != 0) BindRowsAbove(heldTop ? m_res.y : m_aboveReach, heldTop ? 0.0f : m_aboveThin);
        for (int step = 0; step < steps; ++step) {
            const bool apart = step == 0 && ownInkScroll != IntVector2{0, 0};
            const int ink = m_kernels.InkUpdateKernels()[kind + size_t(apart)];
            shader.SetBuffer(ink, Ids().inkBufferIn, m_particlesBuffer->GetReadBuffer());
            shader.SetBuffer(ink, Ids().inkBufferOut, m_particlesBuffer->GetWriteBuffer());
            shader.SetInts(Ids().scrollOffset, step == 0 ? Vec2Int(scrollOffset.x, scrollOffset.y) : Vec2Int(0, 0));
            shader.SetInts(Ids().ownInkScroll, step == 0 ? Vec2Int(ownInkScroll.x, ownInkScroll.y) : Vec2Int(0, 0));
            shader.SetFloat(Ids().inkPaint, step == 0 ? 0.35f * frames * float(steps) : 0.0f);
            shader.SetInts(Ids().inkAboveRows, heldTop ? Vec2Int(0, m_res.y) : Vec2Int(m_aboveClimbed, m_aboveReach));
            shader.SetVector(Ids().inkAboveFade,
                             heldTop ? Vec4(1.0f, 1.0f, 1.0f, 0.0f) : Vec4(m_aboveFade, m_aboveThin));
            const Ref<ComputeBuffer> kept =
                m_waterAbove && !heldTop ? Ref<ComputeBuffer>(m_waterAbove.get()) : m_particlesBuffer->GetReadBuffer();
            shader.SetBuffer(ink, Ids().inkAbove, kept);
            shader.Dispatch(ink, m_threadGroupCount.x, m_threadGroupCount.y);
            m_particlesBuffer->Swap();
            if (GoesOnAbove()) ClimbUnderWaterAbove(step == 0 ? -scrollOffset.y : 0, fade);
        }
    }
    m_inkDataStale = true;
}

void Fluid::Ink::BindPaintedCells(const RenderTexture* paintTexture) {
    const int rows = std::max(m_res.y, 1);
    // Paint of another size than the ink's counts as drawn on everywhere, as a single column.
    const bool known = paintTexture && paintTexture->Width() == m_res.x && paintTexture->Height() == m_res.y;
    const int recorded = known ? paintTexture->DrawnColumns() : 1;
    const std::span<const uint8_t> drawn = known ? paintTexture->DrawnCells() : std::span<const uint8_t>();
    // Each row as a mask of the columns drawn on, a bit for each few columns of the record, as many as a float holds.
    const int group = (recorded + PAINTED_BITS - 1) / PAINTED_BITS;
    std::vector<uint32_t> across(size_t(rows), known ? 0u : 1u);
    for (size_t row = 0; known && row < size_t(rows); ++row) {
        for (int column = 0; column < recorded; ++column) {
            if (drawn[row * size_t(recorded) + size_t(column)]) across[row] |= 1u << (column / group);
        }
    }
    std::vector<float> table = RunsOfRows(across);
    if (!m_paintedBuffer || m_paintedBuffer->Count() != int(table.size())) {
        m_paintedBuffer = std::make_unique<ComputeBuffer>(int(table.size()), 4);
        m_paintedRows.clear();
    }
    if (table != m_paintedRows) {
        m_paintedBuffer->SetData(table);
        m_paintedRows = std::move(table);
    }
    m_shader->SetInt(Ids().paintedColumn, known ? RenderTexture::DRAWN_COLUMN * group : std::max(m_res.x, 1));
    for (const int ink : m_kernels.InkUpdateKernels()) {
        m_shader->SetBuffer(ink, Ids().paintedRows, m_paintedBuffer.get());
    }
}

void Fluid::Ink::BindRowsAbove(int reach, float thin) {
    const RowsAboveMade wanted{.grid = m_res, .reach = reach, .thin = thin};
    if (m_rowsAboveMade != wanted) {
        // A texel more than the reach asks is harmless, and the table never goes empty.
        const int rows = std::max(reach, 1);
        if (!m_rowsAbove || m_rowsAbove->Count() < rows) {
            m_rowsAbove = std::make_unique<ComputeBuffer>(rows, Fluid::BUFFER_STRIDE_FLOAT * 4);
        }
        const int table = m_kernels.m_inkRowsAboveKernel;
        m_shader->SetInts(Ids().inkAboveRows, Vec2Int(0, reach));
        m_shader->SetVector(Ids().inkAboveFade, Vec4(1.0f, 1.0f, 1.0f, thin));
        m_shader->SetBuffer(table, Ids().rowsAboveOut, m_rowsAbove.get());
        const int threads = m_threadGroupSizeInk.x * m_threadGroupSizeInk.y;
        const bool made = reach <= 0 || m_shader->Dispatch(table, (reach + threads - 1) / threads, 1);
        m_rowsAboveMade = made ? std::optional(wanted) : std::nullopt;
    }
    for (const int ink : m_kernels.InkUpdateKernels()) m_shader->SetBuffer(ink, Ids().rowsAbove, m_rowsAbove.get());
}

void Fluid::Ink::GoOnAbove(int reach, float thin) {
    if (!m_particlesBuffer || reach <= 0) return ForgetWaterAbove();
    std::vector<float> cells(size_t(m_res.Area()) * 3);
    m_particlesBuffer->GetReadBuffer()->GetData(cells);
    if (!m_waterAbove || m_waterAbove->Count() != m_res.Area()) {
        m_waterAbove = std::make_unique<ComputeBuffer>(m_res.Area(), Fluid::BUFFER_STRIDE_FLOAT * 3);
    }
    m_waterAbove->SetData(cells);
    m_aboveClimbed = 0;
    m_aboveReach = reach;
    m_aboveFade = Vec3(1.0f);
    m_aboveThin = std::max(thin, 0.0f);
}

void Fluid::Ink::ForgetWaterAbove() {
    m_aboveReach = 0;
    m_aboveClimbed = 0;
}

void Fluid::Ink::ClimbUnderWaterAbove(int rows, Vec3 fade) {
    m_aboveClimbed += rows;
    m_aboveFade *= fade;
    // Climbed past its reach, or faded out of sight, it has nothing more to bring.
    if (m_aboveClimbed >= m_aboveReach || std::max(m_aboveFade.y, m_aboveFade.z) < MIN_ABOVE_FADE) ForgetWaterAbove();
}

void Fluid::Ink::ClearInk() {
    ForgetWaterAbove();
    m_shader->SetBuffer(m_kernels.m_clearInk, Ids().inkBufferOut, m_particlesBuffer->GetReadBuffer());
    m_shader->Dispatch(m_kernels.m_clearInk, m_threadGroupCount.x, m_threadGroupCount.y);
    m_inkDataStale = true;
}

Color Fluid::Ink::GetInkPixel(Vec2 worldPosition) {
    if (m_inkDataStale) {
        m_particlesBuffer->GetReadBuffer()->GetData(m_inkData);
        m_inkDataStale = false;
    }
    const auto [centre, size] = m_parent->InkGridSpan();
    const Vec2 cell = (worldPosition - centre + size / 2.0f) * Vec2(m_res.x, m_res.y) / size;
    const int x = Math::TruncateToInt(cell.x);
    const int y = Math::TruncateToInt(cell.y);
    // Each axis on its own: a point beside the grid must not read a cell of the next row.
    if (cell.x < 0.0f || x >= m_res.x || cell.y < 0.0f || y >= m_res.y) return {0.0f, 0.0f, 0.0f, 0.0f};
    const size_t at = size_t(x + m_res.x * y) * 3;
    return {m_inkData[at], m_inkData[at + 1], m_inkData[at + 2], 1.0f};
}

void Fluid::Ink::SetGradientScroll(int inkSet, float scroll) {
    if (inkSet == A) m_gradientScroll.x = RampEntries(scroll);
    if (inkSet == B) m_gradientScroll.y = RampEntries(scroll);
}

void Fluid::Ink::SetInkData(const std::vector<float>& data) {
    ForgetWaterAbove();
    m_particlesBuffer->GetReadBuffer()->SetData(data);
    m_inkDataStale = true;
}

Ref<ComputeBuffer> Fluid::Ink::ParticlesBuffer() const {
    return m_particlesBuffer ? m_particlesBuffer->GetReadBuffer() : nullptr;
}
Ref<RenderTexture> Fluid::Ink::RampTexture() const { return m_rampTexture.get(); }
Ref<ComputeBuffer> Fluid::Ink::GetColourRampSource() const { return m_colourRampsSource->GetReadBuffer(); }
Ref<ComputeBuffer> Fluid::Ink::GetColourRampTarget() const { return m_colourRampsSource->GetWriteBuffer(); }

Vec3 Fluid::Ink::GetColourRampTransition() const {
    return {m_colourRampTransitions[0], m_colourRampTransitions[1], m_colourRampTransitions[2]};
}

void Fluid::Ink::Dispose() {
    if (m_particlesBuffer) m_particlesBuffer->Dispose();
    if (m_colourRampsSource) m_colourRampsSource->Dispose();
    m_particlesBuffer.reset();
    m_colourRampsSource.reset();
    m_colourRampsCombined.reset();
    m_rampTexture.reset();
    m_paintedBuffer.reset();
    m_paintedRows.clear();
    m_waterAbove.reset();
    m_rowsAbove.reset();
    m_rowsAboveMade.reset();
    ForgetWaterAbove();
}
