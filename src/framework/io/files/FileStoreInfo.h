#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/io/files/FileHandler.h"

/// One registered store: a folder, and the handler of the files in it.
class FileStoreInfo {
public:
    /// Creates the folder, unless the store is shared.
    FileStoreInfo(std::filesystem::path dirPath, std::shared_ptr<FileHandler> handler,
                  std::vector<std::string> validExtensions, FileStoreType type);

    const std::filesystem::path& Folder() const { return m_dirPath; }
    FileHandler& Handler() const { return *m_fileHandler; }
    FileStoreType Type() const { return m_fileStoreType; }
    std::string GetDefaultExtension() const { return m_validExtensions.empty() ? "" : m_validExtensions.front(); }

    /// Ids come from servers, so one that is not a plain file name has no path: this is then empty.
    std::string FilePath(const std::string& fileId) const;
    bool HasFile(const std::string& fileId) const;
    /// The name of every file in the folder, with the default extension taken out wherever it occurs.
    std::vector<std::string> GetStoredFileIds() const;

private:
    std::filesystem::path m_dirPath;
    std::shared_ptr<FileHandler> m_fileHandler;
    std::vector<std::string> m_validExtensions;  ///< Only the first is used.
    FileStoreType m_fileStoreType;
};
