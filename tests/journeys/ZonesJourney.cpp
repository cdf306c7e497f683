#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"
#include "journeys/harness/Journey.h"
#include "journeys/run/RunPilot.h"
#include "level/GameStateNormalGame.h"
#include "level/Level.h"
#include "level/LevelEntBase.h"
#include "level/entities/LevelEntGate.h"
#include "level/entities/LevelEntHazard.h"
#include "level/entities/LevelEntPickup.h"
#include "level/entities/LevelEntSupernova.h"
#include "level/generator/LevelZone.h"
#include "level/generator/TemplatePickup.h"
#include "level/ui/UIFrenzy.h"
#include "level/ui/UIInGame.h"
#include "level/ui/UIMission.h"
#include "support/LookFigures.h"
#include "support/Shots.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/fluid/Fluid.h"

namespace {

/// A player who has had the first run.
const char* const RETURNING = R"({"points": ["firstStartup", "pressGo"]})";

/// The zones of the catalogue, each flown by a test of its own so that they run side by side. The sheet's test holds
/// this list to the catalogue, so a new zone is flown as soon as it is listed here.
const char* const ZONES[] = {"zoneReef", "zoneTrench", "zoneIce",    "zoneShallows", "zoneWhirlpool", "zoneNursery",
                             "zoneKelp", "zoneVents",  "zoneLagoon", "zoneBloom",    "zoneStorm"};

/// The least luminance contrast of a hazard's rim or a pickup with the water round it: 1 is none, 21 black on white.
constexpr double MIN_CONTRAST = 1.6;

/// The most light that a thing which neither kills nor pays may add to the water just beside it, in luminance, at its
/// middle: a star's white-hot middle adds about 0.7 to 1 to the water round it.
constexpr double DRIFT_LIGHT = 0.3;

/// The most of a zone's picture that may lie in smooth lit fields, soft even colour with no curls (`WaterLight`, over
/// 0.05 to 0.95 of its height): the mock-up's run reads about 0.13. Where a zone's ramp stayed bright and even through
/// its thick ink, its piles read 0.30 to 0.37 at some draws (the bloom wide, the trench and the nursery by their later
/// seconds, the whirlpool on the sheet); with a dark dip through that ink, at most 0.26 over thirteen draws.
constexpr double MOST_SMOOTH = 0.3;

int ZoneSeed(std::string_view id, int offset);

/// How far the draws of this run lie from those of the usual one: TEST_SEED=2 flies every zone on other draws, at which
/// the marks hold as well.
int SeedOffset() {
    const char* testSeed = getenv("TEST_SEED");
    return 100 * ((testSeed ? atoi(testSeed) : 1) - 1);
}

/// Every zone of the catalogue, met at the very start of a run, as the first zone after the shallows would be.
class ZoneFlights : public Journey {
protected:
    static std::string State() { return Game::State() ? Game::State()->CurrentStateID() : ""; }
    static Ref<GameStateNormalGame> Run() { return Game::State()->StateNormal(); }
    static bool FishAlive() { return Game::Player() && Game::Player()->IsSpawned(); }

    static std::vector<std::string> ZoneIds() {
        std::vector<std::string> ids;
        for (const CatalogItemDefinition* item : Game::Inventory()->GetCatalogItemsByClass("zone")) {
            ids.push_back(item->ItemId);
        }
        return ids;
    }

    RunPilot Pilot() {
        return RunPilot([this](int frames) { RunFrames(frames); }, {});
    }

