/*
 * Changes poses by reading a whole vector, replacing or adding to one component with the helpers
 * of ExtensionsVector, and writing the vector back. Changes to a whole subtree run through
 * DoOnAllTransforms, which starts at the object itself. Those meant for renderers go through
 * DoOnAll, which picks out the objects that have the wanted component.
 */
#include "foundation/extensions/ExtensionsTransform.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsVector.h"

namespace ExtensionsTransform {

using namespace ExtensionsVector;

namespace {

// Runs the action on the T that GetComponent gives for `me` and for each object below it; objects
// without one are passed over, but their children are still visited. The walk hands over `me`
// before testing it, and the lambda uses it at once, so `me` must not be null.
template <class T>
void DoOnAll(Ref<SceneObject> me, auto action) {
    DoOnAllTransforms(me, [&](Ref<SceneObject> object) {
        if (const Ref<T> component = object->GetComponent<T>()) action(*component);
    });
}

}  // namespace

void SetAbsolutePos2D(Ref<SceneObject> me, Vec2 position) { me->SetPosition2D(position); }
void SetAbsolutePos2D(Ref<SceneObject> me, float x, float y) { me->SetPosition2D({x, y}); }
// The old local z is put back in, so moving an object in the plane does not change its depth.
void SetLocalPos2D(Ref<SceneObject> me, Vec2 position) { me->SetLocalPosition({position, me->LocalPosition().z}); }
void SetLocalPos2D(Ref<SceneObject> me, float x, float y) { SetLocalPos2D(me, {x, y}); }
void SetLocalScale(Ref<SceneObject> me, float scale) { me->SetLocalScale(scale); }
void SetLocalScale2D(Ref<SceneObject> me, Vec2 scale) { me->SetLocalScale(Vec3(scale, me->LocalScale().z)); }

// The absolute setters read and write world coordinates. Under a turned parent, a change on one
// world axis can therefore alter several local components.
void SetAbsolutePosX(Ref<SceneObject> me, float value) { me->SetPosition(SetX(me->Position(), value)); }
void SetAbsolutePosY(Ref<SceneObject> me, float value) { me->SetPosition(SetY(me->Position(), value)); }
void SetAbsolutePosZ(Ref<SceneObject> me, float value) { me->SetPosition(SetZ(me->Position(), value)); }
void SetLocalPosX(Ref<SceneObject> me, float value) { me->SetLocalPosition(SetX(me->LocalPosition(), value)); }
void SetLocalPosY(Ref<SceneObject> me, float value) { me->SetLocalPosition(SetY(me->LocalPosition(), value)); }
void SetLocalPosZ(Ref<SceneObject> me, float value) { me->SetLocalPosition(SetZ(me->LocalPosition(), value)); }
void SetLocalScaleX(Ref<SceneObject> me, float value) { me->SetLocalScale(SetX(me->LocalScale(), value)); }
void SetLocalScaleY(Ref<SceneObject> me, float value) { me->SetLocalScale(SetY(me->LocalScale(), value)); }
void SetLocalScaleZ(Ref<SceneObject> me, float value) { me->SetLocalScale(SetZ(me->LocalScale(), value)); }
void SetLocalRotX(Ref<SceneObject> me, float degrees) {
    me->SetLocalEulerAngles(SetX(me->LocalEulerAngles(), degrees));
}
void SetLocalRotY(Ref<SceneObject> me, float degrees) {
    me->SetLocalEulerAngles(SetY(me->LocalEulerAngles(), degrees));
}
void SetLocalRotZ(Ref<SceneObject> me, float degrees) {
    me->SetLocalEulerAngles(SetZ(me->LocalEulerAngles(), degrees));
}
void SetAbsoluteRotX(Ref<SceneObject> me, float degrees) { me->SetEulerAngles(SetX(me->EulerAngles(), degrees)); }
void SetAbsoluteRotY(Ref<SceneObject> me, float degrees) { me->SetEulerAngles(SetY(me->EulerAngles(), degrees)); }
void SetAbsoluteRotZ(Ref<SceneObject> me, float degrees) { me->SetEulerAngles(SetZ(me->EulerAngles(), degrees)); }
// The RotateLocal functions add to one Euler angle, which can differ from a turn about the
// object's own axis when the other angles are not zero. The sum is not wrapped here: 350 plus 20
// is passed on as 370.
void RotateLocalX(Ref<SceneObject> me, float degrees) {
    me->SetLocalEulerAngles(AddX(me->LocalEulerAngles(), degrees));
}
void RotateLocalY(Ref<SceneObject> me, float degrees) {
    me->SetLocalEulerAngles(AddY(me->LocalEulerAngles(), degrees));
}
void RotateLocalZ(Ref<SceneObject> me, float degrees) {
    me->SetLocalEulerAngles(AddZ(me->LocalEulerAngles(), degrees));
}

// Only local values are copied and the parent stays, so under different parents the two objects
// can end up in different places in the world.
void CopyTransform(Ref<SceneObject> me, Ref<SceneObject> source) {
    me->SetLocalPosition(source->LocalPosition());
    me->SetLocalRotation(source->LocalRotation());
    me->SetLocalScale(source->LocalScale());
}

Vec2 Rotate(Vec2 v, float degrees) {
    // The vector holds the cosine and sine of the angle, and the next line is the usual rotation
    // matrix. Turning (1, 0) by 90 degrees gives turn = (0, 1) and so the result (0, 1).
    const Vec2 turn = ExtensionsFloat::DegreesToVector(degrees);
    return {v.x * turn.x - v.y * turn.y, v.x * turn.y + v.y * turn.x};
}

void SetMaterialOnAllSpriteRenderers(Ref<SceneObject> me, Ref<Material> material) {
    DoOnAll<SpriteRenderer>(me, [&](Renderer& renderer) { renderer.SetSharedMaterial(material); });
}

void SetMaterialOnAllMeshRenderers(Ref<SceneObject> me, Ref<Material> material) {
    DoOnAll<MeshRenderer>(me, [&](Renderer& renderer) { renderer.SetSharedMaterial(material); });
}

void SetMaterialsOnAllMeshRenderers(Ref<SceneObject> me, const std::vector<Ref<Material>>& materials) {
    // An empty list does not leave the renderers alone: it sets a null material on each of them.
    SetMaterialOnAllMeshRenderers(me, materials.empty() ? nullptr : materials.front());
}

void SetTextureOnAllMeshRenderers(Ref<SceneObject> me, const std::string& property, Ref<Texture> texture) {
    // The texture is set through each renderer's OwnMaterial(), not on one material handed to all
    // of them as above.
    DoOnAll<MeshRenderer>(me, [&](Renderer& renderer) { renderer.OwnMaterial()->SetTexture(property, texture); });
}

void SetSortingLayerOnAllSpriteRenderers(Ref<SceneObject> me, std::string_view sortingLayer) {
    DoOnAll<SpriteRenderer>(me, [&](Renderer& renderer) { renderer.SetSortingLayerName(sortingLayer); });
}

void SetSortingLayerOnAllRenderers(Ref<SceneObject> me, std::string_view sortingLayer) {
    // Asking for the base type covers sprite and mesh renderers in one walk.
    DoOnAll<Renderer>(me, [&](Renderer& renderer) { renderer.SetSortingLayerName(sortingLayer); });
}

// Despite the name, `me` gets the layer too, since the walk begins with it.
void SetLayerOnAllChildren(Ref<SceneObject> me, int layer) {
    DoOnAllTransforms(me, [&](Ref<SceneObject> object) { object->SetLayer(layer); });
}

Ref<SceneObject> FindChildRecursive(Ref<SceneObject> me, std::string_view name) { return me->FindDescendant(name); }

void FindChildrenRecursive(Ref<SceneObject> me, std::string_view name, std::vector<Ref<SceneObject>>& results) {
    DoOnAllTransforms(me, [&](Ref<SceneObject> object) {
        // The walk begins with `me`, so it has to be left out here. A match does not end the
        // descent: if a match has a child of the same name, both are added, the parent first.
        if (object != me && object->Name() == name) results.push_back(object);
    });
}

}  // namespace ExtensionsTransform
