#pragma once

#include "engine/core/Color.h"
#include "level/EntityTemplated.h"
#include "level/generator/TemplatePrize.h"

struct CatalogItemDefinition;
class SpriteRenderer;
class WorldLabel;

/// A prize card of the prize level: shows what its slot holds, spins, and is collected when the fish wins it.
class LevelEntPrize : public EntityTemplated<TemplatePrize> {
public:
    void Describe(Fields& fields) override;

    void OnAllocate() override;
    void OnDespawn() override;
    void UpdateEntity() override;
    void UpdateEntityFixed() override;

    /// Dresses the card for that item, shown in that slot.
    void Setup(const CatalogItemDefinition* item, int slot);
    /// Shows the picture of `renderer` (hidden without one), and tints the backing and glow.
    void SetupSpriteRenderer(Ref<SpriteRenderer> renderer, Color color);
    void Collect();

    int SequenceNumber() const { return m_sequenceNumber; }
    bool IsRare() const { return m_template && m_template->IsRare(); }
    Ref<WorldLabel> Text() const { return m_text; }
    Ref<SpriteRenderer> CardRenderer() const { return m_cardRenderer; }

protected:
    bool InitTemplate() override;

private:
    Ref<SpriteRenderer> m_backingRenderer;
    Ref<SpriteRenderer> m_cardRenderer;
    Ref<SpriteRenderer> m_glowRenderer;
    Ref<WorldLabel> m_text;
    /// The golden rim of a rare card; optional.
    Ref<SpriteRenderer> m_rareRim;
    float m_rotationSpeed = 0;
    int m_sequenceNumber = -1;
};
