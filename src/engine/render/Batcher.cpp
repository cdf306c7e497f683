#include "engine/render/Batcher.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/gpu/GpuProgram.h"

namespace {

/// The pieces of a long batch are not flushed one by one: a software rasteriser handed a frame in many small scenes
/// wakes its threads for each, which on a busy machine costs more than the drawing.
constexpr size_t MAX_QUADS = Batcher::MAX_BATCH_VERTICES / 4;
constexpr uint16_t QUAD_CORNERS[] = {0, 1, 2, 0, 2, 3};

/// Where the vertex shader finds the slot of each vertex's object matrix.
constexpr unsigned OBJECT_ATTRIBUTE = 5;

/// The most texels a screen pixel may span along either of its sides for MainTexel() to read no smaller copy: its bias
/// of -0.55 keeps the largest copy while the level of detail, log2 of that span, stays within 0.5 + 0.55, which is 2.07
/// texels. What a GPU rounds on the way is left room by stopping short of that.
constexpr float FULL_SIZE_TEXELS_PER_PIXEL = 1.9f;

const std::string MAIN_TEXTURE = "_MainTex";

/// The unit that a program reads its main texture from, or -1.
int MainTextureUnit(const GpuProgram& program) {
    for (const GpuProgram::Input& input : program.Inputs()) {
        if (input.kind == GpuProgram::Kind::SAMPLER && input.name == MAIN_TEXTURE) return input.location;
    }
    return -1;
}

void DeclareAttribute(unsigned location, int components, unsigned type, size_t offset, size_t stride = sizeof(Vertex)) {
    glEnableVertexAttribArray(location);
    // GL takes an offset into the bound buffer as a pointer.
    const void* start = reinterpret_cast<const void*>(offset);  // NOLINT(performance-no-int-to-ptr)
    glVertexAttribPointer(location, components, type, type != GL_FLOAT, int(stride), start);
}

}  // namespace

const Mat4 Batcher::IDENTITY(1.0f);

