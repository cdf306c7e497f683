#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Collider2D;
class LevelEntBase;


/// Plays a run the way a player does: one finger held low on the screen and slid sideways. Each frame it looks at the
/// lanes ahead of the fish, keeps clear of what kills and leans toward what pays, and slides the finger to get there.
/// When the finger nears an edge of the screen it lifts and comes down again in the middle.
class RunPilot {
public:
    struct Settings {
        float lookAhead = 4.0f;      ///< World units ahead of the fish that count.
        float clearance = 0.7f;      ///< How near a hazard a lane may pass.
        float pickupPull = 1.0f;     ///< How much the pickups ahead are worth against a straight line.
        float pickupHorizon = 1.2f;  ///< Seconds ahead within which a pickup is reckoned with.
        bool seekHazards = false;    ///< Swims into danger instead, for the deaths.
        float gain = 6.0f;           ///< Pixels of finger a frame for a unit a second of crossing speed still wanted.
        float approach = 5.0f;       ///< Crossing speed wanted, a second, for each world unit still to go.
        float maxSlide = 30.0f;      ///< The most pixels a frame that the finger slides.
        float lateralSpeed = 7.0f;   ///< World units a second that the fish is reckoned to cross at.
    };

    /// `runFrames` plays that many frames of the game, as a journey does.
    RunPilot(std::function<void(int)> runFrames, Settings settings);
    explicit RunPilot(std::function<void(int)> runFrames) : RunPilot(std::move(runFrames), Settings()) {}
    /// A finger still down is lifted, or the next tap of the journey would be taken for a slide of it.
    ~RunPilot();
    RunPilot(const RunPilot&) = delete;
    RunPilot& operator=(const RunPilot&) = delete;

    /// Flies until `stop` says so, or the fish is gone, or the seconds have run out; gives the seconds flown.
    double Fly(double seconds, const std::function<bool()>& stop = {});
    /// The lane that the pilot wants now, in world x.
    float ChooseLane() const;
    void Lift();
    bool Holding() const { return m_holding; }
    /// Frames in which a lane that the pilot wanted was blocked all the way.
    int TightSpots() const { return m_tightSpots; }

private:
    /// A gate closes to a gap as the fish comes; the pilot aims for where that gap will be.
    struct Gate {
        Ref<LevelEntBase> entity;
        Vec2 along;  ///< The direction of its halves.
        bool left = true, right = true;  ///< Which halves it has.
    };
    struct Hazard {
        Vec2 centre, extents;
        Ref<LevelEntBase> entity;
        Ref<Collider2D> shape;  ///< Tested as it is, for what is too long to stand for by its box.
    };
    /// Takes in the hazards ahead, and how they move.
    void Look();
    /// Lasers that have not fired yet, which no collider shows.
    void LookForLasers(Vec2 at);
    /// How soon and how surely the lane meets something that kills; `margin` widens every hazard.
    float Danger(float x, float margin = 0) const;
    float Reward(float x) const;
    void Hold();

    std::function<void(int)> m_runFrames;
    Settings m_settings;
    Vec2 m_finger{0};
    bool m_holding = false;
    mutable int m_tightSpots = 0;
    mutable float m_lastLane = 0;
    std::vector<Hazard> m_hazards;
    std::vector<Gate> m_gates;
};
