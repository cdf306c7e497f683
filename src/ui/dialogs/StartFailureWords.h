#pragma once

#include <string>

struct DeviceInfo;

/// The words of the window that says why the game could not start. The profile, and the language chosen in it, may be
/// out of reach by then, so they are in the system's language when the game's texts can be read, and else in English.
struct StartFailureWords {
    std::string title;
    std::string body;

    /// `why` is the failure as it was logged. Sets the texts' language to the device's.
    static StartFailureWords For(const std::string& why, const DeviceInfo& device);
};
