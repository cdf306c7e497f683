/*
 * Measures how far an item sits off the one below it and, when the tower falls, hands it to
 * physics with an optional forced turn.
 */
#include "minigames/balance/MinigameBalanceItem.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

REGISTER_TYPE(MinigameBalanceItem);

void MinigameBalanceItem::Describe(Fields& fields) {
    fields("m_size", m_size);
    fields("m_sprite", m_sprite);
}

void MinigameBalanceItem::OnCreated() { m_rigidbody = GetComponent<Rigidbody2D>(); }

float MinigameBalanceItem::GetOverhangPercent(const MinigameBalanceItem& below) const {
    const float rx = below.Owner()->Position().x;
    const float tx = Owner()->Position().x;
    // Equals the distance between the centres divided by half the summed widths. Widths of 3 and 1
    // with centres 1 apart give (1 + 2) / 4 * 2 - 1 = 0.5. Past the touching point the result goes
    // beyond 1 or -1.
    const float p = (tx - (rx - (below.HalfWidth() + HalfWidth()))) / (below.Width() + Width()) * 2 - 1;
    return std::abs(p) < CENTRE_ALLOWANCE ? 0.0f : p;
}

void MinigameBalanceItem::Spin(float speed) {
    m_rotationSpeed = speed;
    m_rotation = 0;
    m_falling = true;
}

void MinigameBalanceItem::Collapse(std::optional<float> mass) {
    if (const Ref<BoxCollider2D> box = GetComponent<BoxCollider2D>()) box->SetEnabled(true);
    if (!m_rigidbody) return;
    m_rigidbody->SetBodyType(RigidbodyType2D::DYNAMIC);
    if (mass) m_rigidbody->SetMass(*mass);
}

void MinigameBalanceItem::Tint(Color colour, float seconds) {
    if (m_sprite) Tween::Tint(m_sprite, colour, seconds);
}

void MinigameBalanceItem::Update() {
    if (!m_falling) return;
    m_rotation += m_rotationSpeed * Time::Delta();
    // The summed angle is written to the body at each update, so the turn keeps the rate given to
    // Spin.
    if (m_rigidbody) m_rigidbody->SetRotation(m_rotation);
}
