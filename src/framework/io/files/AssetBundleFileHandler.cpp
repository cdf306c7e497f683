/*
 * Opens a zip file through ZipContent and mounts it as an AssetBundle, either within one call or
 * with the opening moved to a worker. The synchronous path returns the bundle or an empty
 * FileData; the asynchronous one hands its result to the callback. Both saves end in one throwing
 * helper.
 */
#include "framework/io/files/AssetBundleFileHandler.h"

#include "framework/diagnostics/Logging.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/ZipContent.h"

FileData AssetBundleFileHandler::LoadFile(const std::string& filepath) {
    try {
        if (auto bundle = AssetBundle::Mount(std::make_shared<ZipContent>(filepath))) return bundle;
    } catch (const std::exception& failure) {
        Logging::LogError("AssetBundleFileHandler: Failed loading AssetBundle at '{}'. {}", filepath, failure.what());
    }
    return {};
}

void AssetBundleFileHandler::LoadFileAsync(const std::string& filepath, OnLoaded onComplete) {
    // The worker fills this shared slot and the completion reads it, so the zip is opened off the
    // main thread but mounted on it.
    const auto content = std::make_shared<std::shared_ptr<ZipContent>>();
    RunInBackground([filepath, content] { *content = std::make_shared<ZipContent>(filepath); },
                    [filepath, content, onComplete](const std::string&) {
                        if (const auto bundle = AssetBundle::Mount(*content)) return onComplete(bundle, "");
                        Logging::LogError("AssetBundleFileHandler: Failed loading AssetBundle at '{}'", filepath);
                        onComplete({}, "Couldn't load AssetBundle from " + filepath);
                    });
}

void AssetBundleFileHandler::NoSaveForYou() {
    throw std::logic_error(
        "Saving is not supported by AssetBundleFileHandler. Download a bundle straight into its file instead");
}
