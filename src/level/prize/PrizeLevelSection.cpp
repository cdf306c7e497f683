// The sections of the prize level and the placements inside them.
#include <algorithm>

#include "aquarium/wormhole/Wormhole.h"
#include "economy/defines/SoundDefinesPelluna.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/offers/OfferManager.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Sprite.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/camera/GameCamera.h"
#include "level/entities/LevelEntPickup.h"
#include "level/entities/LevelEntPrize.h"
#include "level/entities/LevelEntPrizeBumper.h"
#include "level/prize/PrizeLevel.h"
#include "live/events/LiveEventPelluna.h"
#include "ui/audio/Sound.h"
#include "world/entities/EntityExtensions.h"
#include "world/entities/EntityManager.h"
#include "world/fluid/FluidParams.h"

REGISTER_TYPE(PrizeLevelSection);
REGISTER_TYPE(PrizeLevelPlacement);

namespace {
using Bumper = TemplatePrizeBumper;
constexpr float PICKUP_CULL_DISTANCE = 8;
constexpr float BUMPER_CULL_DISTANCE = 10;

// The cast gives null for pickup and prize templates, so just bumpers whose template has the
// TRIGGER role pass.
bool IsTriggerBumper(const Ref<EntityTemplateBase>& tpl) {
    const Ref<Bumper> bumper = tpl.As<Bumper>();
    return bumper && bumper->GroupTriggering() == Bumper::GroupTriggeringType::TRIGGER;
}
}  // namespace

// Placements.

void PrizeLevelPlacement::Describe(Fields& fields) {
    // These are the authored values. The template, height, session status and spawned entity are
    // not described here; Init, InitSession and Spawn fill them in.
    Component::Describe(fields);
    fields.Required("m_pickupEnt", m_pickupEnt);
    fields("m_index", m_index);
    fields("m_velocity", m_velocity);
    fields("m_groupDespawn", m_groupDespawn);
    fields("m_groupDespawnTrigger", m_groupDespawnTrigger);
    fields("m_groupIndex", m_groupIndex);
    fields("m_spawnCondition", m_spawnCondition);
    fields("m_isInvincible", m_isInvincible);
    fields("m_triggerPersistence", m_triggerPersistence);
}

// The marker's object name doubles as the key under which the live event remembers a popped
// trigger. Renaming a marker cuts it off from what was recorded under the old name, and two
// persistent markers with one name would share a record.
const std::string& PrizeLevelPlacement::PlacementId() const { return Owner()->Name(); }

// Takes the difference of two world positions, so a marker may sit at any depth below the section
// object. With the section at (10, 50) and the marker at (12, 80) the result is (2, 30, 0); the
// depth is dropped. m_parent has to be set first.
Vec3 PrizeLevelPlacement::MarkerLocalPosition() const {
    const Vec3 local = Owner()->Position() - m_parent->Owner()->Position();
    return {local.x, local.y, 0};
}

Vec3 PrizeLevelPlacement::MarkerLocalScale() const { return Owner()->LocalScale(); }

void PrizeLevelPlacement::Init(PrizeLevelSection& parent) {
    // Has to come before the height is read, because MarkerLocalPosition measures from the parent
    // section.
    m_parent = &parent;
    m_yPos = MarkerLocalPosition().y;
    const Ref<EntityManager> entities = Game::Entities();
    // The kinds are tried in a fixed order and the first hit wins, so an id known both as a pickup
    // and as a bumper becomes a pickup.
    m_template = entities->GetTemplate<EntityTemplateBase>("pickup", m_pickupEnt);
    if (!m_template) m_template = entities->GetTemplate<EntityTemplateBase>("prize", m_pickupEnt);
    if (!m_template) m_template = entities->GetTemplate<EntityTemplateBase>("prizeBumper", m_pickupEnt);
    if (!m_template) {
        Logging::LogError("PrizeLevel: Couldnt find entity " + m_pickupEnt + "for placement " + Owner()->Name());
        m_template = entities->GetTemplate<EntityTemplateBase>("prizeBumper", Bumper::TEMPLATE_PEG);
    }
}

