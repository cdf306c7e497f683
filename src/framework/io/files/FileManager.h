#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/io/files/FileStoreInfo.h"

namespace Orvex {

/// Named file stores, each a folder with a handler for its format. A file is addressed by store name and file id; an
/// id that is not one plain file name fails as an unregistered store does. Main thread only, callbacks included.
///
///     files.RegisterFileStore("remoteImages", std::make_shared<Texture2DFileHandler>(), FileStoreType::Temporary,
///     ".png"); std::shared_ptr<Texture> banner = files.LoadFile<Texture>("remoteImages", id);
class FileManager {
public:
    static constexpr const char* SHARE_DATA_FOLDER_ROOT = "Shared";

    struct Extensions {
        static constexpr const char* PNG = ".png";
        static constexpr const char* JSON = ".json";
    };

    /// What loading a std::string, Texture or AssetBundle gives. It tests false if nothing of that type was loaded.
    template <class T>
    using Loaded = std::conditional_t<std::is_same_v<T, std::string>, std::optional<std::string>, std::shared_ptr<T>>;

    FileManager();

    /// Replaces an earlier store of the same name. Extensions have their leading dot.
    void RegisterFileStore(const std::string& fileStoreName, std::shared_ptr<FileHandler> handler,
                           FileStoreType fileStoreType, const std::string& defaultExtension = "");
    void RegisterFileStore(const std::string& fileStoreName, std::shared_ptr<FileHandler> handler,
                           FileStoreType fileStoreType, std::vector<std::string> validExtensions);
    const FileStoreInfo* GetFileStore(const std::string& fileStoreName) const;
    const std::string& GetDirectoryRoot(FileStoreType fileStoreType) const;
    /// Moves in the files that the store has under other roots, unless it already has one of that name.
    void MigrateFilestore(const std::string& fileStoreName, const std::vector<FileStoreType>& from) const;

    /// Empty if there is no such store, or the id is refused.
    std::string GetFilePath(const std::string& fileStoreName, const std::string& fileId) const;
    bool HasFile(const std::string& fileStoreName, const std::string& fileId) const;
    void DeleteFile(const std::string& fileStoreName, const std::string& fileId) const;
    std::vector<std::string> GetAllLocalFiles(const std::string& fileStoreName) const;

    template <class T>
    Loaded<T> LoadFile(const std::string& fileStoreName, const std::string& fileId) const {
        return As<T>(Load(fileStoreName, fileId));
    }
    /// The callback receives the data and an error text.
    template <class T>
    void LoadFileAsync(const std::string& fileStoreName, const std::string& fileId,
                       Action<Loaded<T>, const std::string&> onComplete) const {
        LoadAsync(fileStoreName, fileId,
                  [onComplete](const FileData& data, const std::string& error) { onComplete(As<T>(data), error); });
    }
    bool SaveFile(const std::string& fileStoreName, const std::string& fileId, const FileData& data) const;
    void SaveFileAsync(const std::string& fileStoreName, const std::string& fileId, const FileData& data,
                       FileHandler::OnSaved onComplete = {}) const;

private:
    template <class T>
    static Loaded<T> As(const FileData& data) {
        using Held = std::conditional_t<std::is_same_v<T, std::string>, std::string, std::shared_ptr<T>>;
        const Held* held = std::get_if<Held>(&data);
        return held ? Loaded<T>(*held) : Loaded<T>();
    }

    /// Null unless the store exists and accepts the id.
    const FileStoreInfo* StoreFor(const std::string& fileStoreName, const std::string& fileId) const;
    FileData Load(const std::string& fileStoreName, const std::string& fileId) const;
    void LoadAsync(const std::string& fileStoreName, const std::string& fileId,
                   std::function<void(const FileData&, const std::string&)> onComplete) const;

    std::array<std::string, static_cast<size_t>(FileStoreType::COUNT)> m_directoryRoots;
    std::map<std::string, FileStoreInfo> m_fileStoreRegistry;
    Tracked m_life;
};

}  // namespace Orvex
