/*
 * Allocates both buffers together with equal sizes; after Dispose, both getters return null.
 */
#include "world/fluid/ComputeDoubleBuffer.h"

ComputeDoubleBuffer::ComputeDoubleBuffer(int count, int stride)
    : m_buffer{std::make_unique<ComputeBuffer>(count, stride), std::make_unique<ComputeBuffer>(count, stride)} {}

void ComputeDoubleBuffer::Dispose() {
    for (std::unique_ptr<ComputeBuffer>& buffer : m_buffer) buffer.reset();
}
