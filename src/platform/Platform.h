#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/device/Device.h"

class HttpClient;
class LocalGamesService;
class LinkInbox;
class LinkOpener;
class PreferenceStore;
class SaveHealth;

struct PlatformConfig {
    /// Everything the game stores goes below this folder. Empty means Platform::DefaultProfileFolder.
    std::filesystem::path profile;
    /// For tests: links are only recorded, HTTP reaches only this machine, and the device is an imaginary one that is
    /// online until told otherwise.
    bool isolated = false;
    /// Replaces what would be detected or imagined.
    std::optional<DeviceInfo> device;
    /// The games service's folder, which profiles may share. Empty means LocalGamesService::DefaultFolder, or, when
    /// isolated, a folder in the profile.
    std::filesystem::path gamesFolder;
    /// The games-service account this profile signs in with. Empty means the machine's user, or the placeholder name
    /// when isolated.
    std::string gamesAccount;
};

/// The device and its services. `main` or a test makes one before the engine and drops it after the engine; in between,
/// the static accessors reach it. Dropping it flushes the preferences.
class Platform {
public:
    /// Throws if the profile cannot be created or its save cannot be opened. A folder of the profile that is the wrong
    /// kind of file, and a save that does not read, are kept aside, and the player is to be told (Saves).
    explicit Platform(const PlatformConfig& config);
    /// What the constructor throws, before it touches anything, when a game already runs on the profile.
    struct ProfileInUse : std::runtime_error {
        explicit ProfileInUse(const std::filesystem::path& profile);
    };
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// "pelluna" in $XDG_DATA_HOME, or in ~/.local/share.
    static std::filesystem::path DefaultProfileFolder();
    static bool IsRunning();
    static bool IsIsolated();

    /// The game's save.
    static PreferenceStore& Preferences();
    /// Values that services keep for each other, such as consent strings. Clearing the save leaves them.
    static PreferenceStore& SharedPreferences();
    /// Flushes both stores; false if either could not be written.
    static bool Flush();
    /// Whether saves reach the disk, and what the player is to be told of them.
    static SaveHealth& Saves();

    static const std::filesystem::path& ProfileFolder();
    /// For files that must last.
    static std::filesystem::path PersistentFolder();
    /// For files that can be fetched or made again.
    static std::filesystem::path CacheFolder();

    /// A random (version 4) UUID in lower case. When isolated it comes from the game's seeded generator instead of the
    /// system's, so that a test plays the same way every time.
    static std::string NewUuid();

    static class Device& Device();
    static HttpClient& Http();
    static LinkOpener& Links();
    /// Links that later launches on this profile hand to the game.
    static LinkInbox& Inbox();
    static LocalGamesService& Games();

private:
    struct Services;
    static Services& Current();

    std::unique_ptr<Services> m_services;
};
