#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "world/fluid/FluidFixture.h"

namespace {

using Mode = Fluid::DebugProfileMode;
constexpr int PROJECTION = int(Mode::SIM_DIVERGENCE) | int(Mode::SIM_POISSON) | int(Mode::SIM_SUBSTRACT);

class FluidTest : public FluidFixture {
protected:
    /// Calm water that keeps its ink, laid out and aligned with the view, with a disc of ink painted into it.
    void PaintADiscIntoStillWater(int set = 0) {
        Init();
        Calm();
        m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
        // The water aligns with the view in the frame of its layout and the next, and scrolls from then on.
        Step(2);
        PaintInkDisc({160, 400}, 15, set);
    }
    /// Where an ink set's centre lies in the view, in world units from the view's lower left corner.
    Vec2 InkCentreInView(int set = 0) const {
        const Vec2 cell = m_fluid->RenderSize() / Vec2(InkSize().x, InkSize().y);
        return (InkCentre(set) + 0.5f) * cell - m_fluid->ScrollSubPixel();
    }
    /// Where an ink set's centre lies in the world.
    Vec2 InkCentreInWorld(int set = 0) const {
        return m_object->Position2D() - m_fluid->RenderSize() / 2.0f + InkCentreInView(set);
    }
};

/// The summed size of the divergence over the cells between the walls.
float Divergence(const std::vector<Vec2>& v, IntVector2 size) {
    float total = 0.0f;
    const auto at = [&](int x, int y) {
        const int index = x + size.x * y;
        return v[size_t(index)];
    };
    for (int y = 1; y < size.y - 1; ++y) {
        for (int x = 1; x < size.x - 1; ++x) {
            total += std::abs(at(x + 1, y).x - at(x - 1, y).x + at(x, y + 1).y - at(x, y - 1).y) * 0.5f;
        }
    }
    return total;
}

TEST_F(FluidTest, TheGridFollowsTheScreensShapeAndItsShortSide) {
    struct Case {
        float aspect;
        int resolution;
        IntVector2 grid;
    };
    for (const Case& c : {Case{PORTRAIT, 64, {64, 128}}, Case{0.45f, 64, {64, 160}}, Case{16.0f / 9.0f, 64, {128, 64}},
                          Case{PORTRAIT, 48, {48, 96}}, Case{PORTRAIT, 96, {96, 192}}}) {
        Init(c.aspect, c.resolution);
        EXPECT_EQ(SimSize(), c.grid) << c.aspect << " at " << c.resolution;
        EXPECT_EQ(InkSize(), c.grid * m_fluid->GetInk().Params().PixelsPerSim());
    }
    Init();
    EXPECT_FLOAT_EQ(m_fluid->RenderSize().x, 9.0f * 64 / 62);
    EXPECT_FLOAT_EQ(m_fluid->RenderSize().y, 9.0f * 64 / 62 * 2);
}

TEST_F(FluidTest, ASecondInitRemakesOnlyTexturesThatNoLongerFitTheirGrid) {
    Init(PORTRAIT);
    const Ref<RenderTexture> first = m_fluid->InkRenderTexture();
    Init(PORTRAIT);
    EXPECT_EQ(m_fluid->InkRenderTexture().Get(), first.Get()) << "the same grid keeps its texture";

    Init(0.45f);
    const Ref<RenderTexture> taller = m_fluid->InkRenderTexture();
    EXPECT_EQ(taller->Width(), InkSize().x);
    EXPECT_EQ(taller->Height(), InkSize().y);
    // The brush camera paints what the kernels read at the new size too.
    EXPECT_EQ(m_object->Find("inkBrushCamera")->GetComponent<Camera>()->TargetTexture()->Height(), InkSize().y);
    EXPECT_EQ(m_object->Find("velBrushCamera")->GetComponent<Camera>()->TargetTexture()->Height(), SimSize().y);
}

TEST_F(FluidTest, AChangeOfShapeKeepsTheWaterWhereItStoodAndItsCurlsAtTheirSize) {
    // A disc of ink and a rising current, carried through a round trip of shapes: the window turned wide and back,
    // the wide water as wide as a 16:9 window's world.
    Init(PORTRAIT);
    OnlyPasses(0);
    const Vec2 disc(0.8f, 1.2f);
    const float radius = 0.25f;
    const Vec2 inkCell = m_fluid->RenderSize() / Vec2(InkSize().x, InkSize().y);
    PaintInkDisc((disc + m_fluid->RenderSize() / 2.0f) / inkCell, radius / inkCell.x);
    // Ink C held along both walls, in the walls' own columns, and lying below the window, as the bottom band lays it.
    std::vector<float> cells = Ink();
    const int wall = InkSize().x / SimSize().x;
    const float belowTheWindow = (m_fluid->RenderSize().y / 2.0f - 8.0f) / inkCell.y;
    for (int y = 0; y < InkSize().y; ++y) {
        for (int x = 0; x < InkSize().x; ++x) {
            if (x < wall || x >= InkSize().x - wall || float(y) < belowTheWindow)
                cells[size_t(x + InkSize().x * y) * 3 + 2] = 1.0f;
        }
    }
    m_fluid->GetInk().SetInkData(cells);
    SetVelocity([](int, int) { return Vec2(0.0f, 4.0f); });
    const float uprightCell = m_fluid->GetWorldSimPixelSize();
    // Each shape reaches further than the last showed along one way (the wide one across, the upright one up). The
    // picture grows only as far as covers the shorter way: a little, at most a fifth each time.
    for (const float aspect : {16.0f / 9.0f, PORTRAIT}) {
        SCOPED_TRACE(aspect);
        const bool wide = aspect > 1.0f;
        m_fluid->Init(aspect, wide ? 16.0f * aspect : PLAY_WIDTH, true, 64);
        Step();
        // The disc's ink within a unit of where it stood: its weight's middle and its area.
        const std::vector<float> now = Ink();
        const Vec2 cell = m_fluid->RenderSize() / Vec2(InkSize().x, InkSize().y);
        Vec2 sum(0.0f);
        float weight = 0.0f, area = 0.0f, beyond = 0.0f;
        for (int y = 0; y < InkSize().y; ++y) {
            for (int x = 0; x < InkSize().x; ++x) {
                const Vec2 place = (Vec2(x, y) + 0.5f) * cell - m_fluid->RenderSize() / 2.0f;
                const float amount = now[size_t(x + InkSize().x * y) * 3];
                if (std::abs(place.x) > 8.0f) beyond += amount;
                if (Math::Length(place - disc) > 1.0f) continue;
                sum += amount * place;
                weight += amount;
                area += amount > 0.5f ? cell.x * cell.y : 0.0f;
            }
        }
        ASSERT_GT(weight, 0.0f) << "the disc stays where it stood";
        const Vec2 centre = sum / weight;
        EXPECT_LT(Math::Length(centre - disc), 0.25f) << centre.x << ", " << centre.y;
        const float grown = std::sqrt(area / (Math::PI * radius * radius));
        EXPECT_GT(grown, 0.85f);
        EXPECT_LT(grown, 1.25f) << "its curls keep their size";
        // Turned back upright, the wide water's ink is laid thinner.
        float peak = 0.0f;
        for (size_t i = 0; i < now.size(); i += 3) peak = std::max(peak, now[i]);
        EXPECT_NEAR(peak, wide ? 1.0f : Fluid::TURNED_UPRIGHT_INK, 0.05f);
        if (wide) EXPECT_GT(m_fluid->GetInkColour(centre).r, 200) << "the ink stands where the picture puts it";
        if (wide) EXPECT_GT(beyond, weight * 0.5f) << "the wide water beyond what the window showed holds its copies";
        float heldInk = 0.0f;
        for (size_t i = 2; i < now.size(); i += 3) heldInk = std::max(heldInk, now[i]);
        EXPECT_EQ(heldInk, 0.0f) << "no ink from the walls' columns or from below the window";
        const std::vector<Vec2> velocity = Velocity();
        const Vec2 middle = velocity[size_t(SimSize().x / 2) + size_t(SimSize().x) * size_t(SimSize().y / 2)];
        EXPECT_NEAR(middle.y * m_fluid->GetWorldSimPixelSize(), 4.0f * uprightCell, 0.3f * uprightCell)
            << "the current runs as fast in the world";
    }
}

// The home keeps its tank's water while the fish is away, and lays it again on its return: the same ink and current,
// where they stood about the camera, whatever waters took the grid meanwhile; only once.
TEST_F(FluidTest, KeptWaterIsLaidAgainAsItStoodAndOnlyOnce) {
    Init(PORTRAIT);
    OnlyPasses(0);
    EXPECT_FALSE(m_fluid->PourKeptWater()) << "nothing is kept yet";
    const Vec2 inkCell = m_fluid->RenderSize() / Vec2(InkSize().x, InkSize().y);
    const Vec2 tank(-1.5f, 2.0f), other(2.0f, -3.0f);
    PaintInkDisc((tank + m_fluid->RenderSize() / 2.0f) / inkCell, 0.6f / inkCell.x);
    SetVelocity([](int, int) { return Vec2(0.0f, 4.0f); });
    m_fluid->KeepWater();

    // Another water takes the grid: cleared, still, and a disc of its own elsewhere.
    m_fluid->ClearInk();
    m_fluid->ClearVelocity();
    PaintInkDisc((other + m_fluid->RenderSize() / 2.0f) / inkCell, 0.6f / inkCell.x);

    ASSERT_TRUE(m_fluid->PourKeptWater());
    EXPECT_GT(m_fluid->GetInkColour(tank).r, 200) << "the tank's ink stands where it stood";
    EXPECT_EQ(m_fluid->GetInkColour(other).r, 0) << "and none of the other water's";
    const std::vector<Vec2> velocity = Velocity();
    const Vec2 middle = velocity[size_t(SimSize().x / 2) + size_t(SimSize().x) * size_t(SimSize().y / 2)];
    EXPECT_NEAR(middle.y, 4.0f, 0.2f) << "the tank's current runs again";

    m_fluid->ClearInk();
    EXPECT_FALSE(m_fluid->PourKeptWater()) << "the kept water is laid once";
    EXPECT_EQ(m_fluid->GetInkColour(tank).r, 0);
}

// A turn between wide and upright keeps the number of cells (64 x 128 against 128 x 64), so the grid's buffers could
// be kept; but the pressure that the last solve left, read in the turned layout, would push water that the carry laid
// down still. Still water after a turn stays still, while without a turn the pressure held does move it.
TEST_F(FluidTest, StillWaterCarriedThroughATurnStaysStill) {
    const auto fastest = [this] {
        float speed = 0.0f;
        for (const Vec2& cell : Velocity()) speed = std::max(speed, Math::Length(cell));
        return speed;
    };
    for (const bool turned : {false, true}) {
        SCOPED_TRACE(turned ? "turned wide" : "left upright");
        Init(PORTRAIT);
        OnlyPasses(PROJECTION);
        // A spring off the middle, which the solve answers with a pressure that is not the same about the diagonal.
        SetVelocity([](int x, int y) {
            const Vec2 fromSpring = Vec2(x, y) - Vec2(20, 40);
            return Vec2(30.0f * fromSpring * std::exp(-glm::dot(fromSpring, fromSpring) / 60.0f));
        });
        Step(10);
        SetVelocity([](int, int) { return Vec2(0.0f); });
        if (turned) m_fluid->Init(16.0f / 9.0f, 16.0f * 16.0f / 9.0f, true, 64);
        ASSERT_EQ(SimSize(), (turned ? IntVector2{128, 64} : IntVector2{64, 128}));
        ASSERT_EQ(fastest(), 0.0f);
        Step();
        if (turned) {
            EXPECT_LT(fastest(), 1e-4f) << "the old grid's pressure pushed the still water";
        } else {
            EXPECT_GT(fastest(), 0.05f) << "the spring left no pressure, so the turn would show nothing";
        }
    }
}

TEST_F(FluidTest, ProjectionLowersTheDivergence) {
    Init();
    OnlyPasses(PROJECTION);
    // A spring and a drain: water pouring out of one point and into another.
    SetVelocity([](int x, int y) {
        const Vec2 fromSpring = Vec2(x, y) - Vec2(20, 40), fromDrain = Vec2(x, y) - Vec2(44, 90);
        return Vec2(30.0f * (fromSpring * std::exp(-glm::dot(fromSpring, fromSpring) / 60.0f) -
                             fromDrain * std::exp(-glm::dot(fromDrain, fromDrain) / 60.0f)));
    });
    const float before = Divergence(Velocity(), SimSize());
    Step();
    const float once = Divergence(Velocity(), SimSize());
    Step(20);
    const float later = Divergence(Velocity(), SimSize());
    // Five iterations a frame reach only a few cells, so a broad spring takes some frames to settle.
    EXPECT_LT(once, before * 0.95f);
    EXPECT_LT(later, before * 0.15f);
}

/// The solver's passes as sweeps over the whole grid, one cell after another, to hold the kernels' tiles to.
class SweptField {
public:
    SweptField(IntVector2 size, std::vector<Vec2> velocity)
        : m_size(size), m_velocity(std::move(velocity)), m_pressure(m_velocity.size(), 0.0f) {}

