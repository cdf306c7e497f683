#include "journeys/run/RunPilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "foundation/scene/Layers.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "level/Level.h"
#include "level/LevelEntBase.h"
#include "level/entities/LevelEntGate.h"
#include "level/entities/LevelEntHazard.h"
#include "level/entities/LevelEntLaser.h"
#include "level/entities/LevelEntOrbital.h"
#include "level/entities/LevelEntPickup.h"
#include "level/entities/LevelEntSupernova.h"
#include "level/entities/LevelWorld.h"
#include "level/generator/LevelZone.h"
#include "level/generator/TemplateHazard.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/fish/FishWorld.h"

namespace {

constexpr float FINGER_HEIGHT = 0.1f;  ///< Of the screen's height: well inside the zone that steers.
constexpr float LANE_STEP = 0.2f;
constexpr float STEP_SECONDS = 0.1f;  ///< Of the plan: the fish rises about half a unit in one.
constexpr float HIT_COST = 1000.0f;   ///< Of a hazard met: more than every pickup of a run is worth.
constexpr float TIGHT_COST = 4.0f;    ///< Of passing a hazard with less room than the margin below.
constexpr float ROOMY_MARGIN = 0.45f;
constexpr float BEAT_MARGIN = 0.04f;   ///< Seconds either side of a beam's deadly step that the pilot keeps out of it.
constexpr float BEAT_STEP = 0.02f;     ///< Seconds between the looks at a beam about its deadly step.
constexpr float FIRE_MARGIN = 0.3f;    ///< Seconds either side of a laser's firing that its column counts.
constexpr float LANE_LOYALTY = 0.03f;  ///< A step, for each unit that a path strays from the one planned before.
constexpr float CATCH_REACH = 0.7f;    ///< World units between the fish and a pickup that it still takes.
constexpr float LASER_HALF_LENGTH = 0.8f;  ///< Of a laser's line at its longest, with a little to spare.
constexpr float REFERENCE_DPI = 160.0f;    ///< The density that the gain and the slide are given for.

Ref<Fish> Player() {
    const Ref<Fish> fish = Game::Player();
    return fish && fish->IsSpawned() ? fish : nullptr;
}

/// The clock that a beam's beat runs on.
float FixedTime() { return Time::Now() - Time::FixedStepProgress() * Time::FixedDelta(); }

/// Each entity of a kind that is out in the run.
template <class T>
std::vector<Ref<T>> Spawned(const char* kind) {
    std::vector<Ref<T>> found;
    const std::vector<Ref<EntityBase>>* entities = nullptr;
    if (!Game::Entities()->GetActiveEntities(kind, entities)) return found;
    for (const Ref<EntityBase>& entity : *entities) {
        if (const Ref<T> t = entity.As<T>(); t && t->IsSpawned()) found.push_back(t);
    }
    return found;
}

}  // namespace

RunPilot::Settings RunPilot::Novice(unsigned seed) {
    return {.reaction = 0.25f, .sight = 1.5f, .misjudge = 0.35f, .pickupReach = 0.8f, .seed = seed};
}

RunPilot::RunPilot(std::function<void(int)> runFrames, Settings settings)
    : m_runFrames(std::move(runFrames)), m_settings(settings), m_draws(settings.seed) {
    // For tuning by hand: PILOT_GAIN=8 ./test RunJourney flies every run of the journey with that gain.
    if (const char* g = getenv("PILOT_GAIN")) m_settings.gain = std::atof(g);
    if (const char* g = getenv("PILOT_SLIDE")) m_settings.maxSlide = std::atof(g);
    if (const char* g = getenv("PILOT_HORIZON")) m_settings.horizon = std::atof(g);
    if (const char* g = getenv("PILOT_CLEAR")) m_settings.clearance = std::atof(g);
    if (const char* g = getenv("PILOT_LATERAL")) m_settings.lateralSpeed = std::atof(g);
    if (const char* g = getenv("PILOT_APPROACH")) m_settings.approach = std::atof(g);
    if (const char* g = getenv("PILOT_REACTION")) m_settings.reaction = std::atof(g);
    if (const char* g = getenv("PILOT_MISJUDGE")) m_settings.misjudge = std::atof(g);
    if (const char* g = getenv("PILOT_SIGHT")) m_settings.sight = std::atof(g);
    if (const char* g = getenv("PILOT_REACH")) m_settings.pickupReach = std::atof(g);
}

