#include "world/fluid/Fluid.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ComputeShader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/camera/CameraUtils.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "world/effects/SmallAnimations.h"
#include "world/entities/EntityExtensions.h"
#include "world/fish/Fish.h"
#include "world/fluid/FluidInk.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidSimulation.h"

REGISTER_TYPE(Fluid);

namespace {
/// While the water rides with the view, how far in world units the view climbs past the fish's own ink, which lies in
/// the world, for the water streaming past to thin it to a third (1/e) of its amount. Much less, and the bright wake
/// close behind a fish setting off from home thins with it.
constexpr float OWN_INK_THINS_OVER = 6.0f;
/// Further from the fish than its wake's bright core, the water streaming past draws the fish's own ink out faster:
/// to a third of its amount over this climb of the view, beginning `WAKE_CORE.x` world units away from the fish and in
/// full from `WAKE_CORE.y`. The launch's long straight leg, and the blob where it turns low in the tank, are gone from
/// under the fish within a few tenths of a second, while its fresh wake keeps its glow and its breadth: from two units
/// on, the wake of a fish setting off from home lost a tenth of its breadth at some draws.
constexpr float OWN_INK_FAR_THINS_OVER = 1.5f;
constexpr Vec2 WAKE_CORE{3.0f, 5.0f};
/// How far each repeat of the stirrers' layout is ahead of the one before in its sweeps and swells.
constexpr float STIRRER_PHASE_SECONDS = 1.3f;
/// Up to how far, in world units, a repeated stirrer stands from its place in the layout.
constexpr Vec2 STIRRER_ASIDE{1.6f, 2.0f};
/// Up to how far, in degrees, a stirrer whose daub sweeps across is turned: further, its sweep would run up and down.
constexpr float SWEEPER_TURN = 25.0f;
/// The least and most a repeat's size is of the layout's own.
constexpr Vec2 STIRRER_SIZES{0.75f, 1.3f};

/// Numbers from 0 to 1 that are the same for the same keys and unalike for any others.
class KeyedDraw {
public:
    KeyedDraw(int a, int b, int c)
        : m_hash(uint32_t(a) * 2654435761u ^ uint32_t(b) * 40503u ^ uint32_t(c) * 2246822519u) {}
    float Next() {
        m_hash = m_hash * 1664525u + 1013904223u;
        uint32_t mixed = m_hash ^ (m_hash >> 15);
        mixed *= 2246822519u;
        mixed ^= mixed >> 13;
        return float(mixed >> 8) / float(1u << 24);
    }

private:
    uint32_t m_hash;
};

/// Where a repeated stirrer stands from its place in the layout: the same for the same repeat and stirrer, and
/// different for each, so that no two repeats paint the same picture.
Vec2 StirrerAside(int tile, int stirrer) {
    KeyedDraw draw(tile, stirrer, 0);
    const float x = draw.Next() * 2.0f - 1.0f;
    return Vec2(x, draw.Next() * 2.0f - 1.0f) * STIRRER_ASIDE;
}

/// How a stirrer looks on one repeat and pass. Each eddy lays its daub at one place on its rim, which it draws out
/// into a comma: repeats alike in all but their place filled a wide window with rows of one comma, and a climb showed
/// the same field of them each time the layout came round.
struct StirrerLook {
    float turn = 0.0f;      ///< Degrees, counter-clockwise.
    bool mirrored = false;  ///< Its eddy turns the other way.
    float size = 1.0f;
    bool otherInk = false;  ///< Its daub lays the other of the zone's two inks.
};
StirrerLook LookOf(int tile, int stirrer, int pass, bool sweeps) {
    if (tile == 0 && pass == 0) return {};
    KeyedDraw draw(tile + 1, stirrer, pass + 7);
    StirrerLook look;
    look.turn = sweeps ? (draw.Next() * 2.0f - 1.0f) * SWEEPER_TURN : draw.Next() * 360.0f;
    // Neighbouring repeats turn opposite ways, and so do a stirrer's passes, as far as the draw lets them.
    look.mirrored = ((tile + std::abs(pass) + stirrer) % 2 == 1) != (draw.Next() < 0.25f);
    look.size = Math::Lerp(STIRRER_SIZES.x, STIRRER_SIZES.y, draw.Next());
    look.otherInk = draw.Next() < 0.5f;
    return look;
}

/// How much of the carried picture two of its repeats share where they meet, as a share of its width or height: over
/// that strip one fades into the next. They stand at the same height: moved up or down against each other, they
/// brought into the open water beyond the tank what the floor hid, as a straight edge.
constexpr float REPEAT_OVERLAP = 0.25f;

/// Where a place `at` (from the middle of what was carried, which is `span` long) lies in the copies of the carried
/// picture that cover a line that long and longer, repeated end to end beyond each end, each overlapping the next by
/// REPEAT_OVERLAP: one place in one copy, or two, in the copies that meet there, each with its weight.
struct Repeats {
    int count = 1;
    std::array<float, 2> places{}, weights{1.0f, 0.0f};
    /// Which copy each place lies in, 0 the middle one.
    std::array<int, 2> copies{};
};
Repeats RepeatsAt(float at, float span) {
    const float overlap = span * REPEAT_OVERLAP, period = span - overlap;
    if (span <= 0.0f) return {};
    const int copy = int(std::floor(at / period + 0.5f));
    Repeats found;
    found.places[0] = at - float(copy) * period;
    found.copies[0] = copy;
    // Past the middle of its own copy's stretch by more than the copy's own reach less the overlap: the next one
    // fades in.
    const float beyond = std::abs(found.places[0]) - (period - overlap) / 2.0f;
    if (beyond <= 0.0f) return found;
    const int next = copy + (found.places[0] > 0.0f ? 1 : -1);
    const float t = std::clamp(beyond / overlap, 0.0f, 1.0f);
    const float w = t * t * (3.0f - 2.0f * t);
    found.count = 2;
    found.places[1] = at - float(next) * period;
    found.copies[1] = next;
    found.weights = {1.0f - w, w};
    return found;
}

/// How far, as a share of the carried picture's width, a copy beside it sways from side to side from row to row, and
/// over how many of its widths up and down a sway goes back and forth.
constexpr float COPY_SWAY = 0.13f;
constexpr float COPY_SWAY_LENGTH = 1.1f;

/// Where the place `at` of copy `copy` across (0 is the carried picture where it stood), at the height `up` (both from
/// the middle of what was carried, which is `span` wide), shows the carried picture: each copy beside it is mirrored or
/// not, shifted along and swayed from row to row in a way of its own, and read back at the picture's sides as in a
/// mirror, so that it runs on without a seam. Copies side by side, each the picture as it stood, showed one patch of
/// water four times across the window. They all keep the picture's heights: moved up or down, what the tank's floor
/// hid came into the open water as a straight edge. `mirror` is -1 where the picture is read mirrored.
float CopyPlace(int copy, float at, float up, float span, float& mirror) {
    mirror = 1.0f;
    if (copy == 0 || span <= 0.0f) return at;
    // The copies at the same distance left and right of the picture are drawn as a pair. Each is the other turned
    // about the picture's middle, read half the picture's width further along and swayed the other way: drawn apart,
    // a pair that happened to turn opposite ways and shift alike showed the water left of the middle as the mirror
    // image of the water right of it.
    KeyedDraw draw(std::abs(copy), 5, 13);
    const float side = copy < 0 ? -1.0f : 1.0f;
    const float flip = (draw.Next() < 0.5f ? -1.0f : 1.0f) * side;
    const float shift = draw.Next() * span + (copy < 0 ? span / 2.0f : 0.0f);
    const float phase = draw.Next() * Math::TWO_PI + (copy < 0 ? Math::PI : 0.0f);
    const float sway = COPY_SWAY * span * std::sin(up / (COPY_SWAY_LENGTH * span) * Math::TWO_PI + phase);
    float x = flip * at + shift + sway + span / 2.0f;
    // Folded into the picture, as in mirrors at its sides.
    x -= 2.0f * span * std::floor(x / (2.0f * span));
    mirror = flip;
    if (x > span) {
        x = 2.0f * span - x;
        mirror = -flip;
    }
    return x - span / 2.0f;
}

/// How much of the carried picture's height, from its foot up, lay under the upright home's floor, where the
/// stirrers' ink hardly reaches. A window turned wide shows open water there: those rows, laid along its foot as they
/// stood, showed a dark band with a straight top across the whole window for seconds, so it reads the water above
/// them instead.
constexpr float HIDDEN_FOOT = 0.16f;
/// How far, as a share of the picture's height, the line that foot is read from waves up and down.
constexpr float FOOT_WAVE = 0.05f;
/// How far under that line, as a share of the picture's height, the foot is read as the mirror image of the water just
/// above it, so that no edge shows along the line, before it is read from the stretch of water above the line moved
/// down and along. Read as in a mirror all the way down, every strand that met the line at a slant was folded into a
/// sideways chevron along the window's foot.
constexpr float FOOT_MIRROR_BAND = 0.03f;
/// The copies across whose way of reading the picture the foot takes, far from any that stand in the window, so that
/// what it shows is moved along and turned in a way of its own.
constexpr int FOOT_COPIES = 50;

/// A grid of `channels` floats a cell, spanning `world` about its middle, read again onto a grid of `to` cells that
/// spans `toWorld`, each place where it stood in the world, the whole picture grown `zoom` times about its middle.
/// Only what the window showed is carried, `margin` cells in from each side: the walls' columns hold ink kept there,
/// and below the window the bottom band's ink lies as strong as it shows, which would come into view as a flat strip.
/// Along a way in which the new grid reaches past what was carried (`repeats`), it shows copies of it (`RepeatsAt`),
/// each fading into the next where they meet, so that no seam shows: mirrored about its edges, the picture showed a
/// crease at each. Across, each copy beside the picture is mirrored, shifted and swayed in a way of its own
/// (`CopyPlace`), and the rows that lay under the floor are read from above it (`HIDDEN_FOOT`).
std::vector<float> Resample(const std::vector<float>& cells, IntVector2 from, Vec2 world, IntVector2 to, Vec2 toWorld,
                            int channels, IntVector2 margin, float zoom, glm::bvec2 repeats) {
    margin = {std::clamp(margin.x, 0, (from.x - 2) / 2), std::clamp(margin.y, 0, (from.y - 2) / 2)};
    const auto index = [channels](IntVector2 grid, int x, int y, int channel) {
        return (size_t(x) + size_t(grid.x) * size_t(y)) * size_t(channels) + size_t(channel);
    };
    const auto at = [&](int x, int y, int channel) { return cells[index(from, x, y, channel)]; };
    const Vec2 cellSize = world / Vec2(from.x, from.y);
    // What was carried, in the world, about the old grid's middle.
    const Vec2 span = Vec2(from.x - 2 * margin.x, from.y - 2 * margin.y) * cellSize;
    std::vector<float> out(size_t(to.Area()) * size_t(channels));
    std::vector<float> sample(static_cast<size_t>(channels));
    const auto add = [&](Vec2 place, float weight, Vec2 mirror) {
        const Vec2 cell = (place / world + 0.5f) * Vec2(from.x, from.y) - 0.5f;
        const float across = std::clamp(cell.x, float(margin.x), float(from.x - 1 - margin.x));
        const float up = std::clamp(cell.y, float(margin.y), float(from.y - 1 - margin.y));
        const int lowX = std::clamp(int(across), 0, std::max(0, from.x - 2));
        const int lowY = std::clamp(int(up), 0, std::max(0, from.y - 2));
        const int highX = std::min(lowX + 1, from.x - 1), highY = std::min(lowY + 1, from.y - 1);
        const Vec2 t(across - float(lowX), up - float(lowY));
        for (int channel = 0; channel < channels; ++channel) {
            const float low = Math::Lerp(at(lowX, lowY, channel), at(highX, lowY, channel), t.x);
            const float high = Math::Lerp(at(lowX, highY, channel), at(highX, highY, channel), t.x);
            // A mirrored strip's current runs the other way across, and a foot read as in a mirror, the other way
            // up.
            const float sign = channels != 2 ? 1.0f : channel == 0 ? mirror.x : mirror.y;
            sample[size_t(channel)] += Math::Lerp(low, high, t.y) * weight * sign;
        }
    };
    const float footLine = span.y * (HIDDEN_FOOT - 0.5f);
    for (int y = 0; y < to.y; ++y) {
        for (int x = 0; x < to.x; ++x) {
            const Vec2 place = (Vec2(x + 0.5f, y + 0.5f) / Vec2(to.x, to.y) - 0.5f) * toWorld / zoom;
            std::fill(sample.begin(), sample.end(), 0.0f);
            const Repeats across = repeats.x ? RepeatsAt(place.x, span.x) : Repeats{.places = {place.x, 0.0f}};
            const Repeats up = repeats.y ? RepeatsAt(place.y, span.y) : Repeats{.places = {place.y, 0.0f}};
            // The line the foot is read from waves along the window, so that it runs across as no straight line.
            const float line = footLine + FOOT_WAVE * span.y * std::sin(place.x / span.x * Math::TWO_PI);
            for (int i = 0; i < across.count; ++i) {
                const int copy = across.copies[size_t(i)];
                const float along = across.places[size_t(i)];
                for (int j = 0; j < up.count; ++j) {
                    const float height = up.places[size_t(j)];
                    const float weight = across.weights[size_t(i)] * up.weights[size_t(j)];
                    const float under = line - height;
                    float mirror = 1.0f;
                    if (!repeats.x || under <= 0.0f) {
                        add({CopyPlace(copy, along, height, span.x, mirror), height}, weight, {mirror, 1.0f});
                        continue;
                    }
                    // Just under the line, the water above it as in a mirror; further down, the stretch above the line
                    // moved down to the foot, read as the far copies read it.
                    const float t = std::clamp(under / (FOOT_MIRROR_BAND * span.y), 0.0f, 1.0f);
                    const float moved = t * t * (3.0f - 2.0f * t);
                    if (moved < 1.0f) {
                        const float above = line + under;
                        add({CopyPlace(copy, along, above, span.x, mirror), above}, weight * (1.0f - moved),
                            {mirror, -1.0f});
                    }
                    if (moved > 0.0f) {
                        const float from = height + (line + span.y / 2.0f);
                        const int far = copy < 0 ? copy - FOOT_COPIES : copy + FOOT_COPIES;
                        add({CopyPlace(far, along, from, span.x, mirror), from}, weight * moved, {mirror, 1.0f});
                    }
                }
            }
            std::copy(sample.begin(), sample.end(), out.begin() + std::ptrdiff_t(index(to, x, y, 0)));
        }
    }
    return out;
}

}  // namespace

