#pragma once

#include "level/EntityTemplated.h"
#include "level/generator/TemplateEgg.h"

class SpriteRenderer;

/// A spinning egg that glows in its own colour and carries a prize slot.
class LevelEntEgg : public EntityTemplated<TemplateEgg> {
public:
    void Describe(Fields& fields) override;
    /// Spins by its drawn speed once a frame, whatever the frame's length.
    void UpdateEntity() override;

    /// Despawns it with its collect particle.
    void Collect();
    void SetPrizeIndex(int index) { m_prizeSlot = index; }
    int GetPrizeIndex() const { return m_prizeSlot; }

protected:
    bool InitTemplate() override;

private:
    float m_rotationSpeed = 0;
    Ref<SpriteRenderer> m_spriteRenderer;
    Ref<SpriteRenderer> m_glowRenderer;
    int m_prizeSlot = 0;
};
