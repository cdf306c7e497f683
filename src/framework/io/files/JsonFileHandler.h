#pragma once

#include "framework/io/files/FileHandler.h"
#include "framework/io/files/StreamHandler.h"

/// Stores JSON text, scrambled if asked. A save that fails leaves the file as it was. Loads and synchronous saves do
/// not wait for a background save.
class JsonFileHandler : public FileHandler {
public:
    explicit JsonFileHandler(bool useEncoding) : m_useEncoding(useEncoding) {}

    bool SupportsSharedData() const override { return true; }
    /// Does not check that the text is JSON; the background load does.
    FileData LoadFile(const std::string& filepath) override;
    void LoadFileAsync(const std::string& filepath, OnLoaded onComplete) override;
    /// Refuses a text that is not JSON; the background save does not.
    bool SaveFile(const std::string& filepath, const FileData& data) override;
    void SaveFileAsync(const std::string& filepath, const FileData& data, OnSaved onComplete) override;

    virtual std::unique_ptr<StreamHandler> CreateStreamHandler() const;

private:
    /// Throws if the text cannot be scrambled.
    std::string ToStored(const std::string& text) const;

    bool m_useEncoding;
};
