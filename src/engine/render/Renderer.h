#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Batcher.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Component.h"

class Material;
class Texture;

enum class MaskInteraction { NONE, VISIBLE_INSIDE_MASK, VISIBLE_OUTSIDE_MASK };

/// The base of everything that cameras draw. Enabled renderers are drawn back to front: by sorting layer, then by
/// order, then by distance along the camera's axis, and last in the order in which they were made (for a template,
/// the order of its tree). A SortingGroup above them keeps them together.
///
/// A subclass that overrides Describe, OnEnabled or OnDisabled calls this class's too.
///
/// It starts on a cache line, so that a sprite renderer's fields fill three whole ones.
class alignas(64) Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;
    void Describe(Fields& fields) override;

    /// Appends the geometry, once for each camera that sees the object's layer. Must not change the scene.
    virtual void Draw(Batcher& batcher) = 0;
    /// The world-space box round what is drawn; by default an empty one at the object. Works in templates too.
    virtual Bounds WorldBounds() const;
    /// Whether every vertex that Draw appends lies within WorldBounds, so that a renderer out of sight may be left
    /// out and one apart from others may be drawn out of turn. A shader may still move the vertices.
    virtual bool GeometryKeepsToBounds() const { return false; }
    /// Whether Draw, as things stand, adds one quad and nothing else, using the material and the texture given. Many
    /// such renderers in a row have their quads written on another thread while the driver draws those before them, so
    /// this and WriteQuad read the scene without changing it: the main thread waits or draws meanwhile.
    virtual bool DrawsOneQuad(const Material*& /*material*/, const Texture*& /*texture*/) const { return false; }
    /// Writes the four vertices that Draw would add, and tells whether the batcher's test finds them at full size.
    virtual bool WriteQuad(std::span<Vertex> /*quad*/, const Batcher::FullSizeTest& /*fullSize*/) const {
        return false;
    }
    /// The pixels of a target of that size seen through that matrix that its drawing is sure to cover with opaque
    /// colour, whatever lies there before: left, bottom, right and top, the right and top outside. None when it
    /// cannot tell, which is the usual answer. Narrower blocks that it also covers, such as those under an uneven top
    /// edge, go to `narrower`, when it is given.
    virtual std::optional<glm::ivec4> HiddenPixels(const Mat4& /*viewProjection*/, Vec2Int /*targetSize*/,
                                                   std::vector<glm::ivec4>* /*narrower*/ = nullptr) const {
        return std::nullopt;
    }

    int SortingLayerId() const { return m_sorting.LayerId(); }
    void SetSortingLayerId(int id) { m_sorting.SetLayerId(id); }
    std::string SortingLayerName() const { return SortingLayers::IdToName(SortingLayerId()); }
    void SetSortingLayerName(std::string_view name) { SetSortingLayerId(SortingLayers::NameToId(name)); }
    int SortingOrder() const { return m_sorting.Order(); }
    void SetSortingOrder(int order) { m_sorting.SetOrder(order); }
    const SortingPlace& Sorting() const { return m_sorting; }

    ::MaskInteraction MaskInteraction() const { return m_maskInteraction; }
    void SetMaskInteraction(::MaskInteraction interaction) { m_maskInteraction = interaction; }

    /// The material that others may use too; none means the default one. Setting it drops the renderer's own copy.
    Ref<Material> SharedMaterial() const { return m_material; }
    void SetSharedMaterial(Ref<Material> material);
    /// A copy of the shared material that only this renderer uses, made at the first call. It costs a draw call
    /// once its values differ from its neighbours'.
    Ref<Material> OwnMaterial();
    /// What to draw with: the own copy, else the shared material, else the default. Inline, since the scene renderer
    /// asks it of every renderer in sight several times a frame.
    const Material& ActiveMaterial() const {
        if (m_ownMaterial) return *m_ownMaterial;
        const Material* shared = m_material.Get();
        return shared ? *shared : DefaultMaterial();
    }
    /// Starts loading the renderer, as far as the fields of the common kinds reach, for a loop over many that comes to
    /// this one soon.
    void Prefetch() const {
        const char* start = reinterpret_cast<const char*>(this);
        for (int line = 0; line < 3; ++line) __builtin_prefetch(start + line * 64);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class SceneRenderer;

    static const Material& DefaultMaterial();

    SortingPlace m_sorting;
    ::MaskInteraction m_maskInteraction = ::MaskInteraction::NONE;
    Ref<Material> m_material;
    std::unique_ptr<Material> m_ownMaterial;
    uint64_t m_serial;  ///< Counts up with every renderer made.
    int m_slot = -1;    ///< In the scene renderer's list, while enabled.
};

/// The upright box round a transformed one. Inline, since every renderer in sight asks for its box every frame; the
/// lengths lose their signs by their sign bits, which costs an instruction where a comparison costs four.
inline Bounds TransformBounds(const Mat4& matrix, const Bounds& local) {
    Vec3 size;
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 side = Vec3(matrix[axis]) * local.size[axis];
        size += Vec3(std::fabs(side.x), std::fabs(side.y), std::fabs(side.z));
    }
    return {matrix * Vec4(local.center, 1.0f), size};
}
