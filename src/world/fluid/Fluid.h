#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "foundation/grid/IntVector2.h"
#include "world/fluid/FluidParams.h"

class Camera;
class ComputeBuffer;
class Texture;
class ComputeShader;
class FluidInkBrush;
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;

/// The water behind every screen: a velocity field simulated on the GPU (`Simulation`) that carries three inks
/// (`Ink`). It sits under the game camera and keeps both fields fixed in the world while the camera climbs, shifting
/// them by whole simulation cells and making up the rest by moving its brush cameras and its quad. Brushes are
/// sprites and meshes on two layers that only its brush cameras see (`FluidInkBrush`, `FluidVelocityBrush`).
///
/// Everything is a no-op while the water is disabled: without compute, when the template says so, or when its ink
/// texture cannot be made. World units throughout, except where a cell is named.
class Fluid : public Component {
public:
    class Simulation;
    class Ink;

    /// The shader's property names that the water sets. The kernels declare them all.
    struct ShaderResourceIds {
        std::string inkSize = "_InkSize", inkBufferIn = "_ParticlesIn", inkBufferOut = "_ParticlesOut";
        std::string inkClearColour = "_InkClearColour", inkDissipation = "_InkDissipation", inkBufferTex = "_InkTexOut";
        std::string simSize = "_SimSize", velocityBufferIn = "_VelocityIn", velocityBufferOut = "_VelocityOut";
        std::string pressureBufferIn = "_PressureIn", pressureBufferOut = "_PressureOut";
        std::string intermediateBuffer = "_IntermediateBuffer", vorticityScale = "_VorticityScale";
        /// Where the first dispatch of the pressure's solve writes the divergence; whether a dispatch is the solve's
        /// first, or its last, which takes away the gradient.
        std::string divergenceOut = "_DivergenceOut", firstStep = "_FirstStep", lastStep = "_LastStep";
        /// How many of the solver's Jacobi steps a dispatch takes.
        std::string steps = "_Steps";
        std::string inkToSimRatio = "_InkToSimRatio", velocityDisappation = "_VelDissipation";
        std::string viscosityAlpha = "_Alpha", viscosityBeta = "_rBeta", paintTexture = "_PaintTex", speed = "_Speed";
        std::string scrollOffset = "_ScrollOffset", inkIn = "_Particles";
        /// How far the fish's own ink scrolls beyond the rest, in ink cells: while the water rides with the view.
        std::string ownInkScroll = "_OwnInkScroll";
        /// Where the fish lays its own ink, in ink cells, and the reach of its wake in world units; a cell's size in
        /// world units, and what the fish's own ink beyond that reach keeps of itself over an ink step.
        std::string ownWake = "_OwnWake", ownWakeFar = "_OwnWakeFar";
        /// The water kept to go on above the grid's top (`Ink::GoOnAbove`): its cells; how many rows the grid has
        /// climbed since and how many it reaches (0: it does not); what of each set the water has kept since.
        std::string inkAbove = "_InkAbove", inkAboveRows = "_InkAboveRows", inkAboveFade = "_InkAboveFade";
        /// What comes in over the top in each row that the water going on above reaches, as the table kernel writes
        /// it and as the ink step reads it.
        std::string rowsAboveOut = "_RowsAboveOut", rowsAbove = "_RowsAbove";
        std::string colourRampsSourceBuffer = "_ColourRampsSource", colourRampsTargetBuffer = "_ColourRampsTarget";
        std::string colourRampsCombinedBuffer = "_ColourRamps", colourRampTransition = "_ColourRampTransition";
        std::string colourRampScroll = "_RampScroll", inkRenderSize = "_Size";
        /// How many cells the kernels have found not to be numbers, and reset.
        std::string faults = "_Faults";
        /// What an ink step keeps of each set over its length, and how much brush paint it lays down: all of the
        /// frame's in the first step, none after.
        std::string inkFade = "_InkFade", inkPaint = "_InkPaint";
        /// How many steps the frame's ink takes, along all of whose way the first lays down the frame's paint.
        std::string inkPaintSteps = "_InkPaintSteps";
        /// The most samples of the paint that the ink step takes along a cell's way.
        std::string mostPaintSamples = "_MostPaintSamples";
        /// How far the current carries the ink, against the ink cells it crosses: see `InkCarry`.
        std::string inkCarry = "_InkCarry";
        /// Which columns of the ink's paint the brushes drew on in runs of rows; how many ink columns each one is.
        std::string paintedRows = "_PaintedRows", paintedColumn = "_PaintedColumn";
        /// The least lightness of the zone inks' colours, against their strongest channel.
        std::string inkFloor = "_InkFloor";
        /// The shown ramps as a texture: written by the ramp kernel, read by the surface's materials.
        std::string inkRampsOut = "_InkRampsOut", inkRamps = "_InkRamps";
    };