const Fluid::ShaderResourceIds Fluid::m_shaderResourceIds;

Fluid::Fluid() : m_ink(std::make_unique<Ink>()), m_simulation(std::make_unique<Simulation>()) {}
Fluid::~Fluid() = default;

void Fluid::Describe(Fields& fields) {
    fields.Required("m_simulationShader", m_simulationShader);
    fields("m_fluidMaterial", m_fluidMaterial);
    fields("m_fluidMaterialLetterBox", m_fluidMaterialLetterBox);
    fields("m_stirrers", m_stirrers);
    fields("m_topFeatures", m_topFeatures);
    fields("m_bottomFeatures", m_bottomFeatures);
    fields("m_preRenderMaterial", m_preRenderMaterial);
    fields("m_preRenderMaterialDebug", m_preRenderMaterialDebug);
    fields.Required("m_inkBrushCamera", m_inkBrushCamera);
    fields.Required("m_velBrushCamera", m_velBrushCamera);
    fields.Required("m_resultRenderer", m_resultRenderer);
    fields("m_resultRendererSides", m_resultRendererSides);
    fields.Required("m_inkRenderTransform", m_inkRenderTransform);
    fields("m_velocityBrushes", m_velocityBrushes);
    fields("m_bottomBrush", m_bottomBrush);
    fields("m_topBrush", m_topBrush);
    fields("m_ink", *m_ink);
    fields("m_simulation", *m_simulation);
    fields("m_inkTopColour", m_inkTopColour);
    fields("m_disableFluids", m_disableFluids);
}

