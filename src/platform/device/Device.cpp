/*
 * Fills in what the game knows of the machine from the system name, the hardware's product name
 * and the locale variables, and answers whether a network is up. Detection leaves a field at its
 * default when the system says nothing useful.
 */
#include "platform/device/Device.h"

#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/utsname.h>

#include <cstdlib>
#include <fstream>

DeviceInfo DeviceInfo::Detect() {
    utsname system{};
    uname(&system);

    DeviceInfo info{
        .model = "", .operatingSystem = fmt::format("{} {}", system.sysname, system.release), .density = 96};
    std::ifstream productName("/sys/class/dmi/id/product_name");
    std::getline(productName, info.model);
    // A missing or unreadable file leaves the model empty, giving for example "x86_64 computer".
    if (info.model.empty()) info.model = fmt::format("{} computer", system.machine);

    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        info.ApplyLocale(value);
        // The first variable that is not empty decides, even if it sets nothing: LC_ALL=C hides
        // LANG=de_DE.
        break;
    }
    return info;
}

void DeviceInfo::ApplyLocale(const std::string& name) {
    // "pt_BR.UTF-8" is cut to "pt_BR", giving language "pt" and region "BR"; plain "de" leaves the
    // region alone.
    const std::string tag = name.substr(0, name.find_first_of(".@"));
    if (tag.empty() || tag == "C" || tag == "POSIX") return;
    const size_t separator = tag.find_first_of("_-");
    language = tag.substr(0, separator);
    if (separator != std::string::npos) region = tag.substr(separator + 1);
}

bool Device::IsOnline() const {
    if (m_onlineOverride) return *m_onlineOverride;

    ifaddrs* interfaces = nullptr;
    // If we cannot tell, let requests find out for themselves.
    if (getifaddrs(&interfaces) != 0) return true;
    bool online = false;
    for (const ifaddrs* entry = interfaces; entry && !online; entry = entry->ifa_next) {
        // An interface may have no address at all, so the pointer is tested before its family is
        // read.
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        online = (family == AF_INET || family == AF_INET6) && (entry->ifa_flags & IFF_RUNNING) &&
                 !(entry->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(interfaces);
    return online;
}

void Device::Vibrate(int milliseconds, int amplitude) const {
    if (HasVibrator()) m_vibrator(milliseconds, amplitude);
}