// Resets the marker for a new run. Placements that are not trigger bumpers stay at NONE, which
// keeps them out of the count in TriggerPlacement. The old entity is just forgotten here, not
// despawned; Release does the despawning.
void PrizeLevelPlacement::InitSession() {
    m_spawnedEnt = nullptr;
    m_triggeredSession = TriggerStatus::NONE;
    if (!IsTriggerBumper(m_template)) return;
    m_triggeredSession = TriggerStatus::UNTRIGGERED;
    // The event remembers the triggers that earlier plays of its machine popped.
    if (m_triggerPersistence != TriggerPersistence::PERSIST_LIVE_EVENT) return;
    if (LiveEventPelluna* events = Game::LiveEvents(); events && events->HasPrizeMachineTrigger(PlacementId())) {
        m_triggeredSession = TriggerStatus::TRIGGERED;
    }
}

// Places the entity relative to the live container, not the blueprint, so the same marker works
// wherever InitSession has put the section. The entity gets a random turn about z in whole
// degrees, and is kept in m_spawnedEnt for DespawnGroup and Release.
Ref<LevelEntBase> PrizeLevelPlacement::Spawn() {
    const Quat turn = glm::angleAxis(glm::radians(static_cast<float>(Random::Range(0, 360))), Vec3(0, 0, 1));
    const Vec3 at = m_parent->m_gameObject->Position() + MarkerLocalPosition();
    m_spawnedEnt = Game::Entities()->Spawn<LevelEntBase>(m_template, at, turn);
    if (const Ref<LevelEntPrizeBumper> bumper = m_spawnedEnt.As<LevelEntPrizeBumper>()) {
        bumper->SetPlacement(this);
        bumper->SetInvincible(m_isInvincible);
        if (m_groupDespawn) bumper->SetGroupDespawnIndex(m_groupIndex);
        if (m_triggerPersistence == TriggerPersistence::PERSIST_LIVE_EVENT) bumper->SetLiveEventTheme();
        // A trigger that the event already remembers as popped must come up in its popped state;
        // InitSession has set the status by now.
        if (m_triggeredSession == TriggerStatus::TRIGGERED) bumper->ToTriggered();
        bumper->SetVelocity(Vec3(m_velocity, 0));
    }
    return m_spawnedEnt;
}

float PrizeLevelPlacement::Trigger() {
    // The status must change before the group is counted. Popping the last of three triggers would
    // otherwise report 2/3 instead of 1, and the group would never read as complete.
    m_triggeredSession = TriggerStatus::TRIGGERED;
    if (m_triggerPersistence == TriggerPersistence::PERSIST_LIVE_EVENT) {
        if (LiveEventPelluna* events = Game::LiveEvents()) events->AddPendingPrizeTrigger(PlacementId());
        // m_index picks the trigger mark on the warp gate. The last argument is true for a trigger
        // popped now, whereas SetUpPersistentTriggers passes false when it restores an old one.
        if (m_parent->m_wormholeStart) m_parent->m_wormholeStart->SetTriggered(m_index, true, true);
    }
    return m_parent->TriggerPlacement(m_groupIndex);
}

// Sections.

void PrizeLevelSection::Describe(Fields& fields) {
    Component::Describe(fields);
    fields("m_icon", m_icon);
    fields("m_gravity", m_gravity);
    fields("m_gravityIncreasePerSecond", m_gravityIncreasePerSecond);
    fields("m_fluidParams", m_fluidParams);
    fields("m_wormholeStartBlueprintId", m_wormholeStartBlueprintId);
    fields("m_wormholeEndBlueprintId", m_wormholeEndBlueprintId);
}

void PrizeLevelSection::SortByHeight(std::vector<PrizeLevelPlacement*>& placements) {
    // A strict order by height; equal heights stay as they were found.
    std::stable_sort(placements.begin(), placements.end(),
                     [](const PrizeLevelPlacement* a, const PrizeLevelPlacement* b) { return a->m_yPos < b->m_yPos; });
}