// Set-up.

void Fluid::Init(float screenAspect, float fluidWorldWidth, bool useVelocityData, int horizontalSimResolution) {
    for (const Ref<FluidInkBrush>& brush : {m_bottomBrush, m_topBrush}) {
        if (brush) brush->Init();
    }
    if (!ComputeShader::IsSupported() || m_disableFluids) return DisableFluid();

    // A window that changes shape lays the water out again; the water that stood goes on in the new grid, rather than
    // leaving bare dark water until the brushes fill it again.
    const std::optional<StandingWater> standing = TakeWater();
    m_laidOutLandscape = screenAspect > 1.0f;
    m_anchoredSteps = 2;
    m_simulation->Init(m_simulationShader, this, screenAspect, useVelocityData, horizontalSimResolution);
    m_ink->Init(m_simulationShader, this, m_simulation->Resolution());
    ComputeRenderSize(screenAspect, fluidWorldWidth);
    m_seenSize = {fluidWorldWidth, fluidWorldWidth / screenAspect};
    LayOutStirrers(fluidWorldWidth / screenAspect);

    const IntVector2 ink = m_ink->Resolution();
    Log::Info("Fluid Init: Result render ({}, {}) aspect {} ink pixel ({}, {})", m_fluidRenderSize.x,
              m_fluidRenderSize.y, m_fluidRenderSize.x / m_fluidRenderSize.y, m_inkPixelSize.x, m_inkPixelSize.y);
    const int orientation = GetCurrentOrientationIndex();
    if (!PrepareInkRenderTexture(orientation)) return DisableFluid();

    const float distance =
        std::abs(m_inkBrushCamera->Owner()->LocalPosition().z - m_resultRenderer->Owner()->LocalPosition().z);
    const float fieldOfView = CameraUtils::GetVerticalFovInDegrees(distance, m_fluidRenderSize.y);
    Log::Info("Fluid Init: Ink Res {} {}\n Ink Aspect {}\n RenderSize ({}, {}) \n Render Aspect {}\n ink Brush FOV {}",
              ink.x, ink.y, float(ink.x) / float(ink.y), m_fluidRenderSize.x, m_fluidRenderSize.y,
              m_fluidRenderSize.x / m_fluidRenderSize.y, fieldOfView);
    PrepareBrushCameras(orientation, fieldOfView);
    PlaceRenderers(screenAspect);

    m_prizeInkC = Gradient({{0.0f, Color(0, 0, 0, 1)}, {1.0f, Color(0, 0, 0, 1)}});
    EnableTopBrush(false);
    EnableBottomBrush(false);
    if (standing) return PourWater(*standing);
    ClearInk();
    ClearVelocity();
}

