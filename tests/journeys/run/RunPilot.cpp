#include "journeys/run/RunPilot.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "foundation/scene/Layers.h"
#include "game/Game.h"
#include "engine/input/Input.h"
#include "level/Level.h"
#include "level/LevelEntBase.h"
#include "level/entities/LevelEntGate.h"
#include "level/entities/LevelEntHazard.h"
#include "level/entities/LevelEntLaser.h"
#include "level/generator/TemplateHazard.h"
#include "level/entities/LevelEntPickup.h"
#include "level/entities/LevelWorld.h"
#include "level/generator/LevelZone.h"
#include "world/entities/EntityManager.h"
#include "world/fish/Fish.h"
#include "world/fish/FishWorld.h"

namespace {

constexpr float FINGER_HEIGHT = 0.1f;  ///< Of the screen's height: well inside the zone that steers.
constexpr float LANE_STEP = 0.25f;
constexpr float DANGER_WEIGHT = 10.0f;  ///< Of a hazard met against a pickup taken.
constexpr float LANE_LOYALTY = 0.6f;    ///< How much better another lane must be for the pilot to change its mind.
constexpr float CATCH_REACH = 0.7f;  ///< World units between the fish and a pickup that it still takes.
/// World units beyond the look-ahead in which gates still count.
constexpr float GATE_EXTRA_LOOK = 2.5f;
/// Half the length of a laser's line at its longest, with a little to spare.
constexpr float LASER_HALF_LENGTH = 0.8f;

Ref<Fish> Player() {
    const Ref<Fish> fish = Game::Player();
    return fish && fish->IsSpawned() ? fish : nullptr;
}

}  // namespace

RunPilot::RunPilot(std::function<void(int)> runFrames, Settings settings)
    : m_runFrames(std::move(runFrames)), m_settings(settings) {
    // For tuning by hand: PILOT_GAIN=8 ./test RunJourney flies every run of the journey with that gain.
    if (const char* g = getenv("PILOT_GAIN")) m_settings.gain = std::atof(g);
    if (const char* g = getenv("PILOT_SLIDE")) m_settings.maxSlide = std::atof(g);
    if (const char* g = getenv("PILOT_AHEAD")) m_settings.lookAhead = std::atof(g);
    if (const char* g = getenv("PILOT_CLEAR")) m_settings.clearance = std::atof(g);
    if (const char* g = getenv("PILOT_LATERAL")) m_settings.lateralSpeed = std::atof(g);
    if (const char* g = getenv("PILOT_APPROACH")) m_settings.approach = std::atof(g);
}

RunPilot::~RunPilot() {
    if (m_holding) Input::Inject::Release(m_finger);
}

void RunPilot::Look() {
    m_hazards.clear();
    m_gates.clear();
    const Ref<Fish> fish = Player();
    if (!fish) return;
    const Vec2 at = fish->GetCenteredPos();
    std::array<Ref<Collider2D>, 64> hits;
    const int count = Physics::OverlapCircle({FishWorld::PlayColumnCentre(), at.y + 3.0f}, 12.0f, hits,
                                             Layers::GetMask(Layers::LayerIds::Death));
    for (int i = 0; i < count; ++i) {
        const Bounds bounds = hits[static_cast<size_t>(i)]->WorldBounds();
        const Ref<Collider2D> collider = hits[static_cast<size_t>(i)];
        const Ref<LevelEntBase> entity = collider->Owner()->GetComponentInParent<LevelEntBase>();
        if (const Ref<LevelEntGate> gate = entity.As<LevelEntGate>()) {
            const bool seen = std::ranges::any_of(m_gates, [&](const Gate& g) { return g.entity == entity; });
            // A gate near an edge of the column has only the half that reaches across.
            const auto half = [&gate](const char* name) {
                const Ref<SceneObject> side = gate->Owner()->Find(name);
                return side && side->ActiveSelf();
            };
            if (!seen) m_gates.push_back({entity, Vec2(gate->Owner()->Rotation() * Vec3(1, 0, 0)), half("left"), half("right")});
            continue;
        }
        if (std::max(bounds.Extents().x, bounds.Extents().y) > 2.5f) {
            // A beam or a long wall: its own shape, where it is now.
            m_hazards.push_back({Vec2(bounds.center), Vec2(bounds.Extents()), entity, collider});
        } else if (entity && hits[static_cast<size_t>(i)]->Owner() != entity->Owner()) {
            // A part of a hazard may swing round it: the pilot keeps clear of the whole round.
            const Vec2 centre(entity->Owner()->Position());
            const float reach = glm::length(Vec2(bounds.center) - centre) + std::max(bounds.Extents().x, bounds.Extents().y);
            m_hazards.push_back({centre, Vec2(reach), entity, nullptr});
        } else {
            m_hazards.push_back({Vec2(bounds.center), Vec2(bounds.Extents()), entity, nullptr});
        }
    }
    LookForLasers(at);
}

