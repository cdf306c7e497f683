#pragma once

#include <memory>
#include <vector>

#include "foundation/motion/TweeningValueGroup.h"
#include "world/fluid/ComputeDoubleBuffer.h"
#include "world/fluid/Fluid.h"

/// The velocity half of the water: a stable-fluids solver on the GPU. The short side of the screen is
/// `SimulationResHorizontal` cells and the long side follows the screen's shape; cell (x, y) is element x + width × y
/// of every buffer. Each frame paints the brushes in, advects, adds back swirl, diffuses and makes the field
/// divergence-free. Its units are its own: `GetFluidVelocity` gives them as they are.
class Fluid::Simulation {
public:
    /// Serialised with the fluid's template. The four modifiers are tweened by `Fluid`'s setters.
    class SimulationParams {
    public:
        void Describe(Fields& fields);
        void Init(int horizontalRes, TweeningValueGroup& group);

        float Speed() const;
        float VelocityDissipation() const;
        float Vorticity() const;
        float Viscosity() const;
        int ViscosityPoissonIterations() const { return m_viscosityPoissonIterations; }
        int SimulationResHorizontal() const { return m_simulationResHorizontal; }
        float RelativeResolution() const { return m_relativeSimulationRes; }
        void ClearModifiers();

        float m_speed = 500.0f;
        float m_velocityDissipation = 1.0f;  ///< Velocity lost a step, before its modifier.
        float m_vorticityScale = 0.0f;
        float m_viscosity = 0.0f;
        int m_simulationResHorizontal = 64;
        float m_relativeSimulationRes = 1.0f;
        std::unique_ptr<TweeningValueGroup::TweeningFloat> m_speedMod;
        std::unique_ptr<TweeningValueGroup::TweeningFloat> m_dissapationMod;
        std::unique_ptr<TweeningValueGroup::TweeningFloat> m_vorticityMod;
        std::unique_ptr<TweeningValueGroup::TweeningFloat> m_viscosityMod;
        static constexpr int m_viscosityPoissonIterations = 5;
    };

    struct KernelIds {
        int m_advectVelocityKernel = -1;
        int m_divergenceKernel = -1;
        int m_poissonKernel = -1;
        int m_substractGradientKernel = -1;
        int m_applyVorticityKernel = -1;
        int m_viscosityKernel = -1;
        /// The vorticity's pass and the viscosity's first steps in one dispatch.
        int m_swirlAndViscosityKernel = -1;
        int paintVelTex = -1;
        int clearVelocity = -1;
    };

    /// The cells across at which the speeds are tuned.
    static constexpr float STANDARD_SIM_RESOLUTION = 64.0f;

    Simulation();
    ~Simulation();
    void Describe(Fields& fields) { m_params.Describe(fields); }

    void Init(Ref<ComputeShader> shader, Ref<Fluid> parent, float screenAspect, bool useVelocityData,
              int horizontalRes);
    /// The longest time that one pass of the solver covers, in scaled seconds. Swirl is added back explicitly, and
    /// over a longer step it overshoots into ripples; a longer frame is split into equal steps no longer than this.
    static constexpr float LONGEST_STEP_SECONDS = 1.0f / 48.0f;

    /// Advances the modifiers and sets this frame's values; before `UpdateSim`.
    void UpdateParams();
    /// One frame of the field: the brushes paint it once for the whole frame, and the solver then takes
    /// `StepsThisFrame` equal steps. The offset is this frame's shift in whole cells; the texture holds the velocity
    /// brushes.
    void UpdateSim(IntVector2 scrollOffset, Ref<Texture> paintTexture);
    /// How many steps the solver takes this frame: one at 60 frames a second, two for the longest frame.
    int StepsThisFrame() const { return m_steps; }
    void ClearVelocity();
    /// At a position in fractions of the grid; zero outside it or without read-back.
    Vec2 GetFluidVelocity(Vec2 normalisedPosition) const;

    Ref<ComputeBuffer> GetVelocityBuffer() const;
    /// One count, of the cells that the kernels have reset since it was last read.
    Ref<ComputeBuffer> GetFaultBuffer() const { return m_faults.get(); }
    void SetVelocityData(const std::vector<float>& data);
    bool IsUsingVelocityData() const { return m_usingVelocityData; }
    SimulationParams& Params() { return m_params; }
    const SimulationParams& Params() const { return m_params; }
    bool IsInited() const { return m_velocityBuffer != nullptr; }
    IntVector2 Resolution() const { return m_res; }
    IntVector2 ThreadGroupCount() const { return m_threadGroupCount; }
    TweeningValueGroup::TweeningVector4& AmbientWind() { return *m_ambientWind; }
    TweeningValueGroup& Tweens() { return m_tweeningParams; }
    /// How many Jacobi steps of the viscosity's and the pressure's solves one dispatch takes, 1 to
    /// `MOST_STEPS_A_DISPATCH`; above 1, the viscosity's first dispatch also takes the vorticity's pass. Any grouping
    /// gives the same field to the bit; on a grid this small a dispatch costs more than its sums, so the game takes
    /// as many as a tile's border leaves right.
    void SetStepsPerDispatch(int steps);
    static constexpr int MOST_STEPS_A_DISPATCH = 3;
    /// The cells along each side of the square that a group of the solve's kernels keeps, its 8 by 8 threads taking
    /// four by four cells each, 32 square, of which a border of 4 is worked out only for the cells within: the more
    /// steps a dispatch, the wider that border must be, and the more of a group's work is thrown away. Both are the
    /// water shader's own `TILE_OUT` and `MOST_STEPS_A_DISPATCH`.
    static constexpr int SOLVER_TILE = 24;
    void Dispose();

private:
    void InitSizes(float screenAspect);
    void CreateBuffers();
    void Dispatch(int kernel);
    /// A group for each tile of `SOLVER_TILE` cells square.
    void DispatchTiles(int kernel);
    void SwapVelocity();
    /// The viscosity's steps, as many a dispatch as it takes; the first dispatch gives the field its swirl back first
    /// when `swirlsFirst`.
    void Diffuse(bool swirlsFirst);
    void Solve();
    /// Makes the field divergence-free: the divergence, the pressure's steps and the subtraction of its gradient.
    void Project();
    /// The kernels reset cells that are no longer numbers by themselves: this keeps the copy of the field that the
    /// game reads finite, and says once that it happened.
    void CheckField();

    TweeningValueGroup m_tweeningParams;
    SimulationParams m_params;
    Ref<ComputeShader> m_shader;
    KernelIds m_kernels;
    IntVector2 m_res;
    IntVector2 m_buffersShape;  ///< The grid that the buffers were made for.
    IntVector2 m_threadGroupCount;
    std::unique_ptr<ComputeDoubleBuffer> m_velocityBuffer;
    std::unique_ptr<ComputeDoubleBuffer> m_pressure;
    std::unique_ptr<ComputeBuffer> m_intermediateBuffer;
    std::unique_ptr<ComputeBuffer> m_faults;
    std::vector<Vec2> m_velocityData;
    bool m_usingVelocityData = false;
    Ref<Fluid> m_parent;
    std::unique_ptr<TweeningValueGroup::TweeningVector4> m_ambientWind;
    int m_stepsSinceCheck = 0;
    float m_frameSeconds = 0.0f;  ///< This frame's scaled time, at most 1/30 s.
    int m_steps = 1;
    int m_stepsPerDispatch = MOST_STEPS_A_DISPATCH;
    bool m_reportedNonFinite = false;
};
