#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactListener.h"
#include "engine/scene/Component.h"
#include "game/camera/ICameraTrackable.h"
#include "world/fish/WormholeSpiral.h"

class EntityTemplateBase;
class FluidParams;
class FluidParamsAsset;
class LevelEntBase;
class LevelEntPrizeBumper;
class PrizeLevel;
class LiveEventPelluna;
class PrizeLevelSection;
class Sprite;
class SpriteRenderer;
class WorldLabel;
class Wormhole;

/// A marker inside a prize section: what to spawn there, and how it takes part in the section's groups.
class PrizeLevelPlacement : public Component {
public:
    enum class SpawnCondition { NONE = 0, UNIQUE_PRIZE_AVAILABLE = 1, UNIQUE_PRIZE_WON = 2 };
    enum class TriggerPersistence { NONE = 0, PERSIST_LIVE_EVENT = 1 };
    enum class TriggerStatus { NONE = 0, UNTRIGGERED = 1, TRIGGERED = 2 };

    void Describe(Fields& fields) override;

    /// Resolves the template (a "peg" when the id is unknown) and keeps the marker's height.
    void Init(PrizeLevelSection& parent);
    void InitSession();
    Ref<LevelEntBase> Spawn();
    /// Marks it triggered and advances its group; returns the group's completion.
    float Trigger();

    const std::string& PlacementId() const;
    Vec3 MarkerLocalPosition() const;
    Vec3 MarkerLocalScale() const;

    std::string m_pickupEnt;
    int m_index = -1;
    Vec2 m_velocity{0};
    bool m_groupDespawn = false;
    bool m_groupDespawnTrigger = false;
    int m_groupIndex = 0;
    SpawnCondition m_spawnCondition = SpawnCondition::NONE;
    bool m_isInvincible = false;
    TriggerPersistence m_triggerPersistence = TriggerPersistence::NONE;

    Ref<EntityTemplateBase> m_template;
    float m_yPos = 0;
    TriggerStatus m_triggeredSession = TriggerStatus::NONE;
    PrizeLevelSection* m_parent = nullptr;
    Ref<LevelEntBase> m_spawnedEnt;
};

/// One hand-built column of the prize level. The section object is a blueprint that is never instantiated: its
/// placements are read where they are, and each use makes an empty container under which the spawned entities and
/// the section's two wormholes live.
class PrizeLevelSection : public Component {
public:
    static constexpr float PRIZE_CAMERA_OFFSET = 6.5f;
    static constexpr float EXIT_WORMHOLE_OFFSET = 12.5f;
    static constexpr int NUM_PRIZE_SLOTS = 5;
    /// How far above the camera's centre placements are spawned.
    static constexpr float SPAWN_AHEAD = 16;

    void Describe(Fields& fields) override;

    void Init(PrizeLevel& parent);
    void InitSession(PrizeLevelSection* sectionAbove, Vec2 basePos);
    void EnterSection();
    void UpdateLevel();
    void SpawnPlacement(PrizeLevelPlacement& placement);
    float TriggerPlacement(int groupIndex);
    void DespawnGroup(int groupIndex);
    void SetUpPersistentTriggers(Ref<Wormhole> hole);
    void Release();
    float GetPrizePosY() const;
    float GetPrizeCameraPosY() const;

    /// Placements in ascending height, lowest first; equal heights keep their order.
    static void SortByHeight(std::vector<PrizeLevelPlacement*>& placements);

    Ref<Sprite> m_icon;
    float m_gravity = 22;
    float m_gravityIncreasePerSecond = 0;
    Ref<FluidParamsAsset> m_fluidParams;
    std::string m_wormholeStartBlueprintId;
    std::string m_wormholeEndBlueprintId;

    Ref<Wormhole> m_wormholeStart;
    Ref<Wormhole> m_wormholeEnd;
    std::vector<PrizeLevelPlacement*> m_levelPlacements;
    std::vector<Ref<LevelEntPrizeBumper>> m_groupTriggeredBumpers;
    bool m_hasPrizePlacements = false;
    int m_spawnedPlacements = 0;
    PrizeLevel* m_parent = nullptr;
    Ref<SceneObject> m_gameObject;
    PrizeLevelSection* m_subSectionAbove = nullptr;
    std::array<Ref<SceneObject>, NUM_PRIZE_SLOTS> m_prizeTransforms;
    float m_prizePosY = 0;
};

