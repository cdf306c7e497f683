#pragma once

#include "engine/render/SortingLayers.h"
#include "engine/scene/Component.h"

class Batcher;
class Sprite;

/// A sprite's outline, which is not seen itself. A renderer whose mask interaction asks for it shows only inside, or
/// only outside, the masks that affect it: those of its own sorting group, of the groups round that, and of no group.
/// With a custom range, a mask only affects what sorts after its back place and no later than its front place.
class SpriteMask : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<::Sprite> Sprite() const { return m_sprite; }
    void SetSprite(Ref<::Sprite> sprite) { m_sprite = sprite; }

    void SetCustomRange(bool custom) { m_customRange = custom; }
    /// 0 masks wherever the sprite is drawn at all, 1 only where it is fully opaque.
    float AlphaCutoff() const { return m_alphaCutoff; }
    void SetAlphaCutoff(float cutoff) { m_alphaCutoff = cutoff; }
    SortingPlace& Front() { return m_front; }
    SortingPlace& Back() { return m_back; }
    /// Moves both ends of the custom range.
    void SetSortingLayerId(int id);

    bool Affects(const SortingPlace& place) const;
    Bounds WorldBounds() const;
    void Draw(Batcher& batcher) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Ref<::Sprite> m_sprite;
    float m_alphaCutoff = 0.5f;  ///< The sprite masks where it is at least this opaque.
    bool m_customRange = false;
    SortingPlace m_front;
    SortingPlace m_back;
};