RunPilot::~RunPilot() {
    if (m_holding) Input::Inject::Release(m_finger);
}

void RunPilot::Look() {
    m_hazards.clear();
    m_gates.clear();
    m_pickups.clear();
    const Ref<Fish> fish = Player();
    if (!fish) return;
    m_at = fish->GetCenteredPos();
    m_speed = std::max(FishWorld::LevelSpeed(), 1.0f);
    m_now = FixedTime();
    // All that the fish can reach within the horizon, and a little behind it.
    const float reach = m_speed * m_settings.horizon + 3.0f;
    const float halfSpan = 0.5f * (reach + 2.0f);
    std::array<Ref<Collider2D>, 128> hits;
    const int count =
        Physics::OverlapCircle({FishWorld::PlayColumnCentre(), m_at.y - 2.0f + halfSpan},
                               std::sqrt(halfSpan * halfSpan + 36.0f), hits, Layers::GetMask(Layers::LayerIds::Death));
    for (int i = 0; i < count; ++i) {
        const Ref<Collider2D> collider = hits[static_cast<size_t>(i)];
        const Bounds bounds = collider->WorldBounds();
        if (!Sees(bounds.center.y - bounds.Extents().y)) continue;
        const Ref<LevelEntBase> entity = collider->Owner()->GetComponentInParent<LevelEntBase>();
        if (const Ref<LevelEntGate> gate = entity.As<LevelEntGate>()) {
            const bool seen = std::ranges::any_of(m_gates, [&](const Gate& g) { return g.entity == entity; });
            // A gate near an edge of the column has only the half that reaches across.
            const auto half = [&gate](const char* name) {
                const Ref<SceneObject> side = gate->Owner()->Find(name);
                return side && side->ActiveSelf();
            };
            if (!seen)
                m_gates.push_back(
                    {entity, Vec2(gate->Owner()->Rotation() * Vec3(1, 0, 0)), half("left"), half("right")});
            continue;
        }
        // What fires on a beat or rides with the camera is foreseen below, from its own state.
        if (entity.As<LevelEntLaser>() || entity.As<LevelEntSupernova>()) continue;
        if (const Ref<LevelEntHazard> hazard = entity.As<LevelEntHazard>();
            hazard && hazard->Template()->Behaviour() == TemplateHazard::BehaviourType::BEAM) {
            continue;
        }
        if (std::max(bounds.Extents().x, bounds.Extents().y) > 2.5f) {
            // A long wall: its own shape, where it is now.
            m_hazards.push_back({Vec2(bounds.center), Vec2(bounds.Extents()), entity, collider});
        } else if (const Ref<LevelEntOrbital> orbital = collider->Owner()->GetComponentInParent<LevelEntOrbital>();
                   orbital && orbital->Owner() != collider->Owner()) {
            // A ring turns steadily, so its gap is where the fish goes through: each part is followed round.
            const float difficulty = Game::Level() ? std::clamp(Game::Level()->DifficultyModifier(), 0.0f, 1.0f) : 0.0f;
            m_hazards.push_back({Vec2(bounds.center), Vec2(bounds.Extents()), orbital, nullptr, Motion::ORBITS, 1, 0,
                                 orbital->RotationSpeed() * (1 + 2 * difficulty)});
        } else if (entity && collider->Owner() != entity->Owner()) {
            // A part of a binary or an orbital swings round it: the pilot keeps clear of the whole round.
            const Vec2 centre(entity->Owner()->Position());
            const float round =
                glm::length(Vec2(bounds.center) - centre) + std::max(bounds.Extents().x, bounds.Extents().y);
            m_hazards.push_back({centre, Vec2(round), entity, nullptr});
        } else {
            m_hazards.push_back({Vec2(bounds.center), Vec2(bounds.Extents()), entity, nullptr});
        }
    }
    LookForComing();
    for (Hazard& hazard : m_hazards) {
        if (hazard.shape) hazard.outline = OutlineOf(hazard.shape);
    }
    for (const Ref<EntityBase>& pickup : Spawned<EntityBase>("pickup")) {
        if (Sees(pickup->Owner()->Position().y))
            m_pickups.push_back({Vec2(pickup->Owner()->Position()), Vec2(pickup->Velocity3())});
    }
}

