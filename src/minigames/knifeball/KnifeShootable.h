#pragma once

#include <array>
#include <string>

#include "engine/scene/Component.h"

class MinigameKnifeBall;

/// A knife of the planet game: it waits at the launcher, flies straight up when shot, and either sticks in the planet
/// (turning with it) or glances off a blocker or another knife.
class KnifeShootable : public Component {
public:
    enum class KnifeState { READY = 0, SHOOTING = 1, PEGGED = 2, BLOCKED = 3 };

    static constexpr float PROJECTILE_SPEED = 25;  ///< World units a second.
    static constexpr float STAB_DEPTH = -0.85f;    ///< Below the planet's centre, where a stuck knife's point sits.
    /// One note for each hit the planet can take, highest first.
    static constexpr std::array<const char*, 7> NOTES{"note7MG4", "note6MG4", "note5MG4", "note4MG4",
                                                      "note3MG4", "note2MG4", "note1MG4"};

    void Describe(Fields& fields) override;

    void Init(MinigameKnifeBall* minigame);
    void Shoot();
    void UpdateKnife();
    void HitBall();
    void HitBlocker();

    KnifeState State() const { return m_state; }
    Ref<SceneObject> Tip() const { return m_tip; }

private:
    MinigameKnifeBall* m_minigame = nullptr;  ///< The game that made it, which outlives it.
    std::string m_hitParticle = "mg1Tap";
    Ref<SceneObject> m_tip;
    Ref<SceneObject> m_fluidEffects;
    KnifeState m_state = KnifeState::READY;
};