    const std::vector<Vec2>& Velocity() const { return m_velocity; }

    void Vorticity(float scale) {
        std::vector<float> curl(m_velocity.size());
        Each([&](int x, int y) {
            curl[At(x, y)] = ((V(x + 1, y).y - V(x - 1, y).y) - (V(x, y + 1).x - V(x, y - 1).x)) * 0.5f;
        });
        const auto c = [&](int x, int y) { return curl[At(Clamp(x, m_size.x), Clamp(y, m_size.y))]; };
        Sweep([&](int x, int y) {
            const Vec2 gradient = 0.5f * Vec2(std::abs(c(x + 1, y)) - std::abs(c(x - 1, y)),
                                              std::abs(c(x, y + 1)) - std::abs(c(x, y - 1)));
            const Vec2 towards = gradient / (glm::length(gradient) + 0.3f);
            return V(x, y) + scale * c(x, y) * Vec2(towards.y, -towards.x);
        });
    }
    void Viscosity(float alpha, int iterations) {
        for (int i = 0; i < iterations; ++i) {
            // Blended as the kernels blend, so that the field can be held to them to the bit.
            Sweep([&](int x, int y) {
                const Vec2 around = V(x + 1, y) + V(x - 1, y) + V(x, y + 1) + V(x, y - 1);
                return V(x, y) + 4.0f / (4.0f + alpha) * (around * 0.25f - V(x, y));
            });
        }
    }
    void Project(int iterations) {
        const auto flow = [&](int x, int y) { return x < 0 || x >= m_size.x ? Vec2(0.0f) : V(x, y); };
        std::vector<float> divergence(m_velocity.size());
        Each([&](int x, int y) {
            divergence[At(x, y)] = (flow(x + 1, y).x - flow(x - 1, y).x + flow(x, y + 1).y - flow(x, y - 1).y) * 0.5f;
            m_pressure[At(x, y)] *= 0.8f;
        });
        for (int i = 0; i < iterations; ++i) {
            std::vector<float> next(m_pressure.size());
            Each([&](int x, int y) {
                next[At(x, y)] = (P(x + 1, y, x, y) + P(x - 1, y, x, y) + P(x, y + 1, x, y) + P(x, y - 1, x, y) -
                                  divergence[At(x, y)]) *
                                 0.25f;
            });
            m_pressure = next;
        }
        Sweep([&](int x, int y) {
            return V(x, y) - 0.5f * Vec2(P(x + 1, y, x, y) - P(x - 1, y, x, y), P(x, y + 1, x, y) - P(x, y - 1, x, y));
        });
    }

private:
    static int Clamp(int at, int size) { return std::clamp(at, 0, size - 1); }
    size_t At(int x, int y) const { return size_t(x) + size_t(m_size.x) * size_t(y); }
    Vec2 V(int x, int y) const { return m_velocity[At(Clamp(x, m_size.x), Clamp(y, m_size.y))]; }
    /// Walls hold the pressure of the cell beside them; the open ends are at none.
    float P(int x, int y, int fromX, int fromY) const {
        if (x < 0 || x >= m_size.x) return m_pressure[At(fromX, fromY)];
        if (y < 0 || y >= m_size.y) return 0.0f;
        return m_pressure[At(x, y)];
    }
    void Each(const std::function<void(int, int)>& cell) const {
        for (int y = 0; y < m_size.y; ++y) {
            for (int x = 0; x < m_size.x; ++x) cell(x, y);
        }
    }
    /// Every cell from the field as it was, the walls letting nothing through them.
    void Sweep(const std::function<Vec2(int, int)>& cell) {
        std::vector<Vec2> next(m_velocity.size());
        Each([&](int x, int y) {
            next[At(x, y)] = cell(x, y);
            if (x == 0 || x == m_size.x - 1) next[At(x, y)].x = 0.0f;
        });
        m_velocity = next;
    }