    void GoHome() {
        // For looking by hand: SHEET_FISH=prawnCherry flies with that fish instead of the first one.
        if (const char* fish = getenv("SHEET_FISH")) {
            Launch({{"ONBOARDING", RETURNING},
                    {"OWNED_ITEMS",
                     fmt::format(R"({{"Items": [{{"ItemId": "koiBlue", "ItemClass": "fish", "RemainingUses": 1,
                        "ackLevel": 2}}, {{"ItemId": "{}", "ItemClass": "fish", "RemainingUses": 1, "ackLevel": 2}}]}})",
                                 fish)},
                    {"gameSave", fmt::format(R"({{"selectedCharacter": "{}"}})", fish)}});
        } else {
            Launch({{"ONBOARDING", RETURNING}});
        }
        WaitUntil([] { return State() == "HOME"; }, 60);
    }

    /// GO from home, past whatever the home has to say first, into a run that can be steered.
    void StartRun() {
        SettleHome();
        Tap("go");
        WaitUntil([] { return State() == GameStateNormalGame::ID; });
        WaitUntil([] { return Run()->CanPause(); });
        // The pilot steers from the first moment, as a player who knows how to steer does.
        RunPilot opening = Pilot();
        opening.Fly(0.5);
        opening.Lift();
    }

    /// Switches the run into the zone at once; gives the seconds that the pilot flew in it, or less than 0 when the
    /// fish died there.
    double FlyThrough(const std::string& id, int seed) {
        const Ref<Level> level = Run()->Level();
        const Ref<LevelZone> zone = level->GetZone(id);
        EXPECT_TRUE(zone) << id << " is not in the normal level";
        if (!zone) return 0;
        Random::Seed(seed);
        level->SwitchZone(zone, 1, 0);
        RunPilot pilot = Pilot();
        const double flown = pilot.Fly(45, [&] { return level->GetCurrentZone() != zone; });
        pilot.Lift();
        return FishAlive() ? flown : -flown;
    }

    /// Switches the run into the zone of the normal level with that id, which it gives; none when the level lacks it.
    static Ref<LevelZone> SwitchInto(const std::string& id) {
        const Ref<Level> level = Run()->Level();
        const Ref<LevelZone> zone = level->GetZone(id);
        EXPECT_TRUE(zone) << id << " is not in the normal level";
        if (zone) level->SwitchZone(zone, 1, 0);
        return zone;
    }

    static bool Left(const Ref<LevelZone>& zone) { return Run()->Level()->GetCurrentZone() != zone; }

    /// Switches the run into the zone and flies on with the pilot for the seconds that the zone's inks take to fill the
    /// water, or until the zone ends; gives the zone, or none when the level lacks it.
    static Ref<LevelZone> IntoFullSwing(const std::string& id, RunPilot& pilot) {
        const Ref<LevelZone> zone = SwitchInto(id);
        if (zone) pilot.Fly(6, [&] { return Left(zone); });
        return zone;
    }

    /// Switches the run into the zone and gives its pictures in full swing, a few moments apart, as a player flying
    /// through it sees it; none when the fish died or the zone ended first. The water runs from the launch, as on a
    /// device, so that the zone's inks fill what the run brought in.
    std::vector<Bitmap> PicturesOf(const std::string& id, const std::string& folder = "level/zones") {
        RunPilot pilot = Pilot();
        const Ref<LevelZone> zone = IntoFullSwing(id, pilot);
        if (!zone) return {};
        const auto left = [&] { return Left(zone); };
        // Then the pictures wait for a busy moment.
        pilot.Fly(2, [&] { return left() || HazardsOf(id) >= 4; });
        std::vector<Bitmap> shots;
        m_contrasts.clear();
        for (size_t i = 0; i < PICTURES_A_ZONE && FishAlive() && !left(); ++i) {
            if (i > 0) pilot.Fly(0.75, left);
            if (!FishAlive() || left()) break;
            shots.push_back(
                Screenshot(i == 0 ? fmt::format("{}/{}", folder, id) : fmt::format("{}/more/{}-{}", folder, id, i)));
            std::ranges::move(ContrastsIn(shots.back(), id), std::back_inserter(m_contrasts));
        }
        pilot.Lift();
        if (shots.size() < PICTURES_A_ZONE) shots.clear();
        return shots;
    }

    /// Switches the run into the zone and gives its pictures from its tenth second on, a second and a half apart, while
    /// it lasts: none when the fish died first. With `multiplied`, the fish takes the multiplier in the zone's fourth
    /// second, so that it runs through all the pictures.
    std::vector<Bitmap> LaterPicturesOf(const std::string& id, const std::string& folder, bool multiplied = false) {
        if (!SwitchInto(id)) return {};
        RunPilot pilot = Pilot();
        if (multiplied) {
            pilot.Fly(4);
            if (!FishAlive()) return {};
            Run()->ActivatePowerup(TemplatePickup::PickupType::MULTIPLIER);
            pilot.Fly(6);
        } else {
            pilot.Fly(10);
        }
        std::vector<Bitmap> shots;
        for (size_t i = 0; i < 3 && FishAlive(); ++i) {
            if (i > 0) pilot.Fly(1.5);
            if (!FishAlive()) break;
            shots.push_back(
                Screenshot(i == 0 ? fmt::format("{}/{}", folder, id) : fmt::format("{}/more/{}-{}", folder, id, i)));
        }
        pilot.Lift();
        if (shots.size() < 3) shots.clear();
        return shots;
    }

    /// Flies each zone in a new run on a new device and pictures it in full swing: each at least as lit and as
    /// colourful as the mock-up's run, and its hazards and pickups standing out from its water, and no more of it in
    /// smooth fields than `MOST_SMOOTH`. The first picture of each lies side by side on the sheet.
    void PictureEveryZone(const std::vector<std::string>& zones, const std::string& folder,
                          const std::string& sheetName) {
        // TEST_SEED=2 ./test ZoneSheetJourney pictures every zone on other draws: the marks hold at any of them.
        const int offset = SeedOffset();
        std::vector<Bitmap> sheet;
        const DateTime noon = WallClock::UtcNow();
        const TimeSpan utcOffset = WallClock::UtcOffset(noon);
        for (const std::string& id : zones) {
            if (!Flies(id)) continue;
            // Each in a new run on a new device, so that its water holds only its own inks; a fish lost before the
            // pictures flies it again. The launch, the home and the run all draw from the zone's own seed, at the same
            // hour, so that a zone shows the same whichever zones were flown before it.
            std::vector<Bitmap> shots;
            for (int tries = 0; tries < 3 && shots.empty(); ++tries) {
                MoveToNewDevice();
                WallClock::SetManual(noon, utcOffset);
                Random::Seed(ZoneSeed(id, offset + tries));
                GoHome();
                SimulateWater();
                StartRun();
                shots = PicturesOf(id, folder);
                SimulateWater(false);
            }
            ASSERT_FALSE(shots.empty()) << id << " was never seen in full swing";
            // Its water fills the screen as richly as the design's: at least as lit and as colourful as the mock-up's
            // run.
            LookFigures figures;
            for (const Bitmap& shot : shots) {
                const LookFigures one = LookFigures::Of(shot);
                figures.lit += one.lit / static_cast<double>(shots.size());
                figures.colourfulness += one.colourfulness / static_cast<double>(shots.size());
                const double smooth = WaterLight::Of(shot, 0.05, 0.95).smooth;
                std::printf("%s picture: lit %.1f %%, colourfulness %.1f, smooth %.3f\n", id.c_str(), one.lit * 100,
                            one.colourfulness, smooth);
                EXPECT_LE(smooth, MOST_SMOOTH) << id << " lies in large smooth fields";
            }
            ExpectInkAcross(shots, id);
            EXPECT_GE(figures.lit, MockUp::RUN.lit) << id << " is too dark";
            EXPECT_GE(figures.colourfulness, MockUp::RUN.colourfulness) << id << " is too dull";
            std::printf("%s: lit %.1f %%, colourfulness %.1f\n", id.c_str(), figures.lit * 100, figures.colourfulness);
            // What kills is dark with a hot rim, what pays is bright, and both stand out from the water by luminance;
            // what only drifts by lights the water round it no more than faintly.
            for (const Contrast& c : m_contrasts) {
                std::printf("  %s: %.2f (body %.3f, rim %.3f, water %.3f)\n", c.what.c_str(), c.ratio, c.body, c.rim,
                            c.water);
                if (c.drifts)
                    EXPECT_LT(c.rim - c.water, DRIFT_LIGHT) << id << ": " << c.what << " shines as what pays does";
                else
                    EXPECT_GE(c.ratio, MIN_CONTRAST) << id << ": " << c.what << " stands out too little from the water";
            }
            sheet.push_back(shots.front());
        }
        SaveSheet(sheet, sheetName);
    }

    /// How the zone's ink lies across the window: the lit share of each fifth of its width, from under the top bar to
    /// the foot, over the pictures. A zone whose inks are laid only over part of the width leaves the rest bare dark
    /// water from top to foot, which no figure over the whole picture shows.
    static std::vector<double> LitAcross(const std::vector<Bitmap>& shots) {
        constexpr int BANDS = 5, W = 135, H = 240;
        std::vector<double> bands(BANDS, 0.0);
        for (const Bitmap& shot : shots) {
            const std::vector<std::array<double, 3>> small = LookFigures::Shrunk(shot);
            if (small.size() != static_cast<size_t>(W) * H) continue;
            for (int band = 0; band < BANDS; ++band) {
                int lit = 0, all = 0;
                for (int y = static_cast<int>(0.16 * H); y < static_cast<int>(0.95 * H); ++y) {
                    for (int x = band * W / BANDS; x < (band + 1) * W / BANDS; ++x, ++all) {
                        const auto& [r, g, b] = small[static_cast<size_t>(y) * W + static_cast<size_t>(x)];
                        if (LookFigures::Luminance(r, g, b) > LIT_ACROSS) ++lit;
                    }
                }
                bands[static_cast<size_t>(band)] +=
                    static_cast<double>(lit) / static_cast<double>(all) / static_cast<double>(shots.size());
            }
        }
        return bands;
    }

    /// Holds the zone's ink to the whole width of the window: each fifth of it at least `LEAST_LIT_ACROSS` lit over
    /// the pictures.
    static void ExpectInkAcross(const std::vector<Bitmap>& shots, const std::string& id) {
        const std::vector<double> bands = LitAcross(shots);
        std::string line;
        for (const double band : bands) line += fmt::format(" {:.2f}", band);
        std::printf("%s across:%s\n", id.c_str(), line.c_str());
        const auto least = std::ranges::min_element(bands);
        EXPECT_GE(*least, LEAST_LIT_ACROSS) << id << "'s ink leaves fifth " << std::distance(bands.begin(), least) + 1
                                            << " from the left of the window bare:" << line;
    }

    /// For tuning by hand: SHEET_ZONES="zoneVents zoneStorm" flies only those zones in any of the sheet's journeys.
    static bool Flies(std::string_view id) {
        const char* only = getenv("SHEET_ZONES");
        return !only || std::string_view(only).find(id) != std::string_view::npos;
    }

    /// Each zone's share of a mean over those of `flown` that are flown.
    static double ShareOfEach(std::span<const char* const> flown) {
        const auto count = std::ranges::count_if(flown, [](const char* id) { return Flies(id); });
        return count > 0 ? 1.0 / static_cast<double>(count) : 0.0;
    }

    /// A new run on a new device, from the zone's own draw, and what `pictures` takes of it; again, up to three times,
    /// while the fish is lost before the pictures. The water runs from the launch, as on a device.
    std::vector<Bitmap> FlownAfresh(const std::string& id, int offset,
                                    const std::function<std::vector<Bitmap>()>& pictures) {
        std::vector<Bitmap> shots;
        for (int tries = 0; tries < 3 && shots.empty(); ++tries) {
            MoveToNewDevice();
            Random::Seed(ZoneSeed(id, offset + tries));
            GoHome();
            SimulateWater();
            StartRun();
            shots = pictures();
            SimulateWater(false);
        }
        return shots;
    }

    /// The luminance, of 255, over which a pixel is lit (as `LookFigures` counts it).
    static constexpr double LIT_ACROSS = 40;
    /// The least lit share of any fifth of the window's width, over a zone's pictures. Flown by the pilot, the weakest
    /// fifth of any zone read 0.17 upright and 0.24 on a tablet, at one of the window's sides, and 0.42 wide at the
    /// draws measured. A run whose things and inks lay only over the left three fifths of an upright window read 0.00
    /// to 0.04 in its rightmost fifth, over four pictures from the shallows into the reef.
    static constexpr double LEAST_LIT_ACROSS = 0.08;
    /// The water's look from one moment to the next swings with its eddies: a zone is judged by what it shows over a
    /// few seconds of flight, as a player judges it.
    static constexpr size_t PICTURES_A_ZONE = 4;
    /// The luminance above which what lies round a thing is a glow, not water: the zones' inks ease toward a ceiling
    /// well under it, and a beam's glow fading out round a star measured 0.82.
    static constexpr double WHITE_GLOW = 0.8;
    /// The fish's own ink from where it shows, as the ink's bytes give it: a twentieth of its ramp, where a fringe of
    /// the fish's hue already lightens a zone's water of the opposite hue.
    static constexpr uint8_t OWN_INK = 13;

    /// How a hazard or a pickup stands out against the water just round it: the ratio of the luminances (linear, with
    /// the usual 0.05 of flare added to each) of the thing's brightest ring of pixels and of the water's middle
    /// one. Rims and pickups are measured by luminance alone, so that a hue that only differs never passes.
    struct Contrast {
        std::string what;
        double ratio = 0;
        double body = 0, rim = 0, water = 0;
        /// It neither kills nor pays: it must not shine as what pays does.
        bool drifts = false;
    };

    static double Linear(double channel) {
        const double c = channel / 255;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    static double RelativeLuminance(const Color& c) {
        return 0.2126 * Linear(c.r * 255) + 0.7152 * Linear(c.g * 255) + 0.0722 * Linear(c.b * 255);
    }
    /// The luminances of the shot's pixels in a ring about a point (pixels from the top left), sorted.
    static std::vector<double> Ring(const Bitmap& shot, Vec2 centre, float inner, float outer) {
        std::vector<double> values;
        const int r = static_cast<int>(std::ceil(outer));
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                const int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
                if (d < inner || d > outer || x < 0 || y < 0 || x >= shot.Width() || y >= shot.Height()) continue;
                values.push_back(RelativeLuminance(shot.Pixel(x, y)));
            }
        }
        std::ranges::sort(values);
        return values;
    }

    /// A quad drawn over the water, in the world: a corner and its two sides.
    struct Flash {
        Vec3 corner, across, up;
    };
    /// Whether the point lies under one of the quads.
    static bool Under(const std::vector<Flash>& flashes, Vec3 world) {
        return std::ranges::any_of(flashes, [&](const Flash& f) {
            const Vec2 d(world - f.corner), a(f.across), u(f.up);
            const float det = a.x * u.y - a.y * u.x;
            if (std::abs(det) < 1e-6f) return false;
            const float s = (d.x * u.y - d.y * u.x) / det, t = (a.x * d.y - a.y * d.x) / det;
            return s >= 0 && s <= 1 && t >= 0 && t <= 1;
        });
    }
    /// What a firing beam lays over the water as it flashes: its burning line and its fire's particles, each as the
    /// game draws it while it is still to be seen.
    static std::vector<Flash> BeamFlashes(const std::string& zoneId) {
        std::vector<Flash> flashes;
        constexpr float SEEN = 0.02f;
        const std::vector<Ref<EntityBase>>* active = nullptr;
        if (!Game::Entities()->GetActiveEntities("basicHazard", active)) return flashes;
        for (const Ref<EntityBase>& entity : *active) {
            const Ref<LevelEntHazard> beam = entity.As<LevelEntHazard>();
            if (!beam || beam->ZoneId() != zoneId || !beam->Template() ||
                beam->Template()->Behaviour() != TemplateHazard::BehaviourType::BEAM)
                continue;
            for (const Ref<ParticleSystem>& fire : beam->Owner()->GetComponentsInChildren<ParticleSystem>()) {
                for (const ParticleSystem::DrawnQuad& q : fire->DrawnQuads()) {
                    if (q.color.a > SEEN) flashes.push_back({q.corner, q.across, q.up});
                }
            }
            const Ref<SpriteRenderer> line = beam->FrontSprite();
            if (line && line->Sprite() && line->Owner()->ActiveInHierarchy() && line->Color().a > SEEN) {
                const Bounds local = line->Sprite()->LocalBounds();
                const Mat4 toWorld = line->Owner()->LocalToWorld();
                const Vec3 corner(toWorld * Vec4(local.center - local.size * 0.5f, 1));
                flashes.push_back(
                    {corner, Vec3(toWorld * Vec4(local.size.x, 0, 0, 0)), Vec3(toWorld * Vec4(0, local.size.y, 0, 0))});
            }
        }
        return flashes;
    }

    /// The luminances of the zone's water in a ring about a thing (world units), sorted: the shot's pixels there, but
    /// for those where the fish's own ink lies, which is to be the brightest thing on screen and is no zone's water,
    /// and those under a beam's flash, which is no water either. Gives nothing when the two cover most of the ring:
    /// the thing lies in the fish's wake or in the flash.
    static std::vector<double> WaterRound(const Bitmap& shot, Vec3 at, float inner, float outer,
                                          const std::vector<Flash>& flashes) {
        std::vector<double> values;
        int samples = 0;
        constexpr int RINGS = 6, SPOKES = 48;
        for (int ring = 0; ring < RINGS; ++ring) {
            const float r = inner + (outer - inner) * (static_cast<float>(ring) + 0.5f) / RINGS;
            for (int spoke = 0; spoke < SPOKES; ++spoke) {
                const float angle = 6.2831853f * static_cast<float>(spoke) / SPOKES;
                const Vec3 world = at + Vec3(std::cos(angle), std::sin(angle), 0) * r;
                const Vec2 p = OnShot(shot, world);
                if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(shot.Width()) ||
                    p.y >= static_cast<float>(shot.Height()))
                    continue;
                ++samples;
                if (Game::Fluid()->GetInkColour(Vec2(world)).r >= OWN_INK || Under(flashes, world)) continue;
                values.push_back(RelativeLuminance(shot.Pixel(static_cast<int>(p.x), static_cast<int>(p.y))));
            }
        }
        if (4 * values.size() < static_cast<size_t>(samples)) values.clear();
        std::ranges::sort(values);
        return values;
    }
    static double At(const std::vector<double>& sorted, double share) {
        return sorted.empty() ? 0 : sorted[static_cast<size_t>(share * static_cast<double>(sorted.size() - 1))];
    }

    /// The luminances of the shot's pixels whose distance from the segment a to b (pixels from the top left) lies
    /// between inner and outer, sorted.
    static std::vector<double> Strip(const Bitmap& shot, Vec2 a, Vec2 b, float inner, float outer) {
        std::vector<double> values;
        const Vec2 along = b - a;
        const float length2 = std::max(Math::SqrLength(along), 1e-6f);
        const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x) - outer));
        const int x1 = std::min(shot.Width() - 1, static_cast<int>(std::max(a.x, b.x) + outer));
        const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y) - outer));
        const int y1 = std::min(shot.Height() - 1, static_cast<int>(std::max(a.y, b.y) + outer));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p(static_cast<float>(x), static_cast<float>(y));
                const float t = std::clamp(glm::dot(p - a, along) / length2, 0.0f, 1.0f);
                const float d = Math::Length(p - (a + t * along));
                if (d >= inner && d <= outer) values.push_back(RelativeLuminance(shot.Pixel(x, y)));
            }
        }
        std::ranges::sort(values);
        return values;
    }

    /// Where a thing is on the shot, in pixels from the top left.
    static Vec2 OnShot(const Bitmap& shot, Vec3 world) {
        const Vec2 p = ScreenPointOf(world);
        return {p.x, static_cast<float>(shot.Height()) - p.y};
    }

    /// The part of the shot that shows the water: under the top bar or the steering strip it is of the interface.
    static bool InTheWater(const Bitmap& shot, Vec2 centre, float radius) {
        return radius > 4 && centre.x > radius && centre.x < static_cast<float>(shot.Width()) - radius &&
               centre.y > 0.16f * static_cast<float>(shot.Height()) &&
               centre.y < 0.86f * static_cast<float>(shot.Height());
    }

    /// The frenzy's glow lies over the screen's sides while it is on: a thing under it is seen through the interface,
    /// as under the top bar, and not against the water alone. Its bands, as x ranges in pixels.
    static std::vector<std::pair<float, float>> GlowBands() {
        std::vector<std::pair<float, float>> bands;
        const Ref<UIInGame> hud = Run()->UiInGame();
        if (!hud || !hud->FrenzyBar() || !hud->FrenzyBar()->Owner()->ActiveInHierarchy()) return bands;
        for (const char* side : {"left", "right"}) {
            if (const Ref<SceneObject> edge = hud->FrenzyBar()->Owner()->Find(side)) {
                const Rect r = RectTransform::Of(edge)->ScreenRect();
                bands.emplace_back(r.x, r.x + r.width);
            }
        }
        return bands;
    }

    static double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

    /// A round thing that kills: its rim against the water round it. Water so bright that not even a white rim could
    /// stand out from it (the kelp's greens, where both its inks lie thick) shows the thing by its dark body instead.
    /// Nothing when it lies in the fish's wake.
    static std::optional<Contrast> RimOf(const Bitmap& shot, std::string what, Vec2 centre, float radius, Vec3 at,
                                         float worldRadius, const std::vector<Flash>& flashes) {
        const std::vector<double> water = WaterRound(shot, at, 2.2f * worldRadius, 3.0f * worldRadius, flashes);
        if (water.empty()) return std::nullopt;
        Contrast c{std::move(what)};
        c.body = At(Ring(shot, centre, 0, 0.35f * radius), 0.5);
        c.rim = At(Ring(shot, centre, 0.6f * radius, 1.15f * radius), 0.95);
        c.water = At(water, 0.5);
        c.ratio = Ratio(1, c.water) < MIN_CONTRAST ? Ratio(c.body, c.water) : Ratio(c.rim, c.water);
        return c;
    }

    /// A line that kills where it burns, drawn by the sprite along its longer side: its burning core against the
    /// water beside it. Nothing when it lies mostly outside the water.
    static std::optional<Contrast> LineOf(const Bitmap& shot, std::string what, const Ref<SpriteRenderer>& sprite) {
        if (!sprite || !sprite->Sprite() || !sprite->Owner()->ActiveInHierarchy() || sprite->Color().a < 0.5f)
            return std::nullopt;
        const Bounds local = sprite->Sprite()->LocalBounds();
        const Mat4 toWorld = sprite->Owner()->LocalToWorld();
        const auto corner = [&](float x, float y) {
            return OnShot(shot,
                          Vec3(toWorld * Vec4(local.center + Vec3(x * local.size.x, y * local.size.y, 0) * 0.5f, 1)));
        };
        const Vec2 middle = corner(0, 0);
        Vec2 half = corner(1, 0) - middle, across = corner(0, 1) - middle;
        if (Math::Length(across) > Math::Length(half)) std::swap(half, across);
        const float thickness = Math::Length(across);
        // Clipped to the water, so that the line's ends under the interface or off the screen are left out.
        const float top = 0.16f * static_cast<float>(shot.Height()), bottom = 0.86f * static_cast<float>(shot.Height());
        Vec2 a = middle - half, b = middle + half;
        const auto clip = [&](Vec2& p, Vec2 q) {
            for (int step = 0;
                 step < 24 && (p.y < top || p.y > bottom || p.x < 0 || p.x > static_cast<float>(shot.Width())); ++step)
                p += (q - p) * 0.25f;
        };
        clip(a, b);
        clip(b, a);
        if (thickness < 1 || Math::Length(b - a) < 8 * thickness || !InTheWater(shot, (a + b) * 0.5f, 5))
            return std::nullopt;
        Contrast c{std::move(what)};
        c.rim = At(Strip(shot, a, b, 0, std::max(0.15f * thickness, 1.5f)), 0.95);
        c.water = At(Strip(shot, a, b, 1.6f * thickness, 2.4f * thickness), 0.5);
        c.ratio = Ratio(c.rim, c.water);
        return c;
    }

    /// Where a round thing of that radius (world units) lies on the shot, and its radius there, when it lies in the
    /// water: not beside the fish, where the water round it is the fish, nor under the frenzy's glow at the sides.
    static std::optional<std::pair<Vec2, float>> RoundInTheWater(const Bitmap& shot, Vec3 at, float worldRadius,
                                                                 const std::vector<std::pair<float, float>>& glow) {
        if (FishAlive() && Math::Length(Vec2(at - Game::Player()->Owner()->Position())) < 2.0f) return std::nullopt;
        const Vec2 centre = OnShot(shot, at);
        const float radius = std::abs(OnShot(shot, at + Vec3(worldRadius, 0, 0)).x - centre.x);
        for (const auto& [from, to] : glow) {
            if (centre.x + radius > from && centre.x - radius < to) return std::nullopt;
        }
        if (!InTheWater(shot, centre, radius)) return std::nullopt;
        return std::pair(centre, radius);
    }

    /// A thing that pays: its bright middle against the water round it. Nothing when it lies outside the water, in the
    /// fish's wake or in a glow.
    static std::optional<Contrast> PaysOf(const Bitmap& shot, std::string what, Vec3 at, float worldRadius,
                                          const std::vector<std::pair<float, float>>& glow,
                                          const std::vector<Flash>& flashes) {
        const std::optional<std::pair<Vec2, float>> seen = RoundInTheWater(shot, at, worldRadius, glow);
        if (!seen) return std::nullopt;
        Contrast c{std::move(what)};
        c.rim = At(Ring(shot, seen->first, 0, 0.5f * seen->second), 0.9);
        const std::vector<double> water = WaterRound(shot, at, 2.5f * worldRadius, 3.5f * worldRadius, flashes);
        if (water.empty()) return std::nullopt;
        c.water = At(water, 0.5);
        // No zone's water is white: white round a star is a beam's glow or a wake passing over it.
        if (c.water > WHITE_GLOW) return std::nullopt;
        c.ratio = Ratio(c.rim, c.water);
        return c;
    }

    /// A thing that only drifts by, see-through in the water, of that drawn radius (world units): the light of its
    /// middle against the water just beside it, both where neither the fish's own ink, which is no zone's water, nor a
    /// beam's flash lies. Nothing when it lies outside the water or in a glow, or mostly in the fish's wake. A solid
    /// thing is read by the median of its middle half; a ring (`ring`), whose middle is open water, by the brightest
    /// tenth of its whole disc against the brightest tenth of the water beside it.
    static std::optional<Contrast> DriftOf(const Bitmap& shot, std::string what, Vec3 at, float drawnRadius,
                                           const std::vector<std::pair<float, float>>& glow,
                                           const std::vector<Flash>& flashes, bool ring = false) {
        const std::optional<std::pair<Vec2, float>> seen = RoundInTheWater(shot, at, drawnRadius, glow);
        if (!seen) return std::nullopt;
        const std::vector<double> middle = WaterRound(shot, at, 0, (ring ? 1.0f : 0.5f) * drawnRadius, flashes);
        const std::vector<double> beside = WaterRound(shot, at, 1.15f * drawnRadius, 1.6f * drawnRadius, flashes);
        if (middle.empty() || beside.empty()) return std::nullopt;
        Contrast c{std::move(what)};
        // Where it lies on the shot, so that a failure can be found in the picture.
        c.what += " at (" + std::to_string(static_cast<int>(seen->first.x)) + ", " +
                  std::to_string(static_cast<int>(seen->first.y)) + ")";
        const double share = ring ? 0.9 : 0.5;
        c.rim = At(middle, share);
        c.water = At(beside, share);
        c.ratio = Ratio(c.rim, c.water);
        c.drifts = true;
        return c;
    }

    /// Each hazard of the zone on screen and each thing that pays, as the shot shows them: a round hazard's rim, a
    /// gate's burning knobs and a burning line (a fired laser, a beam's flash, a laser column, a supernova's rays)
    /// against the water round them, and a pickup's bright middle against the water round it; and how brightly an egg
    /// or a boost, which only drift by, light the water round them.
    static std::vector<Contrast> ContrastsIn(const Bitmap& shot, const std::string& zoneId) {
        std::vector<Contrast> found;
        const Vec3 fish = FishAlive() ? Game::Player()->Owner()->Position() : Vec3(1e6f);
        // Beside the fish, the water round a thing is the fish.
        const auto besideTheFish = [&](Vec3 at) { return Math::Length(Vec2(at - fish)) < 2.0f; };
        const std::vector<std::pair<float, float>> glow = GlowBands();
        const std::vector<Flash> flashes = BeamFlashes(zoneId);
        const auto round = [&](Vec3 at, float worldRadius, Vec2& centre, float& radius) {
            const std::optional<std::pair<Vec2, float>> seen = RoundInTheWater(shot, at, worldRadius, glow);
            if (seen) std::tie(centre, radius) = *seen;
            return seen.has_value();
        };
        const auto each = [&](const char* kind, const auto& visit) {
            const std::vector<Ref<EntityBase>>* active = nullptr;
            if (!Game::Entities()->GetActiveEntities(kind, active)) return;
            for (const Ref<EntityBase>& entity : *active) {
                const Ref<LevelEntBase> thing = entity.As<LevelEntBase>();
                if (thing && thing->ZoneId() == zoneId) visit(thing);
            }
        };
        const auto pays = [&](std::string what, Vec3 at, float worldRadius) {
            if (std::optional<Contrast> c = PaysOf(shot, std::move(what), at, worldRadius, glow, flashes))
                found.push_back(*c);
        };
        const auto kills = [&](std::string what, Vec3 at, float worldRadius) {
            Vec2 centre;
            float radius = 0;
            if (!round(at, worldRadius, centre, radius)) return;
            if (std::optional<Contrast> c = RimOf(shot, std::move(what), centre, radius, at, worldRadius, flashes))
                found.push_back(*c);
        };
        const auto burns = [&](std::string what, const Ref<SpriteRenderer>& sprite) {
            if (sprite && besideTheFish(sprite->Owner()->Position())) return;
            if (std::optional<Contrast> c = LineOf(shot, std::move(what), sprite)) found.push_back(*c);
        };

        each("basicHazard", [&](const Ref<LevelEntBase>& thing) {
            const Ref<LevelEntHazard> hazard = thing.As<LevelEntHazard>();
            if (!hazard) return;
            const std::string what = "hazard " + hazard->Template()->Id();
            const Ref<SceneObject> self = hazard->Owner();
            if (hazard->CircleCollider() && hazard->CircleCollider()->ActiveInHierarchy()) {
                kills(what, self->Position(), std::abs(self->LossyScale().x));
            } else if (const TemplateHazard::BehaviourType b = hazard->Template()->Behaviour();
                       hazard->Activated() &&
                       (b == TemplateHazard::BehaviourType::LASER || b == TemplateHazard::BehaviourType::BEAM)) {
                burns(what, hazard->FrontSprite());
            }
        });
        each("gate", [&](const Ref<LevelEntBase>& thing) {
            const Ref<LevelEntGate> gate = thing.As<LevelEntGate>();
            for (const Ref<SceneObject>& half : {gate->LeftGate(), gate->RightGate()}) {
                // The knob that caps a half's inner end: its gem is 1.72 across.
                if (const Ref<SceneObject> knob = half ? half->Find("knob") : nullptr;
                    knob && knob->ActiveInHierarchy())
                    kills("gate knob", knob->Position(), 0.86f * std::abs(knob->LossyScale().x));
            }
        });
        each("laser", [&](const Ref<LevelEntBase>& thing) {
            if (const Ref<SceneObject> beam = thing->Owner()->Find("beam"))
                burns("laser column", beam->GetComponent<SpriteRenderer>());
        });
        each("supernova", [&](const Ref<LevelEntBase>& thing) {
            const Ref<LevelEntSupernova> nova = thing.As<LevelEntSupernova>();
            if (nova && nova->Collision() && nova->Collision()->ActiveSelf()) {
                if (const Ref<SceneObject> core = nova->Owner()->Find("rays/core"))
                    burns("supernova", core->GetComponent<SpriteRenderer>());
            }
        });
        each("pickup", [&](const Ref<LevelEntBase>& thing) {
            const Ref<LevelEntPickup> pickup = thing.As<LevelEntPickup>();
            if (pickup && pickup->Template())
                pays("pickup " + pickup->Template()->Id(), pickup->Owner()->Position(),
                     std::abs(pickup->Owner()->LossyScale().x));
        });
        each("egg", [&](const Ref<LevelEntBase>& thing) {
            const Ref<SceneObject> clutch = thing->Owner()->Find("sprite");
            if (!clutch) return;
            if (std::optional<Contrast> c = DriftOf(shot, "egg", thing->Owner()->Position(),
                                                    0.45f * std::abs(clutch->LossyScale().x), glow, flashes))
                found.push_back(*c);
        });
        each("levelBoost", [&](const Ref<LevelEntBase>& thing) {
            // The whirl's outer streaks reach 28 of the sprite's 64 across a unit.
            if (std::optional<Contrast> c =
                    DriftOf(shot, "boost", thing->Owner()->Position(), 0.44f * std::abs(thing->Owner()->LossyScale().x),
                            glow, flashes, true))
                found.push_back(*c);
        });
        return found;
    }

    std::vector<Contrast> m_contrasts;

    /// The kinds of entity that kill.
    static constexpr const char* HAZARD_KINDS[] = {"basicHazard", "binaryHazard", "orbitalHazard",
                                                   "gate",        "laser",        "supernova"};

    /// How far a point lies from the fish and from the edge of the nearest thing that kills (world units).
    static float Clearance(Vec3 at) {
        float clear = FishAlive() ? Math::Length(Vec2(at - Game::Player()->Owner()->Position())) : 1e6f;
        for (const char* kind : HAZARD_KINDS) {
            const std::vector<Ref<EntityBase>>* active = nullptr;
            if (!Game::Entities()->GetActiveEntities(kind, active)) continue;
            for (const Ref<EntityBase>& hazard : *active) {
                const Ref<SceneObject> self = hazard->Owner();
                clear = std::min(clear, Math::Length(Vec2(at - self->Position())) - std::abs(self->LossyScale().x));
            }
        }
        return clear;
    }

    /// What the pickup table lays in every zone: each powerup's pickup, and a star of a usual size to hold them to.
    static constexpr std::pair<const char*, float> LAID[] = {{"powerupMultiplier", 0},
                                                             {"powerupFrenzy", 0},
                                                             {"powerupMagnet", 0},
                                                             {"powerupShield", 0},
                                                             {"basicStar", 0.4f}};

    /// Switches the run into the zone and, once it is in full swing, lays each of `LAID` in its water in turn, alone
    /// and away from the fish, a few moments apart, as the level would bring them; gives the pictures, and in
    /// `contrasts` each kind's contrast with the water round it at each moment it was seen. None when the fish died or
    /// the zone ended first.
    std::vector<Bitmap> PickupsLaidIn(const std::string& id, const std::string& folder,
                                      std::map<std::string, std::vector<double>>& contrasts) {
        constexpr int MOMENTS = 3;
        RunPilot pilot = Pilot();
        const Ref<LevelZone> zone = IntoFullSwing(id, pilot);
        if (!zone) return {};
        const auto left = [&] { return Left(zone); };
        std::vector<Bitmap> shots;
        contrasts.clear();
        // Where a pickup is laid, on the screen: the one of these most clear of the fish and the hazards, or the next,
        // and out of the frenzy's glow at the sides while it is on.
        const Vec2 spots[] = {{0.28f, 0.36f}, {0.72f, 0.36f}, {0.28f, 0.64f},
                              {0.72f, 0.64f}, {0.5f, 0.36f},  {0.5f, 0.64f}};
        const auto room = [](Vec3 at) {
            const float x = ScreenPointOf(at).x, r = std::abs(ScreenPointOf(at + Vec3(1.1f, 0, 0)).x - x);
            const bool glowing = std::ranges::any_of(GlowBands(), [&](const std::pair<float, float>& band) {
                return x + r > band.first && x - r < band.second;
            });
            return Clearance(at) - (glowing ? 1000.0f : 0.0f);
        };
        // A kind lost at every moment in the fish's wake or a beam's flash is laid again, in other places, a few times.
        const auto missing = [&] {
            return std::ranges::any_of(LAID, [&](const auto& laid) { return !contrasts.contains(laid.first); });
        };
        for (int moment = 0; (moment < MOMENTS || (moment < 3 * MOMENTS && missing())) && FishAlive() && !left();
             ++moment) {
            if (moment > 0) pilot.Fly(0.75, left);
            for (size_t k = 0; k < std::size(LAID) && FishAlive() && !left(); ++k) {
                const auto [kind, scale] = LAID[k];
                if (moment >= MOMENTS && contrasts.contains(kind)) continue;
                std::vector<Vec3> places;
                for (const Vec2& spot : spots)
                    places.emplace_back(Game::Camera()->GetWorldPosFromScreen(Journey::At(spot.x, spot.y)), 0);
                std::ranges::sort(places, std::greater{}, room);
                const Vec3 at = places[(k + static_cast<size_t>(moment)) % (moment < MOMENTS ? 2 : 3)];
                const Ref<LevelEntPickup> pickup = scale > 0
                                                       ? Game::Entities()->Spawn<LevelEntPickup>(
                                                             "pickup", kind, at, glm::identity<Quat>(), Vec3(scale))
                                                       : Game::Entities()->Spawn<LevelEntPickup>("pickup", kind, at);
                EXPECT_TRUE(pickup) << kind;
                if (!pickup) continue;
                pickup->SetZoneId(id);
                shots.push_back(Screenshot(fmt::format("{}/{}/{}-{}", folder, id, kind, moment)));
                // Pickups are pooled: one taken or cleared during the frame may be out again already as another.
                if (pickup->IsSpawned() && pickup->Template()->Id() == kind &&
                    Math::Length(Vec2(pickup->Owner()->Position() - at)) < 0.5f) {
                    if (const std::optional<Contrast> c =
                            PaysOf(shots.back(), kind, pickup->Owner()->Position(),
                                   std::abs(pickup->Owner()->LossyScale().x), GlowBands(), BeamFlashes(id))) {
                        std::printf("%s %s: %.2f (rim %.3f, water %.3f)\n", id.c_str(), kind, c->ratio, c->rim,
                                    c->water);
                        contrasts[kind].push_back(c->ratio);
                    }
                    pickup->Despawn();
                }
            }
        }
        pilot.Lift();
        if (!FishAlive() || contrasts.empty()) shots.clear();
        return shots;
    }

    /// Every zone with `LAID` in its water: each kind stands out from every zone's water by luminance, as a star does.
    /// Prints the table of the least contrast of each kind in each zone.
    void LayEveryPickupInEveryZone(const std::string& folder) {
        GoHome();
        const int offset = SeedOffset();
        std::string table = fmt::format("{:<14}", "least contrast");
        for (const auto& [kind, scale] : LAID) table += fmt::format(" {:>17}", kind);
        for (const char* id : ZONES) {
            if (!Flies(id)) continue;
            SCOPED_TRACE(id);
            std::map<std::string, std::vector<double>> contrasts;
            const std::vector<Bitmap> shots =
                FlownAfresh(id, offset, [&] { return PickupsLaidIn(id, folder, contrasts); });
            ASSERT_FALSE(shots.empty()) << id << " was never seen in full swing";
            ExpectInkAcross(shots, id);
            table += fmt::format("\n{:<14}", id);
            for (const auto& [kind, scale] : LAID) {
                const std::vector<double>& seen = contrasts[kind];
                // Each kind is measured in each zone: one lost in the fish's wake at every moment is a hole in the
                // table.
                EXPECT_FALSE(seen.empty()) << kind << " was never seen clear of the fish in " << id;
                const double least = seen.empty() ? 0 : std::ranges::min(seen);
                table += fmt::format(" {:>17.2f}", least);
                EXPECT_GE(least, MIN_CONTRAST) << kind << " stands out too little from the water of " << id;
            }
        }
        std::printf("%s\n", table.c_str());
    }

    /// The things that kill, of that zone, spawned and not yet gone.
    static int HazardsOf(const std::string& zoneId) {
        int count = 0;
        for (const std::string kind : HAZARD_KINDS) {
            const std::vector<Ref<EntityBase>>* active = nullptr;
            if (!Game::Entities()->GetActiveEntities(kind, active)) continue;
            for (const Ref<EntityBase>& entity : *active) {
                const Ref<LevelEntBase> hazard = entity.As<LevelEntBase>();
                // The halves of a pair and the ring of an orbital are counted with their group.
                const bool part = kind == "basicHazard" && hazard && hazard->Owner()->Parent() != nullptr;
                if (hazard && !part && hazard->ZoneId() == zoneId) ++count;
            }
        }
        return count;
    }

    /// The zones' pictures side by side, at half size, in rows of six.
    static void SaveSheet(const std::vector<Bitmap>& shots, const std::string& name) {
        if (shots.empty()) return;
        const int w = shots[0].Width() / 2, h = shots[0].Height() / 2, columns = 6;
        const int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
        Bitmap sheet(w * columns, h * rows);
        for (size_t i = 0; i < shots.size(); ++i) {
            const int ox = static_cast<int>(i) % columns * w, oy = static_cast<int>(i) / columns * h;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const Bitmap& shot = shots[i];
                    Color sum(0, 0, 0, 0);
                    for (int dy = 0; dy < 2; ++dy) {
                        for (int dx = 0; dx < 2; ++dx) sum = sum + shot.Pixel(x * 2 + dx, y * 2 + dy) * 0.25f;
                    }
                    sheet.SetPixel(ox + x, oy + y, sum);
                }
            }
        }
        Shots::Save(sheet, name);
    }
};