void RunPilot::LookForLasers(Vec2 at) {
    // A laser has no collider until it fires, level with the fish, as its hazard comes down to the fish's height: the
    // player sees its line drawn at the fish's height all the while, and keeps off that line's middle.
    const std::vector<Ref<EntityBase>>* hazards = nullptr;
    if (!Game::Entities()->GetActiveEntities("basicHazard", hazards)) return;
    for (const Ref<EntityBase>& entity : *hazards) {
        const Ref<LevelEntHazard> hazard = entity.As<LevelEntHazard>();
        if (!hazard || !hazard->Template() || hazard->Template()->Behaviour() != TemplateHazard::BehaviourType::LASER) continue;
        const Vec2 centre(hazard->Owner()->Position());
        if (centre.y < at.y - 1 || centre.y > at.y + 15) continue;
        m_hazards.push_back({centre, Vec2(LASER_HALF_LENGTH, 0.3f), hazard, nullptr});
    }
    // A laser column warns, a screen tall, before it fires: the fish keeps out of the band it will fire down.
    const std::vector<Ref<EntityBase>>* columns = nullptr;
    if (!Game::Entities()->GetActiveEntities("laser", columns)) return;
    for (const Ref<EntityBase>& entity : *columns) {
        const Ref<LevelEntLaser> column = entity.As<LevelEntLaser>();
        if (!column || column->Popped()) continue;
        const float halfWidth = 0.08f * std::abs(column->Owner()->LossyScale().x) + 0.1f;
        m_hazards.push_back({Vec2(column->Owner()->Position().x, at.y), Vec2(halfWidth, 30.0f), nullptr, nullptr});
    }
}

float RunPilot::Danger(float x, float margin) const {
    const Ref<Fish> fish = Player();
    if (!fish) return 0;
    const Vec2 at = fish->GetCenteredPos();
    const float speed = std::max(FishWorld::LevelSpeed(), 1.0f);
    float danger = 0;
    // Where the fish will be on its way over to this lane, against where each hazard will be then; nearer rows weigh
    // more, since there is less time to get round them.
    const float across = x - at.x;
    // A gate's wall reaches across the column and, tilted, rises toward one side: the pilot looks further for it, so
    // as to be on the side of its gap in time.
    const float gateAhead = m_settings.lookAhead + GATE_EXTRA_LOOK;
    for (float ahead = 0.2f; ahead <= gateAhead; ahead += 0.3f) {
        const float t = ahead / speed;
        const float reach = m_settings.lateralSpeed * std::max(t - 0.1f, 0.0f);
        const Vec2 point{at.x + std::clamp(across, -reach, reach), at.y + ahead};
        bool hit = false;
        for (const Gate& gate : m_gates) {
            if (!gate.entity || !gate.entity->IsSpawned()) continue;
            // Its halves close until each stands at least 1.4 from the middle; the fish keeps off their ends.
            const float halfGap = std::min(gate.entity.As<LevelEntGate>()->HalfGap(), 1.4f);
            const Vec2 d = point - Vec2(gate.entity->PredictPosition(t));
            const float signedAlong = glm::dot(d, gate.along);
            if (!(signedAlong < 0 ? gate.left : gate.right)) continue;
            const float along = std::abs(signedAlong);
            const float off = std::abs(d.x * -gate.along.y + d.y * gate.along.x);
            if (off < 0.75f + margin && along > halfGap - 0.45f - margin && along < halfGap + 6.0f) hit = true;
        }
        if (hit) {
            danger += 10.0f / (0.3f + ahead);
            continue;
        }
        if (ahead > m_settings.lookAhead) continue;
        for (const Hazard& hazard : m_hazards) {
            if (hazard.shape) {
                const float c = m_settings.clearance * 0.7f + margin;
                if (hazard.shape->OverlapPoint(point) || hazard.shape->OverlapPoint(point + Vec2(c, 0)) ||
                    hazard.shape->OverlapPoint(point - Vec2(c, 0)) || hazard.shape->OverlapPoint(point + Vec2(0, c))) {
                    danger += 10.0f / (0.3f + ahead);
                    break;
                }
                continue;
            }
            // A part of a hazard moves with its entity.
            const Vec2 then = hazard.centre + (hazard.entity ? Vec2(hazard.entity->PredictPosition(t) -
                                                                    hazard.entity->Owner()->Position())
                                                             : Vec2(0));
            if (std::abs(point.x - then.x) < hazard.extents.x + m_settings.clearance + margin &&
                std::abs(point.y - then.y) < hazard.extents.y + m_settings.clearance + margin) {
                danger += 10.0f / (0.3f + ahead);
                break;
            }
        }
    }
    return danger;
}

