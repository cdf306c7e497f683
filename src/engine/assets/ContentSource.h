#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Json.h"

/// Baked files, with a "manifest.json" that lists them as {"kind": {"name": {"file": "path", ...}}}.
class ContentSource {
public:
    virtual ~ContentSource() = default;

    /// The bytes of a file. Any thread may call it.
    virtual std::optional<std::string> Read(const std::string& path) const = 0;
    /// The first `count` bytes of a file, or all of a shorter one. Any thread may call it.
    virtual std::optional<std::string> ReadStart(const std::string& path, size_t count) const;
};

/// Content in a folder, as the baker writes it.
class FolderContent : public ContentSource {
public:
    explicit FolderContent(std::filesystem::path folder) : m_folder(std::move(folder)) {}

    /// A folder beside the running executable.
    static std::filesystem::path BesideExecutable(const std::string& name);

    std::optional<std::string> Read(const std::string& path) const override;
    std::optional<std::string> ReadStart(const std::string& path, size_t count) const override;

private:
    std::filesystem::path m_folder;
};

/// Content put together in code.
class MemoryContent : public ContentSource {
public:
    void Add(const std::string& kind, const std::string& name, std::string bytes, Json details = {});

    std::optional<std::string> Read(const std::string& path) const override;

private:
    Json m_manifest = Json::Object();
    std::map<std::string, std::string> m_files;
};