void RunPilot::LookForComing() {
    const float reach = m_speed * m_settings.horizon + 3.0f;
    const auto shapes = [](const Ref<SceneObject>& root) {
        std::vector<Ref<Collider2D>> found;
        if (!root) return found;
        for (const Ref<Collider2D>& c : root->GetComponentsInChildren<Collider2D>(true)) {
            if (!c->IsTrigger() && c->Owner()->Layer() == Layers::ToInt(Layers::LayerIds::Death)) found.push_back(c);
        }
        return found;
    };
    for (const Ref<LevelEntHazard>& hazard : Spawned<LevelEntHazard>("basicHazard")) {
        const float ahead = hazard->Owner()->Position().y - m_at.y;
        if (ahead > reach + 10.0f || ahead < -12.0f || !hazard->PolyCollider() || !Sees(hazard->Owner()->Position().y))
            continue;
        const Ref<LevelEntBase> entity = hazard;
        switch (hazard->Template()->Behaviour()) {
            case TemplateHazard::BehaviourType::BEAM:
                m_hazards.push_back({{}, {}, entity, hazard->PolyCollider(), Motion::PULSES});
                break;
            case TemplateHazard::BehaviourType::LASER: {
                // Its line is drawn level with the fish all the while: the fish keeps off its middle too.
                if (ahead < reach && ahead > -1.0f) {
                    m_hazards.push_back(
                        {Vec2(hazard->Owner()->Position()), Vec2(LASER_HALF_LENGTH, 0.3f), entity, nullptr});
                }
                // It comes down the screen growing a column at the fish's height, which fires when it gets there.
                if (hazard->Activated() || hazard->Progress() < 0.3f || ahead > reach) break;
                const float closing = std::max(m_speed - hazard->Velocity3().y, 0.5f);
                m_hazards.push_back({Vec2(hazard->Owner()->Position()),
                                     {},
                                     entity,
                                     hazard->PolyCollider(),
                                     Motion::FIRES_COLUMN,
                                     1.0f / hazard->Progress(),
                                     std::max(ahead, 0.0f) / closing});
                break;
            }
            default: break;
        }
    }
    for (const Ref<LevelEntLaser>& laser : Spawned<LevelEntLaser>("laser")) {
        if (!Sees(laser->Owner()->Position().y)) continue;
        // A column warns, a screen tall, before it fires: the fish keeps out of the band that it will fire down about
        // the moment that it fires, and may cross it before then.
        if (!laser->Popped()) {
            const float halfWidth = 0.08f * std::abs(laser->Owner()->LossyScale().x) + 0.1f;
            m_hazards.push_back({Vec2(laser->Owner()->Position().x, m_at.y), Vec2(halfWidth, 30.0f), laser, nullptr,
                                 Motion::WARNS, 1, std::max(laser->Timer(), 0.0f)});
        }
        for (const Ref<Collider2D>& shape : shapes(laser->Owner())) {
            m_hazards.push_back({{}, {}, laser, shape, Motion::WITH_CAMERA});
        }
    }
    for (const Ref<LevelEntSupernova>& nova : Spawned<LevelEntSupernova>("supernova")) {
        if (nova->CurrentState() == LevelEntSupernova::State::DONE || !Sees(nova->Owner()->Position().y)) continue;
        for (const Ref<Collider2D>& shape : shapes(nova->Collision())) {
            m_hazards.push_back({{}, {}, nova, shape, Motion::WITH_CAMERA});
        }
    }
}

