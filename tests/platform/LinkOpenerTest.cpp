#include "platform/device/LinkOpener.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

/// A desktop whose opener is a script of ours, on a PATH of its own.
class LinkOpenerTest : public testing::Test {
protected:
    LinkOpenerTest() {
        std::filesystem::create_directories(m_bin);
        if (const char* path = std::getenv("PATH")) m_path = path;
        setenv("PATH", m_bin.c_str(), 1);
    }
    ~LinkOpenerTest() override {
        setenv("PATH", m_path.c_str(), 1);
        std::filesystem::remove_all(m_bin);
    }

    void WriteOpener(const std::string& script) {
        const std::filesystem::path opener = m_bin / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\n" << script;
        chmod(opener.c_str(), 0755);
    }

    /// What the desktop could not open, once `expected` links have been told or ten seconds have passed.
    static std::vector<std::string> UnopenedAfter(LinkOpener& links, size_t expected) {
        std::vector<std::string> all;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (all.size() < expected && std::chrono::steady_clock::now() < until) {
            for (std::string& link : links.TakeUnopened()) all.push_back(std::move(link));
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return all;
    }

    const std::filesystem::path m_bin = testing::TempDir() + "pelluna-opener-" + std::to_string(getpid());
    std::string m_path;
};

TEST_F(LinkOpenerTest, ALinkThatTheDesktopHasNothingToOpenWithIsKeptToTellAndOneItOpenedIsNot) {
    // As the desktop's own opener does: 3 when no program to open the link with was found.
    WriteOpener("case \"$1\" in *none*) sleep 0.3; exit 3;; esac\nexit 0\n");
    LinkOpener links(false);
    links.Open("https://example.com/opens");
    links.Open("https://example.com/none");
    EXPECT_THAT(UnopenedAfter(links, 1), testing::ElementsAre("https://example.com/none"));
    EXPECT_THAT(links.TakeUnopened(), testing::IsEmpty()) << "each is told once";
}

TEST_F(LinkOpenerTest, WithoutAnOpenerAtAllTheLinkIsUnopenedAtOnce) {
    LinkOpener links(false);
    links.Open("https://example.com/a");
    EXPECT_THAT(links.TakeUnopened(), testing::ElementsAre("https://example.com/a"));
    links.Open("file:///etc/passwd");
    EXPECT_THAT(links.TakeUnopened(), testing::IsEmpty()) << "a refused link was never handed to the desktop";
}

}  // namespace
