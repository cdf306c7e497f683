/*
 * Reads, writes, lists and hashes files for the bake stages. Failures to open or write throw,
 * which the callers turn into messages.
 */
#include "bake/Files.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

std::string Files::Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("cannot read {}", path.string()));
    std::string bytes(fs::file_size(path), '\0');
    in.read(bytes.data(), std::ssize(bytes));
    return bytes;
}

void Files::Write(const fs::path& path, std::string_view bytes) {
    // A bare file name has an empty parent, which create_directories would reject.
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    // The thread id keeps two threads that write the same target from sharing a draft.
    const fs::path draft = fmt::format("{}.{}.draft", path.string(), gettid());
    std::ofstream out(draft, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes, so the check below also catches a full disk.
    out.close();
    if (!out) throw std::runtime_error(fmt::format("cannot write {}", path.string()));
    fs::rename(draft, path);
}

std::vector<fs::path> Files::Below(const fs::path& folder) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) {
            files.push_back(entry.path().lexically_relative(folder));
        }
    }
    // Directory order is unspecified; sorting makes each run see the same sequence.
    std::ranges::sort(files);
    return files;
}

std::string Files::WithoutExtension(const fs::path& path) { return fs::path(path).replace_extension().string(); }

std::string Files::Hash(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    // Twelve of the 32 digest bytes give 24 hexadecimal digits.
    return fmt::format("{:02x}", fmt::join(digest, digest + 12, ""));
}
