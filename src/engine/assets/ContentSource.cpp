/*
 * Hands out content files whole or by their first bytes, from a folder or from memory, and reports
 * a failed read as an empty optional. MemoryContent builds its manifest as files are added, so add
 * them before Resources::Mount, which reads the manifest once.
 */
#include "engine/assets/ContentSource.h"

#include <fstream>

std::filesystem::path FolderContent::BesideExecutable(const std::string& name) {
    // On Linux this link leads to the running program, whatever the working directory is.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
}

std::optional<std::string> FolderContent::Read(const std::string& path) const {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(m_folder / path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    std::ifstream file(m_folder / path, std::ios::binary);
    // Also fails if the file has shrunk since its size was taken, so a partial file is not
    // returned.
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

std::optional<std::string> FolderContent::ReadStart(const std::string& path, size_t count) const {
    std::ifstream file(m_folder / path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string bytes(count, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(count));
    // Reaching the end early sets eof and fail but not bad: asking for 16 bytes of a 10-byte file
    // gives 10.
    if (file.bad()) return std::nullopt;
    bytes.resize(static_cast<size_t>(file.gcount()));
    return bytes;
}

std::optional<std::string> ContentSource::ReadStart(const std::string& path, size_t count) const {
    std::optional<std::string> bytes = Read(path);
    if (bytes && bytes->size() > count) bytes->resize(count);
    return bytes;
}

void MemoryContent::Add(const std::string& kind, const std::string& name, std::string bytes, Json details) {
    const std::string file = kind + "/" + name;
    m_files[file] = std::move(bytes);
    details.Set("file", file);
    if (!m_manifest.Find(kind)) m_manifest.Set(kind, Json::Object());
    m_manifest.Find(kind)->Set(name, std::move(details));
}

std::optional<std::string> MemoryContent::Read(const std::string& path) const {
    if (path == "manifest.json") return m_manifest.Dump();
    const auto found = m_files.find(path);
    return found != m_files.end() ? std::optional(found->second) : std::nullopt;
}
