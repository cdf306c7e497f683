/*
 * Draws the whole tune once at the start and plays a longer beginning of it each round. NewRound
 * lengthens it and starts PlayExample, which opens input after its last pulse; OnTapBulb then
 * checks each tap against the same list. m_currentMemoryOrder serves both as the place in the
 * example and as the player's place, so it is reset between the two. A wrong tap and the finale
 * both end through OnFail.
 */
#include "minigames/memory/MinigameMemory.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "level/run/HapticExtentions.h"
#include "minigames/badge/UIDecoMinigameScoreBadge.h"
#include "minigames/memory/MemoryBulb.h"
#include "ui/audio/Sound.h"
#include "world/particles/ParticleManager.h"

REGISTER_TYPE(MinigameMemory);

void MinigameMemory::Describe(Fields& fields) {
    Minigame::Describe(fields);
    fields.Required("m_bulbs", m_bulbs);
    fields.Cue("m_roundReadySound", m_roundReadySound);
    fields("m_scorePosition", m_scorePosition);
}

// The clamp keeps the index inside the tune even when the place has moved past its end.
int MinigameMemory::CurrentBulbID() const {
    const int bulb = m_memoryOrder[static_cast<size_t>(std::clamp(m_currentMemoryOrder, 0, MAX_ROUNDS - 1))];
    return m_bulbs[static_cast<size_t>(bulb)]->BulbNumber();
}

float MinigameMemory::BulbDelayTime() const {
    const float t = std::clamp(static_cast<float>(m_currentRound - 1) / (ROUNDS_TILL_MAX_SPEED - 1), 0.0f, 1.0f);
    return MAX_ANIM_TIME + (MIN_ANIM_TIME - MAX_ANIM_TIME) * t;
}

// Stays at 0.6 through round 2, then falls evenly to a third of a second at round 15 and holds
// there. Round 8 gives about 0.48.
float MinigameMemory::ExampleGap(int round) {
    const float t = std::clamp(static_cast<float>(round - 2) / 13.0f, 0.0f, 1.0f);
    return 0.6f + (0.333333f - 0.6f) * t;
}

void MinigameMemory::OnBegin() {
    Minigame::OnBegin();
    // One coin toss for the whole plant, so that big and small bulbs alternate along it.
    const bool startBig = Random::Value() < 0.5f;
    for (size_t i = 0; i < m_bulbs.size(); ++i) m_bulbs[i]->Init(this, static_cast<int>(i), startBig);
    m_currentRound = 0;
    m_currentIndex = 0;
    m_score = 0;
    m_currentMemoryOrder = 0;
    m_ending = false;
    // Needs the bulb count and must come before NewRound, whose example reads the tune.
    DrawSequence();
    m_allowInput = false;
    for (const Ref<MemoryBulb>& bulb : m_bulbs) bulb->Grow(true, true);
    NewRound();
}

void MinigameMemory::DrawSequence() {
    const int count = static_cast<int>(m_bulbs.size());
    for (int i = 0; i < MAX_ROUNDS; ++i) {
        // After 2, 2 a third 2 is moved on by at least one place but less than a full circle, so
        // it lands on another bulb.
        int a = Random::Range(0, count);
        // Never a bulb three times running.
        if (i >= 2 && a == m_memoryOrder[i - 1] && a == m_memoryOrder[i - 2])
            a = (a + Random::Range(1, count - 1)) % count;
        m_memoryOrder[static_cast<size_t>(i)] = a;
        // Drawn with the tune and kept for the game, so a passage has the same rhythm in each
        // round. One value in three, the 0, can start a pair of half gaps.
        m_timingOrder[static_cast<size_t>(i)] = Random::Range(0, 3);
    }
}

void MinigameMemory::NewRound() {
    ++m_currentRound;
    m_currentMemoryOrder = 0;
    ++m_currentIndex;
    // m_currentIndex is the length of the run to repeat. It reaches 101 after a hundred repeated
    // rounds, so the last tune played has 100 pulses.
    if (m_currentIndex >= MAX_ROUNDS) {
        // No tap may end the game while the finale plays; the finale ends it itself.
        m_allowInput = false;
        Game::Instance()->StartSequence(MegaWin());
        return;
    }
    Log::Info("Starting Round #{}", m_currentRound);
    Game::Instance()->StartSequence(PlayExample());
}

