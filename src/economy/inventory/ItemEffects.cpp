#include "economy/inventory/ItemEffects.h"

#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/CurrencyCodes.h"
#include "engine/assets/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/audio/Sound.h"
#include "ui/text/TallyProps.h"

REGISTER_TYPE(ItemEffects);

void ItemEffects::EffectsSet::Describe(Fields& fields) {
    fields("itemClass", itemClass);
    fields("rarity", rarity);
    fields.Cue("soundReveal", soundReveal);
    fields.Cue("soundWarm", soundWarm);
    fields.Cue("soundAward", soundAward);
    fields.Particle("cardParticlePersistent", cardParticlePersistent);
    fields.Particle("cardParticleWarm", cardParticleWarm);
    fields.Particle("cardParticleAward", cardParticleAward);
}

void ItemEffects::EffectsSet::PlaySoundReveal() const { Sound::Play(soundReveal); }
void ItemEffects::EffectsSet::PlaySoundWarm() const { Sound::Play(soundWarm); }
void ItemEffects::EffectsSet::PlaySoundAward() const { Sound::Play(soundAward); }

void ItemEffects::Describe(Fields& fields) {
    fields("m_effects", m_effects);
    fields("m_aquariumExpand", m_aquariumExpand);
    fields("m_coinTallyAwards", m_coinTallyAwards);
    fields("m_gemTallyAwards", m_gemTallyAwards);
}

const ItemEffects::EffectsSet* ItemEffects::GetEffects(ItemDistribution rarity, const std::string& itemClass) const {
    const EffectsSet* match = nullptr;
    for (const EffectsSet& set : m_effects) {
        const bool classFits = set.itemClass.empty() || set.itemClass == itemClass;
        if (classFits && (set.rarity == rarity || set.rarity == ItemDistribution::TOTAL)) match = &set;
    }
    return match;
}

const ItemEffects::EffectsSet* ItemEffects::GetEffects(const OwnedItemPtr& item) const {
    return item ? GetEffects(ItemExtensions::GetRarity(item), item->ItemClass) : &m_effects.at(0);
}

Ref<SpriteRenderer> ItemEffects::GetDecoCardRenderer() {
    if (!m_decoSpriteRenderer) {
        m_decoSpriteRenderer = Instantiate(Resources::Require<SpriteRenderer>("SpriteRenderers/deco"));
        m_decoSpriteRenderer->Owner()->SetName("decoCardTemplate");
        m_decoSpriteRenderer->Owner()->SetActive(false);
    }
    return m_decoSpriteRenderer;
}

Ref<TallyProps> ItemEffects::GetAwardTallyProps(const std::string& currency) const {
    return currency == CurrencyCodes::PREMIUM ? m_gemTallyAwards : m_coinTallyAwards;
}
