/*
 * Reads whole files and replaces files in one step, using POSIX calls. A Writer fills a temporary
 * file in the target's folder, and Commit syncs it, renames it over the target and syncs the
 * folder; Write does all this in one call. Failures throw through Fail, except where a function
 * answers with false or an empty list.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace Files {
namespace {

constexpr std::string_view TEMPORARY_PREFIX = ".unfinished-";

// The default is evaluated at the call, so errno must still be that of the failed call.
[[noreturn]] void Fail(std::string_view action, const std::filesystem::path& path, int error = errno) {
    throw std::system_error(error, std::generic_category(), fmt::format("Could not {} '{}'", action, path.string()));
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    // A bare "a.txt" has no parent path, and an empty folder name could not be opened.
    return path.has_parent_path() ? path.parent_path() : ".";
}

/// A rename only survives a power cut once its folder has reached the disk.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Not an error for the caller, as the rename has already taken place.
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

std::string Read(const std::filesystem::path& path) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) Fail("open", path);

    std::string bytes;
    char buffer[32 * 1024];
    ssize_t count;
    while ((count = read(descriptor, buffer, sizeof buffer)) != 0) {
        if (count > 0) {
            bytes.append(buffer, count);
        } else if (const int error = errno; error != EINTR) {
            close(descriptor);
            Fail("read", path, error);
        }
    }
    close(descriptor);
    return bytes;
}

void Write(const std::filesystem::path& path, std::string_view bytes) {
    Writer writer(path);
    writer.Append(bytes);
    writer.Commit();
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::vector<std::string> List(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        std::string name = entry.path().filename().string();
        // Hides the temporary files that a crash left behind.
        if (entry.is_regular_file(ignored) && !name.starts_with(TEMPORARY_PREFIX)) names.push_back(std::move(name));
    }
    std::ranges::sort(names);
    return names;
}

bool IsPlainName(std::string_view name) {
    // The length is given because the third character is a zero, which would otherwise end the
    // view after two.
    constexpr std::string_view FORBIDDEN("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(FORBIDDEN) == std::string_view::npos;
}

Writer::Writer(std::filesystem::path target)
    : m_target(std::move(target)), m_temporary(FolderOf(m_target) / fmt::format("{}XXXXXX", TEMPORARY_PREFIX)) {
    // Fills in the X's in place, so m_temporary then holds the real name. Sharing the target's
    // folder keeps the later rename within one file system.
    m_descriptor = mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_descriptor < 0) Fail("create", m_target);
}

Writer::~Writer() {
    close(m_descriptor);
    if (!m_temporary.empty()) unlink(m_temporary.c_str());
}

void Writer::Append(std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take only part: if 4 of 10 bytes go, the loop continues with the other 6.
        const ssize_t count = write(m_descriptor, bytes.data(), bytes.size());
        if (count >= 0) {
            bytes.remove_prefix(count);
        } else if (errno != EINTR) {
            Fail("write", m_target);
        }
    }
}

void Writer::Commit() {
    // Must come before the rename, or a power cut could leave the target's name on incomplete
    // contents.
    if (fsync(m_descriptor) != 0) Fail("write", m_target);
    if (rename(m_temporary.c_str(), m_target.c_str()) != 0) Fail("replace", m_target);
    // Tells the destructor that there is nothing left to unlink.
    m_temporary.clear();
    SyncFolder(FolderOf(m_target));
}

}  // namespace Files