std::optional<Fluid::StandingWater> Fluid::TakeWater() const {
    if (!m_ink->IsInited() || !m_simulation->IsInited()) return std::nullopt;
    StandingWater water{.inkSize = m_ink->Resolution(),
                        .simSize = m_simulation->Resolution(),
                        .renderSize = m_fluidRenderSize,
                        .seenSize = m_seenSize,
                        .ink = std::vector<float>(size_t(m_ink->Resolution().Area()) * 3),
                        .velocity = std::vector<float>(size_t(m_simulation->Resolution().Area()) * 2),
                        .ramps = m_ink->Ramps()};
    m_ink->ParticlesBuffer()->GetData(water.ink);
    m_simulation->GetVelocityBuffer()->GetData(water.velocity);
    return water;
}

void Fluid::PourWater(const StandingWater& water) {
    const IntVector2 ink = m_ink->Resolution(), sim = m_simulation->Resolution();
    // The cells of each grid that lay beyond the window, the walls' among them.
    const auto unseen = [&water](IntVector2 grid) {
        const Vec2 cells = (water.renderSize - water.seenSize) / 2.0f / water.renderSize * Vec2(grid.x, grid.y);
        const int wall = grid.x / water.simSize.x;
        return IntVector2{std::max(wall, int(std::ceil(cells.x))), std::max(0, int(std::ceil(cells.y)))};
    };
    // Where the new window reaches past what the old one showed, the old picture is grown the same in both directions,
    // so that its curls keep their shape, but only as far as covers the new window's shorter way: grown to cover a
    // window that turned from upright to wide, it stood nearly four times its size, its curls soft blurs for the
    // seconds until the water had made new ones. Beyond it, along the new window's longer way, copies of it stand
    // (see `Resample`). A window that shows less cuts the picture where it stood.
    const IntVector2 margin = unseen(water.inkSize);
    const Vec2 carried = Vec2(water.inkSize.x - 2 * margin.x, water.inkSize.y - 2 * margin.y) /
                         Vec2(water.inkSize.x, water.inkSize.y) * water.renderSize;
    const Vec2 needed = m_fluidRenderSize / carried;
    const float zoom = std::max(1.0f, std::min(needed.x, needed.y));
    const glm::bvec2 repeats(needed.x > zoom * 1.001f, needed.y > zoom * 1.001f);
    std::vector<float> laid =
        Resample(water.ink, water.inkSize, water.renderSize, ink, m_fluidRenderSize, 3, margin, zoom, repeats);
    if (water.renderSize.x > water.renderSize.y && m_fluidRenderSize.x < m_fluidRenderSize.y) {
        std::ranges::transform(laid, laid.begin(), [](float amount) { return amount * TURNED_UPRIGHT_INK; });
    }
    m_ink->SetInkData(laid);
    m_ink->ShowRamps(water.ramps);
    // The current keeps its speed in the world: it is counted in cells, which may have changed size.
    std::vector<float> velocity = Resample(water.velocity, water.simSize, water.renderSize, sim, m_fluidRenderSize, 2,
                                           unseen(water.simSize), zoom, repeats);
    const Vec2 cellRatio = water.renderSize / Vec2(water.simSize.x, water.simSize.y) / m_simPixelSize;
    for (size_t i = 0; i < velocity.size(); i += 2) {
        velocity[i] *= cellRatio.x;
        velocity[i + 1] *= cellRatio.y;
    }
    m_simulation->SetVelocityData(velocity);
}

void Fluid::ComputeRenderSize(float screenAspect, float fluidWorldWidth) {
    const IntVector2 sim = m_simulation->Resolution();
    // One column on each side lies outside the play width: those are the walls.
    float width = float(sim.x) / float(sim.x - 2) * fluidWorldWidth;
    float height = width * float(sim.y) / float(sim.x);
    // Sideways, the water is only as tall as the view, and two rows more at each end: the water slides by up to a
    // cell while the camera scrolls, and must still reach the window's top and bottom edges; and the bottom band needs
    // a row of its own under the view that lies on the water however far it has slid (`FitUnderTheView`).
    const float seen = height * float(sim.y - 4) / float(sim.y);
    if (screenAspect > 1.0f && seen < fluidWorldWidth / screenAspect) {
        const float grow = (fluidWorldWidth / screenAspect) / seen;
        width *= grow;
        height *= grow;
    }
    m_fluidRenderSize = {width, height};
    m_resultRenderer->Owner()->SetLocalScale({width, height, 1.0f});
    const IntVector2 ink = m_ink->Resolution();
    m_inkPixelSize = m_fluidRenderSize / Vec2(ink.x, ink.y);
    m_simPixelSize = m_fluidRenderSize / Vec2(sim.x, sim.y);
    // Upright, the short side's cells less the two walls span the play width (see `InkCarry`).
    const float uprightCell = GameCamera::STANDARD_WORLD_WIDTH / float(std::max(std::min(sim.x, sim.y) - 2, 1));
    m_inkCarrySideways = screenAspect > 1.0f && m_simPixelSize.x > uprightCell ? uprightCell / m_simPixelSize.x : 1.0f;
    m_simToInkRatio = float(ink.x) / float(sim.x);
    m_inkToSimRatio = 1.0f / m_simToInkRatio;
}

float Fluid::InkCarry() const {
    if (!m_inkCarriedAsUpright) return 1.0f;
    const float eased =
        std::clamp((m_inkCarriedAsUprightFor - INK_CARRY_HELD_SECONDS) / INK_CARRY_EASE_SECONDS, 0.0f, 1.0f);
    return 1.0f + (m_inkCarrySideways - 1.0f) * eased;
}

void Fluid::CarryInkAsUpright(bool carry) {
    m_inkCarriedAsUpright = carry;
    m_inkCarriedAsUprightFor = 0.0f;
}