class ZonesJourney : public ZoneFlights, public testing::WithParamInterface<const char*> {};
using ZoneSheetJourney = ZoneFlights;

/// A zone's own draw for the sheet: the same zone at the same test seed always draws the same, and two zones draw
/// apart.
int ZoneSeed(std::string_view id, int offset) {
    uint32_t hash = 2166136261u;
    for (const char c : id) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return static_cast<int>(hash % 100000u) * 100 + 11 + offset;
}

}  // namespace

// A way through is there when the pilot, which plays as a careful player would, gets through most of the seeded runs
// of a zone: a zone that beats it more often than that is too hard for its place at the start of a run. A beam lies
// slanted across the whole column, so that where the fish crosses it decides when, and the pilot crosses between its
// beats.
// TEST_SEED=2 ./test ZonesJourney flies every zone on sixteen other draws.
// For tuning by hand: SEED_ONLY=23 PILOT_TRACE=1 ./test ZonesJourney.*/zoneKelp flies one zone on one seed.
TEST_P(ZonesJourney, AtTheStartOfARunThePilotFindsAWayThrough) {
    const std::string id = GetParam();
    const int offset = SeedOffset();
    // Sixteen draws of the zone's layout, each one that the level's generator changes, so that the bar measures the
    // zone rather than the draw: the hardest zones beat the pilot about one time in eight.
    const int SEEDS[] = {11 + offset, 17 + offset, 23 + offset, 29 + offset, 37 + offset, 43 + offset,
                         51 + offset, 57 + offset, 67 + offset, 73 + offset, 79 + offset, 83 + offset,
                         89 + offset, 93 + offset, 97 + offset, 99 + offset};
    constexpr int NEEDED = 11;
    int through = 0;
    std::string losses;
    bool first = true;
    for (const int seed : SEEDS) {
        if (const char* only = getenv("SEED_ONLY"); only && seed != atoi(only)) continue;
        // Each run on a new profile, so that the home has nothing to say between them.
        if (!first) MoveToNewDevice();
        first = false;
        GoHome();
        Random::Seed(seed);
        StartRun();
        const double flown = FlyThrough(id, seed);
        if (flown > 8) {
            ++through;
        } else {
            losses += fmt::format(" seed {}: {} after {:.1f} s;", seed,
                                  flown < 0 ? "hit in " + Run()->Level()->GetCurrentZone()->Id() : "cut short",
                                  std::abs(flown));
        }
    }
    std::printf("%s: through %d of %zu.%s\n", id.c_str(), through, std::size(SEEDS), losses.c_str());
    if (!getenv("SEED_ONLY")) EXPECT_GE(through, NEEDED) << id << ":" << losses;
}

