#pragma once

class MinigameFood;
class MinigameFoodArm;

/// A minigame whose falling or flying food is caught by arms: the food reports each touch.
class IMinigameFoodEater {
public:
    virtual ~IMinigameFoodEater() = default;
    virtual void EatFood(MinigameFoodArm* arm, MinigameFood* food) = 0;
};
