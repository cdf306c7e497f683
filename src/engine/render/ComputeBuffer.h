#pragma once

#include <cstddef>
#include <span>

#include "engine/core/Ref.h"

/// An array on the GPU for compute kernels, zeroed when it is made. Kernels see it with std430 layout, in which a vec3
/// takes 16 bytes: a buffer of three floats an element is declared as an array of float. Without a context it holds
/// nothing and reads as zeros.
class ComputeBuffer : public Tracked {
public:
    /// The stride is in bytes.
    ComputeBuffer(int count, int stride);
    ComputeBuffer(const ComputeBuffer&) = delete;
    ComputeBuffer& operator=(const ComputeBuffer&) = delete;
    ~ComputeBuffer();

    int Count() const { return m_count; }
    int Stride() const { return m_stride; }

    /// Fills the buffer from its start. Throws when the elements are more than it holds.
    void SetData(const auto& elements) { Write(std::as_bytes(std::span(elements))); }
    /// Waits for every dispatch so far, then fills the elements. Throws when they are more than it holds.
    void GetData(auto& elements) const { Read(std::as_writable_bytes(std::span(elements))); }

    unsigned Handle() const { return m_handle; }
    /// The same memory as a buffer texture whose texels are the elements: one, two, three or four floats, as the
    /// stride is 4, 8, 12 or 16 bytes. Made at first use; 0 for another stride, or without a context.
    unsigned TexelHandle() const;

private:
    void Write(std::span<const std::byte> bytes);
    void Read(std::span<std::byte> bytes) const;
    void CheckFits(size_t size) const;

    int m_count;
    int m_stride;
    unsigned m_handle = 0;
    mutable unsigned m_texels = 0;
};
