/*
 * Holds the authored settings of the prize machine's prizes and bumpers. Both types build on
 * LevelTemplateBase, name their fields in Describe and give them out through getters; only the
 * glow's spin is worked out on request. The string and gradient getters return references into the
 * template, which stay valid only as long as it does.
 */
#pragma once

#include <string>

#include "engine/core/Gradient.h"
#include "level/generator/LevelTemplateBase.h"

class MeshRenderer;
class SpriteRenderer;

/// A prize of the prize machine.
class TemplatePrize : public LevelTemplateBase {
public:
    void Describe(Fields& fields) override;

    bool IsRare() const { return m_isRare; }
    const std::string& SoundCollect() const { return m_soundCollect; }

protected:
    bool m_isRare = false;
    std::string m_soundCollect;
};

/// A bumper of the prize machine: how often it must be bumped, what it pays, and how it looks and sounds.
class TemplatePrizeBumper : public LevelTemplateBase {
public:
    enum class BumperType { BASIC = 0, INCREMENTAL = 1 };
    enum class GroupTriggeringType { NONE = 0, TRIGGER = 1, REWARD = 2 };
    // Says what is paid, while the reward amount is a field of its own; the two have to be
    // authored together.
    enum class BumperReward { NONE = 0, SOFT_CURRENCY = 1, PREMIUM_CURRENCY = 2, WARP_ZONE = 3, FINAL_PEG = 4 };

    static constexpr const char* TEMPLATE_PEG = "peg";

    void Describe(Fields& fields) override;

    /// The glow's spin, give or take a tenth.
    float GetGlowRotSpeed() const;

    int RequiredBumps() const { return m_requiredBumps; }
    float BumpSpeed() const { return m_bumpSpeed; }
    float BumpSpeedPop() const { return m_bumpSpeedPop; }
    // The :: prefix reaches the class, as inside this type the plain name means the getter.
    Ref<::SpriteRenderer> SpriteRenderer() const { return m_spriteRenderer; }
    Ref<::SpriteRenderer> BackgroundSpriteRenderer() const { return m_backgroundSpriteRenderer; }
    Ref<::MeshRenderer> MeshRenderer() const { return m_meshRenderer; }
    Ref<::SpriteRenderer> GlowRenderer() const { return m_glowRenderer; }
    const Gradient& BumpColor() const { return m_bumpColor; }
    BumperType Type() const { return m_bumperType; }
    const std::string& ParticleBump() const { return m_particleBump; }
    const std::string& ParticleReward() const { return m_particleReward; }
    const std::string& ParticlePop() const { return m_particlePop; }
    GroupTriggeringType GroupTriggering() const { return m_groupTriggering; }
    BumperReward RewardType() const { return m_rewardType; }
    int RewardAmount() const { return m_rewardAmount; }
    const std::string& PersistentParticle() const { return m_persistentParticle; }
    bool RewardOnBump() const { return m_rewardOnBump; }

    // Read directly by the bumper.
    std::string m_soundPop;
    std::string m_soundBump;

protected:
    // By default a single bump is enough.
    int m_requiredBumps = 1;
    float m_bumpSpeed = 5.0f;
    float m_bumpSpeedPop = 5.0f;
    // The middle of the range for GetGlowRotSpeed: 100 gives a spin between 90 and 110.
    float m_glowRotSpeed = 100.0f;
    Ref<::SpriteRenderer> m_spriteRenderer;
    Ref<::SpriteRenderer> m_backgroundSpriteRenderer;
    Ref<::MeshRenderer> m_meshRenderer;
    Ref<::SpriteRenderer> m_glowRenderer;
    Gradient m_bumpColor;
    BumperType m_bumperType = BumperType::BASIC;
    std::string m_particleBump;
    std::string m_particleReward;
    std::string m_particlePop;
    GroupTriggeringType m_groupTriggering = GroupTriggeringType::NONE;
    // A bumper pays nothing until this is authored, as the kind starts at NONE and the amount at
    // 0.
    BumperReward m_rewardType = BumperReward::NONE;
    int m_rewardAmount = 0;
    std::string m_persistentParticle;
    bool m_rewardOnBump = false;
};