    IntVector2 m_size;
    std::vector<Vec2> m_velocity;
    std::vector<float> m_pressure;
};

/// How many cells of two fields are not the same to the bit.
size_t CellsThatDiffer(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    size_t differ = 0;
    for (size_t cell = 0; cell < a.size(); ++cell) {
        const bool same = std::bit_cast<uint32_t>(a[cell].x) == std::bit_cast<uint32_t>(b[cell].x) &&
                          std::bit_cast<uint32_t>(a[cell].y) == std::bit_cast<uint32_t>(b[cell].y);
        differ += same ? 0 : 1;
    }
    return differ;
}

// The kernels fold passes together (the swirl worked out where it is used, the divergence with the pressure's first
// step, its last step with the subtraction of the gradient): each pass must still end as its sweeps over the whole
// grid would, at the walls and the open ends as in the middle, whichever of the projection's passes run.
TEST_F(FluidTest, EachSolveEndsAsItsStepsOverTheWholeGridWould) {
    struct Case {
        const char* pass;
        int mask;
        int frames;
    };
    for (const int resolution : {64, 36}) {
        for (const Case& c :
             {Case{"vorticity", int(Mode::SIM_VORTICITY), 1}, Case{"viscosity", int(Mode::SIM_VISCOSITY), 1},
              Case{"vorticity and viscosity", int(Mode::SIM_VORTICITY) | int(Mode::SIM_VISCOSITY), 1},
              // The pressure is kept from step to step, and from case to case: it starts at nothing before these two.
              Case{"projection without the pressure's steps", PROJECTION & ~int(Mode::SIM_POISSON), 2},
              Case{"projection", PROJECTION, 3}}) {
            Init(PORTRAIT, resolution);
            OnlyPasses(c.mask);
            // Eddies of every size, and a strong shear at the walls and the ends.
            SetVelocity([&](int x, int y) {
                return Vec2(9.0f * std::sin(float(x * 7 + y * 3) * 0.37f) + 4.0f * std::cos(float(y) * 0.21f),
                            8.0f * std::cos(float(x * 5 - y * 11) * 0.29f) + 0.3f * float(x));
            });
            const std::vector<Vec2> start = Velocity();
            SweptField swept(SimSize(), start);
            const auto& params = m_fluid->GetSimulation().Params();
            const float dt = float(FRAME_SECONDS);
            const float simStep = dt * m_fluid->GetFluidSpeed() * 0.12f / (float(resolution) / 64.0f);
            for (int frame = 0; frame < c.frames; ++frame) {
                Step();
                if ((c.mask & int(Mode::SIM_VORTICITY)) != 0) swept.Vorticity(dt * params.Vorticity());
                if ((c.mask & int(Mode::SIM_VISCOSITY)) != 0) {
                    swept.Viscosity(1.0f / params.Viscosity() / simStep, params.ViscosityPoissonIterations());
                }
                if ((c.mask & int(Mode::SIM_SUBSTRACT)) != 0) {
                    swept.Project((c.mask & int(Mode::SIM_POISSON)) != 0 ? params.ViscosityPoissonIterations() : 0);
                }
            }
            const std::vector<Vec2> solved = Velocity();
            float worst = 0.0f, largest = 0.0f, changed = 0.0f;
            size_t worstCell = 0;
            for (size_t i = 0; i < solved.size(); ++i) {
                const float off = glm::length(solved[i] - swept.Velocity()[i]);
                if (off > worst) worst = off, worstCell = i;
                largest = std::max(largest, glm::length(swept.Velocity()[i]));
                changed = std::max(changed, glm::length(solved[i] - start[i]));
            }
            EXPECT_GT(changed, 0.05f * largest) << c.pass << " at " << resolution << " changes the field";
            EXPECT_LT(worst, 1e-4f * largest)
                << c.pass << " at " << resolution << ": cell " << worstCell % size_t(SimSize().x) << ", "
                << worstCell / size_t(SimSize().x);
            // The diffusion's tiles and blocks leave no trace in the field, not even in its rounding.
            if (c.mask == int(Mode::SIM_VISCOSITY)) {
                EXPECT_EQ(CellsThatDiffer(solved, swept.Velocity()), 0u) << c.pass << " at " << resolution;
            }
        }
    }
}

// A dispatch takes several of the solves' Jacobi steps, each group in a tile of its own, and the viscosity's first one
// the vorticity's pass too: however the steps are grouped into dispatches, at the walls, the open ends and the edges of
// a grid that its groups do not fill, the field comes out the same to the bit as one dispatch a step leaves it.
TEST_F(FluidTest, HoweverItsStepsAreGroupedIntoDispatchesTheSolveGivesTheSameField) {
    constexpr int SOLVER = int(Mode::SIM_PROCESS_ALL);
    for (const int resolution : {64, 36}) {
        for (const auto& [pass, mask] : {std::pair{"viscosity", int(Mode::SIM_VISCOSITY)},
                                         std::pair{"projection", PROJECTION}, std::pair{"the whole solver", SOLVER}}) {
            std::vector<std::vector<Vec2>> fields;
            for (const int grouped : {1, 2, Fluid::Simulation::MOST_STEPS_A_DISPATCH}) {
                // Fresh buffers, so that each grouping starts from no pressure.
                m_fluid->GetSimulation().Dispose();
                Init(PORTRAIT, resolution);
                m_fluid->GetSimulation().SetStepsPerDispatch(grouped);
                OnlyPasses(mask);
                SetVelocity([&](int x, int y) {
                    return Vec2(9.0f * std::sin(float(x * 7 + y * 3) * 0.37f) + 4.0f * std::cos(float(y) * 0.21f),
                                8.0f * std::cos(float(x * 5 - y * 11) * 0.29f) + 0.3f * float(x));
                });
                const std::vector<Vec2> start = Velocity();
                Step(3);
                fields.push_back(Velocity());
                EXPECT_GT(CellsThatDiffer(start, fields.back()), 0u) << pass << " changes the field";
            }
            for (size_t i = 1; i < fields.size(); ++i) {
                EXPECT_EQ(CellsThatDiffer(fields[0], fields[i]), 0u)
                    << pass << " at " << resolution << ", grouping " << i << ": cells that differ";
            }
        }
    }
}

TEST_F(FluidTest, InkMovesWithTheFlow) {
    Init();
    OnlyPasses(int(Mode::INK_ADVECT));
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    SetVelocity([](int, int) { return Vec2(12.0f, -6.0f); });
    PaintInkDisc({100, 400}, 12);
    Step(10);
    // At 60 frames a second a velocity moves a twelfth of itself in simulation cells a frame.
    const Vec2 moved = InkCentre() - Vec2(100, 400);
    const float perSim = float(m_fluid->GetInk().Params().PixelsPerSim());
    EXPECT_NEAR(moved.x, 10 * 12.0f / 12 * perSim, 2.0f);
    EXPECT_NEAR(moved.y, 10 * -6.0f / 12 * perSim, 2.0f);
}

TEST_F(FluidTest, InkStaysPutInTheWorldWhileTheCameraClimbs) {
    PaintADiscIntoStillWater();
    const Vec2 start = InkCentreInWorld();
    MoveView(Vec2(0.0f, 0.047f), 90);
    EXPECT_GT(m_fluid->ScrollOffsetPrev().y, 3.0f) << "the fields have shifted";
    EXPECT_LT(Math::Length(InkCentreInWorld() - start), 0.03f);
}

// As the fish leaves home for a run, the water is held in the view and goes with it; let go, it stands in the world
// again, and the climb brings it in again over its top as in a mirror, not bare water. The fish's own ink (set A) is
// its wake, and stays in the world all along.
TEST_F(FluidTest, HeldInTheViewTheInkGoesWithTheCameraAndLetGoItStaysPutAgain) {
    PaintADiscIntoStillWater(1);
    const Vec2 start = InkCentreInView(1);
    m_fluid->HoldWaterInView(true);
    MoveView(Vec2(0.03f, 0.047f), 90);
    EXPECT_LT(Math::Length(InkCentreInView(1) - start), 0.03f) << "it stays in the view";

    m_fluid->HoldWaterInView(false);
    const Vec2 letGo = InkCentreInWorld(1);
    const float top = m_object->Position2D().y + m_fluid->RenderSize().y / 2.0f;
    // The height in the world of the weight of set B below or above the held water's top.
    const auto heightOfInk = [&](bool above) {
        const std::vector<float> cells = Ink();
        const float cell = m_fluid->RenderSize().y / float(InkSize().y);
        const float foot = m_object->Position2D().y - m_fluid->RenderSize().y / 2.0f - m_fluid->ScrollSubPixel().y;
        float sum = 0.0f, total = 0.0f;
        for (int y = 0; y < InkSize().y; ++y) {
            const float height = foot + (float(y) + 0.5f) * cell;
            if ((height > top) != above) continue;
            for (int x = 0; x < InkSize().x; ++x) {
                const float amount = cells[size_t(x + InkSize().x * y) * 3 + 1];
                sum += amount * height;
                total += amount;
            }
        }
        return total > 0.0f ? sum / total : Math::INF;
    };
    // Climbed less than the disc lies under the top, nothing of it has come in over the top yet.
    MoveView(Vec2(0.0f, 0.047f), 50);
    EXPECT_LT(Math::Length(InkCentreInWorld(1) - letGo), 0.03f);
    MoveView(Vec2(0.0f, 0.047f), 90);
    EXPECT_NEAR(heightOfInk(false), letGo.y, 0.03f) << "the held water stays put";
    EXPECT_NEAR(heightOfInk(true) - top, top - letGo.y, 0.1f) << "the disc comes in again, as far above the top";
}

// What comes in over the top depends on its row but for the column, so the rows of the reach are worked out once, into
// a table that a sample looks up for each of the two rows it reads. Water streaming in over the top, aslant, at speeds
// of fractions of a cell, so that every sample blends two rows and two columns, takes the ink that each cell working
// out its own row takes: let go to go on above, and then held in the view, whose reach and thinning differ.
TEST_F(FluidTest, WaterComingInOverTheTopTakesWhatEachCellReadingItsOwnRowTakes) {
    const auto comingIn = [&] {
        CalmInkThatOnlyMoves();
        std::vector<float> cells(size_t(InkSize().Area()) * 3);
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = 0.5f + 0.5f * std::sin(float(i) * 0.37f);
        m_fluid->GetInk().SetInkData(cells);
        m_fluid->HoldWaterInView(true);
        MoveView(Vec2(0.0f, 0.047f), 10);
        m_fluid->HoldWaterInView(false);
        EXPECT_TRUE(m_fluid->GetInk().GoesOnAbove());
        const auto aslant = [](int x, int y) {
            return Vec2(3.0f * std::sin(0.5f * float(x + y)), -7.3f - 0.11f * float(x));
        };
        SetVelocity(aslant);
        MoveView(Vec2(0.0f, 0.047f), 40);
        std::vector<float> seen = Ink();
        m_fluid->GetInk().SetInkData(cells);
        m_fluid->HoldWaterInView(true);
        SetVelocity(aslant);
        Step(20);
        const std::vector<float> held = Ink();
        seen.insert(seen.end(), held.begin(), held.end());
        return seen;
    };
    const std::vector<float> seen = comingIn();

    std::string source = Resources::Find("shader", "fluid/simulation")->Read();
    const std::string ink = "vec3 Ink(ivec2 cell, RowAbove line) {\n";
    const size_t at = source.find(ink);
    ASSERT_NE(at, std::string::npos);
    source.insert(at + ink.size(), "    line = AboveTheTopBy(AboveTheGrid(cell.y));\n");
    const auto ownRow = std::make_shared<MemoryContent>();
    ownRow->Add("shader", "fluid/simulation", source);
    Resources::Mount(ownRow);
    Resources::UnloadChangeable();
    Destroy(m_object);
    m_object = Instantiate(Resources::Require<SceneObject>("fluid"));
    m_fluid = m_object->GetComponent<Fluid>();
    m_object->AddComponent<FluidDriver>();
    const std::vector<float> expected = comingIn();

    ASSERT_EQ(seen.size(), expected.size());
    for (const bool held : {false, true}) {
        const size_t half = seen.size() / 2, from = held ? half : 0;
        size_t differ = 0;
        for (size_t i = from; i < from + half; ++i) differ += seen[i] != expected[i];
        EXPECT_EQ(differ, 0u) << "amounts differ from those of each cell reading its own row, "
                              << (held ? "held in the view" : "let go");
    }
}

// Water that goes on above, held in the view or let go, differs from water standing in the world only in what comes in
// over its top: rising, aslant, so that nothing comes in over the top and the clear colour comes in at the foot, it
// carries its ink to the bit as standing water does.
TEST_F(FluidTest, RisingWaterThatGoesOnAboveCarriesItsInkAsStandingWaterDoes) {
    enum class Water { STANDING, HELD, LET_GO };
    const auto rising = [&](Water water) {
        CalmInkThatOnlyMoves();
        // A clear colour of some of each ink, so that what comes in at the foot is told from bare water.
        m_fluid->SetTopColorValue(Color(0.2f, 0.3f, 0.4f, 1.0f));
        std::vector<float> cells(size_t(InkSize().Area()) * 3);
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = 0.5f + 0.5f * std::sin(float(i) * 0.37f);
        m_fluid->HoldWaterInView(water != Water::STANDING);
        m_fluid->GetInk().SetInkData(cells);
        if (water == Water::LET_GO) m_fluid->HoldWaterInView(false);
        EXPECT_EQ(m_fluid->GetInk().GoesOnAbove(), water == Water::LET_GO);
        SetVelocity([](int x, int y) { return Vec2(3.0f * std::sin(0.5f * float(x + y)), 5.0f + 0.11f * float(x)); });
        Step(10);
        return Ink();
    };
    const std::vector<float> standing = rising(Water::STANDING);
    for (const Water water : {Water::HELD, Water::LET_GO}) {
        const std::vector<float> seen = rising(water);
        ASSERT_EQ(seen.size(), standing.size());
        size_t differ = 0;
        for (size_t i = 0; i < seen.size(); ++i) differ += seen[i] != standing[i];
        EXPECT_EQ(differ, 0u) << (water == Water::HELD ? "held in the view" : "let go") << ": amounts differ";
    }
}

// Held in the view, the water reads what comes in over its top from the ink it reads the rest from, one read a cell
// for both: the same amounts to the bit as reading it from the water kept above, as water that has been let go does.
TEST_F(FluidTest, HeldWaterTakesInOverItsTopWhatReadingItAsWaterKeptAboveGives) {
    const auto heldSteps = [&](bool readApart) {
        CalmInkThatOnlyMoves();
        std::vector<float> cells(size_t(InkSize().Area()) * 3);
        for (size_t i = 0; i < cells.size(); ++i) cells[i] = 0.5f + 0.5f * std::sin(float(i) * 0.37f);
        m_fluid->GetInk().SetInkData(cells);
        m_fluid->HoldWaterInView(true);
        m_fluid->GetInk().SetHeldReadApart(readApart);
        // Falling in over the top, aslant.
        SetVelocity([](int x, int y) { return Vec2(3.0f * std::sin(0.5f * float(x + y)), -7.3f - 0.11f * float(x)); });
        Step(3);
        return Ink();
    };
    const std::vector<float> apart = heldSteps(true);
    const std::vector<float> together = heldSteps(false);

    ASSERT_EQ(apart.size(), together.size());
    size_t differ = 0;
    for (size_t i = 0; i < apart.size(); ++i) differ += apart[i] != together[i];
    EXPECT_EQ(differ, 0u) << "amounts differ from those read from the water kept above";
    float topRow = 0.0f;
    for (int x = 0; x < InkSize().x; ++x) topRow += together[size_t(x + InkSize().x * (InkSize().y - 1)) * 3 + 1];
    EXPECT_GT(topRow / float(InkSize().x), 0.2f) << "the held water comes in over the top, not bare water";
}

// The water kept to go on above the top sways aside the higher it lies, and is read back at its sides: water darker at
// one side than at the other comes in over the top with no seam where the two sides would meet, nor the walls'
// columns drawn into it as a line.
TEST_F(FluidTest, WaterComingInOverTheTopSwaysAsideWithNoSeamWhereItsSidesMeet) {
    CalmInkThatOnlyMoves();
    const IntVector2 size = InkSize();
    // From none at the left wall to full at the right, in sets B and C; the walls' own columns bare.
    std::vector<float> cells(size_t(size.Area()) * 3);
    for (int y = 0; y < size.y; ++y)
        for (int x = 1; x < size.x - 1; ++x)
            for (int set = 1; set < 3; ++set)
                cells[size_t(x + size.x * y) * 3 + size_t(set)] = float(x) / float(size.x - 1);
    m_fluid->GetInk().SetInkData(cells);
    m_fluid->HoldWaterInView(true);
    MoveView(Vec2(0.0f, 0.047f), 10);
    m_fluid->HoldWaterInView(false);
    ASSERT_TRUE(m_fluid->GetInk().GoesOnAbove());
    SetVelocity([](int, int) { return Vec2(0.0f); });
    // Up by about a third of the view, so that the rows that came in are read well aside.
    const float climb = m_fluid->RenderSize().y / 3.0f;
    MoveView(Vec2(0.0f, 0.047f), int(climb / 0.047f));
    const std::vector<float> seen = Ink();
    const int cameIn = int(climb / (m_fluid->RenderSize().y / float(size.y)));
    float jump = 0.0f, shown = 0.0f;
    int worst = -1;
    for (int y = size.y - cameIn; y < size.y; ++y) {
        for (int x = 1; x + 2 < size.x; ++x) {
            const float step =
                std::abs(seen[size_t(x + 1 + size.x * y) * 3 + 1] - seen[size_t(x + size.x * y) * 3 + 1]);
            if (step > jump) jump = step, worst = x;
            shown += seen[size_t(x + size.x * y) * 3 + 1];
        }
    }
    ASSERT_GT(shown, 0.0f) << "nothing of the kept water came in over the top";
    EXPECT_LT(jump, 0.1f) << "a seam between columns " << worst << " and " << worst + 1 << " of " << size.x;
}

// While the water is held in the view, what the eddies draw down in over its top is the held water's own, read on up
// from its top, and not bare water: slivers of that, mirrored above the top once the water was let go, came down the
// window as a row of dark pointed dashes. Upright and wide alike.
TEST_F(FluidTest, WhileTheWaterIsHeldInTheViewWhatComesInOverItsTopIsItsOwn) {
    for (const float aspect : {PORTRAIT, 16.0f / 9.0f}) {
        SCOPED_TRACE(aspect);
        CalmInkThatOnlyMoves(aspect);
        const IntVector2 size = InkSize();
        std::vector<float> cells(size_t(size.Area()) * 3);
        for (size_t i = 0; i < cells.size(); i += 3) cells[i + 1] = cells[i + 2] = 0.8f;
        m_fluid->GetInk().SetInkData(cells);
        m_fluid->HoldWaterInView(true);
        // Down at some two ink cells a frame: over the frames, some sixty rows come in over the top.
        SetVelocity([](int, int) { return Vec2(0.0f, -7.0f); });
        MoveView(Vec2(0.0f, 0.047f), 30);
        const std::vector<float> seen = Ink();
        float least = 1.0f;
        for (int y = size.y - 60; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                least = std::min({least, seen[size_t(x + size.x * y) * 3 + 1], seen[size_t(x + size.x * y) * 3 + 2]});
            }
        }
        EXPECT_GT(least, 0.75f) << "bare water came in over the held water's top";
        m_fluid->HoldWaterInView(false);
    }
}