    /// Which passes run, for profiling: a pass whose bit is clear is skipped with its swap.
    enum class DebugProfileMode {
        NONE = 0,
        INK_PAINT = 1,
        INK_ADVECT = 2,
        SIM_PAINT = 4,
        SIM_ADVECT = 8,
        SIM_VORTICITY = 16,
        SIM_VISCOSITY = 32,
        SIM_DIVERGENCE = 64,
        SIM_POISSON = 128,
        SIM_SUBSTRACT = 256,
        SIM_GET_VELOCITY = 512,
        SIM_PROCESS_ALL = 1016,
        INK_PROCESS_ALL = 2,
        SIM_ALL = 1020,
        INK_ALL = 3,
        PAINT_ALL = 5,
        ALL = 1023,
    };
    enum class RenderTextureOrientation { PORTRAIT = 0, LANDSCAPE = 1 };
    enum class VelocityBrushType {
        NONE = 0,
        ONE_DIRECTION = 1,
        TWO_DIRECTIONS = 2,
        ALL_DIRECTIONS = 3,
        VORTEX = 4,
        TWO_DIRECTIONS_VERTICAL = 5,
    };
    enum class DebugDrawMode { NONE = 0, DRAW_VELOCITY = 1 };
    enum class FluidTweens {
        FLUID_WIND_MOD = 0,
        FLUID_VORTICITY_MOD = 1,
        FLUID_VISCOSITY_MOD = 2,
        FLUID_VELOCITY_DISSAPATION_MOD = 3,
        FLUID_SPEED_MOD = 4,
        FLUID_DENSITY_DISSAPATION_MOD = 5,
    };

    static constexpr int BUFFER_STRIDE_VECTOR2 = 8;
    static constexpr int BUFFER_STRIDE_FLOAT = 4;
    /// Part of the fish's own ink (set A) lost each frame once it paints in its own colours, and after the splash: a
    /// wake that lingers for a second or two. A zone's or a skin's water sets its own as it comes in.
    static constexpr float INK_A_PLAY_DISSIPATION = 0.01f;
    /// How far up, in world units, the water held in the view goes on above itself once it is let go: a run's climb
    /// takes some three seconds to go that far, and by then the eddies lay the zone's inks as they do all the run.
    static constexpr float HELD_WATER_REACH = 20.0f;
    /// How much of the zones' inks of the water held is taken out as it goes on above itself, unless asked otherwise:
    /// its faintest films, which the eddies above would not have laid.
    static constexpr float ABOVE_THIN = 0.3f;
    /// How long the ink goes on as the home carried it once a run begins, and how long it then takes to come to the
    /// upright carriage (see `InkCarry`).
    static constexpr float INK_CARRY_HELD_SECONDS = 1.5f;
    static constexpr float INK_CARRY_EASE_SECONDS = 2.0f;
    /// How thick the ink of a wide window stands in the window turned upright, against the ink as it stood. The home's
    /// wide water holds more and thicker ink in its tank than its upright water ever does, for the wide window's
    /// current carries the ink nearly twice as far and its eddies beyond the walls lay more: laid as it stood, the
    /// upright window showed one field of soft bright curls with little dark water between them for the seconds until
    /// the ink had faded, most of all at the evening hours, whose inks the clock lifts the most.
    static constexpr float TURNED_UPRIGHT_INK = 0.65f;
    static const ShaderResourceIds m_shaderResourceIds;

