/*
 * Draws a random closing plan for a gate on spawn and then plays it by the player's height, not by
 * time. InitTemplate picks the distances and the final gap and opens the halves to the starting
 * gap; UpdateEntity maps the player's distance below the gate to a gap between the two. Both go
 * through SetHalfGap, and HalfGap reads the result back from the right half's position.
 */
#include "level/entities/LevelEntGate.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "level/entities/LevelWorld.h"
#include "world/fluid/FluidInkBrush.h"
#include "world/fluid/FluidVelocityBrush.h"

REGISTER_TYPE(LevelEntGate);

void LevelEntGate::Describe(Fields& fields) {
    EntityTemplated::Describe(fields);
    fields.Required("m_leftGate", m_leftGate);
    fields.Required("m_rightGate", m_rightGate);
    fields("m_leftMesh", m_leftMesh);
    fields("m_rightMesh", m_rightMesh);
    fields("m_startGapSize", m_startGapSize);
    fields("m_minEndGapSize", m_minEndGapSize);
    fields("m_maxEndGapSize", m_maxEndGapSize);
    fields("m_minCloseDistance", m_minCloseDistance);
    fields("m_maxCloseDistance", m_maxCloseDistance);
    fields("m_minEndCloseDistance", m_minEndCloseDistance);
    fields("m_maxEndCloseDistance", m_maxEndCloseDistance);
    fields("m_fluidInkBrushes", m_fluidInkBrushes);
    fields("m_fluidVelocityBrushes", m_fluidVelocityBrushes);
}

void LevelEntGate::OnAllocate() {
    EntityTemplated::OnAllocate();
    for (const Ref<FluidInkBrush>& brush : m_fluidInkBrushes) brush->Init();
    for (const Ref<FluidVelocityBrush>& brush : m_fluidVelocityBrushes) brush->Init();
}

bool LevelEntGate::InitTemplate() {
    const float x = Owner()->Position().x;
    // Between -2 and 2 both halves show. At x = 3 the right half is switched off, at x = -3 the
    // left.
    m_leftGate->SetActive(x >= -2);
    m_rightGate->SetActive(x <= 2);
    SetVelocity(Vec3(0));
    for (const Ref<FluidInkBrush>& brush : m_fluidInkBrushes) {
        brush->SetSprite(m_template->InkBrush());
        brush->SetStrength(m_template->InkStrength(), 1);
        brush->SetScale(m_template->InkScaleMultiplier());
    }
    for (const Ref<FluidVelocityBrush>& brush : m_fluidVelocityBrushes) {
        brush->SetBrushType(m_template->VelocityBrush());
        brush->SetStrength(m_template->FluidVelocity());
        brush->SetDampening(200);
    }
    m_closeDistance = Random::Range(m_minCloseDistance, m_maxCloseDistance);
    m_endCloseDistance = Random::Range(m_minEndCloseDistance, m_maxEndCloseDistance);
    m_endGapSize = Random::Range(m_minEndGapSize, m_maxEndGapSize);
    if (const Ref<SpriteRenderer> left = m_template->LeftSpriteRenderer()) {
        m_leftGate->SetLocalScale(left->Owner()->LocalScale());
    }
    if (const Ref<SpriteRenderer> right = m_template->RightSpriteRenderer()) {
        m_rightGate->SetLocalScale(right->Owner()->LocalScale());
    }
    SetHalfGap(m_startGapSize);
    const float tilt = m_template->MaxRotation();
    Owner()->Rotate({0, 0, Random::Range(-tilt, tilt)});
    for (const Ref<SceneObject>& mesh : {m_leftMesh, m_rightMesh}) {
        // Each mesh gets its own turn from the series 30, 90, 150 and so on, in steps of 60
        // degrees.
        if (mesh) ExtensionsTransform::SetLocalRotZ(mesh, 30.0f + 60.0f * static_cast<float>(Random::Range(0, 6)));
    }
    return true;
}

void LevelEntGate::SetHalfGap(float halfGap) {
    // Each half moves out by this much, so a value of 10 leaves the halves 20 apart.
    ExtensionsTransform::SetLocalPosX(m_leftGate, -halfGap);
    ExtensionsTransform::SetLocalPosX(m_rightGate, halfGap);
}

void LevelEntGate::UpdateEntity() {
    EntityTemplated::UpdateEntity();
    if (LevelWorld::Player()) {
        const float gateY = Owner()->Position().y;
        // With the gate at 20, a close distance of 5 and an end distance of 7, closing starts when
        // the player is at 8 and is complete at 13, still 7 below the gate. m_closeDistance is a
        // divisor, so its configured range must stay above zero. Without a player the gap stays as
        // it was.
        const float t = ExtensionsFloat::Clamp(
            (LevelWorld::PlayerPosition().y - (gateY - m_endCloseDistance - m_closeDistance)) / m_closeDistance, 0, 1);
        SetHalfGap(m_startGapSize + (m_endGapSize - m_startGapSize) * t);
    }
    DoLevelCulling();
}