TEST_F(FluidTest, WhileTheWaterIsHeldInTheViewTheFishsOwnInkStaysPutInTheWorld) {
    PaintADiscIntoStillWater(0);
    const Vec2 start = InkCentreInWorld(0);
    m_fluid->HoldWaterInView(true);
    MoveView(Vec2(0.0f, 0.047f), 90);
    // Within an ink cell: the part of the camera's way short of a whole cell waits for the next frames.
    const float cell = m_fluid->RenderSize().y / float(InkSize().y);
    EXPECT_LT(Math::Length(InkCentreInWorld(0) - start), cell) << "the wake went up with the view";
}

// The water held in the view streams past the fish's own ink, which lies in the world, and draws it out thinner the
// further the view climbs past it; water that stands in the world leaves it as it lies.
TEST_F(FluidTest, WhileTheWaterIsHeldInTheViewTheViewClimbingPastTheFishsOwnInkThinsIt) {
    const auto ownInk = [&] {
        const std::vector<float> cells = Ink();
        double sum = 0;
        for (size_t i = 0; i < cells.size(); i += 3) sum += cells[i];
        return sum;
    };
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held in the view" : "standing in the world");
        PaintADiscIntoStillWater(0);
        const double before = ownInk();
        m_fluid->HoldWaterInView(held);
        // Four units up, over a second and a half.
        MoveView(Vec2(0.0f, 0.047f), 90);
        const double kept = ownInk() / before;
        if (held) {
            EXPECT_LT(kept, 0.6) << "the view climbed four units past it and it stayed as thick";
            EXPECT_GT(kept, 0.3) << "it went nearly at once";
        } else {
            EXPECT_GT(kept, 0.95);
        }
    }
}

// Held water streaming past the fish's wake thins the fish's own ink beyond the wake's reach to its far share over a
// step, and leaves it near the fish and the zones' inks as they are; while the wake keeps all of itself, nothing thins.
TEST_F(FluidTest, HeldWaterThinsTheFishsOwnInkBeyondItsWakeOnlyWhileTheWakeThins) {
    CalmInkThatOnlyMoves();
    SetVelocity([](int, int) { return Vec2(0.0f); });
    m_fluid->HoldWaterInView(true);
    const IntVector2 size = InkSize();
    const std::vector<float> cells(size_t(size.Area()) * 3, 0.8f);
    RenderTexture paint(size.x, size.y);
    const Vec2 fish(float(size.x) / 2.0f, float(size.y) / 2.0f);
    const auto at = [&](const std::vector<float>& ink, Vec2 cell, int set) {
        return ink[size_t(int(cell.x) + size.x * int(cell.y)) * 3 + size_t(set)];
    };
    for (const float farKept : {0.5f, 1.0f}) {
        SCOPED_TRACE(farKept);
        m_fluid->GetInk().SetInkData(cells);
        const Fluid::Ink::OwnWake wake{
            .cell = fish, .cellSize = Vec2(0.05f), .near = 2.0f, .far = 4.0f, .farKept = farKept};
        m_fluid->GetInk().UpdateInk(m_fluid->GetVelocityBuffer(), {0, 0}, &paint, {0, 0}, 1.0f, wake);
        const std::vector<float> ink = Ink();
        // Steps of the frame each keep their share of the frame's.
        const int steps = m_fluid->GetSimulation().StepsThisFrame();
        EXPECT_NEAR(at(ink, Vec2(3.0f, 3.0f), 0), 0.8f * std::pow(farKept, 1.0f / float(steps)), 1e-3f) << "far";
        EXPECT_FLOAT_EQ(at(ink, fish, 0), 0.8f) << "near the fish";
        EXPECT_FLOAT_EQ(at(ink, Vec2(3.0f, 3.0f), 1), 0.8f) << "a zone's ink";
    }
}

