#pragma once

#include <string>

#include "engine/core/Color.h"
#include "foundation/random/RandomRange.h"
#include "level/generator/LevelTemplateBase.h"

class FishTrailTemplate;
class SpriteRenderer;

/// One kind of pickup: its sprites, value, chain length, collection feedback, and how a starling wanders.
class TemplatePickup : public LevelTemplateBase {
public:
    enum class PickupType {
        STAR = 0,
        BIG_STAR = 1,
        DEFLECTOR = 2,
        PREMIUM = 3,
        COIN = 4,
        SCREEN_SHOT = 5,
        MULTIPLIER = 6,
        MISSION_STAR = 7,
        MISSION_TYPE_FIRST = 7,
        MISSION_STARLING_SLOW = 8,
        MISSION_CLUSTER = 9,
        MISSION_CHAIN = 10,
        FRENZY = 11,
        SHIELD = 12,
        MISSION_STARLING_MED = 13,
        MISSION_STARLING_FAST = 14,
        TOTAL = 15,
        MISSION_TYPE_TOTAL = 15,
        EVENT_CURRENCY = 16,
        MAGNET = 17,
        SEQUENCE_SHAPES = 18,
    };

    static constexpr const char* TEMPLATE_STAR = "basicStar";
    static constexpr const char* TEMPLATE_BIG_STAR = "bigStar";
    static constexpr const char* TEMPLATE_CURRENCY = "currency";
    static constexpr const char* TEMPLATE_PREMIUM = "premium";
    static constexpr const char* TEMPLATE_DEFLECTOR = "deflector";

    void Describe(Fields& fields) override;

    /// The trail drawn behind it, or none.
    Ref<FishTrailTemplate> Trail() const { return m_trail; }
    Ref<::SpriteRenderer> SpriteRenderer() const { return m_spriteRenderer; }
    Ref<::SpriteRenderer> GlowSpriteRenderer() const { return m_glowRenderer; }
    PickupType Type() const { return m_type; }
    int Value() const { return m_value; }
    void SetValue(int value) { m_value = value; }
    const std::string& PersistentParticle() const { return m_persistentParticle; }
    int ComboMax() const { return m_comboSize; }
    const std::string& CollectSound() const { return m_collectSound; }
    const std::string& CollectParticle() const { return m_collectParticle; }
    Color CollectColor() const { return m_collectColor; }
    Color CollectColorDoubled() const { return m_collectColorDoubled; }

    // Read directly by the starlings.
    float m_sinFreq = 1.0f;
    RandomRange m_wanderChange;
    RandomRange m_playerRelativeSpeed;

protected:
    Ref<FishTrailTemplate> m_trail;
    Ref<::SpriteRenderer> m_spriteRenderer;
    Ref<::SpriteRenderer> m_glowRenderer;
    PickupType m_type = PickupType::STAR;
    int m_value = 1;
    std::string m_persistentParticle;
    int m_comboSize = 0;
    std::string m_collectSound;
    std::string m_collectParticle;
    Color m_collectColor = Color::WHITE;
    Color m_collectColorDoubled = Color::WHITE;
};

/// Sits beside a pickup template and, once as it is made, may turn that template into a coin: its value and sprite
/// change for every pickup made from it afterwards.
class CurrencySwapper : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

private:
    Ref<TemplatePickup> m_templatePickup;
    int m_coinValue = 10;
    Ref<Sprite> m_coinSprite;
    float m_percentageChance = 20.0f;
};