// Builds the live container and reads the markers from the blueprint. The list holds plain
// pointers into the blueprint, so the blueprint has to outlive the section's use.
void PrizeLevelSection::Init(PrizeLevel& parent) {
    m_parent = &parent;
    m_gameObject = SceneObject::Create(Owner()->Name());
    m_levelPlacements.clear();
    m_hasPrizePlacements = false;
    for (const Ref<PrizeLevelPlacement>& placement : Owner()->GetComponentsInChildren<PrizeLevelPlacement>(true)) {
        placement->Init(*this);
        if (placement->m_template.As<TemplatePrize>()) m_hasPrizePlacements = true;
        m_levelPlacements.push_back(placement.Get());
    }
    // UpdateLevel stops at the first placement that is still too high, and the next line takes the
    // last one as the highest. Both depend on this order.
    SortByHeight(m_levelPlacements);
    // This is the height of the topmost placement of whatever kind, or 0 for a section without
    // placements. A top placement at 60 puts the exit wormhole at 72.5.
    m_prizePosY = m_levelPlacements.empty() ? 0 : m_levelPlacements.back()->m_yPos;

    m_wormholeStart = m_wormholeEnd = nullptr;
    // An empty or unknown blueprint id leaves the wormhole null, so later code tests both
    // wormholes before using them.
    if (!m_wormholeStartBlueprintId.empty()) {
        if (const Ref<Wormhole> blueprint = parent.GetWormholeBlueprint(m_wormholeStartBlueprintId))
            m_wormholeStart = Instantiate(blueprint, m_gameObject);
    }
    if (!m_wormholeEndBlueprintId.empty()) {
        if (const Ref<Wormhole> blueprint = parent.GetWormholeBlueprint(m_wormholeEndBlueprintId)) {
            m_wormholeEnd = Instantiate(blueprint, m_gameObject);
            m_wormholeEnd->Owner()->SetLocalPosition(Vec3(0, m_prizePosY + EXIT_WORMHOLE_OFFSET, 0));
        }
    }
    m_gameObject->SetActive(false);
}

// Rewinds the section for a run: the container moves to its base position and spawning restarts
// from the lowest placement. Init must have created the container before this.
void PrizeLevelSection::InitSession(PrizeLevelSection* sectionAbove, Vec2 basePos) {
    m_gameObject->SetPosition(Vec3(basePos, 0));
    m_subSectionAbove = sectionAbove;
    m_spawnedPlacements = 0;
    if (m_wormholeEnd) {
        m_wormholeEnd->Show();
        m_wormholeEnd->ActivateWormhole(false);
    }
    m_groupTriggeredBumpers.clear();
    m_groupTriggeredBumpers.reserve(2);
    for (PrizeLevelPlacement* placement : m_levelPlacements) placement->InitSession();
    // The warp gate stays hidden until SpawnPlacement reaches a bumper with the WARP_ZONE reward,
    // and then appears at that marker.
    if (m_wormholeStart) m_wormholeStart->Owner()->SetActive(false);
    m_prizeTransforms.fill(nullptr);
}

// Sets the gravity afresh, which discards whatever UpdateLevel has added to it so far. It points
// along positive y, towards the higher placements.
void PrizeLevelSection::EnterSection() { Physics::SetGravity({0, m_gravity}); }

void PrizeLevelSection::UpdateLevel() {
    // Turns the camera's height into one measured from the section's base. With the camera at 100
    // and the section at 80, reach is 36, so placements below 36 are spawned.
    const float reach = Game::Camera()->Position().y + SPAWN_AHEAD - m_gameObject->Position().y;
    while (m_spawnedPlacements < static_cast<int>(m_levelPlacements.size()) &&
           m_levelPlacements[m_spawnedPlacements]->m_yPos < reach) {
        SpawnPlacement(*m_levelPlacements[m_spawnedPlacements]);
        // Counts the placement even if SpawnPlacement decided against spawning it, so a skipped
        // one is not tried again and does not hold up those above it.
        ++m_spawnedPlacements;
    }
    // Adds to the shared physics gravity instead of setting it. At an increase of 0.5 per second,
    // 22 becomes 27 after ten seconds. Updating two sections in one frame would add both
    // increases.
    Physics::SetGravity(Physics::Gravity() + Vec2(0, m_gravityIncreasePerSecond * Time::Delta()));
}

