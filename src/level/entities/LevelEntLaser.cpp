/*
 * Runs a laser in two phases on one timer. InitTemplate shows the warning and loads its time; at
 * zero UpdateEntity swaps to the beams and reloads the timer, and at the next zero it despawns.
 * m_popped tells the phases apart, so InitTemplate clears it for each use.
 */
#include "level/entities/LevelEntLaser.h"

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "foundation/extensions/ExtensionsTransform.h"
#include "game/camera/GameCamera.h"
#include "level/entities/LevelWorld.h"

REGISTER_TYPE(LevelEntLaser);

void LevelEntLaser::Describe(Fields& fields) {
    EntityTemplated::Describe(fields);
    fields.Required("m_warning", m_warning);
    fields("m_beams", m_beams);
    fields("m_beamTime", m_beamTime);
}

bool LevelEntLaser::InitTemplate() {
    SetVelocity(Vec3(0));
    const Ref<SceneObject> self = Owner();
    if (const Ref<GameCamera> camera = LevelWorld::Camera()) self->SetParent(camera->Owner(), true);
    // Set after the parenting, so that 0 is the camera's own height.
    ExtensionsTransform::SetLocalPosY(self, 0);
    m_warning->SetActive(true);
    for (const Ref<SceneObject>& beam : m_beams) beam->SetActive(false);
    m_popped = false;
    m_timer = m_template->WarningTime();
    ExtensionsTransform::SetLocalRotX(self, Random::Range(0.0f, 20.0f));
    ExtensionsTransform::SetLocalRotZ(self, self->LocalPosition().x * 0.2f);
    ExtensionsTransform::SetLocalScaleY(self, 36);
    m_warning->SetLocalScale({0, 1, 1});
    // Stops a tween left from an earlier use from fighting the new one.
    Tween::CancelAll(m_warning);
    Tween::Scale(m_warning, Vec3(1), m_timer).Ease(EaseType::OUT_QUART);
    return true;
}

void LevelEntLaser::UpdateEntity() {
    EntityTemplated::UpdateEntity();
    if (m_timer <= 0) {
        if (m_popped) {
            for (const Ref<SceneObject>& beam : m_beams) beam->SetActive(false);
            Despawn();
            return;
        }
        m_warning->SetActive(false);
        for (const Ref<SceneObject>& beam : m_beams) beam->SetActive(true);
        m_timer = m_beamTime;
        m_popped = true;
    }
    // The swap falls through to here, so the firing update already counts against the beam time.
    m_timer -= Time::Delta();
}
