/*
 * Collects small calls to the device: opening links, reading native preferences and system facts,
 * and stalling a thread on purpose. The links go through OpenUrl, mostly with addresses from
 * GameSettings. CallJni answers a fixed set of class and method names and throws for the rest.
 */
#include "framework/device/NativeUtils.h"

#include <charconv>
#include <sstream>
#include <thread>

#include "engine/core/Tasks.h"
#include "engine/text/Localisation.h"
#include "framework/diagnostics/Logging.h"
#include "framework/host/GameOrvex.h"
#include "framework/host/GameSettings.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "platform/storage/PreferenceStore.h"

namespace NativeUtils {

namespace {

const GameSettings& Settings() { return GameOrvex::GameSettings(); }

// Erasing moves the rest of the text down, so the search goes on from the same position. The
// unwanted text must not be empty: it would be found again at once and the loop would not end.
std::string Without(std::string text, std::string_view unwanted) {
    for (size_t at = 0; (at = text.find(unwanted, at)) != std::string::npos;) text.erase(at, unwanted.size());
    return text;
}

}  // namespace

// A non-empty second address wins outright and url is not tried, so FollowTwitter opens the
// address from GameSettings with the user added. FollowWeChat falls back to its app link if its
// setting is empty.
void OpenUrl(const std::string& url, const std::string& urlIfNotRegistered) {
    Platform::Links().Open(urlIfNotRegistered.empty() ? url : urlIfNotRegistered);
}

void OpenPrivacyPolicyLink() { OpenUrl(Settings().PrivacyUrl()); }
void OpenTermsOfUseLink() { OpenUrl(Settings().TermsOfUseUrl()); }
void OpenFeedbackLink() { OpenUrl(Settings().FeedbackUrl()); }
void LinkToStore(const GameSettings*) { OpenUrl(Settings().GameLink()); }

void FollowTwitter(const std::string& user) {
    OpenUrl("twitter://user?screen_name=" + user, Settings().Social().twitter + user);
}

void FollowFacebook(const std::string& user) { OpenUrl("fb://profile/" + user, Settings().Social().facebook + user); }

void FollowInstagram(const std::string& user) {
    OpenUrl("instagram://user?username=" + user, Settings().Social().instagram + user);
}

void FollowWeChat(const std::string&) { OpenUrl("weixin://", Settings().Social().weChat); }

void OpenAppSettings() { Logging::LogWarning("NativeUtils: this system has no settings page for the game"); }

// Class, method and argument count must all match; anything else ends in the exception below.
NativeValue CallJni(const std::string& className, const std::string& method, const std::vector<NativeValue>& args) {
    if (className == "NotificationStatusChecker" && method == "areNotificationsEnabled" && args.empty()) {
        return Platform::Device().AreNotificationsEnabled();
    }
    if (className == SharedPreferencesUtil && method == "getSharedPreference" && args.size() == 2) {
        const std::string& key = std::get<std::string>(args[0]);
        // The default's type picks the getter: an int reads an int, otherwise a string is
        // expected. A default of another type, or a key that is not a string, makes std::get
        // throw.
        if (const int* fallback = std::get_if<int>(&args[1]))
            return Platform::SharedPreferences().GetInt(key, *fallback);
        return Platform::SharedPreferences().GetString(key, std::get<std::string>(args[1]));
    }
    throw std::invalid_argument(fmt::format("NativeUtils: the device has no {}.{}", className, method));
}

int GetPlatformNativeUserPrefsInt(const std::string& key, int defaultValue) {
    return GetSharedPreference(key, defaultValue);
}

std::string GetPlatformNativeUserPrefsString(const std::string& key, const std::string& defaultValue) {
    return GetSharedPreference(key, defaultValue);
}

// Asks the device only while the platform is running, and gives an empty text otherwise.
std::string GetAndroidDeviceLanguage() { return Platform::IsRunning() ? Platform::Device().Language() : ""; }

// Removes the system's name and splits the rest at the dots: "iOS 17.2" gives 17, 2 and 0. A
// system matching neither name gives 0, 0 and 0.
void iOSVersion(int& major, int& medium, int& minor) {
    const std::string& system = Platform::Device().OperatingSystem();
    Log::Info("The engine reports the operating system as : {}", system);
    std::string version;
    if (system.find("iPhone") != std::string::npos) {
        version = Without(system, "iPhone OS ");
        Log::Info("Old style OS string - I think I am OS : {}", version);
    } else if (system.find("iOS") != std::string::npos) {
        version = Without(system, "iOS ");
        Log::Info("New style OS string - I think I am OS : {}", version);
    }
    std::istringstream pieces(version);
    for (int* number : {&major, &medium, &minor}) {
        std::string piece;
        std::getline(pieces, piece, '.');
        const char* end = piece.data() + piece.size();
        const auto parsed = std::from_chars(piece.data(), end, *number);
        // from_chars leaves the number unchanged on failure and accepts leading digits, reading
        // "5b1" as 5. This check turns both cases into 0, so the outputs are always set.
        if (parsed.ec != std::errc() || parsed.ptr != end) *number = 0;
    }
    Log::Info("After parsing string I think I am : {}.{}.{}", major, medium, minor);
}

std::string GetUserDataForFeedbackEmail() {
    return fmt::format("title= {}\nsku= {}\nlang= {}\nversion= {}\ndevice= {}\nos= {}", Settings().GameId(),
                       GameOrvex::Sku, Localisation::LanguageCode(), Settings().Version(), Platform::Device().Model(),
                       Platform::Device().OperatingSystem());
}

// Posts the stall and returns, so the wait falls on the thread that runs the task.
void ForceAnr() { Tasks::Post(DebugForceAnr); }

// Blocks the calling thread for 10 seconds, with a log line on either side to mark the gap.
void DebugForceAnr() {
    Logging::LogIfDebug("Starting ANR wait");
    std::this_thread::sleep_for(std::chrono::seconds(10));
    Logging::LogIfDebug("Resuming from ANR wait");
}

}  // namespace NativeUtils
