/*
 * Opens support from the options screen and decodes the record carried in the recorded link, with
 * the server answering and with its submissions failing. The last test skips the screen and
 * unpacks the gathered save data directly, to check what the snapshot holds.
 */
#include "framework/io/encoding/EncodingUtils.h"
#include "framework/player/UserInfo.h"
#include "framework/save/StateSaveContainer.h"
#include "game/Game.h"
#include "journeys/live/LiveJourney.h"
#include "leagues/LeagueManagerFeature.h"
#include "live/central/SupportDataLite.h"
#include "platform/Platform.h"
#include "platform/device/LinkOpener.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

class SupportJourney : public LiveJourney {
protected:
    /// The record that the support page was given, or null when no page opened.
    static json OpenedRecord() {
        for (const std::string& link : Platform::Links().Recorded()) {
            const size_t query = link.find("?user_info=");
            if (query == std::string::npos) continue;
            // 11 is the length of "?user_info=", so the substring starts at the first character of
            // the Base64 text. The first link with that query wins.
            return json::parse(EncodingUtils::StringObfucator::FromBase64(link.substr(query + 11)));
        }
        // Becomes a JSON null, which the tests poll for with `is_null` because the page opens some
        // time after the tap.
        return nullptr;
    }
    void OpenSupport() {
        WriteContent("gifts.json", "{}");
        Boot();
        Game::State()->SwitchState("OPTIONS");
        Tap("optionsScreen/support");
    }
};

TEST_F(SupportJourney, SupportOpensThePageWithTheKeyOfTheSnapshotThatTheServerKept) {
    OpenSupport();
    WaitUntil([] { return !OpenedRecord().is_null(); });
    const json record = OpenedRecord();
    EXPECT_FALSE(record["extraDataKey"].get<std::string>().empty());
    EXPECT_EQ(record["title"], "pelluna");
    EXPECT_EQ(record["sku"], "google");
    EXPECT_EQ(record["uid"], GameOrvex::UserInfo().GetUserId());
}

TEST_F(SupportJourney, WithTheServerDownThePageStillOpensWithoutAKey) {
    // Set before the launch and limited to paths under "/submit/", so that the game's other
    // requests are still answered while the snapshot's upload gets a 500.
    Server().SetFaults({.pathPrefix = "/submit/", .status = 500});
    OpenSupport();
    WaitUntil([] { return !OpenedRecord().is_null(); });
    EXPECT_EQ(OpenedRecord()["extraDataKey"], "");
}

TEST_F(SupportJourney, TheSnapshotHoldsEverySavedRecordButNoAccessToken) {
    WriteContent("gifts.json", "{}");
    Boot();
    // The league's own record, as it would be after a login.
    WeeklyLeagueManagerState& league = Game::WeeklyLeague()->State();
    // `league` is a reference, so this changes the live record. The last check reads it again to
    // show that blanking the token in the snapshot left the game's own state alone.
    league.m_currentToken = "secret-token";

    const json snapshot = json::parse(EncodingUtils::DecompressBase64ToJson(SupportDataLite::GatherSaveData()));
    EXPECT_EQ(snapshot["weeklyLeague"]["m_currentToken"], "");

    EXPECT_TRUE(snapshot.contains("zarnCentral"));
    EXPECT_EQ(league.m_currentToken, "secret-token") << "the live record keeps its token";
}

}  // namespace
