#pragma once

#include <array>

#include "engine/assets/Asset.h"

class CharacterDisposition;
class Collider2D;

/// Finds what faces find worth looking at, and holds the disposition that a face falls back on when its owner's
/// template names none. Pickups, hazards and aquarium decorations draw the eyes.
class FishExpressionManager : public Asset {
public:
    static constexpr int MAX_RESULTS = 10;

    void Describe(Fields& fields) override;
    /// Builds the layer mask and sets up the default disposition. Once, while the game loads.
    void Init();
    /// The colliders near `position`, at most ten, in the shared buffer that the next call overwrites.
    int GetPointsOfInterest(Vec2 position, float radius, std::span<Ref<Collider2D>>& lookAtPoints);

    Ref<CharacterDisposition> DefaultDisposition() const { return m_dispositionDefault; }
    int LayerMask() const { return m_layermask; }

private:
    // NOLINTNEXTLINE(readability-identifier-naming): a name the design fixes
    std::array<Ref<Collider2D>, MAX_RESULTS> collisionResults;
    int m_layermask = 0;
    Ref<CharacterDisposition> m_dispositionDefault;
};