bool RunPilot::Sees(float y) const {
    if (m_settings.sight <= 0) return true;
    const Ref<GameCamera> camera = Game::Camera();
    const float screen = camera ? camera->GetWorldSize().y : GameCamera::STANDARD_WORLD_HEIGHT;
    return y < m_at.y + m_settings.sight * screen;
}

bool RunPilot::Touches(const Outline& outline, Vec2 point, float reach) {
    // Pieces overlap a point within a hair of their edge.
    constexpr float SKIN = 0.05f;
    const float far = reach + SKIN;
    if (point.x < outline.box.x - far || point.y < outline.box.y - far ||
        point.x > outline.box.x + outline.box.width + far || point.y > outline.box.y + outline.box.height + far) {
        return false;
    }
    const auto inside = [&outline](Vec2 p) {
        const ConvexShape probe = ConvexShape::Circle(p - outline.origin, 0.0f);
        return std::ranges::any_of(outline.pieces,
                                   [&probe](const ConvexShape& piece) { return piece.Overlaps(probe, {}); });
    };
    return inside(point) || inside(point + Vec2(reach, 0)) || inside(point - Vec2(reach, 0)) ||
           inside(point + Vec2(0, reach)) || inside(point - Vec2(0, reach));
}

RunPilot::Outline RunPilot::OutlineOf(const Ref<Collider2D>& shape) {
    Outline outline{shape->Pieces(), shape->Owner()->Position2D(), {}};
    const Rect box = ConvexShape::BoxAround(outline.pieces);
    outline.box = {box.x + outline.origin.x, box.y + outline.origin.y, box.width, box.height};
    return outline;
}

