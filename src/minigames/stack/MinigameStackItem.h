#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class SpriteRenderer;

/// One block of the stack: a tinted slab with a pattern over it, and the offcut that falls away when it is cut.
class MinigameStackItem : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(float width, Color colour);
    /// Grows in, drawn over every block below it.
    void Spawn(int score);
    /// Drops this block onto `previous`, and gives the width left for the next block: 0 when the game is lost.
    float PlaceWithPrevious(const MinigameStackItem& previous, int score);
    void DoParticleBurst();

    float Width() const;
    float HalfWidth() const { return Width() / 2; }
    float Height() const;
    float PerfectAllowance() const { return m_perfectAllowance; }
    Ref<SpriteRenderer> Sprite() const { return m_sprite; }
    Ref<SpriteRenderer> Offcut() const { return m_offcut; }

private:
    void SetWidth(Ref<SpriteRenderer> sprite, float width);
    void FadeOffcut();
    void FadeSliver();

    float m_perfectAllowance = 0.1f;
    Ref<SpriteRenderer> m_sprite;
    Ref<SpriteRenderer> m_pattern;
    Ref<SpriteRenderer> m_offcut;
};
