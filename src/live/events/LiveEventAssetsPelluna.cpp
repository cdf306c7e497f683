/*
 * Fills the game's part of the asset lifecycle that LiveEventAssets drives. LoadAssets calls
 * LoadGameAssets and then InitSound, so the sound set is in place before its groups are made. What
 * goes into the shared particle and entity managers is remembered in m_loadedParticles and
 * m_collectibles, and DoGameReleaseAssets walks those lists to take it out again. ReleaseAssets
 * runs that step before it unloads the bundle.
 */
#include "live/events/LiveEventAssetsPelluna.h"

#include "aquarium/decorations/AquariumSkin.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "level/generator/LevelEntityDefinition.h"
#include "level/generator/TemplatePickup.h"
#include "live/events/LiveEventDefinitionPelluna.h"
#include "ui/audio/Sound.h"
#include "ui/audio/SoundGroupSet.h"
#include "world/entities/EntityManager.h"
#include "world/particles/EntityParticle.h"
#include "world/particles/ParticleManager.h"

namespace {

/// Effects of a skin are made as they are needed, three at a time.
constexpr int SKIN_PARTICLE_ALLOC = 3;

// Both lookups give null when there is no Game instance, so loading and releasing also work
// without one and skip the registration.
Ref<ParticleManager> Particles() { return Game::Instance() ? Game::Particles() : nullptr; }
Ref<EntityManager> Entities() { return Game::Instance() ? Game::Entities() : nullptr; }

}  // namespace

LiveEventAssetsPelluna::LiveEventAssetsPelluna(std::shared_ptr<LiveEventDefinition> event,
                                               LiveEventState::EventStateType eventState)
    : LiveEventAssets(std::move(event), eventState) {}

// The base destructor cannot reach this class's override, because the derived part is already gone
// by then, so the release happens here. The qualified name fixes which version runs.
LiveEventAssetsPelluna::~LiveEventAssetsPelluna() { LiveEventAssetsPelluna::DoGameReleaseAssets(); }

// Null when the event is of another definition type. The pointer is borrowed from the shared event
// and must not outlive it.
LiveEventDefinitionPelluna* LiveEventAssetsPelluna::DefinitionPelluna() const {
    return dynamic_cast<LiveEventDefinitionPelluna*>(CurrentEvent().get());
}

void LiveEventAssetsPelluna::RegisterParticle(const Ref<EntityParticle>& particle, int preAlloc, int alloc) {
    const Ref<ParticleManager> particles = Particles();
    if (!particle || !particles) return;
    particles->LoadExternalParticle(particle, preAlloc, alloc);
    // Recorded only after the manager was given the particle, so release names just what was
    // registered here.
    m_loadedParticles.push_back(particle->Name());
}

// An empty id in the definition makes GetAsset return null without an error, so an event may leave
// out parts it does not use. The lists are appended to, so a release belongs between two loads.
void LiveEventAssetsPelluna::LoadGameAssets() {
    const LiveEventDefinitionPelluna* event = DefinitionPelluna();
    if (!event) return;

    m_sound = GetAsset<SoundGroupSet>(PATH_SOUND, event->sound);
    if (!event->aquarium.skin.empty()) {
        // A skin called "reef" gives the folder "Skins/reef", and its own asset is then looked up
        // as "Assets/Events/Assets/Skins/reef/skin".
        const std::string folder = std::string(PATH_SKINS) + "/" + event->aquarium.skin;
        m_skin = GetAsset<AquariumSkin>(folder, SKIN_ASSET);
        for (const char* name : SKIN_PARTICLES) {
            const Ref<EntityParticle> particle = GetAsset<EntityParticle>(folder, name);
            if (!particle) {
                Logging::LogError("Missing " + folder + name + " particle. It is required for every skin.");
                // One missing effect does not stop the others from being registered.
                continue;
            }
            RegisterParticle(particle, 0, SKIN_PARTICLE_ALLOC);
        }
    }

    m_prizeSectionMain = GetAsset<SceneObject>(PATH_PRIZESECTION_MAIN, event->prizeMachine.prizeMainSection);
    m_prizeSectionBonus = GetAsset<SceneObject>(PATH_PRIZESECTION_BONUS, event->prizeMachine.prizeBonusSection);
    m_setPiece = GetAsset<SceneObject>(PATH_SET_PIECES, event->aquarium.setPiece);
    m_emblem = GetAsset<Sprite>(PATH_EMBLEM, event->aquarium.emblem);

    for (const LiveEventDefinitionPelluna::Collectible& entry : event->collectibles) {
        const Ref<LevelEntityDefinition> definition =
            GetAsset<LevelEntityDefinition>(PATH_COLLECTIBLES, entry.definition);
        if (!definition || !definition->Entity()) continue;
        // The first wait is drawn at random from the entry's own interval: with (10, 20) the timer
        // starts between 10 and 20 seconds.
        m_collectibles.push_back(
            {definition, entry.intervalSecs, Random::Range(entry.intervalSecs.x, entry.intervalSecs.y)});
        const Ref<EntityManager> entities = Entities();
        if (definition->Entity().As<TemplatePickup>()) {
            if (entities) entities->AddEntityTemplate(PICKUP_POOL, definition->Entity());
        } else {
            Logging::LogError("Collectible Template is not a pickup " + definition->Entity()->Id());
        }
    }

    for (const LiveEventDefinitionPelluna::EventParticle& entry : event->particles) {
        // A prefab that was not found arrives as null and is ignored by RegisterParticle.
        RegisterParticle(GetAsset<EntityParticle>(PATH_PARTICLES, entry.prefab), entry.preAlloc, entry.alloc);
    }

    m_camParticle = GetAsset<SceneObject>(PATH_CAM_PARTICLES, event->aquarium.camParticle);
    m_clamAccessory = GetAsset<SceneObject>(PATH_CLAM_ACCESSORY, event->clam.clamAccessory);
}

// May run twice, as when ReleaseAssets is followed by the destructor: the lists are emptied and
// the references nulled, so the second pass finds nothing to take out of the managers.
void LiveEventAssetsPelluna::DoGameReleaseAssets() {
    if (const Ref<ParticleManager> particles = Particles()) {
        for (const std::string& name : m_loadedParticles) particles->ReleaseExternalParticle(name);
    }
    m_loadedParticles.clear();
    if (const Ref<EntityManager> entities = Entities()) {
        for (const Collectible& collectible : m_collectibles) {
            // The same pickup test as on loading, so only templates of the kind that was added to
            // the pool are removed from it.
            if (collectible.m_ent && collectible.m_ent->Entity().As<TemplatePickup>()) {
                entities->RemoveEntityTemplate(PICKUP_POOL, collectible.m_ent->Entity());
            }
        }
    }
    m_collectibles.clear();
    // The groups go while m_sound still refers to the set that created them.
    if (m_sound && m_sound->HasCreatedGroups()) m_sound->RemoveGroups();
    m_sound = nullptr;
    m_prizeSectionMain = nullptr;
    m_prizeSectionBonus = nullptr;
    m_setPiece = nullptr;
    m_camParticle = nullptr;
    m_clamAccessory = nullptr;
}

void LiveEventAssetsPelluna::InitSound() {
    // Groups that already exist are left alone, so a repeated call does nothing.
    if (!m_sound || m_sound->HasCreatedGroups() || !m_assetBundle) return;
    if (!Sound::IsInitialised()) {
        Logging::LogError("LiveEventAssets: no audio manager for the event's sounds");
        return;
    }
    m_sound->CreateGroups(*m_assetBundle);
}