void RunPilot::Foresee(float t) {
    m_then = t;
    m_gatesThen.clear();
    for (const Gate& gate : m_gates) {
        if (!gate.entity || !gate.entity->IsSpawned()) continue;
        // Its halves close until each stands at least 1.4 from the middle; the fish keeps off their ends.
        m_gatesThen.push_back(
            {&gate, Vec2(gate.entity->PredictPosition(t)), std::min(gate.entity.As<LevelEntGate>()->HalfGap(), 1.4f)});
    }
    m_foreseen.clear();
    const float clear = m_settings.clearance;
    for (const Hazard& hazard : m_hazards) {
        if (!hazard.entity || !hazard.entity->IsSpawned()) continue;
        const auto moved = [&] { return Vec2(hazard.entity->PredictPosition(t) - hazard.entity->Owner()->Position()); };
        switch (hazard.motion) {
            case Motion::DRIFTS:
                if (hazard.shape) {
                    m_foreseen.push_back({Foreseen::Test::SHAPE, &hazard, moved(), {}});
                } else {
                    m_foreseen.push_back(
                        {Foreseen::Test::BOX, &hazard, hazard.centre + moved(), hazard.extents + Vec2(clear)});
                }
                break;
            case Motion::WARNS:
                if (std::abs(t - hazard.fires) > FIRE_MARGIN) break;
                m_foreseen.push_back({Foreseen::Test::BAND, &hazard, hazard.centre, Vec2(hazard.extents.x + clear, 0)});
                break;
            case Motion::WITH_CAMERA:
                // The camera rises with the fish: where the fish will be against it is where it is against it now.
                m_foreseen.push_back({Foreseen::Test::SHAPE, &hazard, {0, m_speed * t}, {}});
                break;
            case Motion::ORBITS: {
                const Vec2 centre(hazard.entity->Owner()->Position());
                const Vec2 then(hazard.entity->PredictPosition(t));
                const float turn = glm::radians(hazard.spin * t);
                const Vec2 arm = hazard.centre - centre;
                const Vec2 part = then + Vec2(arm.x * std::cos(turn) - arm.y * std::sin(turn),
                                              arm.x * std::sin(turn) + arm.y * std::cos(turn));
                m_foreseen.push_back(
                    {Foreseen::Test::ROUND, &hazard, part, Vec2(std::max(hazard.extents.x, hazard.extents.y) + clear)});
                break;
            }
            case Motion::PULSES: {
                // Its flash fades over a quarter second, but only the step in which the pulse begins kills. The fish
                // and a falling beam close by most of a unit in one step of the plan, so the beam is not looked at
                // then but at the pulse nearest it, and a little either side, each against where the fish is then.
                const float period = LevelEntHazard::BEAM_PERIOD;
                const float phase = std::fmod(m_now + t, period);
                const float pulse = phase < period * 0.5f ? t - phase : t - phase + period;
                if (std::abs(pulse - t) > STEP_SECONDS * 0.5f) break;
                for (float at = pulse - BEAT_MARGIN; at <= pulse + Time::FixedDelta() + BEAT_MARGIN; at += BEAT_STEP) {
                    const Vec2 beam(hazard.entity->PredictPosition(at) - hazard.entity->Owner()->Position());
                    m_foreseen.push_back({Foreseen::Test::SHAPE, &hazard, beam + Vec2(0, m_speed * (t - at)), {}});
                }
                break;
            }
            case Motion::FIRES_COLUMN:
                if (std::abs(t - hazard.fires) > FIRE_MARGIN) break;
                m_foreseen.push_back({Foreseen::Test::COLUMN, &hazard, {}, {}});
                break;
        }
    }
    m_pickupsThen.clear();
    // Stars drift, and a frenzy's fall: what counts is where one will be then, within reach of the fish's height.
    if (t <= m_settings.pickupHorizon) {
        const float y = m_at.y + m_speed * t;
        for (const Pickup& pickup : m_pickups) {
            const Vec2 then = pickup.at + pickup.velocity * t;
            // One that means a detour is let go, unless the pilot goes for anything.
            if (m_settings.pickupReach > 0 && std::abs(then.x - m_at.x) > m_settings.pickupReach) continue;
            if (std::abs(then.y - y) < CATCH_REACH) m_pickupsThen.push_back(then);
        }
    }
}

bool RunPilot::Hits(Vec2 point, float margin) const {
    for (const GateThen& then : m_gatesThen) {
        const Vec2 d = point - then.at;
        const Gate& gate = *then.gate;
        const float signedAlong = glm::dot(d, gate.along);
        if (!(signedAlong < 0 ? gate.left : gate.right)) continue;
        const float along = std::abs(signedAlong);
        const float off = std::abs(d.x * -gate.along.y + d.y * gate.along.x);
        if (off < 0.75f + margin && along > then.halfGap - 0.45f - margin && along < then.halfGap + 6.0f) return true;
    }
    const float c = m_settings.clearance * 0.7f + margin;
    for (const Foreseen& foreseen : m_foreseen) {
        const Hazard& hazard = *foreseen.hazard;
        switch (foreseen.test) {
            case Foreseen::Test::BOX:
                if (std::abs(point.x - foreseen.at.x) < foreseen.reach.x + margin &&
                    std::abs(point.y - foreseen.at.y) < foreseen.reach.y + margin) {
                    return true;
                }
                break;
            case Foreseen::Test::BAND:
                if (std::abs(point.x - foreseen.at.x) < foreseen.reach.x + margin) return true;
                break;
            case Foreseen::Test::SHAPE:
                if (Touches(hazard.outline, point - foreseen.at, c)) return true;
                break;
            case Foreseen::Test::ROUND:
                if (glm::length(point - foreseen.at) < foreseen.reach.x + margin) return true;
                break;
            case Foreseen::Test::COLUMN: {
                // Its column is as wide now as its growth so far: scaled about the hazard, at the fish's height now.
                const Vec2 at{hazard.centre.x + (point.x - hazard.centre.x) / hazard.scale,
                              hazard.outline.box.y + hazard.outline.box.height * 0.5f};
                if (Touches(hazard.outline, at, c)) return true;
                break;
            }
        }
    }
    return false;
}

