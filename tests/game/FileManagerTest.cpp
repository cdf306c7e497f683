/*
 * Writes, reads and deletes zone photos in a temporary folder of the test's own. The manager
 * remembers whether a zone has a photo, so the tests change files both through it and behind its
 * back, and compare its answer with the disk.
 */
#include <filesystem>

#include "economy/inventory/OwnedItem.h"
#include "engine/render/Texture.h"
#include "game/files/FileManager.h"
#include "support/EngineTest.h"

namespace {

class FileManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running side by side out of each other's folder;
        // clearing it first drops what an earlier process with the same id left behind.
        m_root = std::filesystem::temp_directory_path() / ("photos" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_root);
        m_files.Init(m_root);
        m_reef.ItemId = "zoneReef";
        m_reef.ItemClass = "zone";
    }
    void TearDown() override {
        std::filesystem::remove_all(m_root);
        EngineTest::TearDown();
    }

    std::filesystem::path m_root;
    FileManager m_files;
    OwnedItem m_reef;
};

}  // namespace

TEST_F(FileManagerTest, APhotoIsWrittenReadBackReplacedAndDeleted) {
    EXPECT_EQ(m_files.GetPathRoot("bestScoreScreenshot"), m_root.string() + "/bestScoreScreenshot.png");
    // Asked before any photo exists, this puts a "no" in the cache for the write below to
    // overturn.
    EXPECT_FALSE(m_files.HasZoneSceenshot("zoneReef"));
    EXPECT_FALSE(m_files.GetZoneScreenshot(m_reef));

    ASSERT_TRUE(m_files.WriteZoneScreenshot("zoneReef", Texture::White()));
    EXPECT_TRUE(m_files.HasZoneSceenshot("zoneReef")) << "a write mends a cached no";
    const std::shared_ptr<Texture> photo = m_files.GetZoneScreenshot(m_reef);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->Width(), Texture::White().Width());
    ASSERT_TRUE(m_files.WriteZoneScreenshot("zoneReef", Texture::White())) << "a second photo replaces the first";
    // No partly written file may stay beside the finished photo.
    EXPECT_FALSE(std::filesystem::exists(m_files.GetPathZoneShot("zoneReef") + ".part"));

    EXPECT_TRUE(m_files.DeleteZoneScreenshot(m_reef));
    EXPECT_FALSE(std::filesystem::exists(m_files.GetPathZoneShot("zoneReef")));
    EXPECT_FALSE(m_files.HasZoneSceenshot("zoneReef"));
    EXPECT_FALSE(m_files.DeleteZoneScreenshot(m_reef)) << "nothing left to delete";
}

TEST_F(FileManagerTest, ThePhotoCacheTrustsWhatItWasToldAndRefusesItemsThatAreNoZones) {
    ASSERT_TRUE(m_files.WriteZoneScreenshot("zoneReef", Texture::White()));
    std::filesystem::remove(m_files.GetPathZoneShot("zoneReef"));
    EXPECT_TRUE(m_files.HasZoneSceenshot("zoneReef")) << "a file removed behind its back still counts";
    // The file is already gone, so the delete fails, and the cached "yes" outlives it.
    EXPECT_FALSE(m_files.DeleteZoneScreenshot(m_reef));
    EXPECT_TRUE(m_files.HasZoneSceenshot("zoneReef")) << "a failed delete leaves the cache as it was";

    OwnedItem fish;
    fish.ItemId = "koiGold";
    fish.ItemClass = "fish";
    // The item's class is checked, not its id; reading and deleting each report an error of their
    // own.
    EXPECT_FALSE(m_files.GetZoneScreenshot(fish));
    EXPECT_TRUE(TookError("needs to be class zone"));
    EXPECT_FALSE(m_files.DeleteZoneScreenshot(fish));
    EXPECT_TRUE(TookError("needs to be class zone"));
}
