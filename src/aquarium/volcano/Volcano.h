#pragma once

#include <utility>
#include <vector>

#include "aquarium/volcano/UIPrizeOrb.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

class AquariumSkin;
struct CatalogItemDefinition;
class EntityParticle;
class ParticleFluidFollow;
class Sprite;
class SpriteRenderer;

/// The prize machine of the home aquarium: a volcano in its own section that fires the player's fish into a prize
/// run, with a row of orbs floating over it that show what the machine offers now. The aquarium holds two, the normal
/// one and a live event's. The prizes belong to the offer manager; the volcano only shows them, and plays the charge,
/// rumble and fire of a launch.
class Volcano : public Component {
public:
    void Describe(Fields& fields) override;

    void Init(bool isEventVolcano);
    /// The orbs take the prize machine's current prizes, or its previous ones while a rollover waits to be seen. The
    /// event's volcano shows the running event's own prizes instead, and no orb without one.
    void UpdatePrizes();
    void ShowPrizeIcons(bool show);
    /// The old prizes pop one by one and the new ones bounce in.
    Sequence DoRolloverEffects();
    void SetupOrb(const CatalogItemDefinition* item, int slot, UIPrizeOrb::AnimType animation);
    void SetEmblem(Ref<Sprite> sprite);
    void SetSkin(const AquariumSkin* skin);
    void EnableSimmer(bool on);
    void StopSimmer() { EnableSimmer(false); }

    Vec2 GetLaunchPosition() const { return Owner()->Position2D(); }
    /// Where launches burst from: the crater.
    Vec3 GetVolcanoTopPos() const;
    /// From the left of the crater and of the orbs shown over it to their right, in world units.
    std::pair<float, float> PrizeRowSpan() const;
    /// Where the glass of each orb shown over the crater stands, in world units.
    std::vector<Bounds> PrizeBounds() const;
    void LaunchCharge();
    void LaunchReady();
    void LaunchFire();

    Ref<SpriteRenderer> Arrow() const { return m_arrow; }
    bool IsEventVolcano() const { return m_isEventVolcano; }
    const std::vector<Ref<UIPrizeOrb>>& PrizeIcons() const { return m_prizeIcons; }

private:
    void UpdateEventPrizes();

    float EffectScale() const { return m_isEventVolcano ? 0.7f : 1.0f; }

    Ref<SpriteRenderer> m_arrow;
    Ref<SpriteRenderer> m_emblem;
    Ref<SpriteRenderer> m_prizeBacking;
    Ref<SpriteRenderer> m_normalEmblem;
    Ref<SceneObject> m_simmerEffect;
    std::vector<Ref<UIPrizeOrb>> m_prizeIcons;
    std::string m_soundCharge, m_soundLaunch;
    std::vector<Ref<ParticleFluidFollow>> m_particles;
    bool m_isEventVolcano = false;
    Ref<EntityParticle> m_rumble, m_rumbleFollow;
};