float RunPilot::Reward(Vec2 point) const {
    float reward = 0;
    for (const Vec2& then : m_pickupsThen) {
        const float off = glm::length(then - point);
        if (off < CATCH_REACH) reward += m_settings.pickupPull * (1.0f - 0.5f * off / CATCH_REACH) / (0.3f + m_then);
    }
    return reward;
}

void RunPilot::Plan() {
    Look();
    const float centre = FishWorld::PlayColumnCentre();
    const float half = FishWorld::PlayWidth() * 0.5f - Fish::SCREEN_COLLISION_RADIUS;
    std::vector<float> lanes;
    for (float x = centre - half; x <= centre + half + 0.01f; x += LANE_STEP) lanes.push_back(x);
    const size_t width = lanes.size();
    const int steps = std::max(2, static_cast<int>(std::ceil(m_settings.horizon / STEP_SECONDS)));
    const int stride = std::max(1, static_cast<int>(m_settings.lateralSpeed * STEP_SECONDS / LANE_STEP));
    const float pickupsCount = m_settings.seekHazards ? 0.0f : 1.0f;

    // What each lane costs at each step: a hazard met, sooner counting more than later, since later ones can still be
    // got round; too little room; straying from the plan before; less what it pays.
    std::vector<float> cost(width * static_cast<size_t>(steps + 1), 0.0f);
    std::vector<uint8_t> hit(cost.size(), 0);
    for (int k = 1; k <= steps; ++k) {
        const float t = static_cast<float>(k) * STEP_SECONDS;
        const float prior = k < static_cast<int>(m_path.size()) ? m_path[static_cast<size_t>(k)] : m_at.x;
        Foresee(t);
        for (size_t i = 0; i < width; ++i) {
            const Vec2 point{lanes[i], m_at.y + m_speed * t};
            const size_t n = static_cast<size_t>(k) * width + i;
            float c = 0;
            hit[n] = Hits(point, 0);
            if (m_settings.seekHazards) {
                c -= hit[n] ? HIT_COST / (0.5f + t) : 0.0f;
            } else {
                c += hit[n] ? HIT_COST / (0.5f + t) : 0.0f;
                c += !hit[n] && Hits(point, ROOMY_MARGIN) ? TIGHT_COST / (0.5f + t) : 0.0f;
            }
            c += LANE_LOYALTY * std::abs(lanes[i] - prior);
            c -= pickupsCount * Reward(point);
            cost[n] = c;
        }
    }
    // The best way on from each lane at each step, from the end of the horizon back; at the end, a lane near the middle
    // leaves most ways open.
    std::vector<float> best(cost.size(), 0.0f);
    std::vector<int> next(cost.size(), -1);
    for (size_t i = 0; i < width; ++i) {
        const size_t n = static_cast<size_t>(steps) * width + i;
        best[n] = cost[n] + 0.1f * std::abs(lanes[i] - centre);
    }
    for (int k = steps - 1; k >= 1; --k) {
        for (size_t i = 0; i < width; ++i) {
            const size_t n = static_cast<size_t>(k) * width + i;
            float chosen = std::numeric_limits<float>::max();
            for (int j = std::max(0, static_cast<int>(i) - stride);
                 j <= std::min(static_cast<int>(width) - 1, static_cast<int>(i) + stride); ++j) {
                const size_t m = static_cast<size_t>(k + 1) * width + static_cast<size_t>(j);
                // Going sideways costs a little: a straight line is easier to hold.
                const float through = best[m] + 0.02f * std::abs(lanes[static_cast<size_t>(j)] - lanes[i]);
                if (through < chosen) {
                    chosen = through;
                    next[n] = j;
                }
            }
            best[n] = cost[n] + chosen;
        }
    }
    // The first step: the lanes that the fish can get to from where it is.
    int first = -1;
    float chosen = std::numeric_limits<float>::max();
    const float step = m_settings.lateralSpeed * STEP_SECONDS;
    for (size_t i = 0; i < width; ++i) {
        if (std::abs(lanes[i] - m_at.x) > step + LANE_STEP * 0.5f) continue;
        const float through = best[width + i] + 0.02f * std::abs(lanes[i] - m_at.x);
        if (through < chosen) {
            chosen = through;
            first = static_cast<int>(i);
        }
    }
    if (first < 0) {
        // Off the lanes, at an edge: the nearest one.
        first = 0;
        for (size_t i = 0; i < width; ++i) {
            if (std::abs(lanes[i] - m_at.x) < std::abs(lanes[static_cast<size_t>(first)] - m_at.x))
                first = static_cast<int>(i);
        }
    }
    m_path.assign(1, m_at.x);
    m_pathHits = false;
    for (int k = 1, i = first; k <= steps && i >= 0; ++k) {
        const size_t n = static_cast<size_t>(k) * width + static_cast<size_t>(i);
        m_path.push_back(lanes[static_cast<size_t>(i)]);
        m_pathHits = m_pathHits || hit[n];
        i = next[n];
    }
}

