/*
 * Builds the paths of one store's files and lists the ids found in its folder. The constructor
 * prepares the folder, FilePath turns an id into a path by adding the default extension, and
 * GetStoredFileIds goes the other way. A shared store is listed through its own list handler
 * instead.
 */
#include "framework/io/files/FileStoreInfo.h"

#include "framework/diagnostics/Logging.h"
#include "framework/io/files/StreamHandler.h"

FileStoreInfo::FileStoreInfo(std::filesystem::path dirPath, std::shared_ptr<FileHandler> handler,
                             std::vector<std::string> validExtensions, FileStoreType type)
    : m_dirPath(std::move(dirPath)),
      m_fileHandler(std::move(handler)),
      m_validExtensions(std::move(validExtensions)),
      m_fileStoreType(type) {
    // An existing folder is fine; a failure to create one throws, so the store is not constructed.
    if (type != FileStoreType::Shared) std::filesystem::create_directories(m_dirPath);
    Logging::LogIfDebug("Created file store at path {}", m_dirPath.string());
}

std::string FileStoreInfo::FilePath(const std::string& fileId) const {
    return Files::IsPlainName(fileId) ? (m_dirPath / (fileId + GetDefaultExtension())).string() : "";
}

bool FileStoreInfo::HasFile(const std::string& fileId) const { return Files::Exists(FilePath(fileId)); }

std::vector<std::string> FileStoreInfo::GetStoredFileIds() const {
    if (m_fileStoreType == FileStoreType::Shared) return SharedContainerFileListHandler().GetSharedFiles(m_dirPath);

    std::vector<std::string> ids = Files::List(m_dirPath);
    const std::string extension = GetDefaultExtension();
    // Needed before the loop below: an empty extension would match at every position and the
    // search would never end.
    if (extension.empty()) return ids;
    for (std::string& id : ids) {
        // The search resumes where the text was cut, so with ".png" the name "a.png.png" becomes
        // "a.png" and then "a".
        for (size_t at = 0; (at = id.find(extension, at)) != std::string::npos;) id.erase(at, extension.size());
    }
    return ids;
}
