#pragma once

#include <string>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "game/camera/ICameraTrackable.h"
#include "minigames/IMinigameFoodEater.h"
#include "minigames/Minigame.h"

class MinigameFood;
class MinigameTappable;
class WorldLabel;

/// Catch: food is thrown in arcs across the decoration from either side, and a mouth on a long neck reaches up to
/// snap it. Good food scores; a bad one ends the game, as does the time limit when there is one. Good food that is
/// missed flies on. The mouth reaches once a tap, or, with hold controls, rises while the screen is held.
class MinigameFoodThrow : public Minigame, public IMinigameFoodEater, public ICameraTrackable {
public:
    static constexpr float REACH_HEIGHT = 10;  ///< The mouth's local height at the top of a reach.

    void Describe(Fields& fields) override;

    std::string ID() const override { return "FoodThrow"; }
    int Score() const override { return m_score; }
    Vec2 Position() const override { return Owner()->Position2D(); }
    LifeId Life() const override { return Component::Life(); }

    void OnTap();
    void DoReachOut();
    void SpawnFood();
    void EatFood(MinigameFoodArm* arm, MinigameFood* food) override;

    bool IsStarted() const { return m_started; }
    bool IsReaching() const { return m_isMoving; }
    float TimeRemaining() const { return m_timeRemaining; }
    const std::vector<Ref<MinigameFood>>& LiveFood() const { return m_liveFood; }
    Ref<SceneObject> Mouth() const { return m_mouth; }
    /// The countdown as it shows: two decimals and an s.
    static std::string FormatTime(float seconds);

protected:
    void OnCreated() override;
    void OnBegin() override;
    void Update() override;

private:
    Sequence DoStartSequence();
    Sequence EndGame();
    void UpdateHoldControls(float dt);
    void Retract();
    void OnReachDone() { m_isMoving = false; }
    /// The neck stretches from the pot up to wherever the mouth is.
    void FitNeck(float = 0);

    Ref<WorldLabel> m_timer;
    Ref<MinigameTappable> m_tappable;
    Ref<SceneObject> m_mouth;
    Ref<SceneObject> m_neck;
    Ref<MinigameFood> m_food, m_badFood;
    float m_badFoodChance = 0.2f;
    std::string m_actionSound;
    float m_speedIncreasePerPoint = 0.1f;
    Vec2 m_launchPos{5, 0};
    float m_extendTime = 0.1f, m_retractTime = 0.1f;
    float m_throwSpeed = 2;
    float m_minSpawnTime = 0.2f, m_maxSpawnTime = 1;
    float m_minGameSpeed = 15, m_maxGameSpeed = 25;
    float m_minThrowAngle = 30, m_maxThrowAngle = 60;
    float m_inputAccel = 10, m_inputGravity = 10, m_maxSpeed = 5, m_maxHeight = 10;
    bool m_useHoldControls = false;
    bool m_preventTapWhileExtended = false;
    float m_pauseOnEat = 0.1f;
    float m_gameTime = 0;
    float m_gameSpeed = 0;
    float m_spawnTimer = 0;
    int m_score = 0;
    bool m_started = false;
    bool m_ending = false;
    float m_originalY = 0;
    int m_numInARow = 0;
    float m_speed = 0;
    float m_pauseTime = 0;
    float m_timeRemaining = 0;
    bool m_isMoving = false;
    std::vector<Ref<MinigameFood>> m_liveFood;
};