float RunPilot::ChooseLane() {
    if (!Player()) return 0;
    Plan();
    if (m_pathHits && !m_settings.seekHazards) ++m_tightSpots;
    // A moment on: the finger leads the fish by about the time that it takes to answer.
    m_lastLane = m_path[std::min<size_t>(2, m_path.size() - 1)];
    return m_lastLane;
}

float RunPilot::Aim() {
    const float lane = ChooseLane();
    if (m_settings.reaction <= 0 && m_settings.misjudge <= 0) return lane;
    if (m_settings.misjudge > 0 && --m_aimFrames <= 0) {
        // Now and then the player sees the gap a little to one side of where it is.
        m_aimOff = std::uniform_real_distribution<float>(-m_settings.misjudge, m_settings.misjudge)(m_draws);
        m_aimFrames = std::uniform_int_distribution<int>(20, 50)(m_draws);
    }
    m_lanesSeen.push_back(lane + m_aimOff);
    // Until the first way seen reaches the hand, the fish goes on as it goes.
    const size_t late = static_cast<size_t>(std::lround(m_settings.reaction * 60));
    if (m_lanesSeen.size() <= late) return m_at.x;
    const float then = m_lanesSeen.front();
    m_lanesSeen.pop_front();
    return then;
}

void RunPilot::Hold() {
    m_finger = {Screen::Width() * 0.5f, Screen::Height() * FINGER_HEIGHT};
    Input::Inject::Press(m_finger);
    m_holding = true;
    m_runFrames(1);
}

void RunPilot::Lift() {
    if (!m_holding) return;
    Input::Inject::Release(m_finger);
    m_holding = false;
    m_runFrames(1);
}

