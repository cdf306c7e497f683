#include "game/dev/GameLightAnim.h"

#include "engine/scene/SceneObject.h"

REGISTER_TYPE(GameLightAnim);

void GameLightAnim::Describe(Fields& fields) { fields.Required("m_light", m_light); }

void GameLightAnim::Update() {
    // Degrees a frame, uneven so that the pose never repeats.
    Owner()->Rotate({0.2f, 0.422f, 0.52123f});
    m_light->Rotate({0.05f, 0.05f, 0.05f});
}
