#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

class Material;
class Texture;

/// Sets single components of an object's pose, leaving the others as they are, and walks its subtree. Angles are Euler
/// angles in degrees.
namespace ExtensionsTransform {

void SetAbsolutePos2D(Ref<SceneObject> me, Vec2 position);
void SetAbsolutePos2D(Ref<SceneObject> me, float x, float y);
void SetLocalPos2D(Ref<SceneObject> me, Vec2 position);
void SetLocalPos2D(Ref<SceneObject> me, float x, float y);
void SetLocalScale(Ref<SceneObject> me, float scale);
void SetLocalScale2D(Ref<SceneObject> me, Vec2 scale);

void SetAbsolutePosX(Ref<SceneObject> me, float value);
void SetAbsolutePosY(Ref<SceneObject> me, float value);
void SetAbsolutePosZ(Ref<SceneObject> me, float value);
void SetLocalPosX(Ref<SceneObject> me, float value);
void SetLocalPosY(Ref<SceneObject> me, float value);
void SetLocalPosZ(Ref<SceneObject> me, float value);
void SetLocalScaleX(Ref<SceneObject> me, float value);
void SetLocalScaleY(Ref<SceneObject> me, float value);
void SetLocalScaleZ(Ref<SceneObject> me, float value);
void SetLocalRotX(Ref<SceneObject> me, float degrees);
void SetLocalRotY(Ref<SceneObject> me, float degrees);
void SetLocalRotZ(Ref<SceneObject> me, float degrees);
void SetAbsoluteRotX(Ref<SceneObject> me, float degrees);
void SetAbsoluteRotY(Ref<SceneObject> me, float degrees);
void SetAbsoluteRotZ(Ref<SceneObject> me, float degrees);
void RotateLocalX(Ref<SceneObject> me, float degrees);
void RotateLocalY(Ref<SceneObject> me, float degrees);
void RotateLocalZ(Ref<SceneObject> me, float degrees);

/// Takes the source's local pose.
void CopyTransform(Ref<SceneObject> me, Ref<SceneObject> source);
/// Counter-clockwise.
Vec2 Rotate(Vec2 v, float degrees);

// These visit the object and then everything below it, depth first, active or not.

void DoOnAllTransforms(Ref<SceneObject> me, const auto& action) {
    action(me);
    for (int i = 0; me && i < me->ChildCount(); ++i) DoOnAllTransforms(me->GetChild(i), action);
}

void SetMaterialOnAllSpriteRenderers(Ref<SceneObject> me, Ref<Material> material);
void SetMaterialOnAllMeshRenderers(Ref<SceneObject> me, Ref<Material> material);
/// A mesh has one material, which is the first.
void SetMaterialsOnAllMeshRenderers(Ref<SceneObject> me, const std::vector<Ref<Material>>& materials);
void SetTextureOnAllMeshRenderers(Ref<SceneObject> me, const std::string& property, Ref<Texture> texture);
void SetSortingLayerOnAllSpriteRenderers(Ref<SceneObject> me, std::string_view sortingLayer);
void SetSortingLayerOnAllRenderers(Ref<SceneObject> me, std::string_view sortingLayer);
void SetLayerOnAllChildren(Ref<SceneObject> me, int layer);

// These search in the same order, but never give the object itself. Results are appended.

Ref<SceneObject> FindChildRecursive(Ref<SceneObject> me, std::string_view name);
void FindChildrenRecursive(Ref<SceneObject> me, std::string_view name, std::vector<Ref<SceneObject>>& results);

template <class T>
void GetComponentsInChildrenTemplate(Ref<SceneObject> me, std::vector<Ref<T>>& results) {
    for (SceneObject* child : me->Children()) {
        if (const Ref<T> component = child->GetComponent<T>()) results.push_back(component);
        GetComponentsInChildrenTemplate(child, results);
    }
}

template <class T>
Ref<T> GetComponentInChildrenTemplate(Ref<SceneObject> me) {
    for (const SceneObject* child : me->Children()) {
        if (const Ref<T> component = child->GetComponentInChildren<T>(true)) return component;
    }
    return nullptr;
}

}  // namespace ExtensionsTransform
