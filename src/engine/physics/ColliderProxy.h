#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/ConvexShape.h"

class Collider2D;
class Rigidbody2D;

/// What the physics world knows of a collider from when it is switched on until it is switched off.
struct ColliderProxy : Tracked {
    Collider2D* collider = nullptr;
    uint64_t serial = 0;  ///< Counts up with every switching on, which gives contacts an order that is always the same.
    size_t index = 0;     ///< In the world's list.
    bool isNew = true;    ///< Not yet tested for overlaps.

    Ref<Rigidbody2D> body;
    bool bodyIsStale = true;

    Vec2 origin;
    glm::mat2 linear{0.0f};
    uint32_t shapeVersion = 0;
    std::vector<ConvexShape> pieces;  ///< Around the origin.
    Rect box;                         ///< Round the pieces, and like them around the origin.
    int treeNode = -1;                ///< -1 while it has no area or its body is not simulated.

    bool TakesPart() const { return treeNode >= 0; }
    Rect WorldBox() const { return {origin.x + box.x, origin.y + box.y, box.width, box.height}; }

    /// Whether it touches a shape that lies around `position`.
    bool Overlaps(const ConvexShape& shape, Vec2 position) const {
        for (const ConvexShape& piece : pieces) {
            if (piece.Overlaps(shape, position - origin)) return true;
        }
        return false;
    }
};
