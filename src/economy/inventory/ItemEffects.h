#pragma once

#include "economy/inventory/OwnedItem.h"
#include "engine/assets/Asset.h"

class SpriteRenderer;
class TallyProps;

/// The sounds and particles that go with revealing and awarding an item.
class ItemEffects : public Asset {
public:
    struct EffectsSet {
        void Describe(Fields& fields);
        void PlaySoundReveal() const;
        void PlaySoundWarm() const;
        void PlaySoundAward() const;

        std::string itemClass;                              ///< Or a currency code. Empty matches any.
        ItemDistribution rarity = ItemDistribution::TOTAL;  ///< TOTAL matches any.
        std::string soundReveal, soundWarm, soundAward;
        std::string cardParticlePersistent, cardParticleWarm, cardParticleAward;
    };

    void Describe(Fields& fields) override;

    /// The last set that matches, so general sets come first in the list. Null when none does.
    const EffectsSet* GetEffects(ItemDistribution rarity, const std::string& itemClass) const;
    const EffectsSet* GetEffects(const OwnedItemPtr& item) const;
    const EffectsSet* GetEffectsCurrency(const std::string& code) const {
        return GetEffects(ItemDistribution::TOTAL, code);
    }
    const EffectsSet* GetEffectsExpand() const { return &m_aquariumExpand; }
    /// The gems' counting for "GM", the shells' for any other code.
    Ref<TallyProps> GetAwardTallyProps(const std::string& currency) const;
    Ref<SpriteRenderer> GetDecoCardRenderer();

private:
    std::vector<EffectsSet> m_effects;
    EffectsSet m_aquariumExpand;
    Ref<TallyProps> m_coinTallyAwards, m_gemTallyAwards;
    Ref<SpriteRenderer> m_decoSpriteRenderer;
};