    Fluid();
    ~Fluid() override;
    void Describe(Fields& fields) override;

    // Set-up and stepping.

    /// Sizes the water to a screen of that aspect (width over height) and play width. Again after a resolution
    /// change; a quality change makes a new object.
    void Init(float screenAspect, float fluidWorldWidth, bool useVelocityData, int horizontalSimResolution);
    /// One frame of the water, with the camera at `offset`.
    void UpdateFluid(Vec2 offset);
    void DisableFluid();
    /// In a run and in the prize machine's climb the stirrers stay where they are in the water up and down as the
    /// camera climbs past them, and the layout repeats above and below; at home they ride with the view, each at its
    /// layout place. Off by default; switched off, they go back to their layout places.
    void SetStirrersStayInTheClimb(bool stay);
    bool StirrersStayInTheClimb() const { return m_stirrersStayInTheClimb; }
    /// While held, the water goes with the view instead of standing in the world: the home's water goes up
    /// with the fish as it leaves for a run, so the run opens on water full of ink rather than on the bare water above
    /// the tank, or bare water coming in at its side as the view comes round to the launch. What its eddies draw in
    /// over its top is its own, read on up from the top. Off by default.
    /// Let go, the water held goes on above itself as the climb goes on (`Ink::GoOnAbove`), as far as `reach` world
    /// units.
    /// Of the water that goes on above, `aboveThin` of its thin ink is taken out as it comes in (see `Ink::GoOnAbove`).
    void HoldWaterInView(bool hold, float reach = HELD_WATER_REACH, float aboveThin = ABOVE_THIN);
    bool WaterHeldInView() const { return m_waterHeldInView; }
    /// Whether the view passes `object` by as it moves: it stands in the world, apart from what carries the water.
    bool PassesThrough(const SceneObject& object) const;
    void AllowFluid() { m_disableFluids = false; }
    bool IsFluidSupported() const { return !m_disableFluids; }
    /// How many frames the water has been advanced.
    int FrameCount() const { return m_frameCount; }
    bool UpdateEnabled() const { return m_updateEnabled; }
    void SetUpdateEnabled(bool enabled) { m_updateEnabled = enabled; }
    DebugProfileMode DebugFluid() const { return m_debugProfileMode; }
    void DebugSetProfileMode(DebugProfileMode mode) { m_debugProfileMode = mode; }
    bool IsPassOn(DebugProfileMode pass) const { return (int(m_debugProfileMode) & int(pass)) != 0; }

    // Queries.

