/*
 * Calls to the native helpers are answered here by a Platform built over a temporary profile, with
 * a described device in place of a real one. Links are recorded instead of opened, so the tests
 * can compare them as text. Preferences and device settings are changed through Platform and then
 * read back through NativeUtils.
 */
#include "framework/device/NativeUtils.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include "framework/device/HttpUtility.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"
#include "platform/storage/PreferenceStore.h"

namespace {

class DeviceServices : public testing::Test {
protected:
    ~DeviceServices() override {
        // The platform goes first, so that nothing of it still uses the directory when that is
        // deleted.
        m_platform.reset();
        std::filesystem::remove_all(m_profile);
    }

    // The process id keeps test processes that run side by side apart. The path must be declared
    // before the platform, whose initializer reads it.
    const std::filesystem::path m_profile = testing::TempDir() + "pelluna-device-" + std::to_string(getpid());
    std::optional<Platform> m_platform{std::in_place,
                                       PlatformConfig{m_profile, true, DeviceInfo{.operatingSystem = "iOS 17.4"}}};
};

TEST_F(DeviceServices, LinksPreferTheFallbackAndAMailKeepsEveryCharacter) {
    NativeUtils::OpenUrl("app://a", "https://example.com/a");
    NativeUtils::OpenUrl("app://b", "");
    HttpUtility::EmailTo("help@example.com", "a b+c", "x&cc=y#\n");
    EXPECT_THAT(Platform::Links().Recorded(),
                testing::ElementsAre("https://example.com/a", "app://b",
                                     "mailto:help@example.com?subject=a%20b%2Bc&body=x%26cc%3Dy%23%0A"));
}

TEST_F(DeviceServices, TheDeviceAnswersWhatItKnowsAndRefusesTheRest) {
    Platform::SharedPreferences().SetString("purposes", "101");
    EXPECT_EQ(NativeUtils::GetPlatformNativeUserPrefsString("purposes", ""), "101");
    EXPECT_EQ(NativeUtils::GetPlatformNativeUserPrefsInt("absent", -1), -1);
    Platform::Device().SetNotificationsEnabled(false);
    EXPECT_FALSE(NativeUtils::CallJniWithReturn<bool>("NotificationStatusChecker", "areNotificationsEnabled"));
    EXPECT_THROW(NativeUtils::CallJni("Camera", "open"), std::invalid_argument);

    // Starting from -1 shows that each part is written: 17.4 has no third part, and it comes back
    // as 0.
    int major = -1, medium = -1, minor = -1;
    NativeUtils::iOSVersion(major, medium, minor);
    EXPECT_EQ(std::tuple(major, medium, minor), std::tuple(17, 4, 0));
}

}  // namespace
