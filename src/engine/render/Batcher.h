#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Vertex.h"

class Camera;
class Material;
class Texture;

/// Collects what renderers draw into as few draw calls as their order allows. A renderer says what it draws with,
/// then appends world-space triangles; geometry that follows with the same material and texture joins the same call.
/// Both faces of a triangle are drawn, and nothing is depth-tested.
class Batcher {
public:
    /// How many objects' matrices one draw call can carry to a shader that reads _ObjectToWorld.
    static constexpr int MAX_OBJECTS = 48;
    /// How many vertices one draw call holds, as many as a 16-bit index reaches. Geometry added in one piece that is
    /// larger still gets a call of its own.
    static constexpr size_t MAX_BATCH_VERTICES = 65536;

    /// What the following geometry does with the stencil buffer, which is how sprite masks work.
    enum class Stencil { IGNORE, WRITE, INSIDE, OUTSIDE };

    Batcher();
    ~Batcher();

    /// No material means Material::Default(); no texture means the material's own, or plain white.
    void Use(const Material* material, const Texture* texture = nullptr) {
        // Most renderers draw with just what the one before them drew with.
        if (material && material == m_material && texture == m_texture) return;
        Switch(material, texture);
    }

    /// Room for four vertices per quad, each going round its outline. Valid until the next call on the batcher.
    std::span<Vertex> AddQuads(size_t count) {
        // Mostly the quads join a call of quads under way in the mapped buffer, which has room for them.
        const size_t vertices = count * 4;
        if (!m_mapped || !m_onlyQuads || m_usesObjectMatrix || m_vertexCount + vertices > MAX_BATCH_VERTICES) {
            return AddQuadsToNewRoom(count);
        }
        NoteFullSize();
        const size_t first = std::exchange(m_vertexCount, m_vertexCount + vertices);
        return {m_mapped + first, vertices};
    }
    /// Room for vertices that the given triangles index. Valid until the next call on the batcher.
    std::span<Vertex> AddTriangles(size_t vertexCount, std::span<const int> indices);
    void AddQuads(std::span<const Vertex> vertices);
    /// Says how the geometry added next lays the main texture: its `uv` rectangle over the world parallelogram from
    /// `corner` along `across` and `up`. A call whose every piece was so described, and is drawn nowhere so small that
    /// MainTexel() would read a smaller copy of the texture, reads the texture alone: the same picture, for less work
    /// in a rasteriser that otherwise works out for each block of pixels which copy to read. Geometry added without it
    /// counts as drawn small.
    void LaysMainTexture(const Vec3& corner, const Vec3& across, const Vec3& up, const Rect& uv);

    /// Whether pictures laid as LaysMainTexture describes are shown at full size, for the call being collected; a copy
    /// of what it needs, so that another thread can ask it while this one goes on.
    class FullSizeTest {
    public:
        bool operator()(const Vec3& corner, const Vec3& across, const Vec3& up, const Rect& uv) const;

    private:
        friend class Batcher;
        Mat4 m_viewProjection;
        Vec2 m_halfTarget;  ///< Pixels.
        Vec2 m_texels;      ///< The main texture's size.
        bool m_mayReadAtFullSize = false;
    };
    FullSizeTest FullSize() const;

    /// For quads that another thread writes while this one goes on, each as AddQuads would take it: the room that the
    /// call being collected has left for them, mapped. None when the call cannot take quads so: its shader reads the
    /// object's matrix, or it holds other shapes too.
    std::optional<std::span<Vertex>> QuadRoomLeft();
    /// The whole room of the call after this one, mapped now so that it can be written while this call is drawn; the
    /// next call takes it once this one is flushed.
    std::span<Vertex> NextCallsRoom();
    /// That many quads at the start of the room have been written, and whether every one was at full size.
    void TakeWrittenQuads(size_t count, bool atFullSize);

    /// Whether a texture of that many texels across and up, laid over that parallelogram, is shown at no less than the
    /// size at which MainTexel() begins to read its smaller copies, wherever it is drawn.
    static bool DrawnAtFullSize(const Mat4& viewProjection, Vec2 halfTarget, const Vec3& corner, const Vec3& across,
                                const Vec3& up, Vec2 texels);
    /// Cuts what follows to the upright screen rectangle round the given world points, within any clip in force.
    void PushClip(std::span<const Vec3> worldCorners);
    void PopClip();
    /// Cuts everything that follows, until it is set again or the next Begin, to a rectangle of the target's pixels
    /// (left, bottom, right, top, the right and top outside), within which the clips that renderers push cut further;
    /// none leaves the whole target.
    void SetOuterClip(std::optional<glm::ivec4> pixels);

    /// The camera being drawn for.
    const Camera& CurrentCamera() const { return *m_camera; }

    // The rest is for the scene renderer.

