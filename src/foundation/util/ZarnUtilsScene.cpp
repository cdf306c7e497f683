/*
 * Recolours the vertices of an object's mesh and logs failed null checks. Both colouring functions
 * go through PaintVertices, which calls the given generator once for each vertex and hands the
 * whole list to the mesh.
 */
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/util/ZarnUtils.h"

namespace ZarnUtils {

namespace {

void PaintVertices(Ref<SceneObject> object, auto nextColour) {
    const Ref<MeshRenderer> renderer = object->GetComponentInChildren<MeshRenderer>();
    if (!renderer) return Log::Error("SetVertexColours: No Mesh on {}", object->Name());
    std::vector<Color> colours(renderer->OwnMesh()->VertexCount());
    std::ranges::generate(colours, nextColour);
    renderer->OwnMesh()->SetColors(colours);
}

}  // namespace

void SetVertexColours(Ref<SceneObject> object, Color colour) {
    PaintVertices(object, [colour] { return colour; });
}

void SetVertexColoursRandom(Ref<SceneObject> object) {
    PaintVertices(object, [] {
        // Red and green are drawn in statements of their own because C++ does not fix the order in
        // which function arguments are evaluated.
        const float red = Random::Value();
        const float green = Random::Value();
        return Color(red, green, Random::Value());
    });
}

void CheckNotNull(Ref<SceneObject> object) {
    if (!object) Log::Error("The scene object is null");
}

void CheckIsNull(Ref<SceneObject> object) {
    if (object) Log::Error("The scene object {} should be null", object->Name());
}

}  // namespace ZarnUtils
