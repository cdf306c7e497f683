#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/assets/ContentSource.h"

/// The files of a zip archive, unpacked into memory and never onto the disk, so the archive may be deleted afterwards.
class ZipContent : public ContentSource {
public:
    static constexpr size_t MAX_BYTES = 256 << 20;

    /// Any thread may make one. Throws std::runtime_error if the file is no zip, is damaged, unpacks to more than
    /// `maxBytes`, or has an entry that names a path outside the archive.
    explicit ZipContent(const std::filesystem::path& file, size_t maxBytes = MAX_BYTES);

    std::optional<std::string> Read(const std::string& path) const override;

private:
    std::map<std::string, std::string> m_files;
};
