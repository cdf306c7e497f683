/*
 * Has the object's graphic, if there is one, rebuild its mesh.
 */
#include "engine/canvas/graphics/MeshEffect.h"

#include "engine/canvas/graphics/Graphic.h"

void MeshEffect::SetMeshDirty() {
    if (const Ref<Graphic> graphic = GetComponent<Graphic>()) graphic->SetMeshDirty();
}