// Goes from conditions to prize cards to everything else, and returns early wherever nothing
// should appear. The events pointer is null unless this run belongs to an active event's machine.
void PrizeLevelSection::SpawnPlacement(PrizeLevelPlacement& placement) {
    LiveEventPelluna* events = m_parent ? m_parent->EventOfMachine() : nullptr;
    if (m_parent && m_parent->IsEventPrizecano()) {
        // What stands in the way of the event's rare prize goes once it is won, and what celebrates it comes then.
        const bool rareWon = Game::LiveEvents() && Game::LiveEvents()->IsRarePrizeWon();
        using Condition = PrizeLevelPlacement::SpawnCondition;
        // Spawn conditions count just on the event's machine. On the regular one both kinds of
        // conditional placement are spawned.
        if (placement.m_spawnCondition == Condition::UNIQUE_PRIZE_AVAILABLE && rareWon) return;
        if (placement.m_spawnCondition == Condition::UNIQUE_PRIZE_WON && !rareWon) return;
    }
    if (const Ref<TemplatePrize> card = placement.m_template.As<TemplatePrize>()) {
        // The meaning of m_index depends on the kind of placement: the slot 0 to 4 for a prize,
        // the sequence number for a pickup, the trigger mark on the gate for a persistent bumper.
        // A prize left at the default -1 spawns nothing.
        const int slot = placement.m_index;
        if (slot < 0 || slot >= NUM_PRIZE_SLOTS) return;
        const OfferManager& offers = *Game::Offers();
        std::string id;
        // The prize id has three sources. An event supplies its own rare or main prize; without
        // one, a rare card prefers the minigame prize if there is one; otherwise the offers state
        // is asked for the slot in the rare or normal set. An empty id leaves the slot bare.
        const CatalogItemDefinition* minigame = !events && card->IsRare() ? offers.GetMinigamePrize() : nullptr;
        if (events)
            id = card->IsRare() ? events->GetPrizeMachineRarePrize() : events->GetMainPrize(slot);
        else if (minigame)
            id = minigame->ItemId;
        else
            id = offers.PrizesState()
                     .GetPrize(slot, card->IsRare() ? OfferManager::PrizeSet::RARE : OfferManager::PrizeSet::NORMAL)
                     .value_or("");
        if (id.empty()) return;
        const CatalogItemDefinition* item = Game::Inventory()->GetCatalogItemById(id);
        if (!item) {
            Logging::LogError("Prize " + id + " Not found");
            return;
        }
        const Ref<LevelEntPrize> prize = placement.Spawn().As<LevelEntPrize>();
        if (!prize) return;
        prize->Setup(item, slot);
        prize->Owner()->SetLocalScale(placement.MarkerLocalScale());
        prize->Owner()->SetParent(m_gameObject, true);
        m_prizeTransforms[slot] = prize->Owner();
        return;
    }
    const Ref<LevelEntBase> spawned = placement.Spawn();
    if (!spawned) return;
    if (const Ref<LevelEntPickup> pickup = spawned.As<LevelEntPickup>()) {
        // Coins skip these settings: they get no sequence number, marker scale or cull height
        // here.
        if (pickup->Type() != TemplatePickup::PickupType::COIN) {
            pickup->SetSequenceNum(placement.m_index);
            pickup->Owner()->SetLocalScale(placement.MarkerLocalScale());
            pickup->SetCullHeight(PICKUP_CULL_DISTANCE);
        }
    } else if (const Ref<LevelEntPrizeBumper> bumper = spawned.As<LevelEntPrizeBumper>()) {
        if (EntityExtensions::NotNullOrDespawned(bumper.Get())) {
            const Bumper& tpl = *bumper->Template();
            // Reward bumpers are remembered because TriggerPlacement passes the group's completion
            // on to them.
            if (tpl.GroupTriggering() == Bumper::GroupTriggeringType::REWARD) m_groupTriggeredBumpers.push_back(bumper);
            if (tpl.RewardType() == Bumper::BumperReward::WARP_ZONE && m_wormholeStart) {
                m_wormholeStart->Owner()->SetLocalPosition(placement.MarkerLocalPosition());
                m_wormholeStart->Owner()->SetActive(true);
                m_wormholeStart->Show();
                if (m_parent && m_parent->EventOfMachine() && m_parent->HasEventBonusSection())
                    m_wormholeStart->SetEventTheme();
                // This looks at the bumpers active right now. As placements spawn from the bottom
                // up, a persistent trigger has to come before the gate in that order to be picked
                // up here.
                SetUpPersistentTriggers(m_wormholeStart);
            }
            bumper->SetCullHeight(BUMPER_CULL_DISTANCE);
        }
    }
    // Release despawns just those entities that still hang under the container, so this parent
    // link decides what is cleaned up.
    spawned->Owner()->SetParent(m_gameObject, true);
}

