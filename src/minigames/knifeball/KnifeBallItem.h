#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

class KnifeArcCollision;
class MinigameKnifeBall;
class SpriteRenderer;

/// The planet of the knife game. It takes a knife for each of its hit points, carries the blockers that the
/// difficulty shows, and at no hit points left charges up and bursts.
class KnifeBallItem : public Component {
public:
    static constexpr int MAX_HEALTH = 7;

    void Describe(Fields& fields) override;

    void Init(MinigameKnifeBall* minigame, int difficulty, Action<> onAppeared);
    /// Whether a knife coming in there would meet a shown blocker or a stuck knife.
    bool CheckBlockerColliding(const KnifeArcCollision& knife) const;
    void TakeDamage(int damage);
    /// The game is lost: the planet shrinks away.
    Sequence DieGameOver();

    float Radius() const { return m_radius; }
    int Health() const { return m_health; }
    bool IsDying() const { return m_isDying; }
    Ref<SceneObject> Body() const { return m_ballObject; }
    int ShownBlockers() const;

private:
    Sequence CoDeath();

    MinigameKnifeBall* m_minigame = nullptr;  ///< The game it belongs to, which outlives it.
    std::vector<Ref<SceneObject>> m_blockers;
    Ref<SpriteRenderer> m_planetImg;
    Ref<SpriteRenderer> m_glow;
    Ref<SceneObject> m_ballObject;
    float m_radius = 3;
    std::string m_explosion = "volcanoExplode";
    std::string m_preExplosion = "volcanoRumbleFollow";
    std::vector<Color> m_top, m_mid, m_bot;
    int m_health = MAX_HEALTH;
    bool m_isDying = false;
    Vec3 m_startScale{1};
};
