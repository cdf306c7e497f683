/*
 * Turns an archive into a map from entry name to bytes, all in the constructor. Each name is
 * checked before its entry is unpacked, and one byte budget runs down across the entries. A
 * failure throws, so there is no half-filled object, and Read only looks in the finished map.
 */
#include "platform/bundles/ZipContent.h"

#include <zip.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace {

bool StaysInside(const std::filesystem::path& entry) {
    if (entry.empty() || entry.is_absolute() || entry.native().find('\\') != std::string::npos) return false;
    // Whole parts are compared: "a/../b" is refused although it would end up inside, while "a..b"
    // passes.
    return std::none_of(entry.begin(), entry.end(), [](const auto& part) { return part == ".."; });
}

/// Reads to the end, which is where the checksum is tested. The size that the entry claims is not trusted.
std::string Unpack(zip_t* archive, zip_uint64_t index, size_t maxBytes) {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> entry(zip_fopen_index(archive, index, 0), zip_fclose);
    if (!entry) throw std::runtime_error(zip_strerror(archive));
    std::string bytes;
    std::array<char, 1 << 16> block;
    // Zero ends the loop; a negative count is an error and still enters the body, where it throws.
    while (const zip_int64_t count = zip_fread(entry.get(), block.data(), block.size())) {
        if (count < 0) throw std::runtime_error(zip_file_strerror(entry.get()));
        bytes.append(block.data(), static_cast<size_t>(count));
        // Tested after each block, so an oversized entry is dropped at most 64 KiB past the limit.
        if (bytes.size() > maxBytes) throw std::runtime_error("The archive unpacks to too much");
    }
    return bytes;
}

}  // namespace

ZipContent::ZipContent(const std::filesystem::path& file, size_t maxBytes) {
    const std::unique_ptr<zip_t, void (*)(zip_t*)> archive(zip_open(file.c_str(), ZIP_RDONLY, nullptr), zip_discard);
    if (!archive) throw std::runtime_error("The file is not a readable zip archive");
    const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive.get(), 0));
    for (zip_uint64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive.get(), index, 0);
        if (!name || !StaysInside(name)) throw std::runtime_error("An entry names a path outside the archive");
        std::string bytes = Unpack(archive.get(), index, maxBytes);
        // With 256 MiB allowed, an entry of 100 MiB leaves 156 MiB for the rest. This cannot wrap
        // below zero, since Unpack throws on anything larger than what is left.
        maxBytes -= bytes.size();
        m_files[name] = std::move(bytes);
    }
}

std::optional<std::string> ZipContent::Read(const std::string& path) const {
    const auto found = m_files.find(path);
    if (found == m_files.end()) return std::nullopt;
    return found->second;
}