// A brush that lingers, as a fish does where it turns or slides along a wall, lays the fish's own ink only as thick as
// its ramp's end, so that it fades from white as soon as a fresh stroke does, rather than standing white for seconds as
// it fades from half as much again; the zones' inks keep their thick water.
TEST_F(FluidTest, ALingeringBrushLaysTheFishsOwnInkOnlyAsThickAsTheEndOfItsRamp) {
    Init();
    Calm();
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    Step(2);
    const Ref<SceneObject> brush = AddInkDot(nullptr, 0.4f);
    brush->GetComponent<FluidInkBrush>()->SetStrength(255, Fluid::Ink::B);
    brush->SetPosition2D(m_object->Position2D());
    Step(30);
    float own = 0.0f, zone = 0.0f;
    const std::vector<float> cells = Ink();
    for (size_t i = 0; i < cells.size(); i += 3) own = std::max(own, cells[i]), zone = std::max(zone, cells[i + 1]);
    // Measured with every set held to half as much again as its ramp's end: 1.5 of both.
    EXPECT_LE(own, 1.0f + 1e-4f) << "the fish's own ink lies thicker than its ramp shows";
    EXPECT_GT(zone, 1.2f) << "the zone's ink lies no thicker than its ramp's end";
}

// A slow frame moves the camera several cells at once, and a brush is drawn in the frame before the fields shift
// under it. Its paint must still land where it was in the world, not a frame's shift above it where it stood on the
// screen; spread back along the camera's way, it may lie up to a frame's climb below.
TEST_F(FluidTest, ABrushPaintsWhereItIsInTheWorldWhenTheCameraClimbsCellsAFrame) {
    Init();
    Calm();
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    Step();
    const Ref<SceneObject> brush = AddInkDot(nullptr, 0.4f);
    brush->SetPosition2D({0.0f, 2.0f});
    const float cell = m_fluid->GetWorldSimPixelSize();
    // Two and a half cells a frame: the fields shift by two cells, then three.
    MoveView(Vec2(0.0f, 2.5f * cell), 12);
    ASSERT_GT(m_fluid->ScrollOffsetPrev().y, 20 * cell) << "the fields have shifted";
    EXPECT_LT(InkCentreInWorld().y, brush->Position2D().y + 0.5f * cell);
    EXPECT_GT(InkCentreInWorld().y, brush->Position2D().y - 2.5f * cell);
    EXPECT_NEAR(InkCentreInWorld().x, brush->Position2D().x, 0.5f * cell);
}

// Water whose way crosses no cell that a brush drew on takes no samples of the paint, yet lays just what sampling it
// all along its way would: a fast slanted stream of many speeds carries water across a brush and past it, and the ink
// matches that of the same step told that the brushes drew on every row all across.
TEST_F(FluidTest, WaterFarFromTheBrushesLaysTheInkThatSamplingThePaintAllAlongItsWayWould) {
    Init();
    Calm();
    OnlyPasses(int(Mode::INK_ADVECT));
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    AddInkDot(nullptr, 0.6f)->SetPosition2D(m_object->Position2D() + Vec2(1.0f, -1.0f));
    Step(2);
    // Up to about twelve ink cells a frame.
    SetVelocity([&](int x, int y) {
        return Vec2(4.0f * std::sin(0.3f * float(y)), 10.0f + 25.0f * std::sin(3.14f * float(x) / float(SimSize().x)));
    });
    const std::vector<float> before = Ink();
    const Ref<RenderTexture> paint = m_object->Find("inkBrushCamera")->GetComponent<Camera>()->TargetTexture();
    ASSERT_TRUE(paint);
    const auto clearRows = [&] { return std::ranges::count(paint->DrawnRows(), uint8_t(0)); };
    ASSERT_GT(clearRows(), InkSize().y / 2) << "the brush leaves most rows clear";
    const auto clearCells = [&] { return std::ranges::count(paint->DrawnCells(), uint8_t(0)); };
    ASSERT_GT(clearCells(), clearRows() * paint->DrawnColumns()) << "and most cells of the rows it lies on";

    paint->MarkDrawnRows(0, paint->Height() - 1);
    Step();
    const std::vector<float> sampledEverywhere = Ink();
    m_fluid->GetInk().SetInkData(before);
    ASSERT_GT(clearCells(), clearRows() * paint->DrawnColumns());
    Step();
    const std::vector<float> after = Ink();

    int laid = 0, differ = 0;
    for (size_t i = 0; i < after.size(); i += 3) {
        laid += sampledEverywhere[i] > before[i] + 0.01f;
        differ += after[i] != sampledEverywhere[i] || after[i + 1] != sampledEverywhere[i + 1] ||
                  after[i + 2] != sampledEverywhere[i + 2];
    }
    EXPECT_GT(laid, 20) << "the stream takes up the brush's paint";
    EXPECT_EQ(differ, 0) << "cells whose ink differs from that of the step that sampled everywhere";
}

// A brush that rides with the camera, as a fish's and a zone's do, while the camera climbs further in a frame than
// the brush is tall: the paint of each drawing is spread over the way the camera came, so the trail it leaves is
// even, with no stripe for each frame and no gap between them.
TEST_F(FluidTest, ABrushRidingWithAFastCameraLeavesAnEvenTrail) {
    Init();
    Calm();
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    Step();
    AddInkDot(m_object, 0.3f)->SetLocalPosition({0.0f, 5.0f, 0.0f});
    const float cell = m_fluid->GetWorldSimPixelSize();
    MoveView(Vec2(0.0f, 3.3f * cell), 24);
    // Down the middle of the trail, over the rows that the brush passed in the frames between its first and its last.
    const std::vector<float> ink = Ink();
    const Vec2 inkCell = m_fluid->RenderSize() / Vec2(InkSize().x, InkSize().y);
    const int column = InkSize().x / 2;
    const int brushRow = int(std::lround((5.0f + m_fluid->RenderSize().y / 2.0f) / inkCell.y));
    const int perFrame = int(std::lround(3.3f * cell / inkCell.y));
    float least = 1e9f, most = 0.0f;
    for (int row = brushRow - 18 * perFrame; row < brushRow - 4 * perFrame; ++row) {
        const float amount = ink[size_t(column + InkSize().x * row) * 3];
        least = std::min(least, amount);
        most = std::max(most, amount);
    }
    EXPECT_GT(least, 0.0f) << "no gaps between the frames";
    EXPECT_LT(most, 1.5f * least) << "no stripes: " << least << " to " << most;
}

// A brush that moves by itself, as a fish does, further in a long frame (a tenth of a second, a busy machine's) than it
// is wide: each drawing is a stroke over the way it came, so the trail is unbroken rather than a dot a frame, and it
// holds about the ink that the same swim lays down in short frames. And a brush that stands still while the camera
// moves leaves its ink where it stands, not smeared along the camera's way into a band.
TEST_F(FluidTest, ABrushLeavesAnUnbrokenTrailInLongFramesAndAStillOneNoBand) {
    Init();
    Calm();
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    Step();
    const Ref<SceneObject> brush = AddInkDot(nullptr, 0.3f);
    const float width = brush->GetComponent<SpriteRenderer>()->WorldBounds().size.x;
    const Vec2 inkCell = m_fluid->RenderSize() / Vec2(InkSize().x, InkSize().y);
    const auto column = [&](float x) { return int((x + m_fluid->RenderSize().x / 2.0f) / inkCell.x); };
    // Ink A in each column, summed over the rows that the brush passed.
    const auto profile = [&] {
        const std::vector<float> ink = Ink();
        std::vector<float> columns(size_t(InkSize().x), 0.0f);
        const int middle = InkSize().y / 2, reach = int(width / inkCell.y) + 2;
        for (int y = middle - reach; y <= middle + reach; ++y) {
            for (int x = 0; x < InkSize().x; ++x) columns[size_t(x)] += ink[size_t(x + InkSize().x * y) * 3];
        }
        return columns;
    };
    // Two and a half widths a tenth of a second, in frames of that length or in frames of a sixtieth.
    const auto swim = [&](double frame) {
        m_fluid->ClearInk();
        brush->SetPosition2D({-3.0f, 0.0f});
        Engine::Frame(frame, true);
        const int frames = int(std::lround(0.8 / frame));
        for (int i = 0; i < frames; ++i) {
            brush->SetPosition2D(brush->Position2D() + Vec2(2.5f * width * float(frame / 0.1), 0.0f));
            Engine::Frame(frame, true);
        }
        brush->SetPosition2D({-10.0f, 5.0f});
        Step(2);
        return profile();
    };
    const std::vector<float> shortFrames = swim(1.0 / 60), longFrames = swim(0.1);
    ASSERT_GT(width, 2.0f * inkCell.x);
    float least = 1e9f, most = 0.0f, inLong = 0.0f, inShort = 0.0f;
    // Away from the ends, where fewer strokes overlap.
    for (int x = column(-3.0f + 6.0f * width); x < column(-3.0f + 14.0f * width); ++x) {
        least = std::min(least, longFrames[size_t(x)]);
        most = std::max(most, longFrames[size_t(x)]);
        inLong += longFrames[size_t(x)];
        inShort += shortFrames[size_t(x)];
    }
    ASSERT_GT(inShort, 0.0f);
    EXPECT_GT(least, 0.8f * most) << "no gap or bead between the drawings: " << least << " to " << most;
    // The water takes a frame as at most a thirtieth of a second, so in frames of a tenth it runs, and is painted, at
    // a third of the pace.
    EXPECT_NEAR(inLong / inShort, (1.0f / 30) / 0.1f, 0.1f) << "as much ink as short frames lay down in that time";

    // Still, while the camera climbs two and a half cells a frame.
    m_fluid->ClearInk();
    brush->SetPosition2D({0.0f, 0.0f});
    const float cell = m_fluid->GetWorldSimPixelSize();
    for (int frame = 0; frame < 6; ++frame) {
        m_object->SetPosition2D(m_object->Position2D() + Vec2(0.0f, 2.5f * cell));
        Engine::Frame(0.1, true);
    }
    const auto [low, high] = [&] {
        const std::vector<float> ink = Ink();
        int lowest = InkSize().y, highest = -1;
        for (int y = 0; y < InkSize().y; ++y) {
            if (ink[size_t(InkSize().x / 2 + InkSize().x * y) * 3] <= 0.0f) continue;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
        }
        return std::pair{lowest, highest};
    }();
    EXPECT_LT(float(high - low) * inkCell.y, width * 1.5f) << "the ink of a still brush is as tall as the brush";
}

