// How the rest of the game changes the look of the water.

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "world/fish/Fish.h"
#include "world/fish/FishTemplate.h"
#include "world/fluid/Fluid.h"
#include "world/fluid/FluidInk.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidSimulation.h"

// Moves the water to a new look over `seconds`. The tweens owned by this object are cancelled
// first, so that a top colour still on its way to the last look cannot write over the new one.
// With the fluids disabled nothing after that happens, the brushes and stirrers included.
void Fluid::SetFluidParams(const FluidParams& params, float seconds, FluidParams::PlayerColourOverride colourOverride,
                           bool mirror) {
    CancelFluidTweens();
    if (m_disableFluids) return;
    // The lift goes as the colours that it lifts change: dropped at once, it would darken in a frame all the water that
    // still wears the last set's colours.
    SetInkFloor(0.0f, seconds);
    // Mirroring turns the wind left to right: 180 minus the angle negates the cosine and keeps the
    // sine, so 30 degrees becomes 150 and still blows upwards. The rest of the look is not
    // mirrored.
    SetAmbientWind(mirror ? 180.0f - params.m_windDirection : params.m_windDirection, params.m_windSpeed,
                   params.m_ambientDampening, seconds);

    // Without a game, a player or the player's template there are no fish colours to take, so the
    // look's own gradients serve even when the prize machine's are asked for.
    const Ref<Fish> player = Game::Instance() ? Game::Player() : nullptr;
    if (colourOverride == FluidParams::PlayerColourOverride::NORMAL_GAME || !player || !player->Template()) {
        // Ink B is set without applying and ink C with it, so that one `ApplyGradients` follows
        // both.
        SetInkGradient(params.m_inkB, Ink::B, seconds, false);
        SetInkGradient(params.m_inkC, Ink::C, seconds, true);
    } else {
        // The prize machine's water is the fish's own: its prize gradient, over a darkened rim of its vortex colour.
        const Color black(0, 0, 0, 1);
        const Color rim = player->Template()->OuterVortexColor();
        std::vector<Gradient::Key> keys = m_prizeInkC.Keys();
        // Two fifths of the way to black leaves 60% of the rim: a red of 1.0 becomes 0.6. The key
        // is worked out from the rim afresh, so opening the machine again does not darken it
        // further. A gradient with fewer than two keys stays as it was.
        if (keys.size() > 1) keys[1].color = rim + (black - rim) * 0.4f;
        m_prizeInkC = Gradient(keys);
        SetInkGradient(player->GetPrizeMachineGradient(), Ink::B, seconds, false);
        SetInkGradient(m_prizeInkC, Ink::C, seconds, true);
    }

    SetFluidSpeedMod(params.m_fluidSpeed, seconds);
    SetInkDissapation(Vec4(params.m_inkADissipation, params.m_inkBDissipation, params.m_inkCDissipation, 0.01f),
                      seconds);
    SetVelocityDissapationMod(params.m_velocityDissipation, seconds);
    SetViscosityMod(params.m_viscosity, seconds);
    SetVorticityMod(params.m_vorticity, seconds);

    EnableTopBrush(params.m_enableTopBrush);
    SetTopColor(params.m_topInk, seconds);
    // The bottom brush takes its colour before it is switched on, so with a time of 0 it starts in
    // the new one.
    if (m_bottomBrush) m_bottomBrush->SetAllParams(params.m_bottomInk, seconds);
    EnableBottomBrush(params.m_enableBottomBrush);
    if (m_stirrers) m_stirrers->SetActive(params.m_enableStirrers);
}

// `apply` lets a caller who changes several inks hold `ApplyGradients` back until the last of
// them.
void Fluid::SetInkGradient(const Gradient& gradient, int inkSet, float seconds, bool apply) {
    if (m_disableFluids) return;
    m_ink->SetGradient(gradient, inkSet, seconds);
    if (apply) m_ink->ApplyGradients();
}

void Fluid::SetInkDissapation(Vec4 dissipation, float seconds) {
    if (m_disableFluids) return;
    m_ink->Params().m_densityDissapationMod->Tween(std::nullopt, dissipation, seconds);
}

// The dissipation is tweened as one vector, so changing one ink means reading them all, replacing
// one component and sending the whole vector off again; the other components head for the values
// read here. An ink outside A to C is ignored, as it would index the wrong component.
void Fluid::SetInkDissapation(int inkSet, float value, float seconds) {
    if (m_disableFluids || inkSet < Ink::A || inkSet > Ink::C) return;
    Vec4 dissipation = m_ink->Params().InkDissapation();
    dissipation[inkSet] = value;
    SetInkDissapation(dissipation, seconds);
}

