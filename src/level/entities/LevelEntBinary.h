#pragma once

#include "level/EntityTemplated.h"
#include "level/generator/TemplateBinary.h"

class Collider2D;
class SortingGroup;

/// A spinning pair of hazards on a link. One binary in five hides a secret shell between its halves, which the fish
/// takes by passing through.
class LevelEntBinary : public EntityTemplated<TemplateBinary> {
public:
    static constexpr float SECRET_CURRENCY_CHANCE = 0.2f;
    static inline const Vec3 THIRD_SCALE{0.33f, 0.33f, 1};
    static inline const Vec3 OFFSET{0.67f, 0, 0};

    void Describe(Fields& fields) override;
    void UpdateEntity() override;

    /// The secret shell is taken: its trigger goes off.
    void CollectSecret();
    bool HasSecret() const;
    Ref<Collider2D> SecretTrigger() const { return m_collider; }

protected:
    bool InitTemplate() override;

private:
    Ref<SceneObject> m_linkRenderer;
    Ref<::SortingGroup> m_sortingGroup;
    float m_rotationSpeed = 0;  ///< Degrees a second.
    Ref<Collider2D> m_collider;
};
