#pragma once

#include <array>
#include <memory>

#include "engine/render/ComputeBuffer.h"

/// Two GPU buffers of one size, read from one and written to the other, for kernels that cannot work in place.
class ComputeDoubleBuffer {
public:
    /// The stride is in bytes; both buffers start zeroed.
    ComputeDoubleBuffer(int count, int stride);

    Ref<ComputeBuffer> GetReadBuffer() const { return m_buffer[m_read].get(); }
    Ref<ComputeBuffer> GetWriteBuffer() const { return m_buffer[m_write].get(); }
    /// What was written becomes what is read.
    void Swap() { std::swap(m_read, m_write); }
    void Dispose();

private:
    std::array<std::unique_ptr<ComputeBuffer>, 2> m_buffer;
    int m_read = 0;
    int m_write = 1;
};
