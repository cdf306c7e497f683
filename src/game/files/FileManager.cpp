/*
 * Builds paths under one root folder and reads, writes and deletes the files there. Init has to
 * run first, because the other methods join their paths onto the folder strings it sets.
 * HasZoneSceenshot keeps each answer in a cache; a photo written marks its zone true and one
 * deleted marks it false. Loading and deleting look at the disc itself and don't consult the
 * cache.
 */
#include "game/files/FileManager.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "economy/catalog/ItemKinds.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "framework/diagnostics/Logging.h"

namespace {

// The error code form does not throw for a bad path; such a path, like a folder, counts as no
// file.
bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

/// Written beside the target and renamed over it, so that a crash leaves the old photo or the new, never half of one.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Sharing the target's folder keeps the rename within one file system.
    const std::string temporary = path + ".part";
    {
        // The inner block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Buffered bytes are pushed out now, so that a full disc shows in the stream's state at
        // the check below.
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

}  // namespace

void FileManager::Init(const std::filesystem::path& root) {
    // The folder constants end in a slash too, so plain joining works: root "/data" and zone "Z1"
    // give "/data/zonePhotos/Z1.png".
    m_directoryRoot = root.string() + "/";
    m_directoryZoneShots = m_directoryRoot + ZONE_PHOTOS;
    m_directoryEventBundles = m_directoryRoot + EVENT_BUNDLES;
    std::error_code error;
    // A folder that already exists is no error, so this can run at every start.
    std::filesystem::create_directories(m_directoryZoneShots, error);
    std::filesystem::create_directories(m_directoryEventBundles, error);
}

std::string FileManager::GetPathZoneShot(const std::string& zoneId) const {
    return m_directoryZoneShots + zoneId + ".png";
}

std::string FileManager::GetPathEventBundle(const std::string& bundleId) const {
    return m_directoryEventBundles + bundleId;
}

std::string FileManager::GetPathRoot(const std::string& name) const { return m_directoryRoot + name + ".png"; }

bool FileManager::HasZoneSceenshot(const std::string& zoneId) {
    const auto cached = m_zoneScreenshotCache.find(zoneId);
    if (cached != m_zoneScreenshotCache.end()) return cached->second;
    const bool exists = Exists(GetPathZoneShot(zoneId));
    // A missing photo is remembered as well, so asking again for a zone without one costs no disc
    // access.
    m_zoneScreenshotCache[zoneId] = exists;
    return exists;
}

bool FileManager::WriteZoneScreenshot(const std::string& zoneId, const Texture& texture) {
    // Exceptions from reading the pixels or encoding them end here as false, with the cache
    // untouched.
    try {
        const std::string path = GetPathZoneShot(zoneId);
        if (!WriteWhole(path, texture.ReadPixels().EncodePng())) return false;
        m_zoneScreenshotCache[zoneId] = true;
        Logging::LogIfDebug("Wrote Screenie to " + path);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::shared_ptr<Texture> FileManager::GetZoneScreenshot(const OwnedItem& item) const {
    if (item.ItemClass != ItemClasses::ITEM_CLASS_LEVEL_ZONE) {
        Logging::LogError("GetZoneScreenshot called on item " + item.ItemId + " needs to be class zone.");
        return nullptr;
    }
    const std::string path = GetPathZoneShot(item.ItemId);
    if (!Exists(path)) return nullptr;
    try {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Bytes that don't decode fall through to the same log line and null result as an
        // exception.
        if (std::optional<Bitmap> bitmap = Bitmap::DecodePng(bytes)) return std::make_shared<Texture>(*bitmap);
    } catch (const std::exception&) {
        Logging::LogError("Failed loading image " + path);
        return nullptr;
    }
    Logging::LogError("Failed loading image " + path);
    return nullptr;
}

bool FileManager::DeleteZoneScreenshot(const OwnedItem& item) {
    if (item.ItemClass != ItemClasses::ITEM_CLASS_LEVEL_ZONE) {
        Logging::LogError("DeleteZoneScreenshot called on item " + item.ItemId + " needs to be class zone.");
        return false;
    }
    const std::string path = GetPathZoneShot(item.ItemId);
    if (!Exists(path)) return false;
    std::error_code error;
    // A false result without an error means the file was already gone; that is reported as a
    // failure too, and the cache keeps its value.
    if (!std::filesystem::remove(path, error) || error) {
        Logging::LogError("Failed deleting. image " + path);
        return false;
    }
    m_zoneScreenshotCache[item.ItemId] = false;
    return true;
}

bool FileManager::HasEventBundle(const std::string& bundleId) const { return Exists(GetPathEventBundle(bundleId)); }

void FileManager::DeleteEventAssets(const std::string& bundleId) const {
    const std::string path = GetPathEventBundle(bundleId);
    if (!Exists(path)) return;
    std::error_code error;
    if (std::filesystem::remove(path, error) && !error) {
        Logging::LogIfDebug("Deleted Event Assets");
    } else {
        Logging::LogError("Failed Event Asset. image " + path);
    }
}