// The stirrers and the edge brushes are laid out in the template for an upright screen's water. Wider water repeats
// that layout side by side and stretches the edge brushes across it, so that the zone's inks fill the whole window
// rather than a column down its middle. The layout is not mirrored as a whole, and its repeats are not placed, nor
// swaying, quite alike: water that is the same on both sides of a line stays so, and would show the window as a
// kaleidoscope or a wallpaper. Each repeated stirrer is also turned, sized and inked in a way of its own, and turns its
// eddy one way or the other (`DressStirrer`): alike but for their places, they laid rows of one comma across the
// window.
void Fluid::LayOutStirrers(float seenHeight) {
    if (m_stirrerLayout.empty()) {
        if (m_stirrers) {
            for (SceneObject* stirrer : m_stirrers->Children()) {
                StirrerPlace place{stirrer, stirrer->LocalPosition(), stirrer->LocalScale(), stirrer->LocalRotation()};
                if (const Ref<FluidInkBrush> ink = stirrer->GetComponentInChildren<FluidInkBrush>(true)) {
                    place.strengthB = ink->StrengthB();
                    place.strengthC = ink->StrengthC();
                }
                m_stirrerLayout.push_back(place);
            }
        }
        for (const Ref<FluidInkBrush>& brush : {m_bottomBrush, m_topBrush}) {
            if (brush)
                m_stirrerLayout.push_back(
                    {brush->Owner(), brush->Owner()->LocalPosition(), brush->Owner()->LocalScale()});
        }
    }
    for (const Ref<SceneObject>& copy : m_stirrerCopies) {
        if (copy) Destroy(copy);
    }
    m_stirrerCopies.clear();
    m_placedStirrers.clear();
    m_stirrersPanned = 0.0f;
    m_climbStart.reset();

    const int across = m_simulation->Params().SimulationResHorizontal();
    const float uprightWidth = float(across) / float(across - 2) * GameCamera::STANDARD_WORLD_WIDTH;
    const int tiles = std::max(1, int(std::ceil(m_fluidRenderSize.x / uprightWidth - 0.05f)));
    const float tileWidth = m_fluidRenderSize.x / float(tiles);
    // Upright water keeps the template's layout as it stands.
    const Vec2 stretch =
        tiles == 1 ? Vec2(1.0f) : Vec2(tileWidth / uprightWidth, m_fluidRenderSize.y / (2 * uprightWidth));
    // The repeats stand up and down within the heights that the layout gives its own stirrers.
    Vec2 heights{0.0f};
    bool anyHeight = false;
    for (const StirrerPlace& place : m_stirrerLayout) {
        if (!place.object || !place.object->IsChildOf(m_stirrers)) continue;
        const float y = place.position.y * stretch.y;
        heights = anyHeight ? Vec2(std::min(heights.x, y), std::max(heights.y, y)) : Vec2(y);
        anyHeight = true;
    }
    int index = 0;
    for (const StirrerPlace& place : m_stirrerLayout) {
        ++index;
        if (!place.object) continue;
        const bool edgeBrush = !place.object->IsChildOf(m_stirrers);
        if (edgeBrush) {
            Vec3 position = place.position;
            Vec3 scale = {place.scale.x * std::max(1.0f, m_fluidRenderSize.x / uprightWidth), place.scale.y,
                          place.scale.z};
            if (m_bottomBrush && place.object == m_bottomBrush->Owner()) FitUnderTheView(position, scale, seenHeight);
            place.object->SetLocalPosition(position);
            place.object->SetLocalScale(scale);
            continue;
        }
        const size_t layout = size_t(index - 1);
        for (int copy = 0; copy < 2 * tiles; ++copy) {
            const int tile = copy % tiles;
            const bool climbOnly = copy >= tiles;
            // The copies are made from the layout's own stirrer as the template made it.
            if (copy == 0) {
                PlacedStirrer own{.object = place.object, .x = 0.0f, .layout = layout, .pass = -1};
                DressStirrer(own, 0);
            }
            const Ref<SceneObject> stirrer = copy == 0 ? place.object : Instantiate(place.object, m_stirrers);
            if (copy > 0) m_stirrerCopies.push_back(stirrer);
            const float middle = (float(tile) - float(tiles - 1) / 2.0f) * tileWidth;
            const Vec2 aside = copy == 0 ? Vec2(0.0f) : StirrerAside(copy, index);
            float y = place.position.y * stretch.y;
            y = copy == 0 ? y : std::clamp(y + aside.y, heights.x, heights.y);
            // Half a grid's height away, round the grid's ends as the climb brings it.
            if (climbOnly) y = y + m_fluidRenderSize.y * (y < 0.0f ? 0.5f : -0.5f);
            stirrer->SetLocalPosition({middle + place.position.x * stretch.x + aside.x, y, place.position.z});
            PlacedStirrer placed{.object = stirrer,
                                 .x = stirrer->LocalPosition().x,
                                 .y = stirrer->LocalPosition().y,
                                 .layout = layout,
                                 .tile = copy,
                                 .pass = -1,
                                 .climbOnly = climbOnly};
            DressStirrer(placed, 0);
            // At home it rests: the home's eddies are the layout's own.
            if (climbOnly && !m_stirrersStayInTheClimb) stirrer->SetLocalScale(Vec3(0.0f));
            m_placedStirrers.push_back(placed);
            if (copy == 0) continue;
            // Seconds ahead of the first: no two repeats sweep or swell together.
            const float ahead = STIRRER_PHASE_SECONDS * float(copy);
            for (const Ref<AnimationMove>& move : stirrer->GetComponentsInChildren<AnimationMove>(true))
                move->m_progress += ahead;
            for (const Ref<AnimationPulse>& pulse : stirrer->GetComponentsInChildren<AnimationPulse>(true))
                pulse->m_progress = std::fmod(pulse->m_progress + ahead, 1.0f);
        }
    }
    m_stirrerHeights = heights;
}