    bool HasVelocityData() const;
    /// In the simulation's units, one frame old; zero outside the water or without read-back.
    Vec2 GetFluidVelocity(Vec2 worldPosition) const;
    /// The raw amounts of ink A, B and C under a point as bytes, alpha 255; all zero outside or when disabled.
    Color32 GetInkColour(Vec2 worldPosition) const;
    float GetFluidSpeed() const;
    float GetSimRelativeResolution() const;
    /// The horizontal size of one simulation cell.
    float GetWorldSimPixelSize() const { return m_simPixelSize.x; }
    /// How far the current carries the ink in a step, as a share of the cells that its speed gives: 1 upright, and
    /// sideways too unless `CarryInkAsUpright` asks for less. The zones' currents, winds and eddies are tuned for the
    /// upright grid, whose short side spans the play width; a sideways grid's short side spans the window's height,
    /// its cells nearly twice as large in the world, and the same flow in cells swept a run's ink up through the world,
    /// and past the stirrers that stand in the view, nearly twice as fast: it was drawn out into thin films over the
    /// whole window, a pale sheet with no dark water left between the curls. So asked, the ink goes as far in the
    /// world as on the upright grid.
    ///
    /// The change comes in by degrees: the ink goes on as the home carried it for `INK_CARRY_HELD_SECONDS` after
    /// `CarryInkAsUpright` is asked, then eases to the upright carriage over `INK_CARRY_EASE_SECONDS`, before the
    /// films would begin to spread at about four seconds. A run opens on the home's water, carried up with the view
    /// and going on above itself, and that water carried at once only as far in the world as upright was left behind
    /// by the climb faster than the zone's eddies laid more: the window's upper half went nearly bare in the first
    /// second.
    float InkCarry() const;
    /// In a run and behind its results the ink goes as far in the world as upright (see `InkCarry`); the home's and
    /// the prize machine's waters are tuned as they go. Off by default.
    void CarryInkAsUpright(bool carry);
    Ink& GetInk() const { return *m_ink; }
    Simulation& GetSimulation() const { return *m_simulation; }
    Ref<ComputeBuffer> GetVelocityBuffer() const;
    int GetCurrentOrientationIndex() const;
    Ref<Mesh> GetBrush(VelocityBrushType type) const;
    Vec2 RenderSize() const { return m_fluidRenderSize; }
    Ref<RenderTexture> InkRenderTexture() const;
    Vec2 ScrollSubPixel() const { return scrollSubPixel; }
    Vec2 ScrollOffsetPrev() const { return m_scrollOffsetPrev; }
    Color InkTopColour() const { return m_inkTopColour; }
    float InkFloor() const { return m_inkFloor; }
    /// The centre and size of the world that the ink grid spans: the water's whole quad, which reaches past the view's
    /// edges, not the view alone. Ink is read and laid under a point through it.
    std::pair<Vec2, Vec2> InkGridSpan() const;

    // Settings. Those that change the simulation or the ink do nothing while the water is disabled.

