#pragma once

#include "engine/scene/Component.h"

struct QuadMesh;

/// Base of components that rework the mesh of the graphic on their object, each time that it is rebuilt.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(QuadMesh& mesh) = 0;

protected:
    void OnEnabled() override { SetMeshDirty(); }
    void OnDisabled() override { SetMeshDirty(); }
    /// To be called when the effect's own settings change.
    void SetMeshDirty();
};
