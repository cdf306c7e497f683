/*
 * Builds the services of the running game on one profile folder and gives static access to them.
 * The constructor prepares the folders, creates the services and only then publishes itself
 * through s_platform, which the accessors reach by way of Current(). An isolated run replaces what
 * would come from the machine, such as device details, account name and games folder, with fixed
 * or profile-local values. On shutdown the save is flushed and backed up while the services can
 * still be reached.
 */
#include "platform/Platform.h"

#include <fmt/format.h>

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "platform/device/LinkInbox.h"
#include "platform/device/LinkOpener.h"
#include "platform/games/LocalGamesService.h"
#include "platform/http/HttpClient.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/SaveHealth.h"

namespace {

constexpr const char* PERSISTENT_FOLDER = "files";
constexpr const char* CACHE_FOLDER = "cache";

Platform* s_platform = nullptr;

constexpr const char* BACKUP_FOLDER = "backups";

/// A folder of the profile, made if need be. A file that stands in its place is kept aside under a name of its own, and
/// is one of `keptAside`. A folder that cannot be made is logged; what needs it fails on its own, later.
void PrepareFolder(const std::filesystem::path& folder, std::vector<std::string>& keptAside) {
    std::error_code error;
    // Does not follow links, so a dangling link counts as something in the way. The second check
    // does follow them, so a link to a real folder is accepted.
    const std::filesystem::file_status status = std::filesystem::symlink_status(folder, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(std::filesystem::status(folder, error))) {
        std::string aside;
        // The empty name forces a first pass, and the number climbs until a name is free:
        // files.not-a-folder-1, then files.not-a-folder-2.
        for (int number = 1; aside.empty() || std::filesystem::exists(aside); ++number) {
            aside = fmt::format("{}.not-a-folder-{}", folder.string(), number);
        }
        std::filesystem::rename(folder, aside, error);
        if (error) {
            Log::Error("Platform: '{}' is not a folder, and could not be moved aside: {}", folder.string(),
                       error.message());
            return;
        }
        Log::Error("Platform: '{}' was not a folder; it was kept as '{}'", folder.string(), aside);
        keptAside.push_back(std::filesystem::path(aside).filename().string());
    }
    // A folder that is already there is not an error.
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error("Platform: the folder '{}' could not be made: {}", folder.string(), error.message());
}

std::filesystem::path PrepareProfile(const std::filesystem::path& requested, std::vector<std::string>& keptAside) {
    // Made absolute, so a later change of working directory cannot move the profile.
    const auto profile = std::filesystem::absolute(requested.empty() ? Platform::DefaultProfileFolder() : requested);
    // Checked before anything of the profile is touched.
    if (LinkInbox::GameRunsOn(profile)) throw Platform::ProfileInUse(profile);
    std::error_code error;
    // True only if the folder was created here, so a new profile is closed to other users while an
    // existing one keeps its permissions.
    if (std::filesystem::create_directories(profile, error)) {
        std::filesystem::permissions(profile, std::filesystem::perms::owner_all, error);
    }
    // The calls above report through `error` and do not throw, so this check decides whether there
    // is a folder to go on with.
    if (!std::filesystem::is_directory(profile, error)) {
        throw std::runtime_error(fmt::format("The profile '{}' is not a folder that can be written", profile.string()));
    }
    PrepareFolder(profile / PERSISTENT_FOLDER, keptAside);
    PrepareFolder(profile / CACHE_FOLDER, keptAside);
    PrepareFolder(profile / BACKUP_FOLDER, keptAside);
    return profile;
}

// As in the two helpers below, an explicit setting wins, then isolation, and only then is the
// machine asked.
DeviceInfo DeviceFor(const PlatformConfig& config) {
    if (config.device) return *config.device;
    return config.isolated ? DeviceInfo() : DeviceInfo::Detect();
}

std::filesystem::path GamesFolderFor(const PlatformConfig& config, const std::filesystem::path& profile) {
    if (!config.gamesFolder.empty()) return std::filesystem::absolute(config.gamesFolder);
    return config.isolated ? profile / "games-service" : LocalGamesService::DefaultFolder();
}

std::string GamesAccountFor(const PlatformConfig& config) {
    if (!config.gamesAccount.empty()) return config.gamesAccount;
    if (config.isolated) return GamesService::PLACEHOLDER_NAME;
    const char* user = std::getenv("USER");
    // USER may be unset or empty; both give the placeholder name.
    return user && *user ? user : GamesService::PLACEHOLDER_NAME;
}

}  // namespace