double RunPilot::Fly(double seconds, const std::function<bool()>& stop) {
    double flown = 0;
    const double frame = 1.0 / 60;
    Vec2 last{0};
    while (flown < seconds && Player() && !(stop && stop())) {
        if (!m_holding) Hold();
        const Ref<Fish> fish = Player();
        if (!fish) break;
        last = fish->GetCenteredPos();
        // Where the fish is heading, a quarter of a second on, against where it should be.
        // The finger sets how fast the fish crosses, which should match the pace the lanes were judged at.
        const float to = Aim() - fish->GetCenteredPos().x;
        const float pace = Math::Clamp(to * m_settings.approach, -m_settings.lateralSpeed, m_settings.lateralSpeed);
        // The same slide steers less on a denser screen.
        const float density = FishWorld::ScaledDpi() / REFERENCE_DPI;
        const float slide = m_settings.maxSlide * density;
        const float step = Math::Clamp((pace - fish->Velocity3().x) * m_settings.gain * density, -slide, slide);
        const float width = static_cast<float>(Screen::Width());
        if (m_finger.x + step < width * 0.05f || m_finger.x + step > width * 0.95f) {
            // Out of room for the finger: lift it and put it down in the middle again.
            Lift();
            continue;
        }
        m_finger.x += step;
        if (getenv("PILOT_TRACE")) {
            std::printf("y %.2f x %.2f lane %.2f vx %.2f finger %.0f hazards %zu blocked %d\n",
                        fish->GetCenteredPos().y, fish->GetCenteredPos().x, m_lastLane, fish->Velocity3().x, m_finger.x,
                        m_hazards.size(), m_pathHits ? 1 : 0);
            for (const Gate& g : m_gates) {
                if (g.entity)
                    std::printf("   gate %.2f %.2f dir %.2f %.2f half %.2f\n", g.entity->Owner()->Position().x,
                                g.entity->Owner()->Position().y, g.along.x, g.along.y,
                                g.entity.As<LevelEntGate>()->HalfGap());
            }
            const std::vector<Ref<EntityBase>>* pickups = nullptr;
            if (Game::Entities()->GetActiveEntities("pickup", pickups)) {
                for (const Ref<EntityBase>& p : *pickups) {
                    const Vec3 at = p->Owner()->Position();
                    std::printf("   p %.2f %.2f v %.2f %.2f\n", at.x, at.y, p->Velocity3().x, p->Velocity3().y);
                }
            }
            for (const Hazard& h : m_hazards) {
                const Vec3 p1 = h.entity ? h.entity->PredictPosition(0.5f) : Vec3(0);
                std::printf("   h %.2f %.2f ext %.2f %.2f in0.5 %.2f %.2f\n", h.centre.x, h.centre.y, h.extents.x,
                            h.extents.y, p1.x, p1.y);
            }
        }
        Input::Inject::Move(m_finger);
        m_runFrames(1);
        flown += frame;
    }
    if (!Player() && getenv("PILOT_DEBUG")) {
        std::array<Ref<Collider2D>, 8> hits;
        const int count = Physics::OverlapCircle(last, 2.0f, hits, Layers::GetMask(Layers::LayerIds::Death));
        const Ref<Level> level = LevelWorld::Level();
        const Ref<LevelZone> zone = level ? level->GetCurrentZone() : nullptr;
        std::printf("died at %.2f %.2f, lane %.2f, in %s\n", last.x, last.y, m_lastLane,
                    zone ? zone->Id().c_str() : "no zone");
        for (int i = 0; i < count; ++i) {
            const Vec3 p = hits[i]->Owner()->Position();
            std::printf("  %s at %.2f %.2f\n", hits[i]->Owner()->Name().c_str(), p.x, p.y);
        }
        // A beam is deadly for a single step, so it is gone from the overlap by now: the near ones are told apart.
        for (const Ref<LevelEntHazard>& hazard : Spawned<LevelEntHazard>("basicHazard")) {
            const Vec3 p = hazard->Owner()->Position();
            if (hazard->Template()->Behaviour() != TemplateHazard::BehaviourType::BEAM || std::abs(p.y - last.y) > 3)
                continue;
            const Mat4& world = hazard->PolyCollider()->Owner()->LocalToWorld();
            const Vec4 left = world * Vec4(-1, 0, 0, 1), right = world * Vec4(1, 0, 0, 1);
            std::printf("  beam at %.2f %.2f, rising %.3f a unit across, falling %.2f, beat %.3f\n", p.x, p.y,
                        (right.y - left.y) / (right.x - left.x), -hazard->Velocity3().y,
                        std::fmod(FixedTime(), LevelEntHazard::BEAM_PERIOD));
        }
    }
    return flown;
}