float RunPilot::Reward(float x) const {
    const Ref<Fish> fish = Player();
    const std::vector<Ref<EntityBase>>* pickups = nullptr;
    if (!fish || !Game::Entities()->GetActiveEntities("pickup", pickups)) return 0;
    const Vec2 at = fish->GetCenteredPos();
    const float speed = std::max(FishWorld::LevelSpeed(), 1.0f);
    float reward = 0;
    for (const Ref<EntityBase>& entity : *pickups) {
        // Stars drift, and a frenzy's fall: what counts is where one will be when the fish's row meets it.
        const Vec3 p = entity->Owner()->Position();
        const Vec3 v = entity->Velocity3();
        const float closing = speed - v.y;
        const float ahead = p.y - at.y;
        if (closing < 0.5f || ahead < -CATCH_REACH) continue;
        const float t = std::max(ahead, 0.0f) / closing;
        if (t > m_settings.pickupHorizon) continue;
        const float meet = p.x + v.x * t;
        // One that the fish cannot get across to in time is not worth leaning toward.
        if (std::abs(meet - at.x) > m_settings.lateralSpeed * std::max(t - 0.1f, 0.0f) + CATCH_REACH) continue;
        // The soonest counts most, so that the fish takes what it can reach first.
        const float off = std::abs(meet - x);
        if (off < CATCH_REACH) reward += m_settings.pickupPull * (1.0f - 0.5f * off / CATCH_REACH) / (0.3f + t);
    }
    return reward;
}

float RunPilot::ChooseLane() const {
    const Ref<Fish> fish = Player();
    if (!fish) return 0;
    const_cast<RunPilot*>(this)->Look();
    const float here = fish->GetCenteredPos().x;
    const float centre = FishWorld::PlayColumnCentre();
    const float half = FishWorld::PlayWidth() * 0.5f - Fish::SCREEN_COLLISION_RADIUS;
    std::vector<float> lanes, dangers;
    for (float x = centre - half; x <= centre + half + 0.01f; x += LANE_STEP) {
        lanes.push_back(x);
        dangers.push_back(m_settings.seekHazards ? -Danger(x) : Danger(x));
    }
    const float hereDanger = Danger(here);
    const auto cost = [&](size_t i) {
        // Nothing that pays is worth a lane that meets a hazard, and a lane with room to spare beats one that only
        // just clears.
        const float worst = DANGER_WEIGHT * dangers[i];
        const float roomy = m_settings.seekHazards ? 0 : 0.3f * Danger(lanes[i], 0.45f);
        // Going far costs a little, and so does changing its mind: a straight line is easier to hold.
        return worst + roomy - Reward(lanes[i]) + 0.15f * std::abs(lanes[i] - here) + 0.1f * std::abs(lanes[i] - m_lastLane);
    };
    size_t best = 0, kept = 0;
    std::vector<float> costs;
    for (size_t i = 0; i < lanes.size(); ++i) {
        costs.push_back(cost(i));
        if (costs[i] < costs[best]) best = i;
        if (std::abs(lanes[i] - m_lastLane) < std::abs(lanes[kept] - m_lastLane)) kept = i;
    }
    // Two stars as good as each other would have the fish swing between them and take neither: it keeps to the lane
    // it chose until another is clearly better.
    if (costs[kept] <= costs[best] + LANE_LOYALTY) best = kept;
    if (hereDanger > 0 && dangers[best] != 0) ++m_tightSpots;
    m_lastLane = lanes[best];
    return lanes[best];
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
        const float to = ChooseLane() - fish->GetCenteredPos().x;
        const float pace = Math::Clamp(to * m_settings.approach, -m_settings.lateralSpeed, m_settings.lateralSpeed);
        const float step =
            Math::Clamp((pace - fish->Velocity3().x) * m_settings.gain, -m_settings.maxSlide, m_settings.maxSlide);
        const float width = static_cast<float>(Screen::Width());
        if (m_finger.x + step < width * 0.05f || m_finger.x + step > width * 0.95f) {
            // Out of room for the finger: lift it and put it down in the middle again.
            Lift();
            continue;
        }
        m_finger.x += step;
        if (getenv("PILOT_TRACE")) {
            std::printf("y %.2f x %.2f lane %.2f vx %.2f finger %.0f hazards %zu danger %.1f\n", fish->GetCenteredPos().y,
                        fish->GetCenteredPos().x, m_lastLane, fish->Velocity3().x, m_finger.x, m_hazards.size(),
                        Danger(fish->GetCenteredPos().x));
            for (const Gate& g : m_gates) {
                if (g.entity) std::printf("   gate %.2f %.2f dir %.2f %.2f half %.2f\n", g.entity->Owner()->Position().x,
                                       g.entity->Owner()->Position().y, g.along.x, g.along.y, g.entity.As<LevelEntGate>()->HalfGap());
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
                std::printf("   h %.2f %.2f ext %.2f %.2f in0.5 %.2f %.2f\n", h.centre.x, h.centre.y, h.extents.x, h.extents.y, p1.x, p1.y);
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
        std::printf("died at %.2f %.2f, lane %.2f, in %s\n", last.x, last.y, m_lastLane, zone ? zone->Id().c_str() : "no zone");
        for (int i = 0; i < count; ++i) {
            const Vec3 p = hits[i]->Owner()->Position();
            std::printf("  %s at %.2f %.2f\n", hits[i]->Owner()->Name().c_str(), p.x, p.y);
        }
    }
    return flown;
}
