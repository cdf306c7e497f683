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
        bool seekHazards = false;    ///< Swims into danger instead, for the deaths.
        float gain = 8.0f;           ///< Pixels of finger a frame for a world unit of distance still to go.
        float maxSlide = 30.0f;      ///< The most pixels a frame that the finger slides.
    };

    /// `runFrames` plays that many frames of the game, as a journey does.
    RunPilot(std::function<void(int)> runFrames, Settings settings);
    explicit RunPilot(std::function<void(int)> runFrames) : RunPilot(std::move(runFrames), Settings()) {}

    /// Flies until `stop` says so, or the fish is gone, or the seconds have run out; gives the seconds flown.
    double Fly(double seconds, const std::function<bool()>& stop = {});
    /// The lane that the pilot wants now, in world x.
    float ChooseLane() const;
    void Lift();
    bool Holding() const { return m_holding; }
    /// Frames in which a lane that the pilot wanted was blocked all the way.
    int TightSpots() const { return m_tightSpots; }

private:
    struct Hazard {
        Vec2 centre, extents;
        Ref<LevelEntBase> entity;
        Ref<Collider2D> shape;  ///< Tested as it is, for what is too long to stand for by its box.
    };
    /// Takes in the hazards ahead, and how they move.
    void Look();
    float Danger(float x) const;
    float Reward(float x) const;
    void Hold();

    std::function<void(int)> m_runFrames;
    Settings m_settings;
    Vec2 m_finger{0};
    bool m_holding = false;
    mutable int m_tightSpots = 0;
    mutable float m_lastLane = 0;
    std::vector<Hazard> m_hazards;
};
