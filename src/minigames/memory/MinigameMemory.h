#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "minigames/Minigame.h"

class MemoryBulb;

/// Repeat the tune: each round the plant plays a run of bulb pulses, each bulb with its own note, in a little
/// rhythm, and the player taps the bulbs back in the same order. Every round adds one bulb; a wrong tap ends the game.
/// The score counts the rounds repeated, and after the hundredth the plant plays a finale and the game ends.
class MinigameMemory : public Minigame {
public:
    static constexpr int MAX_ROUNDS = 101;
    static constexpr int ROUNDS_TILL_MAX_SPEED = 10;
    static constexpr float MAX_ANIM_TIME = 0.38f;
    static constexpr float MIN_ANIM_TIME = 0.15f;

    void Describe(Fields& fields) override;

    std::string ID() const override { return "Memory"; }
    std::string LeaderboardId() const override { return "memorillScore"; }
    int Score() const override { return m_score; }

    void OnTapBulb(MemoryBulb& bulb);
    void NewRound();
    void PlayPlayerRoundEnd();
    void OnFail();

    int CurrentRound() const { return m_currentRound; }
    bool AllowInput() const { return m_allowInput; }
    int CurrentBulbID() const;
    float BulbDelayTime() const;
    const std::array<int, MAX_ROUNDS>& MemoryOrder() const { return m_memoryOrder; }
    const std::array<int, MAX_ROUNDS>& TimingOrder() const { return m_timingOrder; }
    const std::vector<Ref<MemoryBulb>>& Bulbs() const { return m_bulbs; }
    /// The seconds between two pulses of an example in a round, before the rhythm halves some.
    static float ExampleGap(int round);

protected:
    void OnBegin() override;

private:
    void DrawSequence();
    Sequence PlayExample();
    Sequence EndSequence();
    Sequence MegaWin();

    std::vector<Ref<MemoryBulb>> m_bulbs;
    int m_score = 0;
    int m_currentMemoryOrder = 0;
    int m_currentIndex = 0;
    std::array<int, MAX_ROUNDS> m_memoryOrder{};
    std::array<int, MAX_ROUNDS> m_timingOrder{};
    std::string m_roundReadySound = "minigameRoundReady";
    Ref<SceneObject> m_scorePosition;
    int m_currentRound = 0;
    bool m_allowInput = false;
    bool m_ending = false;
};
