/*
 * Gathers renderers below a scene object to measure them or refresh their shaders, and logs the
 * failures of the header's component look-ups.
 */
#include "foundation/extensions/ExtensionsSceneObject.h"

#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace ExtensionsSceneObject {

void ReportMissingComponent(const SceneObject& object, const std::type_info& type) {
    Log::Error("Expected to find component of type {} but found none ({})", TypeRegistry::NameOf(type), object.Path());
}

Bounds GetBoundsOfChildren(Ref<SceneObject> object) {
    const std::vector<Ref<Renderer>> renderers = object->GetComponentsInChildren<Renderer>();
    if (renderers.empty()) return {object->Position(), {}};
    // Starting from a real box matters: growing an empty one at the origin would pull the origin
    // into the result.
    Bounds bounds = renderers.front()->WorldBounds();
    for (const Ref<Renderer>& renderer : renderers) bounds.Encapsulate(renderer->WorldBounds());
    return bounds;
}

void ReapplyShaders(Ref<SceneObject> object) {
    for (const Ref<Renderer>& renderer : object->GetComponentsInChildren<Renderer>()) {
        const Ref<Material> material = renderer->SharedMaterial();
        if (!material || !material->Shader()) continue;
        // The change reaches whatever else uses the same shared material. When no shader is
        // loaded, the material keeps its current one.
        if (const Ref<Shader> shader = Resources::Load<Shader>(material->Shader()->Name())) material->SetShader(shader);
    }
}

}  // namespace ExtensionsSceneObject
