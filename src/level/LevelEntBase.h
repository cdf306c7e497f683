#pragma once

#include <optional>
#include <string>

#include "world/entities/EntityBase.h"

class GameCamera;

/// What every thing that moves through a run shares: a start delay, a facing that follows its velocity, the zone it
/// was spawned for, a hook for mirrored placement, and culling once it has fallen far enough below the view.
class LevelEntBase : public EntityBase {
public:
    void Describe(Fields& fields) override;

    /// Counts the start delay down, then the base.
    void UpdateEntityFixed() override;
    /// Takes the camera, resets the cull height to twice the spawn scale and clears any pending start.
    void Initialize() override;
    /// Runs as it is culled below the view, before it despawns.
    virtual void OnLevelCulled() {}
    /// Whether it sits mirrored on the left side; the level generator says so after a spawn.
    virtual void SetSide(bool /*onLeft*/) {}

    /// How far below the bottom of the view it may fall, in world units, until its next spawn.
    void SetCullHeight(float cullHeight) { m_cullHeight = cullHeight; }
    /// Culls it once it lies more than the cull height below the bottom edge of the view. Kinds call it from their
    /// per-frame update.
    void DoLevelCulling();
    const std::string& ZoneId() const { return m_zoneId; }
    void SetZoneId(const std::string& id) { m_zoneId = id; }
    /// Faces the direction of `velocity` at once, and takes it after `startDelay` seconds of physics steps.
    void SetMovement(float startDelay, Vec3 velocity);
    /// Where it will be after that many seconds, as far as its start delay and velocity tell.
    Vec3 PredictPosition(float seconds) const;

protected:
    Ref<GameCamera> m_camera;
    float m_cullHeight = 0;
    std::optional<float> m_startDelayTimer;
    Vec3 m_futureVelocity{0};
    std::string m_zoneId;
};