Sequence MinigameMemory::PlayExample() {
    m_allowInput = false;
    // The first round starts counting at 0.5 and so waits 0.9 seconds; later rounds wait the full
    // 1.4, which leaves time for the round-end sound.
    for (float t = m_currentRound == 1 ? 0.5f : 0.0f; t < 1.4f; t += Time::Delta()) co_await NextFrame();
    const int n = std::clamp(m_currentIndex, 0, MAX_ROUNDS);
    bool onBeat = true;
    for (int i = 0; i < n; ++i) {
        co_await m_bulbs[static_cast<size_t>(m_memoryOrder[static_cast<size_t>(i)])]->Pulse();
        // Input opens right after the last pulse starts, without a closing gap, and the place goes
        // back to the first bulb for the player.
        if (i == n - 1) {
            m_currentMemoryOrder = 0;
            m_allowInput = true;
            co_return;
        }
        ++m_currentMemoryOrder;
        float gap = ExampleGap(m_currentRound);
        // The first gap is always whole. If m_timingOrder[1] is 0, the gaps after the second and
        // third pulses are both halved, whatever m_timingOrder[2] holds.
        if (i >= 1) {
            // A half gap always comes in pairs, so the tune keeps its beat.
            if (onBeat) {
                if (m_timingOrder[static_cast<size_t>(i)] == 0) {
                    gap *= 0.5f;
                    onBeat = false;
                }
            } else {
                gap *= 0.5f;
                onBeat = true;
            }
        }
        for (float t = 0; t < gap; t += Time::Delta()) co_await NextFrame();
    }
}

void MinigameMemory::OnTapBulb(MemoryBulb& bulb) {
    if (!m_allowInput) return;
    if (bulb.BulbNumber() != CurrentBulbID()) {
        Log::Info("Wrong Bulb!");
        // Closes input before the shake starts, so further taps are ignored.
        OnFail();
        Game::Instance()->StartSequence(bulb.Shake());
        return;
    }
    Game::Instance()->StartSequence(bulb.Pulse());
    ++m_currentMemoryOrder;
    if (m_currentMemoryOrder >= m_currentIndex) {
        // The next round is set up at once, while the score for this one follows half a second
        // later, during the pause before the example. After the last round it still lands before
        // the finale's first pulse.
        NewRound();
        Tween::DelayedCall(Owner(), 0.5f, {this, &MinigameMemory::PlayPlayerRoundEnd});
    }
}

void MinigameMemory::PlayPlayerRoundEnd() {
    Sound::Play(m_roundReadySound, 0.9f);
    ++m_score;
    HapticExtentions::VibrateOnShieldDeath(Game::ZarnHaptic());
    if (m_badge) m_badge->SetScore(m_score, std::nullopt, false, 3);
    if (m_scorePosition) Game::Particles()->Spawn("mg2Ready", m_scorePosition->Position());
}

void MinigameMemory::OnFail() {
    m_allowInput = false;
    // Lets the ending start only once in a game.
    if (m_ending) return;
    m_ending = true;
    Sound::Play("minigameFoodFail", 1);
    Sound::Play("rhodesFail", 1);
    ShakeCamera();
    Game::Instance()->StartSequence(EndSequence());
}

Sequence MinigameMemory::EndSequence() {
    for (const Ref<MemoryBulb>& bulb : m_bulbs) bulb->Grow(false, true);
    HapticExtentions::VibrateOnDeath(Game::ZarnHaptic());
    co_await Seconds(0.25f);
    // Taken while the bulbs are still shrinking, as their tween lasts 0.4 seconds.
    TakeScreenshot();
    co_await Seconds(0.5f);
    DoGameOver();
}

Sequence MinigameMemory::MegaWin() {
    co_await Seconds(2.5f);
    const int count = static_cast<int>(m_bulbs.size());
    for (int p = 0; p < 14; ++p) {
        for (int b = 0; b < count; ++b) {
            Game::Instance()->StartSequence(m_bulbs[static_cast<size_t>(b)]->Pulse());
            // Speeds up the run over 14 passes. The factor 5 matches a plant of five bulbs: pass
            // 7, bulb 0 gives 35 / 70, a wait of 0.0825 seconds.
            const float step = std::clamp(static_cast<float>(b + 5 * p) / 70.0f, 0.0f, 1.0f);
            co_await Seconds(0.13f + (0.035f - 0.13f) * step);
        }
    }
    // Outlasts the 0.7 second wobble of the last pulse, which would otherwise move the bulbs along
    // with Shake.
    co_await Seconds(1);
    for (const Ref<MemoryBulb>& bulb : m_bulbs) Game::Instance()->StartSequence(bulb->Shake());
    OnFail();
}