// A wind with no strength has no direction. The brushes are drawn over the wind, and at their soft edges its
// direction mixes into theirs: a still wind that pointed up lifted the water round every brush, and with it the sea
// floor's ink, until it filled the tank.
TEST_F(FluidTest, AStillWindPushesTheWaterNoWay) {
    Init();
    Calm();
    const Ref<SceneObject> eddy = SceneObject::Create("eddy");
    eddy->SetLayer(LayerNames::Find("FluidVelBrushes"));
    eddy->SetLocalScale(3.0f);
    const Ref<MeshRenderer> mesh = eddy->AddComponent<MeshRenderer>();
    mesh->SetSharedMesh(m_fluid->GetBrush(Fluid::VelocityBrushType::VORTEX));
    mesh->SetSharedMaterial(Resources::Require<Material>("fluid/velocityBrush"));
    eddy->AddComponent<FluidVelocityBrush>()->Init();
    eddy->GetComponent<FluidVelocityBrush>()->SetStrength(255);
    for (const float angle : {90.0f, 270.0f}) {
        m_fluid->ClearVelocity();
        m_fluid->SetAmbientWind(angle, 0, 255, 0.0f);
        Step(30);
        Vec2 net(0.0f);
        float moving = 0.0f;
        for (const Vec2& cell : Velocity()) {
            net += cell;
            moving += Math::Length(cell);
        }
        ASSERT_GT(moving, 0.0f) << "the eddy stirs the water";
        EXPECT_LT(std::abs(net.y), 0.05f * moving) << "a still wind of " << angle << " degrees moves the water its way";
    }
}

// The camera pans sideways past ink that lies against one wall, while other ink and a current lie against the other.
// The columns that come in at the first side are the water that went out at the second: its ink and its current come
// round, rather than clear water that lies flat and dark beside a hard edge, or the wall's column repeated into a
// straight band behind it.
TEST_F(FluidTest, APanSidewaysBringsInTheWaterThatWentOutAtTheOtherSide) {
    Init();
    Calm();
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    Step();
    std::vector<float> painted(size_t(InkSize().Area()) * 3, 0.0f);
    const auto paintDisc = [&](Vec2 centre, float radius) {
        for (int y = 0; y < InkSize().y; ++y) {
            for (int x = 0; x < InkSize().x; ++x) {
                if (Math::Length(Vec2(x, y) - centre) < radius) painted[size_t(x + InkSize().x * y) * 3] = 1.0f;
            }
        }
    };
    paintDisc({6, 400}, 24);
    paintDisc({float(InkSize().x) - 30, 200}, 24);
    m_fluid->GetInk().SetInkData(painted);
    // A rising current down the last quarter of the grid, in rows clear of both discs.
    const int right = SimSize().x * 3 / 4;
    SetVelocity([&](int x, int y) { return Vec2(0.0f, x >= right && y >= 70 && y < 90 ? 6.0f : 0.0f); });
    OnlyPasses(int(Fluid::DebugProfileMode::SIM_PAINT) | int(Fluid::DebugProfileMode::INK_ALL));
    const float cell = m_fluid->GetWorldSimPixelSize();
    MoveView(-Vec2(cell, 0.0f), 30);
    const std::vector<float> ink = Ink();
    const auto inColumns = [&](int from, int to, int low, int high) {
        float sum = 0.0f;
        for (int y = low; y < high; ++y) {
            for (int x = from; x < to; ++x) sum += ink[size_t(x + InkSize().x * y) * 3];
        }
        return sum;
    };
    // Thirty cells of four ink cells each: the first disc now lies about 126 columns in, and nothing is left of it
    // before; the second, 30 columns in from the right, went out there and came in at the left, and lies about 90 in.
    EXPECT_LT(inColumns(0, 90, 370, 430), 1.0f) << "the wall's ink was not repeated into the columns that came in";
    EXPECT_GT(inColumns(100, 160, 370, 430), 500.0f) << "the disc moved across with the world";
    EXPECT_GT(inColumns(60, 120, 170, 230), 500.0f) << "the ink that went out at the right came in at the left";
    // The current that lay against the right wall came in with it: thirty cells that now lie left of where it was.
    const std::vector<Vec2> velocity = Velocity();
    const auto risingAt = [&](int x) { return velocity[size_t(x) + size_t(SimSize().x) * 80].y; };
    EXPECT_GT(risingAt(right + 30 - SimSize().x + 2), 1.0f) << "the current came round";
    EXPECT_NEAR(risingAt(right + 30 - SimSize().x - 4), 0.0f, 0.5f) << "still water came round still";
}

TEST_F(FluidTest, TheCameraScrollsTheFieldsByWholeCells) {
    Init();
    OnlyPasses(0);
    Step(2);
    const float cell = m_fluid->GetWorldSimPixelSize();
    struct Move {
        Vec2 cells;
        Vec2 anchored;  ///< Where the fields were last aligned, in cells from the start.
        Vec2 left;      ///< The part smaller than a cell, in cells.
    };
    Vec2 at(0.0f);
    for (const Move& move : {Move{{0, 2.5f}, {0, 2}, {0, 0.5f}}, Move{{0, -1.5f}, {0, 1}, {0, 0}},
                             Move{{1.25f, 1.5f}, {1, 2}, {0.25f, 0.5f}}, Move{{0, 0}, {1, 2}, {0.25f, 0.5f}},
                             Move{{0, 17}, {1.25f, 19.5f}, {0, 0}}}) {
        at += move.cells;
        m_object->SetPosition2D(at * cell);
        Step();
        EXPECT_NEAR(Math::Length(m_fluid->ScrollOffsetPrev() / cell - move.anchored), 0.0f, 1e-3f) << at.y;
        EXPECT_NEAR(Math::Length(m_fluid->ScrollSubPixel() / cell - move.left), 0.0f, 1e-3f) << at.y;
    }
}

// Water laid out afresh, as the window changes shape, is laid out for the view as it stands once it has landed
// where the new shape looks from, in the frame of the layout: the picture goes with it, rather than being scrolled
// away past an open end. The water steps in each frame before the view moves.
TEST_F(FluidTest, WaterLaidOutAfreshStandsWhereTheViewLands) {
    Init();
    Calm();
    OnlyPasses(int(Mode::INK_ADVECT));
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    Step();
    PaintInkDisc({128, 256}, 15);
    Init();
    m_fluid->SetInkDissapation(Vec4(0.0f), 0.0f);
    const Vec2 before = InkCentre();
    Step();
    const float cell = m_fluid->GetWorldSimPixelSize();
    m_object->SetPosition2D(m_object->Position2D() + Vec2(0.0f, 5.5f * cell));
    Step();
    EXPECT_NEAR(Math::Length(InkCentre() - before), 0.0f, 1.0f) << "the picture stayed with the view";
    EXPECT_NEAR(m_fluid->ScrollOffsetPrev().y, m_object->Position2D().y, 1e-4f) << "aligned with the view";
    EXPECT_NEAR(Math::Length(m_fluid->ScrollSubPixel()), 0.0f, 1e-4f);
}

// The brushes' paint is drawn a frame ahead of the step that lays it down. A window that turns back to a shape it had
// before steps first with what was drawn for that shape then: brushes long gone, or standing elsewhere in the view.
TEST_F(FluidTest, AWindowTurnedBackLaysNoneOfThePaintOfTheLastTimeItHadThatShape) {
    Init(PORTRAIT);
    Calm();
    OnlyPasses(int(Mode::INK_ADVECT));
    const Ref<SceneObject> dot = AddInkDot(m_object, 2.0f);
    Step(3);
    ASSERT_GT(InkCentre().x, 0.0f) << "the brush paints";
    Destroy(dot);
    Init(16.0f / 9.0f);
    Step(3);
    Init(PORTRAIT);
    m_fluid->ClearInk();
    Step();
    EXPECT_EQ(InkCentre(), Vec2(-1.0f)) << "no ink laid";
}

TEST_F(FluidTest, PauseFreezesTheWater) {
    Init();
    Step(30);
    PaintInkDisc({160, 300}, 20);
    SetVelocity([](int x, int) { return Vec2(0.0f, x < 32 ? 8.0f : -8.0f); });
    Time::SetScale(0.0f);
    Step(2);
    const std::vector<float> ink = Ink();
    Step(60);
    EXPECT_EQ(Ink(), ink);
    Time::SetScale(1.0f);
    Step(10);
    EXPECT_NE(Ink(), ink);
}

TEST_F(FluidTest, WithTheInkPassOffTheRampsStillChange) {
    Init();
    OnlyPasses(0);
    PaintInkDisc({160, 300}, 20);
    const std::vector<float> ink = Ink();
    m_fluid->SetInkGradient(Gradient({{0, Color::RED}, {1, Color::RED}}), Fluid::Ink::C, 0.0f, true);
    Step(3);
    std::vector<Vec4> ramps(768);
    m_fluid->GetInk().GetColourRampCombined()->GetData(ramps);
    EXPECT_EQ(ramps[512 + 100], Vec4(1, 0, 0, 1));
    EXPECT_EQ(Ink(), ink);
}

