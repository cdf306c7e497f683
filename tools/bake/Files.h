#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

/// File helpers that throw, with the path in the message, when they fail.
namespace Files {

std::string Read(const fs::path& path);

/// Writes beside the target and renames, so that a running game never reads half a file. Creates the folders.
void Write(const fs::path& path, std::string_view bytes);

/// The files below a folder (none if it is missing), relative to it and sorted. Hidden files are left out.
std::vector<fs::path> Below(const fs::path& folder);

/// "a/b.svg" gives "a/b".
std::string WithoutExtension(const fs::path& path);

/// A short digest, as hexadecimal text.
std::string Hash(std::string_view bytes);

}  // namespace Files