    void SetFluidParams(const FluidParams& params, float seconds, FluidParams::PlayerColourOverride colourOverride,
                        bool mirror);
    void SetInkGradient(const Gradient& gradient, int inkSet, float seconds, bool apply);
    void SetInkDissapation(Vec4 dissipation, float seconds);
    void SetInkDissapation(int inkSet, float value, float seconds);
    void SetFluidSpeedMod(float value, float seconds);
    void SetVelocityDissapationMod(float value, float seconds);
    void SetViscosityMod(float value, float seconds);
    void SetVorticityMod(float value, float seconds);
    /// Degrees counter-clockwise from +x; strength and dampening 0..255.
    void SetAmbientWind(float angle, int strength, int dampening, float seconds);
    /// Called by the ambient wind's tween at each step.
    void UpdateAmbientWind(Vec4 wind);
    void SetTopColor(Color colour, float seconds);
    void SetTopColorValue(Color colour) { m_inkTopColour = colour; }
    /// Called by the ink floor's tween at each step.
    void SetInkFloorValue(float floor);
    void SetBottomColor(Color colour, float seconds);
    void EnableTopBrush(bool enable);
    /// Whether `brush` is the one along the water's top edge.
    bool IsTopBrush(const FluidInkBrush& brush) const { return m_topBrush.Get() == &brush; }
    void EnableBottomBrush(bool enable);
    void SetLetterbox(bool letterbox);
    /// Lifts the zone inks' colours whose hue is dark by nature (blue, deep red) toward a lighter tint, until their
    /// lightness is at least this share of their strongest channel. 0 shows them as they are; every parameter set
    /// starts again from 0, over the time its colours take to change.
    void SetInkFloor(float floor, float seconds = 0.0f);
    void ClearInk();
    void ClearVelocity();
    /// Takes the current that streams through the water along the grid's length out of it at once, row by row, and
    /// leaves the eddies turning in it as they were: the water stops going anywhere, but goes on curling.
    void StillTheCurrent();
    /// Keeps the water as it stands now, its inks and its current, to be laid again by `PourKeptWater`: the home keeps
    /// its tank's water so while the fish is away in a run or the prize machine, whose waters take the grid meanwhile.
    void KeepWater();
    /// Lays the kept water again where it stood about the camera, on the grid as it is now, and forgets it. False, and
    /// nothing changes, when no water is kept.
    bool PourKeptWater();
    void CancelFluidTweens();
    /// A diagnostic: bands of ink and of velocity, to see that both line up and move.
    void DrawStripes();

protected:
    void OnDestroyed() override;

private:
    /// The water as it stood before the grid was laid out again: its fields, their grids, and the world they spanned.
    struct StandingWater {
        IntVector2 inkSize, simSize;
        Vec2 renderSize, seenSize;
        std::vector<float> ink, velocity;
        std::vector<Vec4> ramps;
    };
    std::optional<StandingWater> TakeWater() const;
    /// Lays the water that stood on the old grid onto the new one, where it stood in the world about the camera, grown
    /// evenly as far as the new window's shorter way needs, and repeated beyond it along the longer way; from a wide
    /// grid onto an upright one, its ink thinner (TURNED_UPRIGHT_INK).
    void PourWater(const StandingWater& water);
    void ComputeRenderSize(float screenAspect, float fluidWorldWidth);
    /// `seenHeight` is how much of the water's height the window shows.
    void LayOutStirrers(float seenHeight);
    void FitUnderTheView(Vec3& position, Vec3& scale, float seenHeight) const;
    void KeepStirrersInTheWater(float panned);
    /// Up and down, the stirrers stay where they are in the water as the camera climbs, and the layout repeats above
    /// and below the grid. `climbed` is how far the camera has come since the climb began or the water started afresh.
    void KeepStirrersInTheClimb(float climbed);
    struct PlacedStirrer;
    /// Stands the stirrer sideways where the pan since it was laid has left it in the water, round the grid's width.
    void PlaceStirrerAcross(const PlacedStirrer& placed) const;
    /// Gives a stirrer the look of its repeat and pass: the layout's own, the first time round, as the template made
    /// it; every other one turned, sized, mirrored and inked in a way of its own.
    void DressStirrer(PlacedStirrer& placed, int pass);
    bool PrepareInkRenderTexture(int orientation);
    std::unique_ptr<RenderTexture> CreateInkRenderTex(int width, int height);
    void PrepareBrushCameras(int orientation, float fieldOfView);
    void PlaceRenderers(float screenAspect);
    /// Gives a quad that shows the water the ink texture, the ramps and the floor that its material turns it into
    /// colour with.
    void ShowInkOn(const Ref<MeshRenderer>& renderer) const;
    void Dispose();

    // Set in the template.
    Ref<ComputeShader> m_simulationShader;
    Ref<Material> m_fluidMaterial;
    Ref<Material> m_fluidMaterialLetterBox;
    Ref<SceneObject> m_stirrers;
    Ref<SceneObject> m_topFeatures;
    Ref<SceneObject> m_bottomFeatures;
    Ref<Material> m_preRenderMaterial;
    Ref<Material> m_preRenderMaterialDebug;
    Ref<Camera> m_inkBrushCamera;
    Ref<Camera> m_velBrushCamera;
    Ref<MeshRenderer> m_resultRenderer;
    std::vector<Ref<MeshRenderer>> m_resultRendererSides;
    Ref<SceneObject> m_inkRenderTransform;
    std::vector<Ref<Mesh>> m_velocityBrushes;
    Ref<FluidInkBrush> m_bottomBrush;
    Ref<FluidInkBrush> m_topBrush;
    std::unique_ptr<Ink> m_ink;
    std::unique_ptr<Simulation> m_simulation;
    Color m_inkTopColour;
    float m_inkFloor = 0.0f;
    Tween m_inkFloorTween;
    std::optional<StandingWater> m_keptWater;

