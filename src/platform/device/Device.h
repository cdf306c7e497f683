#pragma once

#include <functional>
#include <optional>
#include <string>

/// What does not change while the game runs. The defaults describe the imaginary device that tests play on.
struct DeviceInfo {
    /// Asks this machine.
    static DeviceInfo Detect();
    /// Takes the language and region from a POSIX locale name such as "pt_BR.UTF-8"; "C" changes nothing.
    void ApplyLocale(const std::string& name);

    std::string model = "Test device";
    std::string operatingSystem = "Linux";
    std::string language = "en";  ///< ISO 639, lower case.
    std::string region = "US";    ///< ISO 3166, upper case.
    float density = 160.0f;       ///< Dots per inch.
};

/// The machine that the game runs on: who it is, whether it has a network, and its vibrator.
class Device {
public:
    /// Receives a duration in milliseconds and an amplitude of 1 to 255, or -1 for the usual one. 0 ms stops it.
    using Vibrator = std::function<void(int milliseconds, int amplitude)>;

    explicit Device(DeviceInfo info) : m_info(std::move(info)) {}

    const std::string& Model() const { return m_info.model; }
    const std::string& OperatingSystem() const { return m_info.operatingSystem; }
    const std::string& Language() const { return m_info.language; }
    const std::string& Region() const { return m_info.region; }
    /// Such as "en-US".
    std::string Locale() const { return m_info.language + "-" + m_info.region; }
    float Density() const { return m_info.density; }
    void SetDensity(float dotsPerInch) { m_info.density = dotsPerInch; }

    /// Whether some network is up; it says nothing of any server.
    bool IsOnline() const;
    std::optional<bool> OnlineOverride() const { return m_onlineOverride; }
    /// Forcing it offline also makes every HTTP request fail.
    void SetOnlineOverride(std::optional<bool> online) { m_onlineOverride = online; }

    bool AreNotificationsEnabled() const { return m_notificationsEnabled; }
    void SetNotificationsEnabled(bool enabled) { m_notificationsEnabled = enabled; }

    /// A desktop has none until one is attached, and then only while `present` says that it is there.
    bool HasVibrator() const { return m_vibrator && (!m_vibratorPresent || m_vibratorPresent()); }
    void AttachVibrator(Vibrator vibrator, std::function<bool()> present = {}) {
        m_vibrator = std::move(vibrator);
        m_vibratorPresent = std::move(present);
    }
    void Vibrate(int milliseconds, int amplitude) const;

private:
    DeviceInfo m_info;
    std::optional<bool> m_onlineOverride;
    bool m_notificationsEnabled = true;
    Vibrator m_vibrator;
    std::function<bool()> m_vibratorPresent;
};