// The modifier multiplies the template's speed rather than replacing it: at 2, a base of 500 acts
// as 1000 on a grid 64 cells across. The three setters below work the same way on their own base
// values.
void Fluid::SetFluidSpeedMod(float value, float seconds) {
    if (!m_disableFluids) m_simulation->Params().m_speedMod->Tween(std::nullopt, value, seconds);
}

void Fluid::SetVelocityDissapationMod(float value, float seconds) {
    if (!m_disableFluids) m_simulation->Params().m_dissapationMod->Tween(std::nullopt, value, seconds);
}

void Fluid::SetViscosityMod(float value, float seconds) {
    if (!m_disableFluids) m_simulation->Params().m_viscosityMod->Tween(std::nullopt, value, seconds);
}

void Fluid::SetVorticityMod(float value, float seconds) {
    if (!m_disableFluids) m_simulation->Params().m_vorticityMod->Tween(std::nullopt, value, seconds);
}

// Packs the wind into one vector: x and y are the unit direction, z the strength and w the
// dampening, both brought from 0..255 to 0..1. An angle of 90 with strength 51 and dampening 255
// gives about (0, 1, 0.2, 1). The tween reports to `UpdateAmbientWind`, the callback given in
// `Simulation::Init`.
void Fluid::SetAmbientWind(float angle, int strength, int dampening, float seconds) {
    if (m_disableFluids) return;
    const float radians = angle * Math::DEG_TO_RAD;
    const Vec4 wind(std::cos(radians), std::sin(radians), float(strength) / 255.0f, float(dampening) / 255.0f);
    m_simulation->AmbientWind().Tween(std::nullopt, wind, seconds);
}

void Fluid::UpdateAmbientWind(Vec4 wind) {
    if (m_disableFluids) return;
    // The velocity paint texture starts each frame as this uniform wind, and the brushes are drawn over it. A wind with
    // no strength has no direction: at a brush's soft edge the direction beneath mixes into the brush's own, so a
    // still wind that still pointed somewhere pushed the water round every brush its way, and lifted or sank a whole
    // tank's ink.
    const Vec2 direction = wind.z > 0.0f ? Vec2(wind.x, wind.y) : Vec2(0.0f);
    // Cuts each channel down to a whole byte. A direction of −1, 0 or 1 lands on 1, 128 or 255, so
    // 128 stands for no push; the clamp keeps a value that has run past its range from leaving the
    // byte.
    const auto byte = [](float value) { return float(Math::TruncateToInt(std::clamp(value, 0.0f, 255.0f))) / 255.0f; };
    m_velBrushCamera->SetBackgroundColor({byte(direction.x * 127.0f + 128.0f), byte(direction.y * 127.0f + 128.0f),
                                          byte(wind.z * 255.0f), byte(wind.w * 255.0f)});
}

// `SetFluidParams` has already cancelled any tween still running on this colour by the time it
// calls here.
void Fluid::SetTopColor(Color colour, float seconds) {
    if (seconds > 0.0f) {
        Tween::Value(this, m_inkTopColour, colour, seconds, {this, &Fluid::SetTopColorValue});
    } else {
        m_inkTopColour = colour;
    }
}

// The brush holds its own tween and stops it on a new call, so nothing needs cancelling here.
void Fluid::SetBottomColor(Color colour, float seconds) {
    if (m_bottomBrush) m_bottomBrush->SetAllParams(colour, seconds);
}

void Fluid::EnableTopBrush(bool enable) {
    if (!m_topBrush) return;
    m_topBrush->Owner()->SetActive(enable);
    if (enable) m_topBrush->ApplyColourParams();
}

void Fluid::EnableBottomBrush(bool enable) {
    if (m_bottomBrush) m_bottomBrush->Owner()->SetActive(enable);
}

// Changes the side renderers alone; the main result renderer keeps its material and layer.
// `ShowInkOn` runs again after the swap, since the side now draws with another material.
void Fluid::SetLetterbox(bool letterbox) {
    for (const Ref<MeshRenderer>& side : m_resultRendererSides) {
        if (!side) continue;
        side->SetSharedMaterial(letterbox ? m_fluidMaterialLetterBox : m_fluidMaterial);
        side->SetSortingLayerName(letterbox ? "ForegroundUI" : "Fluid");
        ShowInkOn(side);
    }
}

