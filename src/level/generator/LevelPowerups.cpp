// Powerups and mission pickups in the level.
// PENDING: the powerup timers and star streams, granted powerups, mission pickups, pickup masking, hazard clearing and
// the beam sound. Until then no powerup runs, no mission pickup comes and every pickup may be chosen.

#include "level/Level.h"
#include "level/LevelEntBase.h"

void Level::UpdatePowerups() {}
void Level::UpdateStarStream(float) {}
void Level::OnCollectedPowerup(PowerupDefinition) {}
void Level::SpawnOwnedPickup(TemplatePickup::PickupType) {}
void Level::SpawnAdPickup(TemplatePickup::PickupType) {}
bool Level::SpawnMissionPickup() { return false; }
bool Level::SpawnMissionPickupChain() { return false; }
Ref<TemplatePickup> Level::GetMissionUniqueSpawn(TemplatePickup::PickupType) { return nullptr; }
Ref<LevelEntBase> Level::SpawnInstantPickup(Ref<TemplatePickup>, Vec2) { return nullptr; }
void Level::ClearPickupChain() {}
bool Level::MaskPickup(ZarnSelector::ItemRef) { return false; }
void Level::ClearAllHazards() {}
void Level::ClearOnScreenHazards() {}
void Level::DespawnItem(Ref<LevelEntHazard>) {}
void Level::PlayBeamSound(float) {}
