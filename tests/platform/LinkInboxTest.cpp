/*
 * Tests how a later launch hands its link to the game already running on the same profile folder,
 * through a Unix socket in that folder. HandOver() plays the later launch and a LinkInbox the
 * running game. The receiver from Collect() runs on the inbox's thread, so it and Received() share
 * the list under one mutex. A link counts as handed only once it is delivered or kept, which is
 * why the tests look at the list right after HandOver() without waiting.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/Platform.h"
#include "platform/device/LinkInbox.h"

namespace {

class LinkInboxTest : public testing::Test {
protected:
    // The process id keeps test processes that run side by side out of each other's profile, and
    // what an earlier run left there is removed first.
    LinkInboxTest() : m_profile(testing::TempDir() + "/link-inbox-" + std::to_string(getpid())) {
        std::filesystem::remove_all(m_profile);
        std::filesystem::create_directories(m_profile);
    }
    ~LinkInboxTest() override { std::filesystem::remove_all(m_profile); }

    LinkInbox::Handover HandOver(const std::string& link) {
        std::string why;
        return LinkInbox::HandOver(m_profile, link, why);
    }

    /// Collects what the inbox delivers on its own thread.
    std::function<void(std::string)> Collect() {
        return [this](std::string link) {
            const std::scoped_lock lock(m_mutex);
            m_received.push_back(std::move(link));
        };
    }
    std::vector<std::string> Received() {
        const std::scoped_lock lock(m_mutex);
        return m_received;
    }

    sockaddr_un SocketAddress() const {
        // Zeroed first, so the copied path ends in a null byte. The path must be shorter than
        // sun_path, which has a fixed size.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (m_profile / LinkInbox::SOCKET_NAME).string();
        std::copy(path.begin(), path.end(), address.sun_path);
        return address;
    }

    std::filesystem::path m_profile;
    std::mutex m_mutex;
    std::vector<std::string> m_received;
};

TEST_F(LinkInboxTest, LinksThatComeBeforeTheGameListensWaitAndArriveInTheirOrderThenTheRestFollow) {
    // A link refused with NO_GAME is not kept anywhere: the same link is handed again below and
    // arrives once.
    EXPECT_EQ(HandOver("pelluna://gift/?gift=first"), LinkInbox::Handover::NO_GAME) << "no game runs yet";
    {
        LinkInbox inbox(m_profile);
        ASSERT_TRUE(inbox.IsListening());
        EXPECT_EQ(std::filesystem::status(m_profile / LinkInbox::SOCKET_NAME).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        EXPECT_EQ(HandOver("pelluna://gift/?gift=first"), LinkInbox::Handover::HANDED);
        EXPECT_EQ(HandOver("pelluna://gift/?gift=second"), LinkInbox::Handover::HANDED);
        EXPECT_TRUE(Received().empty()) << "kept until somebody receives them";
        // The kept links are delivered before SetReceiver() returns, as the next check reads them
        // at once.
        inbox.SetReceiver(Collect());
        EXPECT_EQ(Received(), (std::vector<std::string>{"pelluna://gift/?gift=first", "pelluna://gift/?gift=second"}));
        // Taken means delivered: the launch that handed it may exit at once.
        EXPECT_EQ(HandOver(std::string(LinkInbox::MAX_LINK_BYTES * 3, 'x')), LinkInbox::Handover::HANDED);
        ASSERT_EQ(Received().size(), 3u);
        EXPECT_EQ(Received()[2].size(), LinkInbox::MAX_LINK_BYTES) << "an endless link is cut, and still refused";
    }
    EXPECT_FALSE(std::filesystem::exists(m_profile / LinkInbox::SOCKET_NAME)) << "the game took its socket away";
    EXPECT_EQ(HandOver("pelluna://gift/?gift=late"), LinkInbox::Handover::NO_GAME);
}

TEST_F(LinkInboxTest, ASecondGameLeavesTheFirstItsLinksAndAGameThatDiedLeavesNoneBehind) {
    {
        LinkInbox first(m_profile);
        first.SetReceiver(Collect());
        // Opened while the first inbox still listens, so it must neither listen itself nor take
        // the first one's socket away.
        LinkInbox second(m_profile);
        EXPECT_FALSE(second.IsListening());
        EXPECT_EQ(HandOver("pelluna://gift/?gift=one"), LinkInbox::Handover::HANDED);
        EXPECT_EQ(Received(), std::vector<std::string>{"pelluna://gift/?gift=one"});
    }
    // The socket file of a game that was killed: nobody listens there.
    const int dead = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = SocketAddress();
    // bind() creates the socket file and close() leaves it there, which is the state a killed game
    // leaves. The file's presence alone must therefore not count as a running game.
    ASSERT_EQ(bind(dead, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    close(dead);
    ASSERT_TRUE(std::filesystem::exists(m_profile / LinkInbox::SOCKET_NAME));
    EXPECT_FALSE(LinkInbox::GameRunsOn(m_profile));
    EXPECT_EQ(HandOver("pelluna://gift/?gift=two"), LinkInbox::Handover::NO_GAME) << "a new game starts";
    LinkInbox next(m_profile);
    EXPECT_TRUE(next.IsListening()) << "and takes the place over";
    EXPECT_EQ(HandOver("pelluna://gift/?gift=three"), LinkInbox::Handover::HANDED);
}

TEST_F(LinkInboxTest, ALaunchThatConnectsAndSaysNothingDoesNotStopTheNextLink) {
    LinkInbox inbox(m_profile);
    inbox.SetReceiver(Collect());
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    const sockaddr_un address = SocketAddress();
    // Connected but sending nothing, and held open until the next link has arrived, so the inbox
    // cannot be waiting for this launch to finish first.
    ASSERT_EQ(connect(silent, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    EXPECT_EQ(HandOver("pelluna://gift/?gift=after"), LinkInbox::Handover::HANDED);
    EXPECT_EQ(Received().back(), "pelluna://gift/?gift=after");
    close(silent);
}

TEST_F(LinkInboxTest, AGameOnAProfileThatIsOpenIsRefusedBeforeItTouchesTheSave) {
    {
        const LinkInbox running(m_profile);
        ASSERT_TRUE(LinkInbox::GameRunsOn(m_profile));
        EXPECT_THROW(Platform(PlatformConfig{.profile = m_profile, .isolated = true}), Platform::ProfileInUse);
        // One entry, the socket, shows that the refusal came before the second Platform created
        // anything in the folder.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_profile), {}), 1)
            << "nothing but the running game's socket is in the profile";
    }
    EXPECT_FALSE(LinkInbox::GameRunsOn(m_profile));
    const Platform platform(PlatformConfig{.profile = m_profile, .isolated = true});
    EXPECT_EQ(Platform::ProfileFolder(), std::filesystem::absolute(m_profile))
        << "once the first game has closed, the next one plays";
}

}  // namespace