// Works out how much of a group is popped and tells its reward bumpers. With three triggers of
// which two are popped, the result is 2/3. A group without triggers counts as complete and gives
// 1, which also avoids dividing by zero.
float PrizeLevelSection::TriggerPlacement(int groupIndex) {
    int triggered = 0, untriggered = 0;
    for (const PrizeLevelPlacement* placement : m_levelPlacements) {
        if (placement->m_groupIndex != groupIndex) continue;
        if (placement->m_triggeredSession == PrizeLevelPlacement::TriggerStatus::TRIGGERED)
            ++triggered;
        else if (placement->m_triggeredSession == PrizeLevelPlacement::TriggerStatus::UNTRIGGERED)
            ++untriggered;
    }
    const float completion =
        triggered + untriggered > 0 ? static_cast<float>(triggered) / static_cast<float>(triggered + untriggered) : 1;
    // Popping a reward bumper may despawn it, so the group is taken first.
    std::vector<Ref<LevelEntPrizeBumper>> group;
    for (const Ref<LevelEntPrizeBumper>& bumper : m_groupTriggeredBumpers) {
        if (EntityExtensions::NotNullOrDespawned(bumper.Get()) && bumper->GetPlacementGroupId() == groupIndex)
            group.push_back(bumper);
    }
    for (const Ref<LevelEntPrizeBumper>& bumper : group) {
        bumper->SetGroupTriggerCompletion(completion);
        // The notes climb a major scale as the group fills, and the last jumps to the octave.
        Sound::Play("warpGatePop", 1, SoundDefinesPelluna::GetMusicalTone(completion >= 1 ? 7 : triggered - 1));
    }
    return completion;
}

// Removes the spawned bumpers of a group whose markers opted in through m_groupDespawn.
void PrizeLevelSection::DespawnGroup(int groupIndex) {
    for (PrizeLevelPlacement* placement : m_levelPlacements) {
        if (!placement->m_groupDespawn || placement->m_groupIndex != groupIndex) continue;
        const Ref<LevelEntPrizeBumper> bumper = placement->m_spawnedEnt.As<LevelEntPrizeBumper>();
        // The stored reference may be stale. A bumper that has despawned, or that now answers to
        // another placement, is left alone.
        if (!EntityExtensions::NotNullOrDespawned(bumper.Get()) || bumper->GetPlacement() != placement) continue;
        bumper->BumpEffects();
        bumper->Despawn();
    }
}

void PrizeLevelSection::SetUpPersistentTriggers(Ref<Wormhole> hole) {
    if (!hole) return;
    // Visits active prize bumpers throughout the game, not just this section's; the placement and
    // persistence tests narrow them down.
    Game::Entities()->DoOnActiveEntities<LevelEntPrizeBumper>("prizeBumper", [&hole](Ref<LevelEntPrizeBumper> bumper) {
        const PrizeLevelPlacement* placement = bumper ? bumper->GetPlacement() : nullptr;
        if (!placement ||
            placement->m_triggerPersistence != PrizeLevelPlacement::TriggerPersistence::PERSIST_LIVE_EVENT)
            return;
        hole->SetTriggerPos(placement->m_index, bumper->Position());
        if (placement->m_triggeredSession == PrizeLevelPlacement::TriggerStatus::TRIGGERED)
            hole->SetTriggered(placement->m_index, true, false);
    });
}

// Ends the section's use. A second call finds no container and does nothing; after the first, Init
// has to run again before InitSession.
void PrizeLevelSection::Release() {
    if (!m_gameObject) return;
    for (PrizeLevelPlacement* placement : m_levelPlacements) {
        const Ref<LevelEntBase> spawned = placement->m_spawnedEnt;
        // Entities are despawned before the container goes, so that they are not destroyed along
        // with it. One that has moved to another parent is no longer this section's to remove.
        if (EntityExtensions::NotNullOrDespawned(spawned.Get()) && spawned->Owner()->Parent() == m_gameObject)
            spawned->Despawn();
        placement->m_spawnedEnt = nullptr;
    }
    Destroy(m_gameObject);
    m_gameObject = nullptr;
    m_wormholeStart = m_wormholeEnd = nullptr;
}

// World heights, valid while the container exists. With the section at 100 and its top placement
// at 60, the prize height is 160 and the camera height 153.5.
float PrizeLevelSection::GetPrizePosY() const { return m_gameObject->Position().y + m_prizePosY; }
float PrizeLevelSection::GetPrizeCameraPosY() const { return GetPrizePosY() - PRIZE_CAMERA_OFFSET; }
