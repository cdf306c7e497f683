#pragma once

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/motion/TweeningValueGroup.h"
#include "world/fluid/ComputeDoubleBuffer.h"
#include "world/fluid/Fluid.h"

class FishTemplate;

/// The coloured half of the water: a grid finer than the simulation's, each cell holding an amount of each of three
/// inks, which the velocity field carries and which fade a little every frame. Each ink shows through a ramp of 256
/// colours sampled from a gradient; a new gradient cross-fades from the old one over its transition time.
class Fluid::Ink {
public:
    /// The three inks and what each is for.
    enum InkSet {
        A = 0,
        FISH_PRIMARY = 0,
        B = 1,
        FISH_SECONDARY = 1,
        INGAME = 1,
        AQUARIUM_DECOS = 1,
        C = 2,
        INGAME_MISC = 2,
        TOTAL = 3,
    };

    class InkParams {
    public:
        void Describe(Fields& fields);
        void Init(TweeningValueGroup& group);

        int PixelsPerSim() const { return m_pixelsPerSimulationPixels; }
        Vec4 InkDissapation() const { return m_densityDissapationMod->Current(); }
        void ClearMods() { m_densityDissapationMod->InitValue(m_densityDissipation); }

        int m_pixelsPerSimulationPixels = 4;
        Vec4 m_densityDissipation{0.01f};  ///< A part of each ink lost each frame.
        std::unique_ptr<TweeningValueGroup::TweeningVector4> m_densityDissapationMod;
    };

    struct KernelIdsInk {
        int m_inkRampUpdateKernel = -1;
        int m_inkUpdateKernel = -1;
        /// "UpdateInk" for a step that needs more of it: the fish's own ink scrolls apart from the rest, or the water
        /// goes on above the grid's top (let go, or held in the view), or both.
        int m_inkUpdateOwnInkApartKernel = -1;
        int m_inkUpdateGoingOnAboveKernel = -1;
        int m_inkUpdateOwnInkApartGoingOnAboveKernel = -1;
        int m_inkUpdateHeldKernel = -1;
        int m_inkUpdateOwnInkApartHeldKernel = -1;
        /// The held water's kernels while its view moves past the fish's wake, which then thins.
        int m_inkUpdateHeldWakeKernel = -1;
        int m_inkUpdateOwnInkApartHeldWakeKernel = -1;
        /// Works out once what comes in over the top in each row of the reach, for the kernels of water that goes on
        /// above to look up.
        int m_inkRowsAboveKernel = -1;
        int m_clearInk = -1;

        /// Every kernel of the ink step, the plain one first, then each with the fish's own ink apart after it.
        std::array<int, 8> InkUpdateKernels() const {
            return {m_inkUpdateKernel,
                    m_inkUpdateOwnInkApartKernel,
                    m_inkUpdateGoingOnAboveKernel,
                    m_inkUpdateOwnInkApartGoingOnAboveKernel,
                    m_inkUpdateHeldKernel,
                    m_inkUpdateOwnInkApartHeldKernel,
                    m_inkUpdateHeldWakeKernel,
                    m_inkUpdateOwnInkApartHeldWakeKernel};
        }
    };

    static constexpr int COLOUR_RAMP_RESOLUTION = 256;

    Ink();
    ~Ink();
    void Describe(Fields& fields);

    void Init(Ref<ComputeShader> shader, Ref<Fluid> parent, IntVector2 simulationSize);
    /// Samples a gradient into the next upload, to cross-fade over `seconds`. Nothing shows until `ApplyGradients`.
    void SetGradient(const Gradient& gradient, int inkSet, float seconds, float scrollRate = 0.0f);
    /// Uploads the three ramps as the new target; the previous target becomes the source.
    void ApplyGradients();
    /// The ramps of the last upload, three of 256 colours, set A first.
    const std::vector<Vec4>& Ramps() const { return m_gradientData; }
    /// Shows these ramps at once, as `Ramps` gave them: the colours of ink carried over from another grid.
    void ShowRamps(const std::vector<Vec4>& ramps);
    /// The fish's wake while the water rides with the view: where the fish lays its own ink, in ink cells, and a
    /// cell's size in world units; its own ink further from it than `near` world units keeps only `farKept` of its
    /// amount over the frame, on top of the rest of its thinning, all of it from `far` units on.
    struct OwnWake {
        Vec2 cell{0.0f};
        Vec2 cellSize{1.0f};
        float near = 0.0f, far = 0.0f;
        float farKept = 1.0f;
    };
    /// One frame of ink, after the simulation's: as many steps as the simulation took, all carried by its field at
    /// the end of the frame; the first scrolls and lays down the frame's paint. The offsets are in ink cells: the
    /// fish's own ink (set A) scrolls by `ownInkScroll` more than the rest, and keeps only `ownInkKept` of its amount
    /// over the frame besides its fade, and less of it away from the fish's `wake`.
    void UpdateInk(Ref<ComputeBuffer> velocity, IntVector2 scrollOffset, Ref<RenderTexture> paintTexture,
                   IntVector2 ownInkScroll, float ownInkKept, const OwnWake& wake);
    void ClearInk();
    /// Lets the ink as it lies now go on above itself for `reach` rows of the climb to come: the rows that come in over
    /// the grid's top take its zone inks (B and C) as in a mirror laid along the top, swaying aside the higher they lie
    /// and thinning out over the last part of the reach, faded as the water below them has faded since. The water held
    /// in the view is let go so as a run sets off, the camera still rising fast: bare rows came in over its top, which
    /// went down the window as one straight edge, with bare dark water above it for seconds before the eddies had
    /// filled it.
    /// Of its zone inks, `thin` is taken out as they come in, so that only the thicker curls of its thin films show.
    void GoOnAbove(int reach, float thin = Fluid::ABOVE_THIN);
    /// The rows that come in over the top come in as the top ink colour again.
    void ForgetWaterAbove();
    bool GoesOnAbove() const { return m_aboveReach > 0; }
    /// Whether held water reads what comes in over its top as water let go reads it, from the buffer of the water
    /// kept above, rather than with the same read as the rest: the same ink either way, which a test compares.
    void SetHeldReadApart(bool apart) { m_heldReadApart = apart; }
    /// The raw amounts of A, B and C under a world point, alpha 1; all zero outside the grid.
    Color GetInkPixel(Vec2 worldPosition);
    /// A fraction of the ramp, for set A or B.
    void SetGradientScroll(int inkSet, float scroll);
    void SetFishInk(Ref<FishTemplate> fish) { m_currentFish = fish; }
    void SetInkData(const std::vector<float>& data);
    void PaintTexture() {}

