#pragma once

#include <optional>
#include <string_view>

#include "framework/io/files/FileHandler.h"

/// Stores textures as ordinary PNG files. A missing file loads as nothing, without an error.
class Texture2DFileHandler : public FileHandler {
public:
    /// The side of the blank texture that stands in for an image which cannot be decoded.
    static constexpr int PLACEHOLDER_SIDE = 8;

    FileData LoadFile(const std::string& filepath) override;
    /// Waits for the background saves of the path.
    void LoadFileAsync(const std::string& filepath, OnLoaded onComplete) override;
    /// Fails while a background save of the path is pending.
    bool SaveFile(const std::string& filepath, const FileData& data) override;
    void SaveFileAsync(const std::string& filepath, const FileData& data, OnSaved onComplete) override;

    static std::shared_ptr<Texture> GetTextureFromData(std::string_view bytes);
    /// The PNG of a texture, or else nothing and an error.
    static std::optional<std::string> GetBytes(const FileData& data, std::string& error);
};
