/*
 * Packs and unpacks gzip data in memory with zlib. Both ways set up a stream over the input and
 * leave its release to a guard, so that it is freed on a throw too.
 */
#include "platform/encoding/Gzip.h"

#define ZLIB_CONST
#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace Gzip {
namespace {

// Adding 16 to the window bits makes zlib use the gzip header and trailer instead of its own.
constexpr int GZIP_WINDOW_BITS = MAX_WBITS + 16;
constexpr int MEMORY_LEVEL = 8;

z_stream StreamOver(std::string_view input) {
    return {.next_in = reinterpret_cast<const Bytef*>(input.data()), .avail_in = static_cast<uInt>(input.size())};
}

}  // namespace

std::string Compress(std::string_view bytes) {
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GZIP_WINDOW_BITS, MEMORY_LEVEL, Z_DEFAULT_STRATEGY)) {
        throw std::bad_alloc();
    }
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> cleanUp(&stream, &deflateEnd);

    // The bound covers the worst case for this stream's settings, so a single call with Z_FINISH
    // can complete.
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("The data could not be compressed");
    packed.resize(stream.total_out);
    return packed;
}

std::string Decompress(std::string_view packed, size_t maxBytes) {
    z_stream stream = StreamOver(packed);
    if (inflateInit2(&stream, GZIP_WINDOW_BITS) != Z_OK) throw std::bad_alloc();
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> cleanUp(&stream, &inflateEnd);

    std::string bytes;
    char buffer[16 * 1024];
    // Unpacks 16 KiB at a time and checks the limit after each piece, so at most one piece beyond
    // it is ever held. Input that is empty or cut short gives Z_BUF_ERROR once no progress is
    // possible, and is thrown as invalid.
    for (int result = Z_OK; result != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) throw std::invalid_argument("The data is not valid gzip");
        bytes.append(buffer, sizeof buffer - stream.avail_out);
        if (bytes.size() > maxBytes) throw std::invalid_argument("The gzip data is too large");
    }
    return bytes;
}

}  // namespace Gzip
