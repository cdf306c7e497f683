#pragma once

#include "world/entities/EntityBase.h"

/// Whether an entity reference is there to be used: set, alive and spawned.
namespace EntityExtensions {

inline bool NotNullOrDespawned(const EntityBase* entity) { return entity && entity->IsSpawned(); }
inline bool IsNullOrDespawned(const EntityBase* entity) { return !NotNullOrDespawned(entity); }

}  // namespace EntityExtensions