Batcher::Batcher() : m_objectToWorld(&IDENTITY) {
    glGenVertexArrays(2, m_vertexArrays);
    glGenBuffers(2, m_vertexBuffers);
    glGenBuffers(3, m_buffers);
    std::vector<uint16_t> quadIndices;
    quadIndices.reserve(MAX_QUADS * 6);
    for (size_t quad = 0; quad < MAX_QUADS; ++quad) {
        for (const uint16_t corner : QUAD_CORNERS) quadIndices.push_back(uint16_t(quad * 4 + corner));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[2]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quadIndices.size() * sizeof(uint16_t)), quadIndices.data(),
                 GL_STATIC_DRAW);
    for (int i = 0; i < 2; ++i) {
        glBindVertexArray(m_vertexArrays[i]);
        glBindBuffer(GL_ARRAY_BUFFER, m_buffers[1]);
        DeclareAttribute(OBJECT_ATTRIBUTE, 1, GL_FLOAT, 0, sizeof(float));
        glDisableVertexAttribArray(OBJECT_ATTRIBUTE);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffers[i]);
        DeclareAttribute(0, 3, GL_FLOAT, offsetof(Vertex, position));
        DeclareAttribute(1, 2, GL_FLOAT, offsetof(Vertex, uv));
        DeclareAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
        DeclareAttribute(3, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color2));
        DeclareAttribute(4, 4, GL_FLOAT, offsetof(Vertex, params));
    }
    m_objectMatrices.resize(MAX_OBJECTS);
    glGenSamplers(2, m_fullSizeSamplers);
    for (int i = 0; i < 2; ++i) {
        glSamplerParameteri(m_fullSizeSamplers[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(m_fullSizeSamplers[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glSamplerParameteri(m_fullSizeSamplers[i], GL_TEXTURE_WRAP_S, i ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glSamplerParameteri(m_fullSizeSamplers[i], GL_TEXTURE_WRAP_T, i ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

Batcher::~Batcher() {
    if (!Graphics::IsAvailable()) return;
    UnmapVertices();
    if (m_nextMapped) {
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffers[m_current ^ 1]);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    glDeleteBuffers(2, m_vertexBuffers);
    glDeleteBuffers(3, m_buffers);
    glDeleteSamplers(2, m_fullSizeSamplers);
    glDeleteVertexArrays(2, m_vertexArrays);
}

void Batcher::Begin(const Camera& camera, Vec2Int targetSize) {
    m_camera = &camera;
    m_viewProjection = camera.ViewProjection();
    m_targetSize = targetSize;
    m_material = nullptr;
    Use(nullptr);
    BindVertices();
    if (m_outerClip) SetOuterClip(std::nullopt);
}

void Batcher::BindVertices() {
    glBindVertexArray(m_vertexArrays[m_current]);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffers[m_current]);
}

void Batcher::End() {
    Flush();
    SetStencil(Stencil::IGNORE);
}

void Batcher::BeginObject(const Mat4& objectToWorld) {
    m_objectToWorld = &objectToWorld;
    m_objectSlot = -1;
}

void Batcher::Switch(const Material* material, const Texture* texture) {
    if (!material) material = &Material::Default();
    if (texture == m_texture && m_material && material->AppliesAlike(*m_material)) return;
    Flush();
    m_material = material;
    m_texture = texture;
    m_usesObjectMatrix = material->ActiveShader().UsesObjectMatrix();
    m_nextAtFullSize = false;
    const Texture* main = m_texture ? m_texture : material->GetTexture(MAIN_TEXTURE).Get();
    m_mayReadAtFullSize = main && main->HasSmallerCopies() && material->ActiveShader().ReadsMainTexelAsLaid();
}

void Batcher::LaysMainTexture(const Vec3& corner, const Vec3& across, const Vec3& up, const Rect& uv) {
    if (!m_mayReadAtFullSize) return;
    const Texture* main = m_texture ? m_texture : m_material->GetTexture(MAIN_TEXTURE).Get();
    m_nextAtFullSize =
        DrawnAtFullSize(m_viewProjection, Vec2(m_targetSize) * 0.5f, corner, across, up, uv.Size() * main->Size());
}

Batcher::FullSizeTest Batcher::FullSize() const {
    FullSizeTest test;
    test.m_viewProjection = m_viewProjection;
    test.m_halfTarget = Vec2(m_targetSize) * 0.5f;
    test.m_mayReadAtFullSize = m_mayReadAtFullSize;
    if (m_mayReadAtFullSize) {
        test.m_texels = (m_texture ? m_texture : m_material->GetTexture(MAIN_TEXTURE).Get())->Size();
    }
    return test;
}

bool Batcher::FullSizeTest::operator()(const Vec3& corner, const Vec3& across, const Vec3& up, const Rect& uv) const {
    // A call that may not read its texture at full size never does, whatever is found here.
    if (!m_mayReadAtFullSize) return false;
    return DrawnAtFullSize(m_viewProjection, m_halfTarget, corner, across, up, uv.Size() * m_texels);
}

bool Batcher::DrawnAtFullSize(const Mat4& viewProjection, Vec2 halfTarget, const Vec3& corner, const Vec3& across,
                              const Vec3& up, Vec2 texels) {
    const Vec4 origin = viewProjection * Vec4(corner, 1.0f);
    const Vec4 right = viewProjection * Vec4(corner + across, 1.0f);
    const Vec4 top = viewProjection * Vec4(corner + up, 1.0f);
    // Seen at a slant, a picture is drawn smaller at one side than at the other: that is left to the copies.
    const float slant = origin.w * 1e-4f;
    if (origin.w <= 0.0f || std::abs(right.w - origin.w) > slant || std::abs(top.w - origin.w) > slant) return false;
    const Vec2 start = Vec2(origin) / origin.w * halfTarget;
    // The picture's sides on the screen, in pixels.
    const Vec2 x = Vec2(right) / right.w * halfTarget - start;
    const Vec2 y = Vec2(top) / top.w * halfTarget - start;
    const float area = std::abs(x.x * y.y - x.y * y.x);
    if (area <= 0.0f) return false;
    // The texels that one pixel spans along each side of it (the screen's derivatives of the texel coordinates).
    // Their lengths are bounded by the sums of their parts, which is as far as a GPU may round the span up.
    const float alongX = std::abs(texels.x * y.y) + std::abs(texels.y * x.y);
    const float alongY = std::abs(texels.x * y.x) + std::abs(texels.y * x.x);
    return std::max(alongX, alongY) <= FULL_SIZE_TEXELS_PER_PIXEL * area;
}

unsigned Batcher::MainSampler() const {
    if (!m_mayReadAtFullSize || !m_callAtFullSize) return 0;
    const Texture* main = m_texture ? m_texture : m_material->GetTexture(MAIN_TEXTURE).Get();
    return m_fullSizeSamplers[main->Wrap() == TextureWrap::REPEAT ? 1 : 0];
}

size_t Batcher::GrowVertices(size_t count) {
    if (m_vertexCount + count > MAX_BATCH_VERTICES) Flush();
    NoteFullSize();
    // A call starts in the mapped buffer, which holds as many as a call may; a larger piece has one of its own.
    if (m_vertexCount == 0 && !m_mapped && count <= MAX_BATCH_VERTICES) MapVertices();
    const float object = m_usesObjectMatrix ? ObjectSlot() : 0.0f;
    const size_t first = m_vertexCount;
    m_vertexCount += count;
    if (!m_mapped && m_vertices.size() < m_vertexCount) m_vertices.resize(m_vertexCount);
    if (m_usesObjectMatrix) {
        if (m_objectOfVertex.size() < m_vertexCount) m_objectOfVertex.resize(m_vertexCount);
        std::fill(m_objectOfVertex.begin() + std::ptrdiff_t(first),
                  m_objectOfVertex.begin() + std::ptrdiff_t(m_vertexCount), object);
    }
    return first;
}

float Batcher::ObjectSlot() {
    if (m_objectSlot < 0) {
        if (m_objectCount == MAX_OBJECTS) Flush();
        m_objectSlot = m_objectCount++;
        m_objectMatrices[size_t(m_objectSlot)] = *m_objectToWorld;
    }
    return float(m_objectSlot);
}

uint32_t* Batcher::GrowIndices(size_t count) {
    m_indexCount += count;
    if (m_indices.size() < m_indexCount) m_indices.resize(m_indexCount);
    return m_indices.data() + m_indexCount - count;
}

void Batcher::SpellOutQuads(size_t vertexCount) {
    if (!m_onlyQuads) return;
    m_onlyQuads = false;
    uint32_t* index = GrowIndices(vertexCount / 4 * 6);
    for (size_t quad = 0; quad + 4 <= vertexCount; quad += 4) {
        for (const uint16_t corner : QUAD_CORNERS) *index++ = uint32_t(quad) + corner;
    }
}

std::span<Vertex> Batcher::AddQuadsToNewRoom(size_t count) {
    const size_t first = GrowVertices(count * 4);
    if (!m_onlyQuads) {
        uint32_t* index = GrowIndices(count * 6);
        for (size_t quad = first; quad < m_vertexCount; quad += 4) {
            for (const uint16_t corner : QUAD_CORNERS) *index++ = uint32_t(quad) + corner;
        }
    }
    return {VertexRoom() + first, count * 4};
}

std::optional<std::span<Vertex>> Batcher::QuadRoomLeft() {
    if (m_usesObjectMatrix || !m_onlyQuads || m_vertexCount > MAX_BATCH_VERTICES) return std::nullopt;
    if (m_vertexCount == 0 && !m_mapped) MapVertices();
    if (!m_mapped) return std::nullopt;
    return std::span(m_mapped + m_vertexCount, (MAX_BATCH_VERTICES - m_vertexCount) / 4 * 4);
}

std::span<Vertex> Batcher::NextCallsRoom() {
    if (!m_nextMapped) {
        m_nextMapped = MapVertexBuffer(m_current ^ 1);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffers[m_current]);
    }
    return m_nextMapped ? std::span(m_nextMapped, MAX_BATCH_VERTICES) : std::span<Vertex>();
}

void Batcher::TakeWrittenQuads(size_t count, bool atFullSize) {
    if (count == 0) return;
    m_nextAtFullSize = atFullSize;
    NoteFullSize();
    m_vertexCount += count * 4;
}

void Batcher::AddQuads(std::span<const Vertex> vertices) {
    const std::span<Vertex> room = AddQuads(vertices.size() / 4);
    std::copy_n(vertices.begin(), room.size(), room.begin());
}

std::span<Vertex> Batcher::AddTriangles(size_t vertexCount, std::span<const int> indices) {
    const size_t first = GrowVertices(vertexCount);
    SpellOutQuads(first);
    for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
        const std::span<const int> triangle = indices.subspan(i, 3);
        if (std::ranges::any_of(triangle, [&](int corner) { return size_t(corner) >= vertexCount; })) continue;
        uint32_t* index = GrowIndices(3);
        for (const int corner : triangle) *index++ = uint32_t(first + corner);
    }
    return {VertexRoom() + first, vertexCount};
}

void Batcher::PushClip(std::span<const Vec3> worldCorners) {
    Flush();
    Vec2 min(Math::INF), max(-Math::INF);
    for (const Vec3& corner : worldCorners) {
        const Vec4 projected = m_viewProjection * Vec4(corner, 1.0f);
        const Vec2 pixel = (Vec2(projected) / projected.w * 0.5f + 0.5f) * Vec2(m_targetSize);
        min = glm::min(min, pixel);
        max = glm::max(max, pixel);
    }
    const glm::ivec4 outer = !m_clips.empty() ? m_clips.back() : m_outerClip.value_or(glm::ivec4(0, 0, m_targetSize));
    const int left = Math::Clamp(Math::RoundToInt(min.x), outer.x, outer.z);
    const int bottom = Math::Clamp(Math::RoundToInt(min.y), outer.y, outer.w);
    m_clips.emplace_back(left, bottom, Math::Clamp(Math::RoundToInt(max.x), left, outer.z),
                         Math::Clamp(Math::RoundToInt(max.y), bottom, outer.w));
    ApplyClip();
}

void Batcher::PopClip() {
    Flush();
    if (!m_clips.empty()) m_clips.pop_back();
    ApplyClip();
}

void Batcher::SetOuterClip(std::optional<glm::ivec4> pixels) {
    Flush();
    m_outerClip = pixels;
    ApplyClip();
}

void Batcher::ClearStencil() {
    Flush();
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    ApplyClip();
}

void Batcher::ApplyClip() {
    const std::optional<glm::ivec4> clip = m_clips.empty() ? m_outerClip : std::optional(m_clips.back());
    if (!clip) return glDisable(GL_SCISSOR_TEST);
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip->x, clip->y, clip->z - clip->x, clip->w - clip->y);
}

void Batcher::ChangeStencil(Stencil mode, int value) {
    Flush();
    m_stencil = mode;
    m_stencilValue = value;

    const bool writes = mode == Stencil::WRITE;
    glColorMask(!writes, !writes, !writes, !writes);
    if (mode == Stencil::IGNORE) return glDisable(GL_STENCIL_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(writes ? GL_ALWAYS : mode == Stencil::INSIDE ? GL_EQUAL : GL_NOTEQUAL, value, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, writes ? GL_REPLACE : GL_KEEP);
}

void Batcher::MapVertices() { m_mapped = MapVertexBuffer(m_current); }

Vertex* Batcher::MapVertexBuffer(int which) {
    constexpr size_t BYTES = MAX_BATCH_VERTICES * sizeof(Vertex);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffers[which]);
    if (m_vertexCapacities[which] < BYTES) {
        m_vertexCapacities[which] = BYTES;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(BYTES), nullptr, GL_STREAM_DRAW);
    }
    // What the calls before drew from it is theirs: the driver gives fresh room rather than wait for them.
    return static_cast<Vertex*>(
        glMapBufferRange(GL_ARRAY_BUFFER, 0, GLsizeiptr(BYTES), GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
}

void Batcher::UnmapVertices() {
    if (!m_mapped) return;
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffers[m_current]);
    glUnmapBuffer(GL_ARRAY_BUFFER);
    m_mapped = nullptr;
}

void Batcher::Upload(unsigned target, unsigned buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

void Batcher::Flush() {
    // Only geometry added in one piece larger than a call can overrun a short index.
    if (m_vertexCount > MAX_BATCH_VERTICES) SpellOutQuads(m_vertexCount);
    const size_t indexCount = m_onlyQuads ? m_vertexCount / 4 * 6 : m_indexCount;
    // The vertices are in place once the buffer is let go; only a piece that overran it is copied in.
    const bool mapped = m_mapped != nullptr;
    UnmapVertices();
    const GpuProgram* program = indexCount && m_material ? m_material->Apply(m_texture) : nullptr;
    if (program) {
        BindVertices();
        program->Set("_ViewProjection", m_viewProjection);
        program->Set("_Time", Vec4(Time::Now()));
        program->Set("_TargetSize", Vec4(m_targetSize, 0, 0));
        if (m_usesObjectMatrix) {
            program->Set("_ObjectToWorlds", std::span(m_objectMatrices).first(size_t(m_objectCount)));
            Upload(GL_ARRAY_BUFFER, m_buffers[1], m_capacities[1], m_objectOfVertex.data(),
                   m_vertexCount * sizeof(float));
            glEnableVertexAttribArray(OBJECT_ATTRIBUTE);
        } else {
            glDisableVertexAttribArray(OBJECT_ATTRIBUTE);
        }
        if (!mapped) {
            Upload(GL_ARRAY_BUFFER, m_vertexBuffers[m_current], m_vertexCapacities[m_current], m_vertices.data(),
                   m_vertexCount * sizeof(Vertex));
        }
        // Bound for this call alone, so that nothing else that reads the unit, a kernel among them, meets it.
        const unsigned sampler = MainSampler();
        const int mainUnit = sampler ? MainTextureUnit(*program) : -1;
        if (mainUnit >= 0) glBindSampler(unsigned(mainUnit), sampler);
        if (m_onlyQuads) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[2]);
            glDrawElements(GL_TRIANGLES, int(indexCount), GL_UNSIGNED_SHORT, nullptr);
        } else if (m_vertexCount <= MAX_BATCH_VERTICES) {
            m_shortIndices.assign(m_indices.begin(), m_indices.begin() + std::ptrdiff_t(m_indexCount));
            Upload(GL_ELEMENT_ARRAY_BUFFER, m_buffers[0], m_capacities[0], m_shortIndices.data(),
                   m_indexCount * sizeof(uint16_t));
            glDrawElements(GL_TRIANGLES, int(m_indexCount), GL_UNSIGNED_SHORT, nullptr);
        } else {
            Upload(GL_ELEMENT_ARRAY_BUFFER, m_buffers[0], m_capacities[0], m_indices.data(),
                   m_indexCount * sizeof(uint32_t));
            glDrawElements(GL_TRIANGLES, int(m_indexCount), GL_UNSIGNED_INT, nullptr);
        }
        if (mainUnit >= 0) glBindSampler(unsigned(mainUnit), 0);
        Graphics::CountDrawCall();
    }
    // The next call is written into the other buffer, which may be mapped already.
    if (program || m_nextMapped) {
        m_current ^= 1;
        m_mapped = std::exchange(m_nextMapped, nullptr);
        BindVertices();
    }
    m_callAtFullSize = true;
    m_vertexCount = m_indexCount = 0;
    m_objectCount = 0;
    m_objectSlot = -1;
    m_onlyQuads = true;
}
