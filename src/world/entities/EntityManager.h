#pragma once

#include "engine/assets/Asset.h"

/// Every pool of entities, spawning by class name or template, and the entity updates.
// PENDING: pools, spawning and the updates.
class EntityManager : public Asset {};
