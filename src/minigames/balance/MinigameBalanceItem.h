#pragma once

#include <optional>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class BoxCollider2D;
class Rigidbody2D;
class SpriteRenderer;

/// One item of the balancing tower. It rests where it was dropped, without physics, until the tower collapses.
class MinigameBalanceItem : public Component {
public:
    /// Overhangs nearer the middle than this count as dead centre.
    static constexpr float CENTRE_ALLOWANCE = 0.1f;

    void Describe(Fields& fields) override;

    /// −1 when this item just touches the left end of the one below, 0 centred, 1 at the right end.
    float GetOverhangPercent(const MinigameBalanceItem& below) const;
    void SetOverhang(const MinigameBalanceItem& below) { m_overhangPercent = GetOverhangPercent(below); }
    /// Falls turning at that many degrees a second.
    void Spin(float speed);
    /// Lets physics take the item, with that mass or the one it has.
    void Collapse(std::optional<float> mass);
    void Tint(Color colour, float seconds);

    float OverhangPercent() const { return m_overhangPercent; }
    float Height() const { return m_size.y; }
    float HalfWidth() const { return m_size.x / 2; }
    float Width() const { return m_size.x; }

protected:
    void OnCreated() override;
    void Update() override;

private:
    Vec2 m_size{1, 1};
    float m_rotationSpeed = 0;  ///< Degrees a second.
    float m_rotation = 0;       ///< Degrees.
    bool m_falling = false;
    float m_overhangPercent = 0;
    Ref<Rigidbody2D> m_rigidbody;
    Ref<SpriteRenderer> m_sprite;
};
