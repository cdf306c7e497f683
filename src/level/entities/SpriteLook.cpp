/*
 * Dresses one sprite renderer in the look of another, or hides its object.
 */
#include "level/entities/SpriteLook.h"

#include "engine/render/SpriteRenderer.h"

namespace SpriteLook {

bool Copy(SpriteRenderer& to, const Ref<SpriteRenderer>& from, bool position, bool rotation) {
    SceneObject* object = to.Owner();
    // Set on both paths, so an object hidden by an earlier copy shows again once there is a
    // source.
    object->SetActive(static_cast<bool>(from));
    if (!from) return false;
    to.SetSharedMaterial(from->SharedMaterial());
    to.SetColor(from->Color());
    to.SetSprite(from->Sprite());
    if (position) object->SetLocalPosition(from->Owner()->LocalPosition());
    if (rotation) object->SetLocalRotation(from->Owner()->LocalRotation());
    object->SetLocalScale(from->Owner()->LocalScale());
    return true;
}

}  // namespace SpriteLook
