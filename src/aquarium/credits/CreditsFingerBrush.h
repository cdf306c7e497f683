#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class FluidInkBrush;
class FluidVelocityBrush;

/// The finger in the credits: it paints ink of set A where it is and pushes the water the way it moves, harder the
/// faster it goes. The credits state moves it with every drag and hides it when the finger lifts.
class CreditsFingerBrush : public Component {
public:
    void Describe(Fields& fields) override;

    void Init();
    /// With no position the brush goes away until the next drag. `velocity` is the world movement since the last drag.
    void UpdateBrush(std::optional<Vec2> position, Vec2 velocity);

    /// A drag of this many world units or more pushes at full strength.
    static constexpr float FULL_PUSH = 0.2f;

protected:
    void OnStart() override;

private:
    Ref<FluidVelocityBrush> m_velocityBrush;
    Ref<FluidInkBrush> m_inkBrush;
};