    void Begin(const Camera& camera, Vec2Int targetSize);
    /// The matrix reaches shaders as _ObjectToWorld, for each vertex that the object adds. It is read, not copied, so
    /// it must hold still until EndObject.
    void BeginObject(const Mat4& objectToWorld);
    /// Drops any clip that the renderer left in force.
    void EndObject() {
        while (!m_clips.empty()) PopClip();
        m_objectToWorld = &IDENTITY;
    }
    void SetStencil(Stencil mode, int value = 0) {
        if (mode != m_stencil || value != m_stencilValue) ChangeStencil(mode, value);
    }
    void Flush();
    /// Clears the target's depth and stencil whole, whatever clip is in force: a clear within a clip costs a
    /// software rasteriser a drawing of its own.
    void ClearStencil();
    void End();

private:
    /// The object matrix of geometry added outside any object.
    static const Mat4 IDENTITY;

    void Switch(const Material* material, const Texture* texture);
    void ChangeStencil(Stencil mode, int value);
    void ApplyClip();
    /// Whether the call stays drawn at full size with the geometry being added, which LaysMainTexture described.
    void NoteFullSize() {
        m_callAtFullSize = m_callAtFullSize && m_nextAtFullSize;
        m_nextAtFullSize = false;
    }
    size_t GrowVertices(size_t count);
    std::span<Vertex> AddQuadsToNewRoom(size_t count);
    /// Where the call's vertices are written: the vertex buffer itself, mapped, unless one piece overran it.
    Vertex* VertexRoom() { return m_mapped ? m_mapped : m_vertices.data(); }
    /// Maps the vertex buffer for a call's vertices to be written straight into it, with no copy at the flush.
    void MapVertices();
    /// Maps one of the two vertex buffers whole, bound as the array buffer.
    Vertex* MapVertexBuffer(int which);
    void UnmapVertices();
    /// The current object's place among the matrices of the call being collected.
    float ObjectSlot();
    uint32_t* GrowIndices(size_t count);
    /// Writes out the indices of the quads among the first vertices, before geometry of other shapes joins them.
    void SpellOutQuads(size_t vertexCount);
    /// Binds the vertex array of the buffer that the call being collected is drawn from.
    void BindVertices();
    /// The sampler to read the main texture with: one that reads no smaller copies for a call drawn at full size, and
    /// the texture's own otherwise (0).
    unsigned MainSampler() const;
    /// Copies into a buffer of the batcher, whose storage is kept from call to call and grows as needed.
    static void Upload(unsigned target, unsigned buffer, size_t& capacity, const void* data, size_t bytes);

    const Camera* m_camera = nullptr;
    Mat4 m_viewProjection;
    const Mat4* m_objectToWorld;
    Vec2Int m_targetSize;

    const Material* m_material = nullptr;
    const Texture* m_texture = nullptr;
    bool m_usesObjectMatrix = false;
    /// The call's main texture has smaller copies, and its shader reads it as the renderers lay it.
    bool m_mayReadAtFullSize = false;
    bool m_nextAtFullSize = false;  ///< What the last LaysMainTexture found of the geometry added next.
    bool m_callAtFullSize = true;   ///< Every piece of the call so far is drawn at full size.
    Stencil m_stencil = Stencil::IGNORE;
    int m_stencilValue = 0;
    std::vector<glm::ivec4> m_clips;  ///< Left, bottom, right and top, in pixels.
    std::optional<glm::ivec4> m_outerClip;

    // These only grow, and are filled up to the counts, so that a frame neither allocates nor clears.
    std::vector<Vertex> m_vertices;  ///< Only for a piece too large for one call.
    Vertex* m_mapped = nullptr;
    Vertex* m_nextMapped = nullptr;   ///< The next call's buffer, mapped ahead of it.
    std::vector<uint32_t> m_indices;  ///< Unused while the call holds only quads, which share fixed indices.
    std::vector<uint16_t> m_shortIndices;
    std::vector<float> m_objectOfVertex;  ///< Filled only for a shader that reads the object's matrix.
    std::vector<Mat4> m_objectMatrices;
    size_t m_vertexCount = 0;
    size_t m_indexCount = 0;
    int m_objectSlot = -1;  ///< -1 until the current object adds vertices to the call.
    int m_objectCount = 0;
    bool m_onlyQuads = true;

    /// Calls take turns between two vertex buffers, each with a vertex array of its own, so that one can be written
    /// while the other is drawn.
    unsigned m_vertexArrays[2] = {};
    unsigned m_vertexBuffers[2] = {};
    size_t m_vertexCapacities[2] = {};
    int m_current = 0;  ///< The vertex buffer of the call being collected.
    /// Indices, object slots, and the indices that every call of quads shares.
    unsigned m_buffers[3] = {};
    size_t m_capacities[2] = {};
    /// Linear samplers with no smaller copies, clamped and repeating.
    unsigned m_fullSizeSamplers[2] = {};
};
