#pragma once

/// Lets the home turn to landscape when the player tilts the phone, and frames the world anew when the aspect
/// changes. In a run it watches for a phone held upside down, for an achievement.
class OrientationChanger {
public:
    static constexpr float TIME_ROTATED_THRESHOLD = 10;  ///< Seconds into a run before upside down counts.

    void Init();
    /// Portrait either way up is always allowed.
    void SetAllowLandscapeMode(bool allow);
    /// Only when it changes.
    void UpdateLandscapeAllowed(bool allow);
    /// Every frame, from the home's and the run's updates.
    void UpdateOrientation();
    /// The home's sideways mode, in which the aquarium is a picture to look at: a phone turned on its side. A desktop
    /// window made wide is no turned phone, and plays as an upright one with a wider view.
    bool IsInLandscapeMode() const;

private:
    float m_cachedAspect = 0.5625f;  ///< Width over height, when it was last acted on.
    float m_timeRotated = 0;
    bool m_landscapeAllowed = false;
};
