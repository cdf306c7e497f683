/*
 * Places, turns and shows one brush object that lays ink and pushes the fluid, or hides it when
 * there is no position.
 */
#include "aquarium/credits/CreditsFingerBrush.h"

#include <cmath>
#include <numbers>

#include "engine/core/Fields.h"
#include "engine/scene/SceneObject.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "world/fluid/FluidInk.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidVelocityBrush.h"

REGISTER_TYPE(CreditsFingerBrush);

void CreditsFingerBrush::Describe(Fields& fields) {
    fields.Required("m_velocityBrush", m_velocityBrush);
    fields.Required("m_inkBrush", m_inkBrush);
}

void CreditsFingerBrush::OnStart() {
    // Black in the colour channels is not black ink: the strengths say how much of each set is laid down.
    m_inkBrush->SetAllParams(Color(0, 0, 0, 1), 0);
    // Must follow the call above, which passes 0 for the strengths; only A is raised again.
    m_inkBrush->SetStrength(128, Fluid::Ink::A);
}

void CreditsFingerBrush::Init() {
    m_inkBrush->Init();
    m_velocityBrush->Init();
}

void CreditsFingerBrush::UpdateBrush(std::optional<Vec2> position, Vec2 velocity) {
    if (!position) {
        Owner()->SetActive(false);
        return;
    }
    Owner()->SetPosition(Vec3(position->x, position->y, 0));
    if (velocity.x * velocity.x + velocity.y * velocity.y > 0.001f) {
        const float degrees = std::atan2(velocity.y, velocity.x) * 180.0f / std::numbers::pi_v<float>;
        // The 90 degrees off make the brush's local +y point along the movement: a drag to the
        // right gives -90.
        Owner()->SetLocalEulerAngles({0, 0, degrees - 90});
        // A movement of 0.1 gives about half of 255; below roughly 0.03 the brush keeps its angle
        // and stops pushing.
        m_velocityBrush->SetStrength(ExtensionsFloat::MapToInt(glm::length(velocity), 0, FULL_PUSH, 0, 255));
    } else {
        m_velocityBrush->SetStrength(0);
    }
    Owner()->SetActive(true);
}
