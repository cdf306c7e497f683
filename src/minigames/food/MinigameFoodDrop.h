#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "minigames/IMinigameFoodEater.h"
#include "minigames/Minigame.h"
#include "minigames/food/MinigameFood.h"

class MinigameFood;
class MinigameTappable;
class SpriteRenderer;

/// Red and blue food rains down in two lanes either side of the decoration. Its two arms, one that eats red and one
/// that eats blue, sit in the lanes, and every tap swaps them over. Each food must land on the arm of its colour: a
/// match scores, a mismatch ends the game. Food comes faster and falls harder as the score grows.
class MinigameFoodDrop : public Minigame, public IMinigameFoodEater {
public:
    void Describe(Fields& fields) override;

    std::string ID() const override { return "FoodDrop"; }
    std::string LeaderboardId() const override { return "nommigobScore"; }
    int Score() const override { return m_score; }

    void OnTap();
    void DoFlip();
    void SpawnFood();
    void EatFood(MinigameFoodArm* arm, MinigameFood* food) override;
    void SetAlpha(float alpha);
    void SetSuperColor(float alpha);

    bool IsStarted() const { return m_started; }
    float GameSpeed() const { return m_gameSpeed; }
    /// Whether the red-eating arm now sits in the left lane.
    bool IsRedLeft() const;
    const std::vector<Ref<MinigameFood>>& LiveFood() const { return m_liveFood; }
    float LaneOffset() const { return m_xOffset; }
    /// The colour of the next food, from a random value in [0, 1) and the last food still falling: never a fourth of
    /// one colour in a row while they fall. `numInARow` counts the repeats so far.
    static MinigameFood::FoodType NextColour(int& numInARow, std::optional<MinigameFood::FoodType> lastInAir,
                                             float random);

protected:
    void OnCreated() override;
    void OnBegin() override;
    void Update() override;

private:
    Sequence DoStartSequence();
    Sequence EndGame();

    Ref<MinigameTappable> m_swapTappable;
    Ref<SceneObject> m_swapRoot;
    Ref<MinigameFood> m_redFood, m_blueFood;
    Ref<SpriteRenderer> m_redGlow, m_blueGlow;
    Ref<SpriteRenderer> m_superRed, m_superBlue;
    Ref<SceneObject> m_redBurst, m_blueBurst;
    std::string m_swapSound;
    float m_xOffset = 0;
    float m_speedIncreasePerPoint = 0.1f;
    float m_minSpawnTime = 0.2f;
    float m_maxSpawnTime = 1;
    float m_gameSpeed = 0;
    float m_spawnTimer = 0;
    int m_score = 0;
    bool m_started = false;
    float m_originalRot = 0;
    int m_numInARow = 0;
    std::vector<Ref<MinigameFood>> m_liveFood;
};
