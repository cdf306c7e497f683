// What the content check asks of each fish's own ink, in every zone of a run and in the home's water at every hour of
// the clock, whatever the fish's hue: the body of its trail stands out from the water under it, and its core is the
// brightest thing on screen. Both by luminance, so that a deep red or a pure blue that only differs in hue from the
// water never passes. The ink is added to the water, so the trail is judged as that sum, over every shade that the two
// zone inks show together. In a run most of a trail is thin: of the fish's ink on screen thicker than a tenth of its
// ramp, a third to a half lies thicker than 0.3 and a tenth or so thicker than 0.6, while a zone's ink lies at full
// thickness over an eighth to two fifths of the screen. So the ramp must light up early; below 0.3 it may fade to black
// through its hue.
//
// And the fish's body against the water of every zone, by the pixels of its picture, below.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "aquarium/decorations/AquariumSkin.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "home/GameStateHome.h"
#include "level/generator/LevelZone.h"
#include "world/entities/EntityManager.h"
#include "world/fish/FishTemplate.h"
#include "world/fluid/FluidParams.h"

namespace {

/// Where a trail's thin fringe ends and its body begins, on its ramp.
constexpr float TRAIL_BODY = 0.3f;
/// Where its core begins.
constexpr float TRAIL_CORE = 0.6f;
/// How much brighter than the water under it the trail's body is, as a luminance contrast ratio.
constexpr double BODY_STANDS_OUT = 1.15;
/// How much brighter than the brightest water of all the core is.
constexpr double CORE_OUTSHINES = 1.1;
/// The ground behind the water: the game camera's clear colour, to which the inks are added.
constexpr Color GROUND{0x0b / 255.0f, 0x08 / 255.0f, 0x26 / 255.0f};

/// The surface's weighing of lightness, on the colours as they are written.
float Lightness(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

/// Relative luminance of a colour as the screen shows it.
double Luminance(Color c) {
    const auto linear = [](float channel) {
        const double v = std::clamp(channel, 0.0f, 1.0f);
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double Contrast(double brighter, double darker) { return (brighter + 0.05) / (darker + 0.05); }

/// A ramp's colour at a thickness, as the ink's ramps hold it: colour times alpha.
Color RampAt(const Gradient& ramp, float thickness) {
    const Color c = ramp.Evaluate(thickness);
    return {c.r * c.a, c.g * c.a, c.b * c.a};
}

/// A zone ink as the surface shows it: where its full thickness is darker than `floor` of its strongest channel, it is
/// lifted, at every thickness in proportion.
Color ZoneInkAt(const Gradient& ramp, float thickness, float floor) {
    constexpr float FAINTEST = 0.35f, SHADED = 0.9f;
    const Color colour = RampAt(ramp, thickness);
    if (floor <= 0 || thickness <= 0) return colour;
    const Color full = RampAt(ramp, 1);
    const float lightness = Lightness(full), strongest = std::max({full.r, full.g, full.b});
    const float wanted = floor * std::max(strongest, FAINTEST);
    if (strongest <= 0 || lightness >= wanted) return colour;
    const float brighter =
        std::max(1.0f, std::min(wanted / lightness, (SHADED - wanted) / std::max(strongest - lightness, 1e-4f)));
    const float lift = wanted - lightness * brighter;
    const Color lifted{full.r * brighter + lift, full.g * brighter + lift, full.b * brighter + lift};
    return lifted * (std::max({colour.r, colour.g, colour.b}) / strongest);
}

/// The two zone inks together, as the surface eases their sum toward its ceiling past a knee.
Color Eased(Color sum) {
    constexpr float KNEE = 0.5f, CEILING = 0.66f;
    const float lightness = Lightness(sum);
    if (lightness <= KNEE) return sum;
    const float eased = KNEE + (CEILING - KNEE) * (1 - std::exp(-(lightness - KNEE) / (CEILING - KNEE)));
    return sum * (eased / lightness);
}

/// A look of the water: every shade its two inks show together, over the ground, as the surface shows them.
struct Water {
    std::string name;
    std::vector<Color> shades;
};

Water WaterOf(std::string name, const FluidParams& params, float floor) {
    Water water{std::move(name)};
    constexpr int STEPS = 10;
    for (int b = 0; b <= STEPS; ++b) {
        for (int c = 0; c <= STEPS; ++c) {
            const Color inks =
                ZoneInkAt(params.m_inkB, float(b) / STEPS, floor) + ZoneInkAt(params.m_inkC, float(c) / STEPS, floor);
            water.shades.push_back(GROUND + Eased(inks));
        }
    }
    return water;
}

/// Every zone of a run, and the home's water in each skin; a skin whose inks follow the clock at each hour, at the
/// start, the middle and the end of its twenty minutes.
std::vector<Water> Waters() {
    std::vector<Water> waters;
    for (const Ref<LevelZone>& zone : Resources::LoadAll<LevelZone>("")) {
        waters.push_back(WaterOf("the zone " + zone->Id(), zone->FluidParams(), 0));
    }
    for (const Ref<AquariumSkin>& skin : Resources::LoadAll<AquariumSkin>("")) {
        if (!skin->IsVariable()) {
            waters.push_back(WaterOf("the home", skin->FluidParams(), 0));
            continue;
        }
        for (int hour = 0; hour < 24; ++hour) {
            for (const int minute : {0, 10, 19}) {
                FluidParams params = skin->FluidParams();
                GameStateHome::ApplyTimeOfDayColours(params, hour, minute);
                waters.push_back(WaterOf(fmt::format("the home at {:02}:{:02}", hour, minute), params,
                                         GameStateHome::CLOCK_INK_FLOOR));
            }
        }
    }
    return waters;
}

/// The fish's trail over the water where it stands out least, and its core against the brightest water of all.
void CheckFishInk(const FishTemplate& fish, const std::vector<Water>& waters) {
    const std::string& id = fish.Owner()->Name();
    const auto ink = [&](float t) { return RampAt(fish.InkColor(), t); };
    constexpr float STEP = 0.05f;
    double least = 1e9, under = 0;
    float leastAt = 0;
    const Water* leastIn = nullptr;
    double brightest = 0;
    const Water* brightestIn = nullptr;
    for (const Water& water : waters) {
        for (const Color& shade : water.shades) {
            const double alone = Luminance(shade);
            if (alone > brightest) brightest = alone, brightestIn = &water;
            for (float t = TRAIL_BODY; t <= TRAIL_CORE + 0.001f; t += STEP) {
                const double ratio = Contrast(Luminance(shade + ink(t)), alone);
                if (ratio < least) least = ratio, leastAt = t, under = alone, leastIn = &water;
            }
        }
    }
    if (leastIn && least < BODY_STANDS_OUT) {
        Log::Error(
            "Fish {}: its trail at {:.2f} of its ink's ramp stands out too little from the water of {} (luminance "
            "{:.3f}): {:.2f} times as bright where it must be {:.1f}",
            id, leastAt, leastIn->name, under, least, BODY_STANDS_OUT);
    }
    for (float t = TRAIL_CORE; brightestIn && t <= 1.001f; t += STEP) {
        const double core = Luminance(GROUND + ink(t));
        if (Contrast(core, brightest) >= CORE_OUTSHINES) continue;
        Log::Error(
            "Fish {}: its ink at {:.2f} of its ramp (luminance {:.3f}) is not the brightest thing on screen: the "
            "water of {} reaches {:.3f}, and the ink's core must be {:.1f} times as bright",
            id, t, core, brightestIn->name, brightest, CORE_OUTSHINES);
        break;
    }
}

void CheckFishInks() {
    const Ref<EntityManager> entities = Resources::Load<EntityManager>("entities");
    if (!entities) return Log::Error("The fish's inks need the entity classes");
    const std::vector<Water> waters = Waters();
    if (waters.empty()) return Log::Error("The fish's inks need the zones' and the home's water");
    for (const EntityManager::EntityClass& kind : entities->Classes()) {
        for (const Ref<EntityTemplateBase>& tpl : kind.Templates()) {
            if (const auto* fish = dynamic_cast<const FishTemplate*>(tpl.Get())) CheckFishInk(*fish, waters);
        }
    }
}

const ContentRule s_fishInkIsTheBrightest(CheckFishInks, ContentRule::Scope::WHOLE_GAME);

// A fish's body against the water of every zone. Where a zone's ink lies thick, a body of much its own lightness shows
// only by its rim, and reads as a hole in the water rather than a fish. So most of the body's own picture, as it lies
// over that water, must stand a step lighter or darker than the water round it, whatever their hues.

/// How far lighter or darker than the water a part of the body must be to read as the body, as a luminance contrast.
constexpr double BODY_READS = 1.5;
/// How much of the body's picture must read so, against each shade of thick water.
constexpr double BODY_SHARE = 0.4;

/// The ink of every fish's outline, which the body's fill is weighed without: it reads against bright water only, and
/// a thin dark rim round a fill of the water's own lightness is the hole in the water that this check is for.
constexpr Color OUTLINE{0x1d / 255.0f, 0x14 / 255.0f, 0x57 / 255.0f};
/// How near a pixel's colour lies to the outline's, to be taken for the outline.
constexpr float NEAR_OUTLINE = 0.16f;

/// The body's fill as the screen shows it: premultiplied colours tinted by its renderer, with their coverage.
struct BodyPixel {
    Color colour;
    float cover;
};

/// The atlas pages, each read once for all the fish on it.
using Pages = std::map<const Texture*, Bitmap>;

std::vector<BodyPixel> BodyPixels(const SpriteRenderer& renderer, Pages& pages) {
    std::vector<BodyPixel> pixels;
    const Ref<Sprite> sprite = renderer.Sprite();
    const Ref<Texture> page = sprite ? sprite->Texture() : nullptr;
    if (!page) return pixels;
    auto read = pages.find(page.Get());
    if (read == pages.end()) read = pages.emplace(page.Get(), page->ReadPixels()).first;
    const Bitmap& picture = read->second;
    const Rect& uv = sprite->Uv();
    const int x0 = int(std::floor(uv.Min().x * float(picture.Width())));
    const int x1 = int(std::ceil(uv.Max().x * float(picture.Width())));
    // The picture's rows run from the top, its places from the bottom.
    const int y0 = int(std::floor((1 - uv.Max().y) * float(picture.Height())));
    const int y1 = int(std::ceil((1 - uv.Min().y) * float(picture.Height())));
    const Color tint = renderer.Color();
    // A few thousand samples weigh a body as well as all its pixels.
    constexpr int SAMPLES = 1500;
    const int step = std::max(1, int(std::sqrt(float((x1 - x0) * (y1 - y0)) / SAMPLES)));
    for (int y = std::max(y0, 0); y < std::min(y1, picture.Height()); y += step) {
        for (int x = std::max(x0, 0); x < std::min(x1, picture.Width()); x += step) {
            const Color p = picture.Pixel(x, y);
            const float cover = p.a * tint.a;
            if (cover < 0.5f) continue;
            const Vec3 own = Vec3(p.r, p.g, p.b) / p.a;
            if (glm::length(own - Vec3(OUTLINE.r, OUTLINE.g, OUTLINE.b)) < NEAR_OUTLINE) continue;
            pixels.push_back({{p.r * tint.r * tint.a, p.g * tint.g * tint.a, p.b * tint.b * tint.a}, cover});
        }
    }
    return pixels;
}

/// The shades of a zone's water where its inks lie thick: wherever the two together reach the full thickness of one,
/// over the ground.
std::vector<Color> ThickWater(const FluidParams& params) {
    std::vector<Color> shades;
    constexpr int STEPS = 10;
    for (int b = 0; b <= STEPS; ++b) {
        for (int c = STEPS - b; c <= STEPS; ++c) {
            const Color inks =
                ZoneInkAt(params.m_inkB, float(b) / STEPS, 0) + ZoneInkAt(params.m_inkC, float(c) / STEPS, 0);
            shades.push_back(GROUND + Eased(inks));
        }
    }
    return shades;
}

void CheckFishBody(const FishTemplate& fish, const std::vector<Ref<LevelZone>>& zones, Pages& pages) {
    const std::string& id = fish.Owner()->Name();
    const Ref<SpriteRenderer> body = fish.Body();
    const std::vector<BodyPixel> pixels = body ? BodyPixels(*body, pages) : std::vector<BodyPixel>();
    if (pixels.empty()) return Log::Error("Fish {}: its body has no picture to weigh against the water", id);
    for (const Ref<LevelZone>& zone : zones) {
        double least = 1, under = 0;
        for (const Color& water : ThickWater(zone->FluidParams())) {
            const double behind = Luminance(water);
            size_t reads = 0;
            for (const BodyPixel& pixel : pixels) {
                const double shown = Luminance(pixel.colour + water * (1 - pixel.cover));
                if (Contrast(std::max(shown, behind), std::min(shown, behind)) >= BODY_READS) ++reads;
            }
            const double share = double(reads) / double(pixels.size());
            if (share < least) least = share, under = behind;
        }
        if (least >= BODY_SHARE) continue;
        Log::Error(
            "Fish {}: over the thick water of the zone {} (luminance {:.3f}) only {:.0f} % of its body stands {:.1f} "
            "times lighter or darker than the water, where {:.0f} % must",
            id, zone->Id(), under, least * 100, BODY_READS, BODY_SHARE * 100);
    }
}

void CheckFishBodies() {
    const Ref<EntityManager> entities = Resources::Load<EntityManager>("entities");
    if (!entities) return Log::Error("The fish's bodies need the entity classes");
    const std::vector<Ref<LevelZone>> zones = Resources::LoadAll<LevelZone>("");
    if (zones.empty()) return Log::Error("The fish's bodies need the zones' water");
    Pages pages;
    for (const EntityManager::EntityClass& kind : entities->Classes()) {
        for (const Ref<EntityTemplateBase>& tpl : kind.Templates()) {
            if (const auto* fish = dynamic_cast<const FishTemplate*>(tpl.Get())) CheckFishBody(*fish, zones, pages);
        }
    }
}

const ContentRule s_fishBodiesReadAgainstTheWater(CheckFishBodies, ContentRule::Scope::WHOLE_GAME);

}  // namespace
