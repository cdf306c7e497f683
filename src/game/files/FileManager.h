#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "economy/inventory/OwnedItem.h"

class Texture;

/// The game's own pictures on disc: the photo of each zone, taken when a run first reaches it, and the photo of the
/// best score, all PNG files under the app's persistent data folder; and the folder of downloaded event bundles.
/// `Game` makes one and hands it out as `Game::FileManager()`. Every operation is synchronous, on the main thread.
///
/// Whether a zone has a photo is remembered once asked, so a photo removed behind the game's back still counts until
/// the game writes or deletes it itself.
class FileManager {
public:
    static constexpr const char* ZONE_PHOTOS = "zonePhotos/";
    static constexpr const char* EVENT_BUNDLES = "eventBundles/";

    /// Creates the two folders under `root`, the persistent data folder.
    void Init(const std::filesystem::path& root);

    std::string GetPathZoneShot(const std::string& zoneId) const;
    std::string GetPathEventBundle(const std::string& bundleId) const;
    /// A named photo at the root, such as "bestScoreScreenshot".
    std::string GetPathRoot(const std::string& name) const;

    bool HasZoneSceenshot(const std::string& zoneId);
    /// Replaces any older photo of the zone; false, with nothing changed, when it cannot be written.
    bool WriteZoneScreenshot(const std::string& zoneId, const Texture& texture);
    /// A new texture each call; null for an item that is not a zone, or a zone without a photo.
    std::shared_ptr<Texture> GetZoneScreenshot(const OwnedItem& item) const;
    bool DeleteZoneScreenshot(const OwnedItem& item);

    bool HasEventBundle(const std::string& bundleId) const;
    void DeleteEventAssets(const std::string& bundleId) const;

private:
    std::string m_directoryRoot;
    std::string m_directoryZoneShots;
    std::string m_directoryEventBundles;
    std::unordered_map<std::string, bool> m_zoneScreenshotCache;
};