// The bottom band lays ink into the water under the window's lower edge, where the water that rises into view
// gathers it. Where the water reaches only a little below that edge, as it does sideways, the band as the template
// draws it would stand partly in view, and its ink, as strong as it can show where the water lies still, would make a
// flat strip with a straight top along the window's foot: there it is made as low as the room below the edge.
// It keeps more than a cell clear of the water's lower end. The water follows the view in whole cells, so between
// two steps the band slides down over the last cell and back: any of it that went past the end then would lay its
// ink only in some frames of each cell's way, and the rows rising from it as the view glides down would take one
// frame's paint more or less than their neighbours, in stripes across the water.
void Fluid::FitUnderTheView(Vec3& position, Vec3& scale, float seenHeight) const {
    const Ref<SpriteRenderer> band = m_bottomBrush->GetComponent<SpriteRenderer>();
    if (!band || !band->Sprite()) return;
    const float spriteHeight = band->Sprite()->WorldSize().y;
    const float room = (m_fluidRenderSize.y - seenHeight) / 2.0f;
    const float low = position.y - scale.y * spriteHeight / 2.0f;
    if (position.y + scale.y * spriteHeight / 2.0f <= room || spriteHeight <= 0.0f || room <= 0.0f) return;
    // Clear of the water's lower end by a cell and a tenth, or as much of the room as the template leaves, if more.
    const float cell = m_fluidRenderSize.y / float(m_simulation->Resolution().y);
    const float bottom = std::max(std::clamp(low, 0.0f, room * 0.2f), cell * 1.1f);
    position.y = (bottom + room) / 2.0f;
    scale.y = std::max(room - bottom, 0.0f) / spriteHeight;
}

bool Fluid::PrepareInkRenderTexture(int orientation) {
    const IntVector2 ink = m_ink->Resolution();
    std::unique_ptr<RenderTexture>& texture = m_inkRenderTex[size_t(orientation)];
    // A texture of another size would show only part of the ink, or more than there is.
    const bool fits = texture && texture->Width() == ink.x && texture->Height() == ink.y;
    Log::Info("Using RGBA8 Ink Tex");
    if (fits) return true;
    std::unique_ptr<RenderTexture> made = CreateInkRenderTex(ink.x, ink.y);
    if (!made->Create()) {
        Log::Error("Error : Unable to create Ink render Texture!");
        return false;
    }
    texture = std::move(made);
    return true;
}

std::unique_ptr<RenderTexture> Fluid::CreateInkRenderTex(int width, int height) {
    auto texture = std::make_unique<RenderTexture>(width, height);
    texture->SetWrap(TextureWrap::REPEAT);
    texture->SetFilter(TextureFilter::BILINEAR);
    // The ramps and the amounts reach the texture through the ink kernel, which writes it; the materials that show
    // it need only its size.
    for (const Ref<Material>& material : {m_preRenderMaterial, m_preRenderMaterialDebug}) {
        if (material) material->SetVector(m_shaderResourceIds.inkRenderSize, Vec4(width, height, 0, 0));
    }
    return texture;
}

void Fluid::PrepareBrushCameras(int orientation, float fieldOfView) {
    const auto prepare = [&](std::unique_ptr<RenderTexture>& texture, IntVector2 size, const Ref<Camera>& camera) {
        if (!texture || texture->Width() != size.x || texture->Height() != size.y) {
            texture = std::make_unique<RenderTexture>(size.x, size.y);
            texture->SetFilter(TextureFilter::POINT);
        } else {
            // A texture kept from the last time the screen had this shape holds the brushes as they stood then, for
            // another view: the first step would lay them down again where they no longer are. It starts empty.
            texture->Release();
        }
        camera->SetEnabled(true);
        camera->SetTargetTexture(texture.get());
        camera->SetFieldOfView(fieldOfView);
    };
    prepare(m_inkBrushRender[size_t(orientation)], m_ink->Resolution(), m_inkBrushCamera);
    prepare(m_velBrushRender[size_t(orientation)], m_simulation->Resolution(), m_velBrushCamera);
}

void Fluid::PlaceRenderers(float screenAspect) {
    m_resultRenderer->SetEnabled(true);
    ShowInkOn(m_resultRenderer);
    m_resultRenderer->SetSortingLayerName("Fluid");

    const Vec3 centre = m_resultRenderer->Owner()->LocalPosition();
    const Vec2 size = m_fluidRenderSize;
    for (size_t i = 0; i < m_resultRendererSides.size(); ++i) {
        const Ref<MeshRenderer>& side = m_resultRendererSides[i];
        if (!side) continue;
        if (screenAspect > 0.5625f) {
            side->Owner()->SetLocalPosition(centre + Vec3(i == 0 ? -size.x : size.x, 0.0f, 0.0f));
            side->Owner()->SetLocalScale({size.x, size.y, 1.0f});
            ShowInkOn(side);
            side->SetSortingLayerName("Fluid");
            side->Owner()->SetActive(true);
            side->SetEnabled(true);
        } else {
            side->Owner()->SetActive(false);
        }
    }
    if (m_topFeatures) m_topFeatures->SetLocalPosition({0.0f, size.y / 2.0f, 0.0f});
    if (m_bottomFeatures) m_bottomFeatures->SetLocalPosition({0.0f, -size.y / 2.0f, 0.0f});
}

void Fluid::ShowInkOn(const Ref<MeshRenderer>& renderer) const {
    const Ref<Material> material = renderer->OwnMaterial();
    material->SetTexture("_MainTex", InkRenderTexture());
    material->SetTexture(m_shaderResourceIds.inkRamps, m_ink->RampTexture());
    material->SetFloat(m_shaderResourceIds.inkFloor, m_inkFloor);
}

// Stepping.

