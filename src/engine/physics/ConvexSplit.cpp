/*
 * Cuts an outline into convex pieces by clipping ears. The ring is first made counter-clockwise;
 * then triangles are cut off one at a time, each joined to an earlier piece where that stays
 * convex, or else starting a new one. Corners are copied and never recomputed, which is why points
 * can be compared exactly.
 */
#include "engine/physics/ConvexSplit.h"

#include <algorithm>

namespace {

using Ring = std::vector<Vec2>;

/// Positive for a left turn at b.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); }

// Adding the size first keeps the unsigned index from wrapping: before corner 0 of 5 comes (0 + 4)
// % 5 = 4.
Vec2 Before(const Ring& ring, size_t i) { return ring[(i + ring.size() - 1) % ring.size()]; }
Vec2 After(const Ring& ring, size_t i) { return ring[(i + 1) % ring.size()]; }
float TurnAt(const Ring& ring, size_t i) { return Turn(Before(ring, i), ring[i], After(ring, i)); }

// Repeated points go too, since a turn with an edge of no length is 0.
void DropStraightCorners(Ring& ring) {
    for (size_t i = 0; ring.size() >= 3 && i < ring.size();) {
        if (TurnAt(ring, i) != 0.0f) {
            ++i;
            continue;
        }
        ring.erase(ring.begin() + static_cast<ptrdiff_t>(i));
        // Removing a corner changes the turns of its neighbours, including one already passed, so
        // the search starts again.
        i = 0;
    }
}

/// Whether the corner can be cut off without cutting through the rest of the outline.
bool IsEar(const Ring& ring, size_t i) {
    const Vec2 a = Before(ring, i), b = ring[i], c = After(ring, i);
    return Turn(a, b, c) > 0.0f && std::ranges::none_of(ring, [&](Vec2 p) {
               // Points equal to the ear's own corners are ignored by value, so a repeated point
               // does not block it. A point on the triangle's border does.
               return p != a && p != b && p != c && Turn(a, b, p) >= 0.0f && Turn(b, c, p) >= 0.0f &&
                      Turn(c, a, p) >= 0.0f;
           });
}

/// Grows a convex piece by a triangle that shares an edge with it, if it stays convex.
bool TryJoin(Ring& piece, const Ring& triangle) {
    if (piece.size() == ConvexShape::MAX_CORNERS) return false;
    for (size_t i = 0; i < piece.size(); ++i) {
        for (size_t tip = 0; tip < 3; ++tip) {
            // Both rings run counter-clockwise, so they pass along a shared edge in opposite
            // directions, and the tip belongs between piece[i] and the corner after it.
            if (Before(triangle, tip) != piece[i] || After(triangle, tip) != After(piece, i)) continue;
            Ring joined = piece;
            joined.insert(joined.begin() + static_cast<ptrdiff_t>(i) + 1, triangle[tip]);
            // Only the turns at the two ends of the shared edge change. A straight one is accepted
            // here and dropped when the piece is finished.
            if (TurnAt(joined, i) < 0.0f || TurnAt(joined, (i + 2) % joined.size()) < 0.0f) return false;
            piece = std::move(joined);
            return true;
        }
    }
    return false;
}

Ring CounterClockwise(std::span<const Vec2> outline) {
    Ring ring(outline.begin(), outline.end());
    float doubledArea = 0.0f;
    for (size_t i = 2; i < ring.size(); ++i) doubledArea += Turn(ring[0], ring[i - 1], ring[i]);
    if (doubledArea < 0.0f) std::ranges::reverse(ring);
    return ring;
}

}  // namespace

std::vector<ConvexShape> SplitIntoConvexShapes(std::span<const Vec2> outline) {
    std::vector<Ring> pieces;
    Ring ring = CounterClockwise(outline);
    // Cutting an ear can leave a straight corner behind, hence the cleaning before each pass. Each
    // pass removes at least one corner, so the loop ends.
    for (DropStraightCorners(ring); ring.size() >= 3; DropStraightCorners(ring)) {
        size_t ear = 0;
        while (ear < ring.size() && !IsEar(ring, ear)) ++ear;
        // An outline that crosses itself can run out of ears; what remains of the ring is then
        // left uncovered.
        if (ear == ring.size()) break;

        // Fewer, larger pieces leave fewer seams for a sliding body to catch on.
        const Ring triangle{Before(ring, ear), ring[ear], After(ring, ear)};
        // The test itself does the joining, and none_of stops at the first piece that accepts. A
        // square's two triangles thus end as one piece of four corners.
        if (std::ranges::none_of(pieces, [&](Ring& piece) { return TryJoin(piece, triangle); })) {
            pieces.push_back(triangle);
        }
        ring.erase(ring.begin() + static_cast<ptrdiff_t>(ear));
    }

    std::vector<ConvexShape> shapes;
    for (Ring& piece : pieces) {
        DropStraightCorners(piece);
        ConvexShape& shape = shapes.emplace_back();
        shape.count = static_cast<int>(piece.size());
        std::ranges::copy(piece, shape.corners.begin());
    }
    return shapes;
}