void Fluid::SetInkFloor(float floor, float seconds) {
    m_inkFloorTween.Cancel();
    if (seconds > 0.0f && floor != m_inkFloor) {
        m_inkFloorTween = Tween::Value(this, m_inkFloor, floor, seconds, {this, &Fluid::SetInkFloorValue});
    } else {
        SetInkFloorValue(floor);
    }
}

// Also the tween's callback, so the renderers are told of the floor at each of its steps.
void Fluid::SetInkFloorValue(float floor) {
    m_inkFloor = floor;
    if (m_resultRenderer) ShowInkOn(m_resultRenderer);
    for (const Ref<MeshRenderer>& side : m_resultRendererSides) {
        if (side) ShowInkOn(side);
    }
}

void Fluid::ClearInk() {
    if (!m_disableFluids) m_ink->ClearInk();
}

void Fluid::ClearVelocity() {
    if (!m_disableFluids) m_simulation->ClearVelocity();
}

// Takes the average vertical flow out of each row and leaves the differences: inner cells rising
// at 3, 5 and 4 become −1, 1 and 0. Eddies survive while the drift of the whole row stops, and
// horizontal speeds are untouched. Reading the buffer back makes the CPU wait for the GPU, so this
// is not for every frame.
void Fluid::StillTheCurrent() {
    if (m_disableFluids || !m_simulation->IsInited()) return;
    const IntVector2 grid = m_simulation->Resolution();
    std::vector<float> velocity(size_t(grid.Area()) * 2);
    m_simulation->GetVelocityBuffer()->GetData(velocity);
    // Within a row the walls' columns stand still; the current through the row is what the rest carry on average.
    const int first = 1, last = grid.x - 2;
    // A grid of fewer than three columns has no cells between the walls, and the average would
    // divide by zero.
    if (last < first) return;
    for (int y = 0; y < grid.y; ++y) {
        const size_t row = size_t(y) * size_t(grid.x);
        float sum = 0.0f;
        for (int x = first; x <= last; ++x) sum += velocity[(row + size_t(x)) * 2 + 1];
        const float current = sum / float(last - first + 1);
        // One cell that is not finite spoils the row's sum; subtracting that would spread it to
        // the whole row, so the row is left alone.
        if (!std::isfinite(current)) continue;
        for (int x = first; x <= last; ++x) velocity[(row + size_t(x)) * 2 + 1] -= current;
    }
    m_simulation->SetVelocityData(velocity);
}

// With the fluids disabled this also drops water kept earlier.
void Fluid::KeepWater() { m_keptWater = m_disableFluids ? std::nullopt : TakeWater(); }

bool Fluid::PourKeptWater() {
    if (!m_keptWater) return false;
    // The kept water is used up before the checks, so a pour that cannot happen discards it too,
    // and a second call returns false.
    const StandingWater water = std::move(*m_keptWater);
    m_keptWater.reset();
    if (m_disableFluids || !m_ink->IsInited() || !m_simulation->IsInited()) return false;
    PourWater(water);
    return true;
}

void Fluid::CancelFluidTweens() { Tween::CancelAll(this); }

// Fills the water with a test pattern: stripes 10 cells wide, alternately full and empty in all
// three inks, starting full at x = 0.
void Fluid::DrawStripes() {
    if (m_disableFluids) return;
    const IntVector2 ink = m_ink->Resolution();
    std::vector<float> inkData(size_t(ink.Area()) * 3, 0.0f);
    for (int y = 0; y < ink.y; ++y) {
        for (int x = 0; x < ink.x; ++x) {
            const float amount = (x / 10) % 2 == 0 ? 255.0f : 0.0f;
            for (int set = 0; set < 3; ++set) inkData[size_t(x + ink.x * y) * 3 + size_t(set)] = amount;
        }
    }
    m_ink->SetInkData(inkData);

    const IntVector2 sim = m_simulation->Resolution();
    std::vector<float> velocity(size_t(sim.Area()) * 2, 0.0f);
    // Covers the first 70% of the rows and leaves the others still: 89 of 128. The vertical push
    // turns round at row 89, so it shows both signs on taller grids: with 200 rows, rows 0 to 88
    // go up at 23 and rows 89 to 139 down.
    for (int y = 0; y < int(float(sim.y) * 0.7f); ++y) {
        for (int x = 0; x < sim.x; ++x) {
            const size_t at = size_t(x + sim.x * y) * 2;
            velocity[at] = (x / 13) % 2 == 0 ? 10.0f : -10.0f;
            velocity[at + 1] = (y / 89) % 2 == 0 ? 23.0f : -23.0f;
        }
    }
    m_simulation->SetVelocityData(velocity);
}