    DebugProfileMode m_debugProfileMode = DebugProfileMode::ALL;
    bool m_disableFluids = false;
    /// The shape of the screen that the water was last laid out for: a window can change shape at any moment, and
    /// the grid, its textures and its quads must all agree on one.
    bool m_laidOutLandscape = false;
    Vec2 m_fluidRenderSize{9.0f, 18.0f};
    /// How much of the water the window shows, about its middle.
    Vec2 m_seenSize{9.0f, 16.0f};
    bool m_updateEnabled = true;
    Vec2 m_scrollOffset{0.0f};
    Vec2 m_scrollOffsetPrev{0.0f};
    /// Steps to come that align the fields with the view as it is, rather than shifting them: see `UpdateFluid`.
    int m_anchoredSteps = 2;
    bool m_waterHeldInView = false;
    /// While the water is held in the view, the part of the camera's way that the fish's own ink has yet to scroll
    /// by, less than an ink cell.
    Vec2 m_ownInkUnscrolled{0.0f};
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    Vec2 scrollSubPixel{0.0f};
    Vec2 m_inkPixelSize{0.0f};
    Vec2 m_simPixelSize{0.0f};
    /// What `InkCarry` gives on this grid when asked to carry the ink as upright.
    float m_inkCarrySideways = 1.0f;
    bool m_inkCarriedAsUpright = false;
    /// The game's seconds since the ink was last asked to go as upright.
    float m_inkCarriedAsUprightFor = 0.0f;
    float m_simToInkRatio = 1.0f;
    float m_inkToSimRatio = 1.0f;
    std::array<std::unique_ptr<RenderTexture>, 2> m_inkRenderTex;
    std::array<std::unique_ptr<RenderTexture>, 2> m_inkBrushRender;
    std::array<std::unique_ptr<RenderTexture>, 2> m_velBrushRender;
    Gradient m_prizeInkC;
    int m_frameCount = 0;

    /// A stirrer or an edge brush where the template put it, and as it made it.
    struct StirrerPlace {
        Ref<SceneObject> object;
        Vec3 position;
        Vec3 scale;
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        /// How much of inks B and C its daub lays down.
        int strengthB = 0, strengthC = 0;
    };
    std::vector<StirrerPlace> m_stirrerLayout;
    /// The repeats of the layout that wide water adds, rebuilt at every `Init`.
    std::vector<Ref<SceneObject>> m_stirrerCopies;
    /// Each stirrer, its copies among them, and where across the water the layout put it.
    struct PlacedStirrer {
        Ref<SceneObject> object;
        float x;
        float y = 0.0f;
        /// Its size and turn as it stirs now (it rests at no size).
        Vec3 scale{1.0f};
        /// How far the camera had panned sideways since the layout when this stirrer was last laid at its place about
        /// the view: at the layout, and in a climb each time it comes in again.
        float laidAtPan = 0.0f;
        /// Which stirrer of the layout it repeats, and which repeat across the water it is: 0 is the layout's own.
        size_t layout = 0;
        int tile = 0;
        /// How many times the climb has brought it round again since the layout: each time it comes in anew.
        int pass = 0;
        /// Half a grid's height from its repeat of the layout: it stirs only in a climb, where the layout would
        /// otherwise come round a grid's height apart, and the water that the view climbs into would wait seconds,
        /// bare, between the passes of the stirrers that lay the most ink.
        bool climbOnly = false;
    };
    std::vector<PlacedStirrer> m_placedStirrers;
    /// How far the camera has panned sideways since the layout, in whole cells: the stirrers stay where they are in
    /// the water, as the water does, and come round at the other wall as it does.
    float m_stirrersPanned = 0.0f;
    /// Where the camera stood, up and down, when the water started afresh: the layout stands where the template put it
    /// about that height. Unset until the first frame after a layout.
    std::optional<float> m_climbStart;
    bool m_stirrersStayInTheClimb = false;
    /// The lowest and highest heights that the layout gives the stirrers: between them each stirs, and beyond them,
    /// toward the grid's open ends, it rests.
    Vec2 m_stirrerHeights{0.0f};
};
