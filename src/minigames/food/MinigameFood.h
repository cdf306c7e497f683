#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/physics/ContactListener.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

class IMinigameFoodEater;

/// A morsel of a catching game, moved by the game that threw it. When it touches an arm it tells that game, which
/// decides whether it was the right one.
class MinigameFood : public Component, public ContactListener {
public:
    enum class FoodType { RED = 0, BLUE = 1 };

    void Describe(Fields& fields) override;

    void Init(IMinigameFoodEater* eater, Vec2 speed, float gravity);
    /// One frame of flight.
    void UpdateFood();
    void DoParticleBurst();
    void DoParticleDie();
    /// Caught for a point: a note that climbs with the score, a burst, and gone.
    void Eaten(int score);
    /// Caught by the wrong arm: it sputters where it is.
    void Spoiled();
    /// At the end of a game, what is still flying bursts, one after another.
    static Sequence BurstAll(std::vector<Ref<MinigameFood>> foods);

    FoodType Type() const { return m_type; }
    Vec3 Speed() const { return m_speed; }
    float Gravity() const { return m_gravity; }

    void OnTriggerEnter(Ref<Collider2D> other) override;

private:
    FoodType m_type = FoodType::RED;
    Color m_particleColour = Color::WHITE;
    Vec3 m_speed{0};
    float m_gravity = 0;
    IMinigameFoodEater* m_parent = nullptr;  ///< The game that threw it, which outlives it.
};

/// An arm of a catching game, with its collider: it eats food of its own colour.
class MinigameFoodArm : public Component {
public:
    void Describe(Fields& fields) override;
    MinigameFood::FoodType EatsType() const { return m_eatType; }

private:
    MinigameFood::FoodType m_eatType = MinigameFood::FoodType::RED;
};
