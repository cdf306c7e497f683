#pragma once

#include "engine/core/Ref.h"

class SpriteRenderer;

/// How an entity takes on the look of a sprite on its template.
namespace SpriteLook {

/// Shows `to` with the material, colour and sprite of `from`, its local scale and, when asked, its local position and
/// rotation; hides it when there is no `from`. Whether there was one.
bool Copy(SpriteRenderer& to, const Ref<SpriteRenderer>& from, bool position, bool rotation);

}  // namespace SpriteLook
