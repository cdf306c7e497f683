#pragma once

#include "level/EntityTemplated.h"
#include "level/generator/TemplateOrbital.h"

class LevelEntPickup;
class SortingGroup;
class SpriteRenderer;

/// A spinning group: an optional hazard at its centre, a ring of hazards about it, up to two stars inside a large
/// one, and an ink sprite that turns on its own. It spins faster as the run gets harder, and is mirrored on the right.
class LevelEntOrbital : public EntityTemplated<TemplateOrbital> {
public:
    void Describe(Fields& fields) override;
    void UpdateEntity() override;
    /// The stars of this spawn drift with it.
    void SetVelocity(Vec3 velocity) override;
    void SetSide(bool onLeft) override;

    int NumOrbitalObjs() const { return m_numOrbitalObjs; }
    float RotationSpeed() const { return m_rotationSpeed; }
    Ref<LevelEntPickup> Star1() const { return m_star1; }
    Ref<LevelEntPickup> Star2() const { return m_star2; }

protected:
    bool InitTemplate() override;

private:
    void SpawnStars();
    void SpawnCenterObject();
    void SpawnChildHazards();

    Ref<::SortingGroup> m_sortingGroup;
    float m_rotationSpeed = 0;     ///< Degrees a second; the sign is the direction.
    float m_inkRotationSpeed = 0;  ///< Degrees a second.
    Ref<SpriteRenderer> m_ink;
    int m_numOrbitalObjs = 0;
    Ref<LevelEntPickup> m_star1, m_star2;
    int m_star1Spawn = 0, m_star2Spawn = 0;  ///< Which use of each star instance is this group's.
};
