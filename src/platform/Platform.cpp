#include "platform/Platform.h"

#include <fmt/format.h>

#include <cstdlib>
#include <random>
#include <stdexcept>

#include "engine/core/Random.h"
#include "platform/device/LinkInbox.h"
#include "platform/device/LinkOpener.h"
#include "platform/games/LocalGamesService.h"
#include "platform/http/HttpClient.h"
#include "platform/storage/PreferenceStore.h"

namespace {

constexpr const char* PERSISTENT_FOLDER = "files";
constexpr const char* CACHE_FOLDER = "cache";

Platform* s_platform = nullptr;

std::filesystem::path PrepareProfile(const std::filesystem::path& requested) {
    const auto profile = std::filesystem::absolute(requested.empty() ? Platform::DefaultProfileFolder() : requested);
    if (std::filesystem::create_directories(profile)) {
        std::filesystem::permissions(profile, std::filesystem::perms::owner_all);
    }
    std::filesystem::create_directories(profile / PERSISTENT_FOLDER);
    std::filesystem::create_directories(profile / CACHE_FOLDER);
    return profile;
}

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
    if (config.isolated) return "player";
    const char* user = std::getenv("USER");
    return user && *user ? user : "player";
}

}  // namespace

struct Platform::Services {
    explicit Services(const PlatformConfig& config)
        : isolated(config.isolated),
          profile(PrepareProfile(config.profile)),
          device(DeviceFor(config)),
          games(GamesFolderFor(config, profile), GamesAccountFor(config)) {
        if (isolated) device.SetOnlineOverride(true);
    }

    bool isolated;
    std::filesystem::path profile;
    ::Device device;
    PreferenceStore preferences{profile / "save.db"};
    PreferenceStore sharedPreferences{profile / "services.db"};
    HttpClient http{device, isolated};
    LinkOpener links{isolated};
    LinkInbox inbox{profile};
    LocalGamesService games;
};

Platform::Platform(const PlatformConfig& config) {
    if (s_platform) throw std::logic_error("Platform: only one can run at a time");
    m_services = std::make_unique<Services>(config);
    s_platform = this;
}

Platform::~Platform() {
    Flush();
    s_platform = nullptr;
}

std::filesystem::path Platform::DefaultProfileFolder() {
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

bool Platform::Flush() {
    const bool saved = Preferences().Flush();
    return SharedPreferences().Flush() && saved;
}

std::string Platform::NewUuid() {
    std::random_device system;
    const auto digit = [&] { return IsIsolated() ? Random::Range(0, 16) : static_cast<int>(system() % 16); };
    std::string uuid;
    for (const char slot : std::string_view("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx")) {
        if (slot == 'x' || slot == 'y') {
            uuid += fmt::format("{:x}", slot == 'x' ? digit() : 8 + digit() % 4);
        } else {
            uuid += slot;
        }
    }
    return uuid;
}

bool Platform::IsRunning() { return s_platform != nullptr; }
bool Platform::IsIsolated() { return Current().isolated; }
PreferenceStore& Platform::Preferences() { return Current().preferences; }
PreferenceStore& Platform::SharedPreferences() { return Current().sharedPreferences; }
const std::filesystem::path& Platform::ProfileFolder() { return Current().profile; }
std::filesystem::path Platform::PersistentFolder() { return ProfileFolder() / PERSISTENT_FOLDER; }
std::filesystem::path Platform::CacheFolder() { return ProfileFolder() / CACHE_FOLDER; }
Device& Platform::Device() { return Current().device; }
HttpClient& Platform::Http() { return Current().http; }
LinkOpener& Platform::Links() { return Current().links; }
LinkInbox& Platform::Inbox() { return Current().inbox; }
LocalGamesService& Platform::Games() { return Current().games; }
