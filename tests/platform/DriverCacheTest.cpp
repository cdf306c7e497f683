#include <cstdlib>
#include <optional>
#include <string>

#include "platform/device/DriverCache.h"
#include "support/EngineTest.h"

namespace {

/// Sets an environment variable for the length of a test, and puts back what it was.
class Setting {
public:
    Setting(const char* name, const char* value) : m_name(name) {
        if (const char* was = std::getenv(name)) m_was = was;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Setting() { m_was ? setenv(m_name, m_was->c_str(), 1) : unsetenv(m_name); }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_was;
};

class DriverCacheTest : public EngineTest {};

/// Where the user's cache folder is, what the user chose for the driver's cache, and whether it is then turned off.
struct CacheCase {
    const char* cacheHome;
    const char* userChoice;
    bool keptNone;
};

}  // namespace

// A cache folder on a disk with no room (here the process folder, whose disk never has any) turns the driver's cache
// off before the driver starts; one with room, or a choice the user made, leaves it as it is.
TEST_F(DriverCacheTest, IsKeptOnlyWhereItsDiskHasRoom) {
    const CacheCase CASES[] = {
        {"/proc/self/cache-that-is-not-there", nullptr, true},
        {"/tmp", nullptr, false},
        {"/proc/self", "false", false},
    };
    const Setting noOwnFolder("MESA_SHADER_CACHE_DIR", nullptr);
    for (const auto& test : CASES) {
        SCOPED_TRACE(test.cacheHome);
        const Setting cacheHome("XDG_CACHE_HOME", test.cacheHome);
        const Setting disable("MESA_SHADER_CACHE_DISABLE", test.userChoice);
        const Setting olderDisable("MESA_GLSL_CACHE_DISABLE", nullptr);
        EXPECT_EQ(DriverCache::KeepNoneOnAFullDisk(), test.keptNone);
        const char* now = std::getenv("MESA_SHADER_CACHE_DISABLE");
        EXPECT_EQ(now ? std::string(now) : "", test.keptNone ? "true" : test.userChoice ? test.userChoice : "");
        if (test.keptNone) EXPECT_TRUE(Logged("the driver keeps none"));
    }
    EXPECT_GT(DriverCache::RoomFor("/tmp/a/b/c"), 0u) << "Measured on the nearest folder that exists.";
}