// The ramps are made again only when something that they are made from has changed: a new gradient, even with the
// same transition and scroll as before, a scroll, and a frame whose kernels did not run.
TEST_F(FluidTest, TheShownRampsFollowEveryChangeOfGradientOrScroll) {
    Init();
    std::vector<Vec4> ramps(768);
    const auto shown = [&](size_t entry) {
        m_fluid->GetInk().GetColourRampCombined()->GetData(ramps);
        return ramps[entry];
    };
    const auto paintB = [&](Color low, Color high) {
        m_fluid->SetInkGradient(Gradient({{0, low}, {1, high}}), Fluid::Ink::B, 0.0f, true);
    };
    paintB(Color::RED, Color::RED);
    Step(2);
    EXPECT_EQ(shown(256 + 10), Vec4(1, 0, 0, 1));
    paintB(Color::GREEN, Color::GREEN);
    Step();
    EXPECT_EQ(shown(256 + 10), Vec4(0, 1, 0, 1));

    paintB(Color::BLACK, Color::WHITE);
    Step();
    const Vec4 unscrolled = shown(256 + 10);
    m_fluid->GetInk().SetGradientScroll(Fluid::Ink::B, 0.25f);
    Step();
    EXPECT_GT(shown(256 + 10).r, unscrolled.r + 0.2f);

    Graphics::SetWork(Graphics::Work::NONE);
    paintB(Color::BLUE, Color::BLUE);
    Step();
    Graphics::SetWork(Graphics::Work::OFFSCREEN);
    Step();
    EXPECT_EQ(shown(256 + 10), Vec4(0, 0, 1, 1));
}

namespace {

/// A colour's luminance, and how far it lies from the grey of that luminance.
float Light(Vec4 colour) { return 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b; }
float Tint(Vec4 colour) { return glm::length(Vec3(colour) - Vec3(Light(colour))); }

}  // namespace

// One water's colours fade into the next one's: halfway, as light as the two between them, and as strongly coloured
// as a colour between their hues can be. A rose tank's water turning to a teal zone's passes through violet and blue,
// never through a dull grey.
TEST_F(FluidTest, AChangeOfLookCrossFadesKeepingItsColour) {
    Init();
    struct Fade {
        Color from, to;
    };
    for (const auto& [from, to] : {Fade{Color(0.0f, 0.0f, 1.0f, 1.0f), Color(1.0f, 1.0f, 0.0f, 1.0f)},
                                   Fade{Color(0.78f, 0.2f, 0.6f, 1.0f), Color(0.1f, 0.62f, 0.66f, 1.0f)},
                                   Fade{Color(0.5f, 0.5f, 0.5f, 1.0f), Color(0.2f, 0.3f, 0.9f, 1.0f)}}) {
        SCOPED_TRACE(fmt::format("{} {} {} to {} {} {}", from.r, from.g, from.b, to.r, to.g, to.b));
        FluidParams look;
        look.m_inkB = Gradient({{0, from}, {1, from}});
        m_fluid->SetFluidParams(look, 0.0f, FluidParams::PlayerColourOverride::NORMAL_GAME, false);
        look.m_inkB = Gradient({{0, to}, {1, to}});
        m_fluid->SetFluidParams(look, 2.0f, FluidParams::PlayerColourOverride::NORMAL_GAME, false);

        std::vector<Vec4> ramps(768);
        const auto shownB = [&] {
            m_fluid->GetInk().GetColourRampCombined()->GetData(ramps);
            return ramps[256 + 40];
        };
        Step(60);
        EXPECT_NEAR(m_fluid->GetInk().GetColourRampTransition().y, 0.5f, 0.02f);
        const Vec4 halfway = shownB(), a = from.ToVec4(), b = to.ToVec4();
        EXPECT_NEAR(Light(halfway), (Light(a) + Light(b)) / 2.0f, 0.03f);
        EXPECT_GT(Tint(halfway), 0.5f * (Tint(a) + Tint(b)) / 2.0f)
            << fmt::format("halfway {:.2f} {:.2f} {:.2f}", halfway.r, halfway.g, halfway.b);
        EXPECT_FLOAT_EQ(halfway.a, 1.0f);
        Step(75);
        EXPECT_EQ(m_fluid->GetInk().GetColourRampTransition().y, 1.0f);
        EXPECT_LT(glm::length(shownB() - b), 1e-4f);
    }
}

TEST_F(FluidTest, AMirroredLookReflectsTheWind) {
    Init();
    FluidParams look;
    look.m_windDirection = 30.0f;
    look.m_windSpeed = 255;
    m_fluid->SetFluidParams(look, 0.0f, FluidParams::PlayerColourOverride::NORMAL_GAME, true);
    const Color wind = m_object->Find("velBrushCamera")->GetComponent<Camera>()->BackgroundColor();
    EXPECT_EQ(Color32::From(wind), (Color32{18, 191, 255, 255})) << "150 degrees";
}

TEST_F(FluidTest, AWideWindowShowsTheSideCopies) {
    for (const auto [aspect, shown] : {std::pair(PORTRAIT, false), std::pair(0.75f, true)}) {
        Init(aspect);
        const Ref<SceneObject> left = m_object->Find("inkRender/left"), right = m_object->Find("inkRender/right");
        EXPECT_EQ(left->ActiveSelf(), shown) << aspect;
        EXPECT_EQ(right->ActiveSelf(), shown) << aspect;
        if (shown) {
            EXPECT_FLOAT_EQ(left->LocalPosition().x, -m_fluid->RenderSize().x);
            EXPECT_FLOAT_EQ(right->LocalPosition().x, m_fluid->RenderSize().x);
        }
    }
}

TEST_F(FluidTest, TheBottomBandLaysItsInkBelowTheWindowInEveryShape) {
    // Sideways the water reaches only a cell below the window; the band stood half in view there, and the ink it
    // lays down, as strong as it shows where the water stands still, made a flat strip along the window's foot.
    struct Shape {
        int width, height;
    };
    for (const Shape shape : {Shape{540, 960}, Shape{540, 1200}, Shape{1280, 720}, Shape{960, 720}}) {
        SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
        const float aspect = float(shape.width) / float(shape.height);
        // The game's view: 9 units across upright, 16 units tall sideways.
        const float across = aspect < 1.0f ? PLAY_WIDTH : 16.0f * aspect;
        m_fluid->Init(aspect, across, true, 64);
        m_fluid->EnableBottomBrush(true);
        const Bounds band = m_object->Find("bottom/brush")->GetComponent<SpriteRenderer>()->WorldBounds();
        const float seenBottom = m_object->Position().y - across / aspect / 2.0f;
        const float waterBottom = m_object->Position().y - m_fluid->RenderSize().y / 2.0f;
        EXPECT_LE(band.Max().y, seenBottom + 0.001f) << "the band stands below the window";
        EXPECT_GE(band.Min().y, waterBottom) << "and on the water";
        EXPECT_GT(band.size.y, 0.1f) << "with room to lay its ink";
    }
}

TEST_F(FluidTest, WhileTheCameraPansSidewaysTheStirrersStayInTheWaterAndComeRoundAtTheOtherWall) {
    // An eddy dragged through the water tears its ink into hard edges beside still water.
    Init();
    OnlyPasses(0);
    Step(2);
    std::vector<std::pair<Ref<SceneObject>, float>> stirrers;
    for (SceneObject* stirrer : m_object->Find("stirrers")->Children())
        stirrers.emplace_back(stirrer, stirrer->Position().x);
    ASSERT_FALSE(stirrers.empty());
    const float cell = m_fluid->GetWorldSimPixelSize(), across = m_fluid->RenderSize().x;
    MoveView(Vec2(cell, 0.0f), 40);
    const float panned = m_object->Position().x;
    for (const auto& [stirrer, x] : stirrers) {
        SCOPED_TRACE(stirrer->Name());
        const float local = stirrer->LocalPosition().x;
        EXPECT_LE(std::abs(local), across / 2.0f) << "it stays on the water";
        // Where it stood in the world, or as far round as the water is wide; within a cell, as the water moves only by
        // whole cells.
        const float moved = stirrer->Position().x - x;
        EXPECT_LT(std::min(std::abs(moved), std::abs(std::abs(moved) - across)), cell * 1.01f)
            << "it moved " << moved << " while the camera panned " << panned;
    }
}