    InkParams& Params() { return m_inkParams; }
    Ref<ComputeBuffer> ParticlesBuffer() const;
    Ref<ComputeBuffer> GetColourRampSource() const;
    Ref<ComputeBuffer> GetColourRampTarget() const;
    Ref<ComputeBuffer> GetColourRampCombined() const { return m_colourRampsCombined.get(); }
    /// The shown ramps as the surface reads them: 256 entries across, a row for each set, each its colour times its
    /// alpha.
    Ref<RenderTexture> RampTexture() const;
    Vec3 GetColourRampTransition() const;
    IntVector2 Resolution() const { return m_res; }
    bool IsInited() const { return m_particlesBuffer != nullptr; }
    TweeningValueGroup& Tweens() { return m_tweeningParams; }
    void Dispose();

private:
    void InitSizes(IntVector2 simulationSize);
    void CreateBuffers();
    /// Tells the ink step which cells of the paint the brushes drew on, so that water whose way crosses none of them
    /// takes no samples of it.
    void BindPaintedCells(const RenderTexture* paintTexture);
    /// After an ink step under the water kept to go on above: the grid climbed `rows`, and the water kept what `fade`
    /// says of each set.
    void ClimbUnderWaterAbove(int rows, Vec3 fade);
    /// Readies the table of what comes in over the top for a reach of `reach` rows with `thin` of the thin ink taken
    /// out, and binds it to the kernels of water that goes on above. It is worked out again only when one of them,
    /// or the grid's size, has changed.
    void BindRowsAbove(int reach, float thin);

    TweeningValueGroup m_tweeningParams;
    KernelIdsInk m_kernels;
    InkParams m_inkParams;
    Ref<ComputeShader> m_shader;
    IntVector2 m_res;
    IntVector2 m_threadGroupCount;
    IntVector2 m_threadGroupSizeInk;
    unsigned m_threadGroupCountRampUpdate = 0;
    std::unique_ptr<ComputeDoubleBuffer> m_particlesBuffer;
    Gradient m_colourGradientA;
    Gradient m_colourGradientB;
    Gradient m_colourGradientC;
    std::unique_ptr<ComputeDoubleBuffer> m_colourRampsSource;
    std::unique_ptr<ComputeBuffer> m_colourRampsCombined;
    std::unique_ptr<RenderTexture> m_rampTexture;
    std::vector<Vec4> m_gradientData;
    std::array<float, TOTAL> m_colourRampTransitions{1.0f, 1.0f, 1.0f};
    std::array<float, TOTAL> m_transitionDeltas{};
    Vec4 m_gradientScroll{0.0f};
    Ref<FishTemplate> m_currentFish;
    std::vector<float> m_inkData;
    bool m_inkDataStale = true;
    /// Which columns of the paint were drawn on in runs of rows, as last uploaded (see `BindPaintedCells`).
    std::vector<float> m_paintedRows;
    std::unique_ptr<ComputeBuffer> m_paintedBuffer;
    /// The transitions and scrolls that the shown ramps were last made from; empty when the gradients have changed
    /// since. While they hold, the ramp kernel would only write what is already there.
    std::optional<std::pair<Vec4, Vec4>> m_shownRamps;
    /// What `GoOnAbove` kept, how many rows the grid has climbed since, how far it reaches (0 for not at all), and how
    /// much of each set the water has kept since it was kept.
    std::unique_ptr<ComputeBuffer> m_waterAbove;
    /// The table of the rows above the top, a texel each, and the grid, reach and thin ink that it was worked out for.
    struct RowsAboveMade {
        IntVector2 grid;
        int reach = 0;
        float thin = 0.0f;
        bool operator==(const RowsAboveMade&) const = default;
    };
    std::unique_ptr<ComputeBuffer> m_rowsAbove;
    std::optional<RowsAboveMade> m_rowsAboveMade;
    bool m_heldReadApart = false;
    int m_aboveClimbed = 0;
    int m_aboveReach = 0;
    Vec3 m_aboveFade{1.0f};
    float m_aboveThin = Fluid::ABOVE_THIN;
    Ref<Fluid> m_parent;
};
