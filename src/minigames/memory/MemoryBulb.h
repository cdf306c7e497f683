#pragma once

#include "engine/core/Color.h"
#include "engine/sequence/Sequence.h"
#include "minigames/MinigameTappable.h"

class MinigameMemory;
class SpriteRenderer;

/// One bulb of the memory plant. It pulses with a note of its own, pitched by its number and placed left to right
/// in the stereo field, grows out when the game starts, and shakes when it was the wrong one.
class MemoryBulb : public MinigameTappable {
public:
    static constexpr float BIG_SCALE = 1.75f;
    static constexpr float BULB_OUT_POS = 1.5f;
    static constexpr float BULB_IN_POS = 0;

    void Describe(Fields& fields) override;

    void Init(MinigameMemory* parent, int id, bool startBig);
    void Grow(bool bigger, bool animate);
    void OnTapBulb();
    Sequence Pulse();
    Sequence Shake();
    void SetColor(float progress);

    int BulbNumber() const { return m_bulbNumber; }
    float BigScale() const { return m_bigscale; }
    float Volume() const { return m_volume; }
    Ref<SpriteRenderer> Sprite() const { return m_bulb; }
    /// The note's pitch and stereo side for a bulb number.
    static float PitchOf(int bulbNumber);
    static float PanOf(int bulbNumber);

protected:
    void OnCreated() override;
    void Update() override;

private:
    void ToFront();
    void ToBack();

    Color m_baseColor = Color::WHITE;
    Ref<SpriteRenderer> m_bulb;
    Ref<MinigameTappable> m_tappable;
    MinigameMemory* m_parent = nullptr;  ///< The plant it grows on, which outlives it.
    int m_originalSortingLayer = 0;
    Vec2 m_originalPos{0};
    float m_shakeTimer = 0;
    int m_bulbNumber = 0;
    float m_bigscale = BIG_SCALE;
    float m_volume = 0.6f;
};
