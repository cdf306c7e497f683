/*
 * Opens files for reading and writing and lists folders, in a default version that uses the file
 * system and a shared version that throws on each call. Callers pick one of the two and use it
 * through the common interface.
 */
#include "framework/io/files/StreamHandler.h"

#include <fstream>

namespace {

// Being noreturn, it lets the overrides below omit a return value.
[[noreturn]] void NoSharedContainer() { throw std::logic_error("Shared containers are not implemented"); }

}  // namespace

std::unique_ptr<std::istream> DefaultStreamHandler::OpenReadStream(const std::string& filename) const {
    // Binary mode keeps line endings as stored, which scrambled text also relies on.
    auto stream = std::make_unique<std::ifstream>(filename, std::ios::binary);
    if (!*stream) throw std::system_error(errno, std::generic_category(), "Could not open '" + filename + "'");
    return stream;
}

std::unique_ptr<Files::Writer> DefaultStreamHandler::OpenWriteStream(const std::string& filename) const {
    return std::make_unique<Files::Writer>(filename);
}

std::vector<std::string> DefaultFileListHandler::GetSharedFiles(const std::string& container) const {
    std::vector<std::string> paths = Files::List(container);
    // List gives bare names, so "a.json" in "data" becomes "data/a.json".
    for (std::string& path : paths) path = std::filesystem::path(container) / path;
    return paths;
}

std::unique_ptr<std::istream> SharedContainerStreamHandler::OpenReadStream(const std::string&) const {
    NoSharedContainer();
}

std::unique_ptr<Files::Writer> SharedContainerStreamHandler::OpenWriteStream(const std::string&) const {
    NoSharedContainer();
}

std::vector<std::string> SharedContainerFileListHandler::GetSharedFiles(const std::string&) const {
    NoSharedContainer();
}
