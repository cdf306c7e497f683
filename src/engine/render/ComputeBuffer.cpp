/*
 * Owns a GL storage buffer and, on request, a texture view of the same memory. Without a context
 * the handle stays 0, and the methods then skip their GL calls, while sizes are still checked.
 * Data passes as raw bytes from the start of the buffer.
 */
#include "engine/render/ComputeBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "engine/render/Graphics.h"

ComputeBuffer::ComputeBuffer(int count, int stride) : m_count(count), m_stride(stride) {
    if (count <= 0 || stride <= 0) throw std::invalid_argument("ComputeBuffer: count and stride must be positive");
    if (!Graphics::IsAvailable()) return;
    // Uploaded explicitly, because glBufferData without data leaves the contents undefined.
    const std::vector<std::byte> zeros(size_t(count) * stride);
    glGenBuffers(1, &m_handle);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, m_handle);
    glBufferData(GL_SHADER_STORAGE_BUFFER, zeros.size(), zeros.data(), GL_DYNAMIC_COPY);
}

ComputeBuffer::~ComputeBuffer() {
    if (!Graphics::IsAvailable()) return;
    // GL ignores the name 0, so a view or buffer that was never made needs no check.
    glDeleteTextures(1, &m_texels);
    glDeleteBuffers(1, &m_handle);
}

unsigned ComputeBuffer::TexelHandle() const {
    if (m_texels || !m_handle) return m_texels;
    constexpr std::array<unsigned, 4> FORMATS{GL_R32F, GL_RG32F, GL_RGB32F, GL_RGBA32F};
    // The stride picks the format: 12 bytes give index 2, three floats. Strides such as 6 or 20
    // have no entry in the table.
    if (m_stride % 4 != 0 || m_stride > 16) return 0;
    glGenTextures(1, &m_texels);
    // A unit that no kernel samples, so that making the view never unbinds another texture.
    glActiveTexture(GL_TEXTURE15);
    glBindTexture(GL_TEXTURE_BUFFER, m_texels);
    glTexBuffer(GL_TEXTURE_BUFFER, FORMATS[size_t(m_stride / 4 - 1)], m_handle);
    return m_texels;
}

void ComputeBuffer::CheckFits(size_t size) const {
    if (size > size_t(m_count) * m_stride) throw std::out_of_range("ComputeBuffer: more data than the buffer holds");
}

void ComputeBuffer::Write(std::span<const std::byte> bytes) {
    CheckFits(bytes.size());
    if (!m_handle) return;
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, m_handle);
    // Bytes past the end of a shorter write keep their old values.
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, bytes.size(), bytes.data());
}

void ComputeBuffer::Read(std::span<std::byte> bytes) const {
    CheckFits(bytes.size());
    // GL refuses to map a range of no bytes.
    if (m_handle && !bytes.empty()) {
        glBindBuffer(GL_SHADER_STORAGE_BUFFER, m_handle);
        if (const void* mapped = glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, bytes.size(), GL_MAP_READ_BIT)) {
            std::memcpy(bytes.data(), mapped, bytes.size());
            glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
            return;
        }
    }
    // Reached without a buffer or when mapping fails, so the caller gets zeros and not its old
    // contents.
    std::ranges::fill(bytes, std::byte{});
}