// Where the home's view stood at GO would otherwise decide which side of the run the layout leaves thin.
TEST_F(FluidTest, AClimbAfterASidewaysPanBringsEachStirrerInAtItsLayoutPlaceAboutTheViewAndMovesNoneThatStirs) {
    Init();
    OnlyPasses(0);
    Step();
    std::map<SceneObject*, float> laidOut;
    for (SceneObject* stirrer : m_object->Find("stirrers")->Children()) laidOut[stirrer] = stirrer->LocalPosition().x;
    ASSERT_FALSE(laidOut.empty());
    const float cell = m_fluid->GetWorldSimPixelSize();
    MoveView(Vec2(-cell, 0.0f), 15);
    int offTheirPlaces = 0;
    for (const auto& [stirrer, x] : laidOut) offTheirPlaces += std::abs(stirrer->LocalPosition().x - x) > cell ? 1 : 0;
    EXPECT_EQ(offTheirPlaces, int(laidOut.size())) << "at home they stand in the water as the view pans";

    m_fluid->SetStirrersStayInTheClimb(true);
    const float tall = m_fluid->RenderSize().y, climb = 0.37f;
    std::map<SceneObject*, bool> rested;
    for (int frame = 1; frame <= int(1.5f * tall / climb); ++frame) {
        std::map<SceneObject*, Vec3> before;
        for (const auto& [stirrer, x] : laidOut) before[stirrer] = stirrer->LocalPosition();
        std::map<SceneObject*, bool> stirred;
        for (const auto& [stirrer, x] : laidOut) stirred[stirrer] = stirrer->LocalScale().y != 0.0f;
        m_object->SetPosition2D(m_object->Position2D() + Vec2(0.0f, climb));
        Step();
        for (const auto& [stirrer, x] : laidOut) {
            SCOPED_TRACE(fmt::format("{} at frame {}", stirrer->Name(), frame));
            const bool stirs = stirrer->LocalScale().y != 0.0f;
            // An eddy moved through the water as it stirs would tear the ink it has laid.
            if (stirred[stirrer] && stirs)
                ASSERT_FLOAT_EQ(stirrer->LocalPosition().x, before[stirrer].x) << "it was moved while it stirred";
            rested[stirrer] = rested[stirrer] || !stirred[stirrer];
            if (rested[stirrer])
                ASSERT_NEAR(stirrer->LocalPosition().x, x, 0.001f) << "it came in off its layout place";
        }
    }
    for (const auto& [stirrer, x] : laidOut) EXPECT_TRUE(rested[stirrer]) << stirrer->Name() << " never came round";

    // Home again, they stay where they are sideways, and stand in the water as the view pans.
    m_fluid->SetStirrersStayInTheClimb(false);
    for (const auto& [stirrer, x] : laidOut) EXPECT_NEAR(stirrer->LocalPosition().x, x, 0.001f) << stirrer->Name();
    std::map<SceneObject*, float> inTheWorld;
    for (const auto& [stirrer, x] : laidOut) inTheWorld[stirrer] = stirrer->Position().x;
    MoveView(Vec2(cell, 0.0f), 6);
    for (const auto& [stirrer, x] : laidOut) {
        // Within a cell, as the water moves only by whole cells, or as far round as the water is wide.
        const float moved = stirrer->Position().x - inTheWorld[stirrer], across = m_fluid->RenderSize().x;
        EXPECT_LT(std::min(std::abs(moved), std::abs(std::abs(moved) - across)), cell * 1.01f) << stirrer->Name();
    }
}

TEST_F(FluidTest, WhileTheCameraClimbsTheStirrersStayInTheWaterAndComeInAgainAtTheTop) {
    // A stirrer that rode up with the camera would paint one long upright line through the still water.
    Init();
    OnlyPasses(0);
    Step();
    // At home only the layout's own stir; in a climb, so do the stirrers half a grid's height from them.
    std::map<SceneObject*, Vec3> atHome;
    for (SceneObject* stirrer : m_object->Find("stirrers")->Children()) atHome[stirrer] = stirrer->LocalScale();
    m_fluid->SetStirrersStayInTheClimb(true);
    Step();
    struct Start {
        Ref<SceneObject> stirrer;
        Vec3 local, scale;
        float y;
    };
    std::vector<Start> starts;
    int climbOnly = 0;
    for (SceneObject* stirrer : m_object->Find("stirrers")->Children()) {
        starts.push_back({stirrer, stirrer->LocalPosition(), stirrer->LocalScale(), stirrer->Position().y});
        if (atHome[stirrer].y == 0.0f) ++climbOnly;
    }
    EXPECT_EQ(climbOnly * 2, int(starts.size())) << "as many stir in the climb only as at home too";
    ASSERT_FALSE(starts.empty());
    const float tall = m_fluid->RenderSize().y, climb = 0.37f;
    // The heights between which the layout's own stir.
    float lowest = Math::INF, highest = -Math::INF;
    for (const Start& start : starts) {
        if (atHome[start.stirrer.Get()].y == 0.0f) continue;
        lowest = std::min(lowest, start.local.y), highest = std::max(highest, start.local.y);
    }
    bool restedAtAnEnd = false;
    // Each time round the layout comes in anew, each stirrer at a size of its own, which holds while it stirs.
    std::map<SceneObject*, float> sizes;
    bool grewOrShrank = false;
    for (int frame = 1; frame <= int(1.5f * tall / climb); ++frame) {
        m_object->SetPosition2D(m_object->Position2D() + Vec2(0.0f, climb));
        Step();
        for (const Start& start : starts) {
            SCOPED_TRACE(fmt::format("{} at frame {}", start.stirrer->Name(), frame));
            const float local = start.stirrer->LocalPosition().y;
            ASSERT_LE(std::abs(local), tall / 2.0f + 0.001f) << "it stays on the water";
            // Where it stood in the world, or a whole repeat of the layout above it.
            const float repeats = (start.stirrer->Position().y - start.y) / tall;
            ASSERT_NEAR(repeats, std::round(repeats), 0.001f) << "it moved with the camera";
            // One that rested as the climb began has no size to measure against.
            if (start.scale.y == 0.0f) continue;
            const float size = start.stirrer->LocalScale().y / start.scale.y;
            const bool cameRound = std::abs(repeats) > 0.5f;
            if (local >= lowest && local <= highest) {
                if (!cameRound) ASSERT_FLOAT_EQ(size, 1.0f) << "it stirs within the layout, as the layout made it";
                ASSERT_GE(size, 0.75f / 1.3f);
                ASSERT_LE(size, 1.3f / 0.75f);
                const auto [was, first] = sizes.try_emplace(start.stirrer.Get(), size);
                if (!first && cameRound) ASSERT_FLOAT_EQ(size, was->second) << "its size holds while it stirs";
                if (first || !cameRound) was->second = size;
                grewOrShrank = grewOrShrank || std::abs(size - 1.0f) > 0.01f;
            } else {
                sizes.erase(start.stirrer.Get());
            }
            if (std::abs(local) > tall / 2.0f - 0.15f) {
                EXPECT_EQ(size, 0.0f) << "it rests toward the open end";
                restedAtAnEnd = true;
            }
        }
    }
    EXPECT_TRUE(restedAtAnEnd);
    EXPECT_TRUE(grewOrShrank) << "the layout came round as it was";

    // A cut starts the water afresh about the camera, and the layout with it.
    m_object->SetPosition2D(m_object->Position2D() + Vec2(0.0f, 40.0f));
    Step();
    for (const Start& start : starts) {
        SCOPED_TRACE(start.stirrer->Name());
        EXPECT_NEAR(start.stirrer->LocalPosition().y, start.local.y, 0.001f);
        EXPECT_FLOAT_EQ(start.stirrer->LocalScale().x, start.scale.x);
    }

    // Home again, mid-climb: each is back at its layout place about the view, at its own size.
    MoveView(Vec2(0.0f, climb), 50);
    m_fluid->SetStirrersStayInTheClimb(false);
    for (const Start& start : starts) {
        SCOPED_TRACE(start.stirrer->Name());
        EXPECT_FLOAT_EQ(start.stirrer->LocalPosition().y, start.local.y);
        EXPECT_FLOAT_EQ(start.stirrer->LocalScale().y, atHome[start.stirrer.Get()].y);
    }
}

TEST_F(FluidTest, AtHomeTheStirrersKeepTheirPlacesInTheViewAsItMovesUpAndDown) {
    // The home lays its eddies out about the view: one that stayed behind as the view moved would leave a corner of
    // the tank unstirred.
    Init();
    OnlyPasses(0);
    Step();
    std::vector<std::pair<Ref<SceneObject>, Vec3>> stirrers;
    for (SceneObject* stirrer : m_object->Find("stirrers")->Children())
        stirrers.emplace_back(stirrer, stirrer->LocalPosition());
    ASSERT_FALSE(stirrers.empty());
    for (const float step : {0.37f, -0.52f}) {
        MoveView(Vec2(0.0f, step), 60);
        for (const auto& [stirrer, local] : stirrers) {
            SCOPED_TRACE(stirrer->Name());
            EXPECT_FLOAT_EQ(stirrer->LocalPosition().y, local.y);
        }
    }
}

TEST_F(FluidTest, APointBesideTheGridReadsNoVelocityAndNoInk) {
    Init();
    OnlyPasses(0);
    // Every cell different, so that a read of the wrong row would show.
    SetVelocity([](int x, int y) { return Vec2(float(x + 1), float(y + 1)); });
    std::vector<float> ink(size_t(InkSize().Area()) * 3, 0.5f);
    m_fluid->GetInk().SetInkData(ink);
    Step();

    const Vec2 half = m_fluid->RenderSize() / 2.0f;
    const float row = half.y * (2.0f * 10.5f / float(SimSize().y) - 1.0f);
    EXPECT_EQ(m_fluid->GetFluidVelocity({half.x * 0.99f, row}), Vec2(64, 11));
    for (const Vec2& beside :
         {Vec2(-half.x * 1.02f, row), Vec2(half.x * 1.02f, row), Vec2(0, half.y * 1.01f), Vec2(0, -half.y * 1.01f)}) {
        EXPECT_EQ(m_fluid->GetFluidVelocity(beside), Vec2(0.0f)) << beside.x << ", " << beside.y;
        EXPECT_EQ(m_fluid->GetInkColour(beside), Color32{}) << beside.x << ", " << beside.y;
    }
    EXPECT_EQ(m_fluid->GetInkColour({half.x * 0.99f, row}), (Color32{127, 127, 127, 255}));
}

TEST_F(FluidTest, WithoutReadBackThereIsNoVelocityToRead) {
    Init(PORTRAIT, 64, false);
    SetVelocity([](int, int) { return Vec2(5.0f); });
    Step();
    EXPECT_FALSE(m_fluid->HasVelocityData());
    EXPECT_EQ(m_fluid->GetFluidVelocity({0, 0}), Vec2(0.0f));
}

TEST_F(FluidTest, AViscosityOfNothingSkipsTheSolveAndStaysFinite) {
    Init();
    m_fluid->SetViscosityMod(0.0f, 0.0f);
    SetVelocity([](int x, int) { return Vec2(0.0f, x % 2 ? 10.0f : -10.0f); });
    OnlyPasses(int(Mode::SIM_VISCOSITY));
    Step();
    EXPECT_EQ(Velocity()[200], Vec2(0.0f, -10.0f)) << "the stripes are not smoothed";
    m_fluid->SetViscosityMod(1.0f, 0.0f);
    Step();
    EXPECT_LT(std::abs(Velocity()[200].y), 9.0f);
}

}  // namespace
