/*
 * Measures overhangs between boxes, merges them, and resizes rectangles or holds points inside
 * them.
 */
#include "foundation/extensions/ExtensionsBounds.h"

#include "foundation/extensions/ExtensionsVector.h"

namespace ExtensionsBounds {

Vec3 GetClampingVector(const Bounds& me, const Bounds& other) {
    return glm::max(me.Max() - other.Max(), 0.0f) + glm::min(me.Min() - other.Min(), 0.0f);
}

Vec3 GetClampingVector(const Bounds& me, Vec3 other) { return ExtensionsVector::Clamp(other, me) - other; }

Bounds Include(Bounds me, const Bounds& other) {
    me.Encapsulate(other);
    return me;
}

Rect Expand(const Rect& me, Vec2 expansion) {
    const Vec2 size = me.Size() + 2.0f * expansion;
    // The last term applies only when a side turns negative. A width of 4 expanded by -3 gives -2,
    // so the left edge moves by 3 - 1 = 2, to the old centre.
    const Vec2 min = me.Min() - expansion + glm::min(size, 0.0f) * 0.5f;
    return {min.x, min.y, glm::max(size.x, 0.0f), glm::max(size.y, 0.0f)};
}

Rect Expand(const Rect& me, float expansion) { return Expand(me, Vec2(expansion)); }
Vec2 Constrain(const Rect& me, Vec2 target) { return ExtensionsVector::Clamp(target, me); }

}  // namespace ExtensionsBounds