// Members are built in the order they are declared, whatever the initialiser list says, and
// destroyed in reverse. Each may use only those above it, so reordering them can hand a
// constructor something not yet built.
struct Platform::Services {
    explicit Services(const PlatformConfig& config)
        : isolated(config.isolated),
          profile(PrepareProfile(config.profile, keptAside)),
          device(DeviceFor(config)),
          games(GamesFolderFor(config, profile), GamesAccountFor(config)) {
        if (isolated) device.SetOnlineOverride(true);
        // Posted here because the folders are prepared before `health` exists; the names wait in
        // keptAside until then.
        for (const std::string& aside : keptAside) {
            health.Post({.kind = SaveNotice::Kind::FOLDER_SET_ASIDE, .subject = aside});
        }
    }

    bool isolated;
    // Must stay above `profile`, whose initialiser fills this list.
    std::vector<std::string> keptAside;
    std::filesystem::path profile;
    ::Device device;
    // The game's own save gets the backup folder; the shared store below is opened without one.
    PreferenceStore preferences{profile / "save.db", profile / BACKUP_FOLDER};
    PreferenceStore sharedPreferences{profile / "services.db"};
    // Takes both stores, so it has to follow them.
    SaveHealth health{preferences, sharedPreferences};
    HttpClient http{device, isolated};
    LinkOpener links{isolated};
    LinkInbox inbox{profile};
    LocalGamesService games;
};

Platform::ProfileInUse::ProfileInUse(const std::filesystem::path& profile)
    : std::runtime_error(fmt::format("Pelluna is already open on the profile {}. Play on in that window, or start "
                                     "this one with another --profile",
                                     profile.string())) {}

Platform::Platform(const PlatformConfig& config) {
    // Checked before Services is built, so a second platform fails without touching its profile.
    if (s_platform) throw std::logic_error("Platform: only one can run at a time");
    m_services = std::make_unique<Services>(config);
    // Set last: if Services throws, no platform counts as running and another attempt is possible.
    // It also means that the static accessors throw while the services are being built.
    s_platform = this;
}

Platform::~Platform() {
    // The save as the game closes is the latest backup, so a save damaged while the game is shut loses nothing.
    if (Flush()) Saves().BackupLatest();
    s_platform = nullptr;
}

std::filesystem::path Platform::DefaultProfileFolder() {
    // Only an absolute path is accepted; an unset, empty or relative value falls through to HOME.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return std::filesystem::path(data) / "pelluna";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local/share/pelluna";
    }
    throw std::runtime_error("There is no home folder to save in; name one with --profile");
}

Platform::Services& Platform::Current() {
    if (!s_platform) throw std::logic_error("Platform: not running");
    return *s_platform->m_services;
}

bool Platform::Flush() { return Saves().Flush(); }

std::string Platform::NewUuid() {
    std::random_device system;
    // Isolated runs draw from the game's own Random, others from the system's random device.
    const auto digit = [&] { return IsIsolated() ? Random::Range(0, 16) : static_cast<int>(system() % 16); };
    std::string uuid;
    // The string_view leaves out the terminating null, which a loop over the bare literal would
    // append to the id.
    for (const char slot : std::string_view("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx")) {
        if (slot == 'x' || slot == 'y') {
            // An x takes any hex digit, while y must be 8, 9, a or b, as a version 4 UUID
            // requires: a draw of 13 gives 8 + 1, so 9.
            uuid += fmt::format("{:x}", slot == 'x' ? digit() : 8 + digit() % 4);
        } else {
            uuid += slot;
        }
    }
    return uuid;
}

// Can be asked at any time, unlike the accessors below, which throw when no platform is running.
bool Platform::IsRunning() { return s_platform != nullptr; }
bool Platform::IsIsolated() { return Current().isolated; }
// The references given out from here on belong to the platform and must not be kept beyond its
// life.
PreferenceStore& Platform::Preferences() { return Current().preferences; }
PreferenceStore& Platform::SharedPreferences() { return Current().sharedPreferences; }
SaveHealth& Platform::Saves() { return Current().health; }
const std::filesystem::path& Platform::ProfileFolder() { return Current().profile; }
std::filesystem::path Platform::PersistentFolder() { return ProfileFolder() / PERSISTENT_FOLDER; }
std::filesystem::path Platform::CacheFolder() { return ProfileFolder() / CACHE_FOLDER; }
Device& Platform::Device() { return Current().device; }
HttpClient& Platform::Http() { return Current().http; }
LinkOpener& Platform::Links() { return Current().links; }
LinkInbox& Platform::Inbox() { return Current().inbox; }
LocalGamesService& Platform::Games() { return Current().games; }