void Fluid::UpdateFluid(Vec2 offset) {
    m_scrollOffset = offset;
    ++m_frameCount;
    if (m_disableFluids || !m_updateEnabled || !m_simulation->IsInited()) return;
    if (m_inkCarriedAsUpright) m_inkCarriedAsUprightFor += Time::Delta();

    Vec2 moved = offset - m_scrollOffsetPrev;
    const float cell = m_simPixelSize.x;
    // A jump of more than 16 cells is a cut, not a scroll: the water starts again from where the camera is.
    const bool cut = (moved.x / cell) * (moved.x / cell) + (moved.y / cell) * (moved.y / cell) > 256.0f;
    // The water laid out afresh stands where the view stands: a view that lands on a new place as the window changes
    // shape would otherwise scroll the new picture away, and bring bare rows in behind it. The game steps the water
    // before the camera moves, so a view that lands in the frame of the layout lands after its first step: the
    // water aligns with the view at the next step too.
    if (cut || m_anchoredSteps > 0) {
        moved = Vec2(0.0f);
        m_scrollOffsetPrev = offset;
        m_anchoredSteps = std::max(0, m_anchoredSteps - 1);
    }
    // The water held in the view rides up with it, but the fish's own ink is its wake through the world: it scrolls
    // away under the view as the fish climbs. Held with the rest, it lay wherever the fish had stood in the window on
    // its way up and out of the tank, one long straight bright column above the fish as the view caught up with it.
    IntVector2 ownInkShift{0, 0};
    float ownInkKept = 1.0f;
    Ink::OwnWake wake;
    if (m_waterHeldInView) {
        // The water that the fish laid it in goes on up with the view and draws it out thinner as it streams past: a
        // fish shot up out of the tank at full strength leaves its bright wake close behind it, not one bright beam
        // that stands from the window's foot up to it for seconds.
        ownInkKept = std::exp(-Math::Length(moved) / OWN_INK_THINS_OVER);
        const Ref<Fish> fish = Game::Instance() ? Game::Player() : nullptr;
        // A fish whose run has ended may be back in its pool, and lays nothing.
        if (EntityExtensions::NotNullOrDespawned(fish.Get()) && fish->Transform()) {
            const auto [centre, size] = InkGridSpan();
            const IntVector2 ink = m_ink->Resolution();
            wake.cellSize = size / Vec2(ink.x, ink.y);
            wake.cell = (fish->Position() - centre + size / 2.0f) / wake.cellSize;
            wake.near = WAKE_CORE.x;
            wake.far = WAKE_CORE.y;
            wake.farKept = std::exp(-Math::Length(moved) * (1.0f / OWN_INK_FAR_THINS_OVER - 1.0f / OWN_INK_THINS_OVER));
        }
        m_ownInkUnscrolled += moved;
        ownInkShift = {Math::TruncateToInt(m_ownInkUnscrolled.x / m_inkPixelSize.x),
                       Math::TruncateToInt(m_ownInkUnscrolled.y / m_inkPixelSize.y)};
        m_ownInkUnscrolled -= Vec2(ownInkShift.x, ownInkShift.y) * m_inkPixelSize;
        moved = Vec2(0.0f);
        m_scrollOffsetPrev = offset;
    } else {
        m_ownInkUnscrolled = Vec2(0.0f);
    }
    const IntVector2 shift = {Math::TruncateToInt(moved.x / m_simPixelSize.x),
                              Math::TruncateToInt(moved.y / m_simPixelSize.y)};
    const Vec2 whole = Vec2(shift.x, shift.y) * m_simPixelSize;
    scrollSubPixel = moved - whole;

    const int orientation = GetCurrentOrientationIndex();
    const auto moveTo = [&](const Ref<SceneObject>& object) {
        const Vec3 at = object->LocalPosition();
        object->SetLocalPosition({-scrollSubPixel, at.z});
    };
    m_simulation->UpdateParams();
    moveTo(m_velBrushCamera->Owner());
    m_simulation->UpdateSim(-shift, m_velBrushRender[size_t(orientation)].get());
    moveTo(m_inkBrushCamera->Owner());
    m_ink->UpdateInk(m_simulation->GetVelocityBuffer(), -shift * Math::RoundToInt(m_simToInkRatio),
                     m_inkBrushRender[size_t(orientation)].get(), -ownInkShift, ownInkKept, wake);
    if (m_preRenderMaterial) {
        const IntVector2 ink = m_ink->Resolution();
        m_preRenderMaterial->SetVector(m_shaderResourceIds.inkRenderSize, Vec4(ink.x, ink.y, 0, 0));
    }
    moveTo(m_inkRenderTransform);
    if (shift.x != 0) m_scrollOffsetPrev.x += whole.x;
    if (shift.y != 0) m_scrollOffsetPrev.y += whole.y;
    if (shift.x != 0) KeepStirrersInTheWater(whole.x);
    if (m_stirrersStayInTheClimb) {
        if (cut || !m_climbStart) m_climbStart = offset.y;
        KeepStirrersInTheClimb(offset.y - *m_climbStart);
    }
}

void Fluid::HoldWaterInView(bool hold, float reach, float aboveThin) {
    if (!m_disableFluids && m_ink->IsInited() && m_inkPixelSize.y > 0.0f) {
        if (m_waterHeldInView && !hold) {
            m_ink->GoOnAbove(Math::RoundToInt(reach / m_inkPixelSize.y), aboveThin);
        } else if (hold) {
            m_ink->ForgetWaterAbove();
        }
    }
    m_waterHeldInView = hold;
}

bool Fluid::PassesThrough(const SceneObject& object) const {
    const Ref<SceneObject> carrier = Owner()->Parent();
    return !object.IsChildOf(carrier ? carrier : Ref<SceneObject>(Owner()));
}

void Fluid::SetStirrersStayInTheClimb(bool stay) {
    if (stay == m_stirrersStayInTheClimb) return;
    m_stirrersStayInTheClimb = stay;
    m_climbStart.reset();
    // Back at their layout places about the view, each at its own size.
    if (!stay) KeepStirrersInTheClimb(0.0f);
}

// At home the stirrers ride with the camera up and down, so that its eddies keep their places in the view. Sideways
// they stay put in the water: an eddy dragged through it, as a pan to the volcano or a wide window's drift would drag
// it, tears the ink into hard jagged edges beside still, dark water.
void Fluid::KeepStirrersInTheWater(float panned) {
    m_stirrersPanned += panned;
    for (const PlacedStirrer& placed : m_placedStirrers) PlaceStirrerAcross(placed);
}

void Fluid::PlaceStirrerAcross(const PlacedStirrer& placed) const {
    if (!placed.object) return;
    const float across = m_fluidRenderSize.x;
    const float x = placed.x - (m_stirrersPanned - placed.laidAtPan) + across / 2.0f;
    const Vec3 at = placed.object->LocalPosition();
    placed.object->SetLocalPosition({x - across * std::floor(x / across) - across / 2.0f, at.y, at.z});
}