/// The won prize's card, spiralling into the exit wormhole.
class PrizeLevelToken : public Component {
public:
    void Describe(Fields& fields) override;

    void Show(Ref<Sprite> spr, Vec2 pos, Vec2 vel, Color color, Ref<Wormhole> target, const std::string& text);
    void Hide();

protected:
    void Update() override;

private:
    Ref<SpriteRenderer> m_image;
    Ref<SpriteRenderer> m_frame;
    Ref<WorldLabel> m_text;
    Ref<Wormhole> m_wormhole;
    WormholeSpiral m_spiral;
};

/// The side walls of the machine: a fish that hits one hard enough splashes.
class PrizeMachineWall : public Component, public ContactListener {
public:
    void OnCollisionEnter(const Collision2D& collision) override;
};

/// The hand-made playfield of the prize machine: a root section, and the bonus sections that warp gates push on top
/// of it.
class PrizeLevel : public Component {
public:
    static constexpr float RARE_SECTION_CHANCE = 0.2f;

    void Describe(Fields& fields) override;

    void Init();
    void InitSession(float xPos, bool isEventVolcano);
    void UpdateLevel();
    void SetActive(bool on);
    void Release();

    float GetPrizePosY() const;
    bool HasPrizePlacements() const;
    Ref<Wormhole> GetExitWormhole() const;
    Ref<Wormhole> GetWormholeEnd() const { return GetExitWormhole(); }
    Ref<Wormhole> GetWormholeStart() const;
    Ref<Sprite> GetCurrentIcon() const;
    const FluidParams* GetCurrentFluidParams() const;
    bool IsAtRootSubsection() const { return m_currentSection == m_mainSection; }
    bool HasEventBonusSection() const { return m_eventBonusSection != nullptr; }
    bool ShouldWormholeDoFinalExit() const;
    float GetPrizeDramaDistance() const;
    bool IsEventPrizecano() const { return m_isEventPrizecano; }
    /// The live event whose machine this run is; null for the regular machine, or when no event is active.
    LiveEventPelluna* EventOfMachine() const;

    std::vector<Ref<Sprite>> SelectBonusSection(bool hasDoneShopOnboarding);
    void SelectEventSection();
    Ref<Wormhole> HitWormhole(Ref<Wormhole> targetWormhole);
    void PushBonusSection(PrizeLevelSection* newSection, Vec2 offset);
    void PopBonusSection();
    Ref<Wormhole> GetWormholeBlueprint(const std::string& name) const;

    PrizeLevelSection* CurrentSection() const { return m_currentSection; }
    PrizeLevelSection* MainSection() const { return m_mainSection; }
    PrizeLevelSection* SelectedBonusSection() const { return m_selectedBonusSection; }
    const std::vector<Ref<PrizeLevelSection>>& BonusSections() const { return m_bonusSectionsPostShopAvailable; }
    Ref<PrizeLevelSection> RareBonusSection() const { return m_rareBonusSection; }
    Ref<PrizeLevelSection> MinigameBonusSection() const { return m_minigameBonusSection; }

    Ref<PrizeLevelToken> m_prizeToken;
    CameraTarget m_cameraTarget;

private:
    static Ref<PrizeLevelSection> SectionOf(Ref<SceneObject> object);

    std::vector<Ref<Wormhole>> m_wormholeBlueprints;
    Ref<PrizeLevelSection> m_mainSectionBlueprint;
    Ref<PrizeLevelSection> m_rareBonusSection;
    Ref<PrizeLevelSection> m_minigameBonusSection;
    std::vector<Ref<PrizeLevelSection>> m_bonusSectionsPostShopAvailable;
    int m_numBonusSectionsPreShopAvailable = 3;
    Ref<PrizeLevelToken> m_prizeTokenBlueprint;

    PrizeLevelSection* m_mainSection = nullptr;
    PrizeLevelSection* m_eventBonusSection = nullptr;
    PrizeLevelSection* m_currentSection = nullptr;
    PrizeLevelSection* m_deepestSection = nullptr;
    PrizeLevelSection* m_selectedBonusSection = nullptr;
    bool m_isEventPrizecano = false;
};
