#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// Whole-file reads and crash-safe writes. Safe on any thread. Failures throw std::runtime_error, naming the path.
namespace Files {

std::string Read(const std::filesystem::path& path);
/// Replaces the file in one step: a failure or a crash leaves what was there before.
void Write(const std::filesystem::path& path, std::string_view bytes);
/// True for a regular file. Never throws.
bool Exists(const std::filesystem::path& path);
/// The names of the finished files directly in a folder, sorted. A missing folder has none.
std::vector<std::string> List(const std::filesystem::path& folder);
/// Whether joining this onto a folder can only name something directly inside it. Ask before using a name from outside.
bool IsPlainName(std::string_view name);

/// Writes a file piece by piece beside its target, which it replaces on Commit. Dropped before that, it leaves no
/// trace.
class Writer {
public:
    explicit Writer(std::filesystem::path target);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void Append(std::string_view bytes);
    void Commit();

private:
    std::filesystem::path m_target;
    std::string m_temporary;  ///< Empty once committed.
    int m_descriptor = -1;
};

}  // namespace Files
