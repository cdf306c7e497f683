/*
 * Runs the debug tools in a launched game and checks what they leave behind: a clock offset that
 * later starts read back, a picture on disk, recorded links and a text for feedback mail.
 */
#include "engine/render/Screen.h"
#include "framework/debug/DebugOptionsOrvex.h"
#include "framework/device/NativeUtils.h"
#include "framework/host/GameOrvex.h"
#include "framework/io/files/FileManager.h"
#include "framework/io/files/JsonFileHandler.h"
#include "journeys/harness/Journey.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"

namespace {

using DebugTools = Journey;

TEST_F(DebugTools, ASavedClockOffsetAppliesOnceOrAtEveryStart) {
    Launch();
    GameOrvex::FileManager().RegisterFileStore(DebugOptionsOrvex::DEBUG_DATA_FILESTORE,
                                               std::make_shared<JsonFileHandler>(false), FileStoreType::Persistent);
    // Each call plays one start of the game: the new object never had an hour added, so its offset
    // has to come from what was saved.
    const auto offsetAtStart = [] {
        DebugOptionsOrvex::TimeOptions fresh;
        fresh.CheckForStartupTimeMod();
        return fresh.TimeOffset();
    };
    DebugOptionsOrvex::TimeOptions time;
    time.AddOneHour();
    time.SaveTimeModificationForNextRestart();
    // One hour is 3600 s. The first start uses up the one-time save, so the second reads 0.
    EXPECT_EQ(offsetAtStart(), 3600);
    EXPECT_EQ(offsetAtStart(), 0);
    time.SaveTimeModificationPersistent();
    EXPECT_EQ(offsetAtStart(), 3600);
    EXPECT_EQ(offsetAtStart(), 3600);
}

TEST_F(DebugTools, AScreenshotIsWrittenAtItsSupersize) {
    Launch();
    ScreenShots shots;
    shots.m_supersize = 2;
    shots.TakeScreenshot();
    RunFrames(3);
    const std::string png = Files::Read(shots.currentTargetPath);
    // Removed before the checks, so a failing one leaves no file behind; the decoder works on the
    // bytes already read.
    std::filesystem::remove(shots.currentTargetPath);
    const auto picture = Bitmap::DecodePng({reinterpret_cast<const uint8_t*>(png.data()), png.size()});
    EXPECT_EQ(picture.value().Width(), 2 * Screen::Width());
}

TEST_F(DebugTools, LinksAndTheFeedbackBlockComeFromTheSettings) {
    Launch();
    NativeUtils::LinkToStore();
    NativeUtils::FollowTwitter("pelluna");
    EXPECT_THAT(Platform::Links().Recorded(),
                testing::ElementsAre("https://pelluna.example.com/", "https://twitter.example.com/pelluna"));
    EXPECT_THAT(NativeUtils::GetUserDataForFeedbackEmail(),
                testing::MatchesRegex("title= pelluna\nsku= google\nlang= en\nversion= [0-9]+\ndevice= .+\nos= Linux"));
}

}  // namespace
