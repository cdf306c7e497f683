#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "live/events/LiveEventAssets.h"

class AquariumSkin;
class EntityParticle;
class LevelEntityDefinition;
class LiveEventDefinitionPelluna;
class SceneObject;
class SoundGroupSet;

/// Takes our dressing out of an event's bundle: the aquarium skin, the set piece, the clam's accessory, the camera's
/// particles, the prize machine's sections, the pickups that runs spawn and the event's sounds.
class LiveEventAssetsPelluna : public LiveEventAssets {
public:
    static constexpr const char* PATH_SKINS = "Skins";
    static constexpr const char* PATH_COLLECTIBLES = "Collectibles";
    static constexpr const char* PATH_PRIZESECTION_MAIN = "PrizeSectionsMain";
    static constexpr const char* PATH_PRIZESECTION_BONUS = "PrizeSectionsBonus";
    static constexpr const char* PATH_CAM_PARTICLES = "CamParticles";
    static constexpr const char* PATH_SET_PIECES = "SetPieces";
    static constexpr const char* PATH_CLAM_ACCESSORY = "Clam";
    static constexpr const char* PATH_PARTICLES = "Particles";
    static constexpr const char* PATH_SOUND = "Sound";
    static constexpr const char* SKIN_ASSET = "skin";
    static constexpr const char* PICKUP_POOL = "pickup";
    /// Every skin brings these, next to its own asset.
    static constexpr const char* SKIN_PARTICLES[] = {"aquariumTap", "clamLand", "decoPlaceLarge", "decoPlaceSmall"};

    /// A thing of the event that the level spawns every so often during a run.
    struct Collectible {
        Ref<LevelEntityDefinition> m_ent;
        Vec2 m_intervalSeconds{0};  ///< (min, max) seconds between two.
        float m_timer = 0.0f;
    };

    LiveEventAssetsPelluna(std::shared_ptr<LiveEventDefinition> event, LiveEventState::EventStateType eventState);
    ~LiveEventAssetsPelluna() override;

    void LoadGameAssets() override;
    void DoGameReleaseAssets() override;
    /// Creates the event's own sound groups, once, when it brings any.
    void InitSound() override;

    LiveEventDefinitionPelluna* DefinitionPelluna() const;
    Ref<SceneObject> PrizeSectionMain() const { return m_prizeSectionMain; }
    Ref<SceneObject> PrizeSectionBonus() const { return m_prizeSectionBonus; }
    Ref<AquariumSkin> GetSkin() const { return m_skin; }
    Ref<SceneObject> GetSetPiece() const { return m_setPiece; }
    Ref<SceneObject> GetClamAccessory() const { return m_clamAccessory; }
    Ref<SceneObject> GetCamParticle() const { return m_camParticle; }
    std::vector<Collectible>* GetCollectibles() { return &m_collectibles; }
    Ref<Sprite> GetEmblem() const { return Emblem(); }
    Ref<SoundGroupSet> GetSound() const { return m_sound; }

private:
    void RegisterParticle(const Ref<EntityParticle>& particle, int preAlloc, int alloc);

    Ref<AquariumSkin> m_skin;
    Ref<SceneObject> m_prizeSectionMain;
    Ref<SceneObject> m_prizeSectionBonus;
    Ref<SceneObject> m_setPiece;
    Ref<SceneObject> m_camParticle;
    Ref<SceneObject> m_clamAccessory;
    Ref<SoundGroupSet> m_sound;
    std::vector<Collectible> m_collectibles;
    std::vector<std::string> m_loadedParticles;
};
