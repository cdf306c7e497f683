/*
 * Asks the scene to keep its owner, as soon as it is created.
 */
#include "foundation/scene/MakePersistent.h"

#include "engine/scene/Scene.h"

REGISTER_TYPE(MakePersistent);

void MakePersistent::OnCreated() { Scene::MakePersistent(Owner()); }
