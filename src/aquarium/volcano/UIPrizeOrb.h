#pragma once

#include "aquarium/decorations/IAquariumTappable.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class Sprite;
class SpriteRenderer;

/// One bubble over the prize volcano that shows what a prize slot of the prize machine holds: the prize's picture
/// on a glow of its set's colour, a coloured disc behind fish, and a times-two or times-five badge for small
/// decorations and powerups. A wave of brightness runs along the row. A tap on one opens the prize machine.
class UIPrizeOrb : public Component, public IAquariumTappable {
public:
    enum class AnimType { NONE = 0, SMALL = 1, BIG = 2 };

    void Describe(Fields& fields) override;
    /// Remembers the orb's size.
    void Init();
    /// Returns whether there was a picture to show.
    bool SetupOrb(Ref<SpriteRenderer> image, AnimType animation, bool isSmall, Color color, int slot, bool isFish,
                  bool isPowerup);
    void DoAnimation(AnimType animation);
    void Tap();
    /// Swells, then shrinks to nothing with a pop; it stays active, at scale zero.
    void DisappearOrb();
    void Pop();

    Vec3 OriginalScale() const { return m_originalScale; }
    int Slot() const { return m_slot; }
    Ref<SpriteRenderer> Icon() const { return m_icon; }
    Ref<SpriteRenderer> Backing() const { return m_backing; }
    Ref<SpriteRenderer> TimesTwo() const { return m_x2; }
    Ref<SpriteRenderer> TimesFive() const { return m_x5; }

protected:
    void Update() override;

private:
    Ref<SpriteRenderer> m_icon;
    Ref<SpriteRenderer> m_glow;
    Ref<SpriteRenderer> m_backing;
    Ref<SpriteRenderer> m_x2;
    Ref<SpriteRenderer> m_x5;
    Vec3 m_originalScale{1};
    Color m_originalColor{1, 1, 1, 0.7f};
    int m_slot = 0;
};
