#pragma once

#include "framework/io/files/FileHandler.h"

/// Opens asset bundles. They are downloaded straight into their store, so both saves throw std::logic_error.
class AssetBundleFileHandler : public FileHandler {
public:
    FileData LoadFile(const std::string& filepath) override;
    void LoadFileAsync(const std::string& filepath, OnLoaded onComplete) override;
    bool SaveFile(const std::string&, const FileData&) override { NoSaveForYou(); }
    void SaveFileAsync(const std::string&, const FileData&, OnSaved) override { NoSaveForYou(); }

private:
    [[noreturn]] static void NoSaveForYou();
};
