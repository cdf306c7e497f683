#pragma once

#include <deque>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/ConvexShape.h"

class Collider2D;
class LevelEntBase;

/// Plays a run the way a player does: one finger held low on the screen and slid sideways. Each frame it plans the
/// fish's way over the next second or two: it foresees where every hazard will be and when it is deadly, searches the
/// paths that the fish can swim at its crossing speed for the one that keeps clear all the way, leaning toward what
/// pays only where that costs no safety, and slides the finger to follow it. When the finger nears an edge of the
/// screen it lifts and comes down again in the middle.
class RunPilot {
public:
    struct Settings {
        float clearance = 0.7f;      ///< How near a hazard a path may pass.
        float pickupPull = 1.0f;     ///< How much the pickups ahead are worth against a straight line.
        float pickupHorizon = 1.2f;  ///< Seconds ahead within which a pickup is reckoned with.
        bool seekHazards = false;    ///< Swims into danger instead, for the deaths.
        float gain = 6.0f;           ///< Pixels of finger a frame for a unit a second of crossing speed still wanted.
        float approach = 5.0f;       ///< Crossing speed wanted, a second, for each world unit still to go.
        float maxSlide = 30.0f;      ///< The most pixels a frame that the finger slides.
        float lateralSpeed = 7.0f;   ///< World units a second that the fish is reckoned to cross at.
        float horizon = 1.8f;        ///< Seconds ahead that a path is planned over.
        // How far the pilot falls short of perfect: the expert, by default, not at all.
        float reaction = 0;     ///< Seconds between seeing a way and starting to slide the finger for it.
        float sight = 0;        ///< Screen heights above the fish that it looks at; 0 for all that has come.
        float misjudge = 0;     ///< World units that its aim is off by, at most, one way or the other.
        float pickupReach = 0;  ///< World units off its way within which it goes for a pickup; 0 for any.
        unsigned seed = 1;      ///< For its misjudgements.
    };
    /// Plays as a new player does: a quarter of a second late, looking a screen and a half ahead, off in its aim by a
    /// little that the seed draws, going only for what is nearly in its way.
    static Settings Novice(unsigned seed);

    /// `runFrames` plays that many frames of the game, as a journey does.
    RunPilot(std::function<void(int)> runFrames, Settings settings);
    explicit RunPilot(std::function<void(int)> runFrames) : RunPilot(std::move(runFrames), Settings()) {}
    /// A finger still down is lifted, or the next tap of the journey would be taken for a slide of it.
    ~RunPilot();
    RunPilot(const RunPilot&) = delete;
    RunPilot& operator=(const RunPilot&) = delete;

    /// Flies until `stop` says so, or the fish is gone, or the seconds have run out; gives the seconds flown.
    double Fly(double seconds, const std::function<bool()>& stop = {});
    /// The lane that the pilot wants now, in world x: where its plan has the fish a moment on.
    float ChooseLane();
    void Lift();
    /// The lane that the finger steers for now: the one chosen a reaction time ago, as misjudged then.
    float Aim();
    bool Holding() const { return m_holding; }
    /// Frames in which even the best path ahead met a hazard.
    int TightSpots() const { return m_tightSpots; }

private:
    /// A gate closes to a gap as the fish comes; the pilot aims for where that gap will be.
    struct Gate {
        Ref<LevelEntBase> entity;
        Vec2 along;                      ///< The direction of its halves.
        bool left = true, right = true;  ///< Which halves it has.
    };
    /// How a hazard moves and when it kills.
    enum class Motion {
        DRIFTS,        ///< Deadly now, and moves with its entity.
        WITH_CAMERA,   ///< Rides with the camera, so it keeps its height against the fish; deadly until it is spent.
        WARNS,         ///< Stands still against the camera, and is deadly only about the moment that it fires.
        PULSES,        ///< Stays where it is, deadly only in the flash of its beat.
        FIRES_COLUMN,  ///< Fires a column down the screen as the fish reaches its height; `scale` widens it to its
                       ///< last.
        ORBITS,  ///< A part of a ring that turns about its entity at `spin` degrees a second, deadly all the while.
    };
    /// A collider's shape as it stands when the pilot looks, kept so that the plan tests it without asking again.
    struct Outline {
        std::vector<ConvexShape> pieces;  ///< About `origin`.
        Vec2 origin{0};
        Rect box;  ///< In the world, around every piece.
    };
    struct Hazard {
        Vec2 centre, extents;
        Ref<LevelEntBase> entity;
        Ref<Collider2D> shape;  ///< Tested as it is, for what is too long to stand for by its box.
        Motion motion = Motion::DRIFTS;
        float scale = 1;    ///< Across, how much wider it will be when it fires than it is now.
        float fires = 0;    ///< Seconds until it fires, of what fires.
        float spin = 0;     ///< Degrees a second about the entity, of a part of a ring.
        Outline outline{};  ///< Of `shape`.
    };
    struct Pickup {
        Vec2 at, velocity;
    };
    /// A hazard as it will be at one step of the plan: how it is tested at each lane of that step.
    struct Foreseen {
        enum class Test { BOX, SHAPE, COLUMN, BAND, ROUND } test;
        const Hazard* hazard;
        Vec2 at;     ///< BOX and ROUND: where it will be; SHAPE: how far the fish's point is shifted back onto it now.
        Vec2 reach;  ///< BOX: its extents with the clearance; BAND: across; ROUND: its radius with the clearance.
    };
    /// A gate as it will be at one step of the plan.
    struct GateThen {
        const Gate* gate;
        Vec2 at;
        float halfGap;
    };
    /// Takes in the hazards and pickups ahead, and how they move.
    void Look();
    void LookForComing();
    static Outline OutlineOf(const Ref<Collider2D>& shape);
    /// Whether something at that height is within the pilot's sight.
    bool Sees(float y) const;
    /// Whether `point`, or a point `reach` from it in any of the four directions, lies in the shape.
    static bool Touches(const Outline& outline, Vec2 point, float reach);
    /// Where every hazard, gate and pickup will be, and which hazards will kill, `t` seconds on.
    void Foresee(float t);
    /// Whether the fish at `point`, at the step last foreseen, would touch a hazard kept `margin` wider than it is.
    bool Hits(Vec2 point, float margin) const;
    /// What the pickups that the fish meets at `point`, at the step last foreseen, are worth.
    float Reward(Vec2 point) const;
    /// The best path over the horizon: a lane for each step of it.
    void Plan();
    void Hold();

    std::function<void(int)> m_runFrames;
    Settings m_settings;
    Vec2 m_finger{0};
    bool m_holding = false;
    int m_tightSpots = 0;
    float m_lastLane = 0;
    std::vector<Hazard> m_hazards;
    std::vector<Gate> m_gates;
    std::vector<Pickup> m_pickups;
    float m_then = 0;  ///< The step last foreseen, in seconds on.
    std::vector<Foreseen> m_foreseen;
    std::vector<GateThen> m_gatesThen;
    std::vector<Vec2> m_pickupsThen;
    Vec2 m_at{0};               ///< The fish, when the pilot last looked.
    float m_speed = 1;          ///< How fast the fish rises.
    float m_now = 0;            ///< The fixed-step clock that beats time their pulses by.
    std::vector<float> m_path;  ///< The lane at each step of the plan; the first is where the fish is.
    bool m_pathHits = false;
    std::deque<float> m_lanesSeen;  ///< The lanes chosen over the last reaction time, the oldest first.
    std::mt19937 m_draws;
    float m_aimOff = 0;   ///< Of the misjudgement now.
    int m_aimFrames = 0;  ///< Until the misjudgement is drawn again.
};
