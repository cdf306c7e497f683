/*
 * Dresses a plant or detail from the current skin and rocks it with two sine waves. SetSkin may be
 * called again for another skin; the sway does not depend on it.
 */
#include "aquarium/decorations/AquariumGreenery.h"

#include <cmath>
#include "aquarium/decorations/AquariumSkin.h"

#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

REGISTER_TYPE(AquariumGreenery);

void AquariumGreenery::Describe(Fields& fields) {
    fields.Required("m_spriteRenderer", m_spriteRenderer);
    fields("m_spriteNumber", m_spriteNumber);
    fields("m_colorValue", m_colorValue);
    fields("m_swayDegrees", m_swayDegrees);
}

void AquariumGreenery::SetSkin(const AquariumSkin& skin, bool details) {
    if (!m_spriteRenderer) return;
    const auto& sprites = details ? skin.Details() : skin.Greenery();
    // A number outside the list, or an empty entry, keeps the present drawing, but the colour
    // below still changes.
    if (m_spriteNumber >= 0 && m_spriteNumber < static_cast<int>(sprites.size()) && sprites[m_spriteNumber]) {
        m_spriteRenderer->SetSprite(sprites[m_spriteNumber]);
    }
    m_spriteRenderer->SetColor((details ? skin.DetailsGradient() : skin.GreeneryGradient()).Evaluate(m_colorValue));
}

void AquariumGreenery::Update() {
    if (m_swayDegrees <= 0) return;
    // A negative phase means none has been picked yet.
    if (m_phase < 0) {
        m_phase = Random::Range(0.0f, 6.2832f);
        m_pace = Random::Range(0.5f, 0.8f);
    }
    const float t = Time::Now() * m_pace + m_phase;
    // The second wave hides the repetition; the lean stays within 1.3 times m_swayDegrees, 5.2
    // degrees by default.
    Owner()->SetLocalEulerAngles({0, 0, m_swayDegrees * (std::sin(t) + 0.3f * std::sin(t * 2.7f))});
}