// Were they to ride with the camera up and down in a climb as well, each stirrer's daub would paint one long upright
// line through the still water, and a run and the way up from home would show the water hung with straight pillars.
// So they stay in the water, as the ink they lay down does, and the climb passes them by: one that goes out at the
// bottom comes in again at the top, as the next repeat of the layout above. Beyond the highest and lowest places
// of the layout, toward the grid's open ends, a stirrer rests, at no size: an eddy across an open end pumps a jet down
// the window, and one that grew as it came in would lay its daub in rings, which a fast climb shows as rows.
void Fluid::KeepStirrersInTheClimb(float climbed) {
    const float tall = m_fluidRenderSize.y;
    if (tall <= 0.0f) return;
    const float end = tall / 2.0f;
    for (PlacedStirrer& placed : m_placedStirrers) {
        if (!placed.object) continue;
        const float from = placed.y - climbed + end;
        const float round = std::floor(from / tall);
        const float y = from - tall * round - end;
        // The second set stirs only on the way up: coming down to the home, the home's own eddies stir its water.
        const bool stirs = y >= m_stirrerHeights.x && y <= m_stirrerHeights.y &&
                           (!placed.climbOnly || (m_stirrersStayInTheClimb && climbed >= 0.0f));
        // In a climb, one that rests comes in at its layout place about the view: the home's pan left the layout
        // wherever the view stood at GO, and a gap in it would run down one side of the whole run. At rest it lays
        // nothing, so moving it tears no ink where it stood.
        const bool resting = placed.object->LocalScale() == Vec3(0.0f);
        if (m_stirrersStayInTheClimb && resting && placed.laidAtPan != m_stirrersPanned) {
            placed.laidAtPan = m_stirrersPanned;
            PlaceStirrerAcross(placed);
        }
        // Each time round it comes in as a stirrer of its own, while it rests beyond the layout's heights.
        DressStirrer(placed, climbed >= 0.0f ? -int(round) : 0);
        const Vec3 at = placed.object->LocalPosition();
        placed.object->SetLocalPosition({at.x, y, at.z});
        placed.object->SetLocalScale(stirs ? placed.scale : Vec3(0.0f));
    }
}

void Fluid::DressStirrer(PlacedStirrer& placed, int pass) {
    if (placed.pass == pass || !placed.object || placed.layout >= m_stirrerLayout.size()) return;
    placed.pass = pass;
    const StirrerPlace& place = m_stirrerLayout[placed.layout];
    const bool sweeps = !placed.object->GetComponentsInChildren<AnimationMove>(true).empty();
    const StirrerLook look = LookOf(placed.tile, int(placed.layout), pass, sweeps);
    placed.scale = place.scale * look.size;
    if (look.mirrored) placed.scale.x = -placed.scale.x;
    placed.object->SetLocalScale(placed.scale);
    placed.object->SetLocalRotation(place.rotation * Math::FromEuler({0.0f, 0.0f, look.turn}));
    if (const Ref<FluidInkBrush> ink = placed.object->GetComponentInChildren<FluidInkBrush>(true)) {
        ink->SetStrength(look.otherInk ? place.strengthC : place.strengthB, Ink::B);
        ink->SetStrength(look.otherInk ? place.strengthB : place.strengthC, Ink::C);
    }
}

void Fluid::DisableFluid() {
    m_disableFluids = true;
    if (m_resultRenderer) m_resultRenderer->SetEnabled(false);
    if (m_inkBrushCamera) m_inkBrushCamera->SetEnabled(false);
    if (m_velBrushCamera) m_velBrushCamera->SetEnabled(false);
    for (const Ref<MeshRenderer>& side : m_resultRendererSides) {
        if (side) side->Owner()->SetActive(false);
    }
    Owner()->SetActive(false);
}

void Fluid::OnDestroyed() { Dispose(); }

void Fluid::Dispose() {
    m_disableFluids = true;
    if (m_ink->IsInited()) m_ink->Dispose();
    if (m_simulation->IsInited()) m_simulation->Dispose();
    for (auto* textures : {&m_inkRenderTex, &m_inkBrushRender, &m_velBrushRender}) {
        for (std::unique_ptr<RenderTexture>& texture : *textures) texture.reset();
    }
}

// Queries.

bool Fluid::HasVelocityData() const { return !m_disableFluids && m_simulation->IsUsingVelocityData(); }

Vec2 Fluid::GetFluidVelocity(Vec2 worldPosition) const {
    if (m_disableFluids) return Vec2(0.0f);
    const Vec2 origin = Owner()->Position2D();
    const Vec2 size = m_resultRenderer->Owner()->LocalScale();
    return m_simulation->GetFluidVelocity((worldPosition - origin + size / 2.0f) / size);
}

Color32 Fluid::GetInkColour(Vec2 worldPosition) const {
    if (m_disableFluids) return {};
    const Color ink = m_ink->GetInkPixel(worldPosition);
    const auto byte = [](float amount) { return uint8_t(std::clamp(amount, 0.0f, 1.0f) * 255.0f); };
    return {byte(ink.r), byte(ink.g), byte(ink.b), byte(ink.a)};
}

std::pair<Vec2, Vec2> Fluid::InkGridSpan() const { return {Owner()->Position2D(), m_fluidRenderSize}; }

float Fluid::GetFluidSpeed() const { return m_simulation->Params().Speed(); }
float Fluid::GetSimRelativeResolution() const { return m_simulation->Params().RelativeResolution(); }
Ref<ComputeBuffer> Fluid::GetVelocityBuffer() const { return m_simulation->GetVelocityBuffer(); }

int Fluid::GetCurrentOrientationIndex() const {
    return int(m_laidOutLandscape ? RenderTextureOrientation::LANDSCAPE : RenderTextureOrientation::PORTRAIT);
}

Ref<RenderTexture> Fluid::InkRenderTexture() const {
    return m_inkRenderTex[size_t(GetCurrentOrientationIndex())].get();
}

Ref<Mesh> Fluid::GetBrush(VelocityBrushType type) const {
    const auto brush = [&](size_t i) { return i < m_velocityBrushes.size() ? m_velocityBrushes[i] : nullptr; };
    switch (type) {
        case VelocityBrushType::ONE_DIRECTION: return brush(0);
        case VelocityBrushType::TWO_DIRECTIONS:
        case VelocityBrushType::TWO_DIRECTIONS_VERTICAL: return brush(1);
        case VelocityBrushType::ALL_DIRECTIONS: return brush(2);
        case VelocityBrushType::VORTEX: return brush(3);
        default: return nullptr;
    }
}
