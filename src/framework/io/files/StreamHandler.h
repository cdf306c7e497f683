#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/Files.h"

/// Where a store's bytes really are. Failures throw.
class StreamHandler {
public:
    virtual ~StreamHandler() = default;

    virtual std::unique_ptr<std::istream> OpenReadStream(const std::string& filename) const = 0;
    /// The file keeps its old contents until the writer commits.
    virtual std::unique_ptr<Files::Writer> OpenWriteStream(const std::string& filename) const = 0;
};

class DefaultStreamHandler : public StreamHandler {
public:
    std::unique_ptr<std::istream> OpenReadStream(const std::string& filename) const override;
    std::unique_ptr<Files::Writer> OpenWriteStream(const std::string& filename) const override;
};

/// Always fails: there is no shared container.
class SharedContainerStreamHandler : public StreamHandler {
public:
    std::unique_ptr<std::istream> OpenReadStream(const std::string& filename) const override;
    std::unique_ptr<Files::Writer> OpenWriteStream(const std::string& filename) const override;
};

class FileListHandler {
public:
    virtual ~FileListHandler() = default;

    /// Full paths.
    virtual std::vector<std::string> GetSharedFiles(const std::string& container) const = 0;
};

class DefaultFileListHandler : public FileListHandler {
public:
    std::vector<std::string> GetSharedFiles(const std::string& container) const override;
};

/// Always fails: there is no shared container.
class SharedContainerFileListHandler : public FileListHandler {
public:
    std::vector<std::string> GetSharedFiles(const std::string& container) const override;
};

namespace SharedFolder {
inline constexpr const char* PathRoot = "";
}
