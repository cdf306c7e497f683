/*
 * Maps store names to folders and handlers, and turns a store name plus a file id into a path that
 * the store's handler loads or saves. A store must be registered before use, since each operation
 * starts with a lookup in the registry. Loads and saves go through StoreFor, which also rejects
 * ids that have no path, and then pass to the handler. Deleting, migrating and listing work on the
 * file system directly or through FileStoreInfo, without the handler.
 */
#include "framework/io/files/FileManager.h"

#include "engine/core/EnumNames.h"
#include "framework/diagnostics/Logging.h"
#include "platform/Platform.h"
#include "platform/storage/Files.h"

namespace Orvex {
namespace {

std::string NotRegistered(const std::string& fileStoreName) {
    return "File store " + fileStoreName + " not registered";
}

// The error is tested first, because a load can also end with no error and no data. A texture file
// that does not exist is such a case and reads "but no data loaded".
std::string DescribeLoad(const FileData& data, const std::string& error) {
    if (!error.empty()) return "with error " + error;
    return std::holds_alternative<std::monostate>(data) ? "but no data loaded" : "successfully";
}

}  // namespace

// The order must match FileStoreType, whose values index this array: Persistent is 0, Temporary 1,
// Shared 2. An enumerator added before COUNT enlarges the array and leaves its root empty, which
// GetDirectoryRoot logs.
FileManager::FileManager()
    : m_directoryRoots{Platform::PersistentFolder(), Platform::CacheFolder(), SHARE_DATA_FOLDER_ROOT} {
    Logging::LogIfDebug("FileManager: created with\n \tPersistent: {}\n\tTemporary: {}\n\tShared: {}\n",
                        m_directoryRoots[0], m_directoryRoots[1], m_directoryRoots[2]);
}

void FileManager::RegisterFileStore(const std::string& fileStoreName, std::shared_ptr<FileHandler> handler,
                                    FileStoreType fileStoreType, const std::string& defaultExtension) {
    RegisterFileStore(fileStoreName, std::move(handler), fileStoreType, std::vector{defaultExtension});
}

void FileManager::RegisterFileStore(const std::string& fileStoreName, std::shared_ptr<FileHandler> handler,
                                    FileStoreType fileStoreType, std::vector<std::string> validExtensions) {
    Logging::LogIfDebug("FileManager: Registering file store '{}' using handler '{}' with extensions {}", fileStoreName,
                        handler->TypeName(), fmt::format("{}", fmt::join(validExtensions, ",")));
    // Constructing the store creates its folder on disk unless it is shared. The handler is copied
    // rather than moved because it is still needed below.
    FileStoreInfo store(std::filesystem::path(GetDirectoryRoot(fileStoreType)) / fileStoreName, handler,
                        std::move(validExtensions), fileStoreType);
    handler->SetupForSharedHandling(fileStoreType);
    // Re-registering a name assigns into the existing map node, so a pointer obtained earlier from
    // GetFileStore then shows the new store.
    m_fileStoreRegistry.insert_or_assign(fileStoreName, std::move(store));
}

const FileStoreInfo* FileManager::GetFileStore(const std::string& fileStoreName) const {
    if (fileStoreName.empty()) {
        Logging::LogError(
            "FileManager: failed to get filestore becasue it was supplied with a null or empty fileStoreName");
        return nullptr;
    }
    // Map nodes do not move, so the returned pointer survives later registrations. An unknown name
    // gives null without a log entry, unlike an empty one.
    const auto found = m_fileStoreRegistry.find(fileStoreName);
    return found == m_fileStoreRegistry.end() ? nullptr : &found->second;
}

// Folds an unknown store and a refused id into one null result, so callers need a single check.
// The asynchronous calls therefore report a refused id as "not registered" too.
const FileStoreInfo* FileManager::StoreFor(const std::string& fileStoreName, const std::string& fileId) const {
    const FileStoreInfo* store = GetFileStore(fileStoreName);
    return store && !store->FilePath(fileId).empty() ? store : nullptr;
}

const std::string& FileManager::GetDirectoryRoot(FileStoreType fileStoreType) const {
    // Passing COUNT makes at() throw std::out_of_range, as the array has exactly that many
    // entries.
    const std::string& root = m_directoryRoots.at(static_cast<size_t>(fileStoreType));
    if (root.empty()) {
        Logging::LogError(
            "FileManager: Can't GetDirectoryRoot no root folder defined for {} yet. Add it to the "
            "FileManager constructor",
            EnumName(fileStoreType));
    }
    return root;
}

void FileManager::MigrateFilestore(const std::string& fileStoreName, const std::vector<FileStoreType>& from) const {
    const FileStoreInfo* store = GetFileStore(fileStoreName);
    if (!store) return Logging::LogError("FileManager: failed to MigrateFilestore. You need to register it first.");

    for (const FileStoreType type : from) {
        // For the store's own type, the old and new folders would be the same.
        if (type == store->Type()) continue;
        const auto oldFolder = std::filesystem::path(GetDirectoryRoot(type)) / fileStoreName;
        for (const std::string& name : Files::List(oldFolder)) {
            const std::string source = oldFolder / name;
            const std::string target = store->Folder() / name;
            // Declared afresh for each file, so a skipped file does not repeat the previous one's
            // error. A failed rename leaves the file where it was and the loop goes on; a file
            // whose name is already taken in the target also stays behind.
            std::error_code error;
            if (!Files::Exists(target)) std::filesystem::rename(source, target, error);
            if (error)
                Logging::LogError("FileManager: failed to migrate {} to {}. {}", source, target, error.message());
        }
    }
}

std::string FileManager::GetFilePath(const std::string& fileStoreName, const std::string& fileId) const {
    const FileStoreInfo* store = GetFileStore(fileStoreName);
    return store ? store->FilePath(fileId) : "";
}

bool FileManager::HasFile(const std::string& fileStoreName, const std::string& fileId) const {
    return !fileId.empty() && Files::Exists(GetFilePath(fileStoreName, fileId));
}

void FileManager::DeleteFile(const std::string& fileStoreName, const std::string& fileId) const {
    const std::string path = GetFilePath(fileStoreName, fileId);
    if (!Files::Exists(path)) return;
    // With an error code, remove reports failure here instead of throwing.
    std::error_code error;
    std::filesystem::remove(path, error);
    if (error) {
        Logging::LogError("FileManager: Failed for delete {} from {}. {}", fileId, fileStoreName, error.message());
    } else {
        Logging::LogIfDebug("FileManager: deleted {} from {}", fileId, fileStoreName);
    }
}

std::vector<std::string> FileManager::GetAllLocalFiles(const std::string& fileStoreName) const {
    const FileStoreInfo* store = GetFileStore(fileStoreName);
    return store ? store->GetStoredFileIds() : std::vector<std::string>();
}

FileData FileManager::Load(const std::string& fileStoreName, const std::string& fileId) const {
    const FileStoreInfo* store = StoreFor(fileStoreName, fileId);
    return store ? store->Handler().LoadFile(store->FilePath(fileId)) : FileData();
}

void FileManager::LoadAsync(const std::string& fileStoreName, const std::string& fileId,
                            std::function<void(const FileData&, const std::string&)> onComplete) const {
    const FileStoreInfo* store = StoreFor(fileStoreName, fileId);
    // The callback runs before this call returns, so callers must be ready for it at once.
    if (!store) return onComplete({}, NotRegistered(fileStoreName));

    Logging::LogIfDebug("FileManager: loading file '{}' async from store '{}'", fileId, fileStoreName);
    // Captures by value because the report normally runs in a later frame, when the arguments
    // passed by reference may be gone.
    const auto report = [fileId, onComplete](const FileData& data, const std::string& error) {
        Logging::LogIfDebug("FileManager: file '{}' load complete {}", fileId, DescribeLoad(data, error));
        onComplete(data, error);
    };
    store->Handler().LoadFileAsync(store->FilePath(fileId), {&m_life, report});
}

bool FileManager::SaveFile(const std::string& fileStoreName, const std::string& fileId, const FileData& data) const {
    const FileStoreInfo* store = StoreFor(fileStoreName, fileId);
    // False covers an unknown store, a refused id and a failure in the handler alike; the handler
    // is not called in the first two cases.
    return store && store->Handler().SaveFile(store->FilePath(fileId), data);
}

void FileManager::SaveFileAsync(const std::string& fileStoreName, const std::string& fileId, const FileData& data,
                                FileHandler::OnSaved onComplete) const {
    const FileStoreInfo* store = StoreFor(fileStoreName, fileId);
    if (!store) return onComplete(NotRegistered(fileStoreName));
    store->Handler().SaveFileAsync(store->FilePath(fileId), data, std::move(onComplete));
}

}  // namespace Orvex