INSTANTIATE_TEST_SUITE_P(, ZonesJourney, testing::ValuesIn(ZONES),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Each zone's picture, when it is in full swing, and all of them side by side in build/shots/level/zonesSheet.png
// (docs/screenshots/zones.png is a copy at half size).
TEST_F(ZoneSheetJourney, EveryZoneOfTheCatalogueIsFlownAndPicturedOnOneSheet) {
    GoHome();
    const std::vector<std::string> zones = ZoneIds();
    ASSERT_GE(zones.size(), 10u);
    for (const std::string& id : zones) {
        EXPECT_TRUE(std::ranges::find(ZONES, id) != std::end(ZONES)) << id << " is not flown by ZonesJourney";
    }
    EXPECT_EQ(zones.size(), std::size(ZONES)) << "ZonesJourney flies a zone that the catalogue lacks";
    PictureEveryZone(zones, "level/zones", "level/zonesSheet");
}

// On a tablet's window, nearly square, every zone fills the water as richly as upright, and what kills and what pays
// stand out from it as well: its pictures in build/shots/level/zonesTablet. The window shows the same width of water
// as upright but less of its height, so the fish's column, where the inks lie thickest, fills more of it: 70 to 97 %
// lit at the draws measured, and no more of it in smooth fields than upright. Measured with the shallows' thin teal an
// even lit film and its blue rising evenly, the nursery's rose even through its thin ink and the ice's thick blue-green
// piling past the end of its ramp: 0.32 to 0.36, 0.42 and 0.38 at some draws, and the storm's even blue 0.34 at one;
// with dips through those inks and the ice's second ink fading sooner, at most 0.25 over the draws measured.
TEST_F(ZoneSheetJourney, OnATabletEveryZoneIsAsRichAsTheDesignsRun) {
    Resize(768, 1024);
    GoHome();
    PictureEveryZone(ZoneIds(), "level/zonesTablet", "level/zonesTabletSheet");
}

// What pays is bright, small and glowing in every zone: each powerup's pickup, laid in each zone's water in full swing,
// stands out from it by luminance as a star does, and not by its hue alone. The pickups the level brings are too few
// for the sheet to meet every kind in every zone; here each is laid where the level would bring it.
TEST_F(ZoneSheetJourney, EveryPowerupsPickupStandsOutFromEveryZonesWater) {
    LayEveryPickupInEveryZone("level/zonePickups");
}

TEST_F(ZoneSheetJourney, FlownWideEveryPowerupsPickupStandsOutFromEveryZonesWater) {
    Resize(1280, 720);
    LayEveryPickupInEveryZone("level/zonePickupsWide");
}

// Flown in a wide window, a zone's water is the same water as upright: curls of its inks with dark water between them,
// not a pale sheet from edge to edge on which the fish and the shells hardly show. The window is nearly four times as
// wide in the world, and its ink cells nearly twice as large.
TEST_F(ZoneSheetJourney, FlownWideEveryZoneKeepsDarkWaterBetweenItsCurls) {
    Resize(1280, 720);
    GoHome();
    const int offset = SeedOffset();
    // The first zone of every run, and zones of light inks, of slow fades and of warm ones.
    const char* const flown[] = {"zoneShallows", "zoneIce", "zoneKelp", "zoneBloom"};
    double all = 0;
    for (const std::string id : flown) {
        if (!Flies(id)) continue;
        SCOPED_TRACE(id);
        const std::vector<Bitmap> shots = FlownAfresh(id, offset, [&] { return PicturesOf(id, "level/zonesWide"); });
        ASSERT_FALSE(shots.empty()) << id << " was never seen in full swing";
        double dark = 0, lit = 0, smooth = 0;
        for (const Bitmap& shot : shots) {
            dark += WaterLight::Of(shot, 0.0, 1.0).dark / static_cast<double>(shots.size());
            lit += LookFigures::Of(shot).lit / static_cast<double>(shots.size());
            smooth = std::max(smooth, WaterLight::Of(shot, 0.05, 0.95).smooth);
        }
        std::printf("%s wide: lit %.1f %%, dark %.2f, smooth at most %.3f\n", id.c_str(), lit * 100, dark, smooth);
        EXPECT_GT(dark, 0.08) << id << " is one pale sheet";
        EXPECT_LE(smooth, MOST_SMOOTH) << id << " lies in large smooth fields";
        all += dark * ShareOfEach(flown);
    }
    // Measured with the ink carried as far in ink cells as upright, so nearly twice as far in the world: 0.02 to 0.09
    // of the window dark, 0.05 over the four; carried as far in the world, 0.11 to 0.27, 0.18 to 0.20 over the four,
    // where upright shows 0.15 to 0.24.
    EXPECT_GT(all, 0.13) << "the wide water is a pale sheet";
}

// A wide window's run opens in the shallows as richly as the design's run: over the first twenty seconds after the
// launch from home, the water is on average at least as lit and as colourful as the mock-up's, and not bare dark water
// under a band of ink that waits for the zone's full swing to climb to the window's top.
TEST_F(ZoneSheetJourney, FlownWideTheShallowsFillTheWindowFromTheLaunch) {
    Resize(1280, 720);
    constexpr int SHOTS = 9;
    std::vector<LookFigures> shots;
    for (int tries = 0; tries < 3 && shots.size() < SHOTS; ++tries) {
        shots.clear();
        MoveToNewDevice();
        Random::Seed(ZoneSeed("zoneShallows", SeedOffset() + tries));
        GoHome();
        SimulateWater();
        StartRun();
        ASSERT_EQ(Run()->Level()->GetCurrentZone()->Id(), "zoneShallows") << "a run opens in another zone";
        RunPilot pilot = Pilot();
        for (int shot = 0; shot < SHOTS && FishAlive(); ++shot) {
            pilot.Fly(shot == 0 ? 1.5 : 2.0);
            if (!FishAlive()) break;
            EXPECT_EQ(Run()->Level()->GetCurrentZone()->Id(), "zoneShallows") << "the shallows ended before " << shot;
            shots.push_back(LookFigures::Of(Screenshot(fmt::format("level/openingWide/{}", shot))));
        }
        pilot.Lift();
        SimulateWater(false);
    }
    ASSERT_EQ(shots.size(), size_t{SHOTS}) << "the fish never lived through the shallows' first twenty seconds";
    LookFigures mean;
    for (size_t shot = 0; shot < shots.size(); ++shot) {
        std::printf("%.0f s after the launch: lit %.1f %%, colourfulness %.1f\n", 2.0 + 2.0 * double(shot),
                    shots[shot].lit * 100, shots[shot].colourfulness);
        mean.lit += shots[shot].lit / SHOTS;
        mean.colourfulness += shots[shot].colourfulness / SHOTS;
    }
    std::printf("the shallows wide, first twenty seconds: lit %.1f %%, colourfulness %.1f\n", mean.lit * 100,
                mean.colourfulness);
    EXPECT_GE(mean.lit, MockUp::RUN.lit) << "the shallows open too dark in a wide window";
    EXPECT_GE(mean.colourfulness, MockUp::RUN.colourfulness) << "the shallows open too dull in a wide window";
}

// Flown on through a zone for as long as it lasts, a wide window's water keeps dark water between its curls: the zones'
// inks gather as a run goes on, and thin ink that showed as lit laid a pale sheet over the whole window by the zone's
// later seconds, on which the fish's own ink hardly showed. Nor does it dull: the kelp's thin ink, dark olive where its
// two greens thinned out, turned the whole window a muddy brown-green. The zones that gather the most ink, the second
// zone of most runs, and the kelp.
TEST_F(ZoneSheetJourney, FlownWideToItsLaterSecondsEveryZoneKeepsDarkWaterBetweenItsCurls) {
    Resize(1280, 720);
    GoHome();
    const int offset = SeedOffset();
    const char* const flown[] = {"zoneReef", "zoneWhirlpool", "zoneNursery", "zoneVents", "zoneKelp"};
    LookFigures all;
    double allDark = 0;
    for (const std::string id : flown) {
        if (!Flies(id)) continue;
        SCOPED_TRACE(id);
        const std::vector<Bitmap> shots =
            FlownAfresh(id, offset, [&] { return LaterPicturesOf(id, "level/zonesWideLater"); });
        ASSERT_FALSE(shots.empty()) << id << " was never flown to its later seconds";
        double dark = 0, lit = 0, colourfulness = 0, smooth = 0;
        for (const Bitmap& shot : shots) {
            const double share = 1.0 / static_cast<double>(shots.size());
            dark += WaterLight::Of(shot, 0.0, 1.0).dark * share;
            const LookFigures figures = LookFigures::Of(shot);
            lit += figures.lit * share;
            colourfulness += figures.colourfulness * share;
            smooth = std::max(smooth, WaterLight::Of(shot, 0.05, 0.95).smooth);
        }
        std::printf("%s wide, later: lit %.1f %%, colourfulness %.1f, dark %.2f, smooth at most %.3f\n", id.c_str(),
                    lit * 100, colourfulness, dark, smooth);
        EXPECT_GT(dark, 0.12) << id << " is one pale sheet by its later seconds";
        EXPECT_LE(smooth, MOST_SMOOTH) << id << " lies in large smooth fields by its later seconds";
        // Each zone is as lit as the mock-up's run by its later seconds, and as colourful. The kelp's two inks lie
        // close in hue: on its emerald and lime, 83.6 to 104 over these three at the draws measured, where its thin
        // lime went olive; on its emerald and gold, 90.9 to 104.7.
        EXPECT_GE(lit, MockUp::RUN.lit) << id << " is too dark by its later seconds";
        EXPECT_GE(colourfulness, MockUp::RUN.colourfulness) << id << " is dull by its later seconds";
        const double share = ShareOfEach(flown);
        allDark += dark * share;
        all.lit += lit * share;
        all.colourfulness += colourfulness * share;
    }
    // Measured with ramps that lit up at a twentieth of their ink: 0.07 to 0.11 of the window dark, 0.09 over the four
    // that gather the most. With each zone's ramps dark up to the thin ink it leaves, 0.15 to 0.52, and 0.22 to 0.34
    // over those four.
    EXPECT_GT(allDark, 0.16) << "the wide water is a pale sheet by a zone's later seconds";
    EXPECT_GE(all.lit, MockUp::RUN.lit) << "the wide water is too dark by a zone's later seconds";
    EXPECT_GE(all.colourfulness, MockUp::RUN.colourfulness) << "the wide water is too dull by a zone's later seconds";
}

// While the multiplier runs, the water fades every zone's inks alike and fast, for sixteen seconds. Zones whose ramps
// stayed dark up to a quarter or a third of their ink went dark and dull then, with only the fish's wake bright: here
// 34 to 52 % lit and 62 to 83 colourful at the draws measured, and the reef, whose coral and teal thinned out to grey
// where they met, 79 to 82. With ramps lit from about a tenth of their ink, 56 to 70 % and 88 to 100. The other way
// about, the lagoon's ramps lit from a twentieth of its ink filled the window with one lilac and gold sheet, 88 to 90 %
// lit with 0.10 to 0.12 of it dark; and the ice's thin blues, dark and grey, left it 82 to 86 colourful, where bluer
// they give 89 to 92.
TEST_F(ZoneSheetJourney, FlownWideWhileTheMultiplierRunsEveryZoneStillFillsTheWindow) {
    Resize(1280, 720);
    GoHome();
    const int offset = SeedOffset();
    const char* const flown[] = {"zoneWhirlpool", "zoneNursery", "zoneVents", "zoneStorm",
                                 "zoneReef",      "zoneLagoon",  "zoneIce"};
    for (const std::string id : flown) {
        if (!Flies(id)) continue;
        SCOPED_TRACE(id);
        const std::vector<Bitmap> shots =
            FlownAfresh(id, offset, [&] { return LaterPicturesOf(id, "level/zonesMultiplied", true); });
        ASSERT_FALSE(shots.empty()) << id << " was never flown to its later seconds";
        LookFigures figures;
        double dark = 0, smooth = 0;
        for (const Bitmap& shot : shots) {
            const double share = 1.0 / static_cast<double>(shots.size());
            const LookFigures one = LookFigures::Of(shot);
            figures.lit += one.lit * share;
            figures.colourfulness += one.colourfulness * share;
            dark += WaterLight::Of(shot, 0.0, 1.0).dark * share;
            smooth = std::max(smooth, WaterLight::Of(shot, 0.05, 0.95).smooth);
        }
        std::printf("%s wide, multiplied: lit %.1f %%, colourfulness %.1f, dark %.2f, smooth at most %.3f\n",
                    id.c_str(), figures.lit * 100, figures.colourfulness, dark, smooth);
        EXPECT_GE(figures.lit, MockUp::RUN.lit) << id << " goes dark while the multiplier runs";
        EXPECT_GE(figures.colourfulness, MockUp::RUN.colourfulness) << id << " goes dull while the multiplier runs";
        EXPECT_GT(dark, 0.12) << id << " is one pale sheet while the multiplier runs";
        EXPECT_LE(smooth, MOST_SMOOTH) << id << " lies in large smooth fields while the multiplier runs";
    }
}

// Upright, the window is the fish's own column: every hazard's and orbital's daub lies in it, on top of the eddies'
// own, where wide water has only the eddies beside the column. The zones that gather the most ink filled an upright
// window by their later seconds with one sheet of their hues from edge to edge, the curls lost under it and the fish's
// own ink hardly showing: over these four, 81 to 86 % lit and 0.14 to 0.19 of it dark at the draws measured. With
// smaller daubs round the hazards, and those zones' inks fading sooner or showing only where thicker, 65 to 73 % lit
// and 0.27 to 0.36 dark.
TEST_F(ZoneSheetJourney, FlownUprightToItsLaterSecondsEveryZoneKeepsDarkWaterBetweenItsCurls) {
    GoHome();
    const int offset = SeedOffset();
    const char* const flown[] = {"zoneReef", "zoneWhirlpool", "zoneNursery", "zoneTrench"};
    double lit = 0, dark = 0;
    for (const std::string id : flown) {
        if (!Flies(id)) continue;
        SCOPED_TRACE(id);
        const std::vector<Bitmap> shots =
            FlownAfresh(id, offset, [&] { return LaterPicturesOf(id, "level/zonesLater"); });
        ASSERT_FALSE(shots.empty()) << id << " was never flown to its later seconds";
        double zoneLit = 0, zoneDark = 0, smooth = 0;
        for (const Bitmap& shot : shots) {
            const double share = 1.0 / static_cast<double>(shots.size());
            zoneLit += LookFigures::Of(shot).lit * share;
            zoneDark += WaterLight::Of(shot, 0.0, 1.0).dark * share;
            smooth = std::max(smooth, WaterLight::Of(shot, 0.05, 0.95).smooth);
        }
        std::printf("%s upright, later: lit %.1f %%, dark %.2f, smooth at most %.3f\n", id.c_str(), zoneLit * 100,
                    zoneDark, smooth);
        EXPECT_LE(smooth, MOST_SMOOTH) << id << " lies in large smooth fields by its later seconds";
        const double share = ShareOfEach(flown);
        lit += zoneLit * share;
        dark += zoneDark * share;
    }
    EXPECT_LT(lit, 0.77) << "the upright water is one sheet of ink by a zone's later seconds";
    EXPECT_GT(dark, 0.22) << "the upright water has no dark water between its curls by a zone's later seconds";
}

// A zone that is a set course ends with its last thing, not with its timer: a course that its timer cuts short never
// brings the photo that it keeps for its end.
TEST_F(ZoneSheetJourney, EveryCourseRunsToItsLastThingBeforeItsTimeIsUp) {
    GoHome();
    Random::Seed(11);
    StartRun();
    std::vector<std::string> courses;
    for (const char* id : ZONES) {
        const Ref<LevelZone> zone = Run()->Level()->GetZone(id);
        if (zone && zone->Sequential()) courses.push_back(id);
    }
    ASSERT_FALSE(courses.empty()) << "no zone is a set course";
    for (const std::string& id : courses) {
        if (id != courses.front()) MoveToNewDevice(), GoHome(), Random::Seed(11), StartRun();
        const Ref<Level> level = Run()->Level();
        const Ref<LevelZone> zone = level->GetZone(id);
        level->SwitchZone(zone, 1, 0);
        RunPilot pilot = Pilot();
        const double flown = pilot.Fly(60, [&] { return level->GetCurrentZone() != zone; });
        pilot.Lift();
        ASSERT_TRUE(FishAlive()) << id << ": the fish was lost after " << flown << " s";
        EXPECT_GT(zone->SequentialEntitiesSpawned(), static_cast<int>(zone->Objects().size()))
            << id << ": its timer ended it after " << flown << " s, with " << zone->SequentialEntitiesSpawned()
            << " of " << zone->Objects().size() << " things come";
    }
}
