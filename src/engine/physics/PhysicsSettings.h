#pragma once

#include <array>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/scene/LayerMask.h"

/// For each layer, the layers that it meets.
using CollisionMatrix = std::array<LayerMask, 32>;

/// The data asset "physics": gravity at launch, and which layers meet. Without it, all do.
class PhysicsSettings : public Asset {
public:
    void Describe(Fields& fields) override;

    Vec2 Gravity() const { return m_gravity; }
    CollisionMatrix Matrix() const;

private:
    /// Each of `layers` meets each of `meet`, and the other way round.
    struct Rule {
        LayerMask layers;
        LayerMask meet;

        void Describe(Fields& fields);
    };

    Vec2 m_gravity{0.0f, -9.81f};
    std::vector<Rule> m_collisions{{LayerMask::All(), LayerMask::All()}};
};
