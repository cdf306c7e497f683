/*
 * Checks the rules and records of the league as plain functions, with no manager, client or
 * server: promotion zones, prizes, XP statistics, checksums, request JSON, made-up names, the
 * scrambled XP cache and the limits on answers. Most expected values are written out by hand, so a
 * change in a formula or a text format shows up here first. The last test also watches the log, as
 * a refused answer must leave an error line.
 */
#include <gmock/gmock.h>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Utf.h"
#include "leagues/client/ILeagueClient.h"
#include "leagues/manager/WeeklyLeagueManagerState.h"
#include "leagues/records/LeagueRequests.h"
#include "leagues/records/NameGenerator.h"
#include "leagues/rules/TitleConfigPelluna.h"
#include "leagues/rules/WeeklyLeagueGameDefines.h"

namespace {

using LeagueDefines::PromoStatus;

TEST(LeagueRules, PromotionZonesFollowTheBracketsAndNobodyLeavesTheBottomOrTopLeague) {
    struct Case {
        int placing, top, mid, rank;
        PromoStatus status;
    };
    // Placings count from 0 and both limits are inclusive: with top 4 and mid 14, placing 4 is
    // promoted, 5 and 14 stay, and 15 is demoted. A placing of -1 is demoted as well. Rank 0
    // cannot fall and rank 8, the top rank passed below, cannot rise. With both limits at -1 even
    // placing 20 stays, but -1 is still demoted.
    for (const Case& test : {Case{0, 4, 14, 3, PromoStatus::PROMOTE}, Case{4, 4, 14, 3, PromoStatus::PROMOTE},
                             Case{5, 4, 14, 3, PromoStatus::STAY}, Case{14, 4, 14, 3, PromoStatus::STAY},
                             Case{15, 4, 14, 3, PromoStatus::DEMOTE}, Case{-1, 4, 14, 3, PromoStatus::DEMOTE},
                             Case{4, 4, 14, 8, PromoStatus::STAY}, Case{15, 4, 14, 0, PromoStatus::STAY},
                             Case{-1, 4, 14, 0, PromoStatus::STAY}, Case{20, -1, -1, 3, PromoStatus::STAY},
                             Case{-1, -1, -1, 3, PromoStatus::DEMOTE}}) {
        EXPECT_EQ(LeagueDefines::CalcPromotionStatus(test.placing, test.top, test.mid, test.rank, 8), test.status)
            << "placing " << test.placing << " top " << test.top << " mid " << test.mid << " rank " << test.rank;
    }
}

TEST(LeagueRules, XpRolloverBonusAndPlacingPrizes) {
    const TitleConfigPelluna rules;
    EXPECT_EQ(rules.GetXpScore("gc", 1234, 7), 1234);
    EXPECT_EQ(rules.GetXpScore("other", 1234, 7), 0);
    // The bonus makes up for a poor week: 2000 after a demotion, 1000 for staying and nothing
    // after a promotion. At rank 8 even a demotion gives nothing.
    EXPECT_EQ(rules.GetXpRolloverBonus(PromoStatus::DEMOTE, 3), 2000);
    EXPECT_EQ(rules.GetXpRolloverBonus(PromoStatus::STAY, 3), 1000);
    EXPECT_EQ(rules.GetXpRolloverBonus(PromoStatus::PROMOTE, 3), 0);
    EXPECT_EQ(rules.GetXpRolloverBonus(PromoStatus::DEMOTE, 8), 0);

    // The three lists run in parallel: in a table of 30, placing 5 earns 15 at rank 0 and 35 at
    // rank 8.
    const int placings[] = {0, 1, 2, 5, 10, 15, 20, 29};
    const int rank0[] = {25, 20, 20, 15, 15, 10, 5, 0};
    const int rank8[] = {50, 45, 40, 35, 30, 20, 15, 5};
    for (size_t i = 0; i < std::size(placings); ++i) {
        EXPECT_EQ(WeeklyLeagueGameDefines::GetPlacingPrize(0, placings[i], 30), rank0[i]) << placings[i];
        EXPECT_EQ(WeeklyLeagueGameDefines::GetPlacingPrize(8, placings[i], 30), rank8[i]) << placings[i];
    }
    EXPECT_EQ(WeeklyLeagueGameDefines::GetPlacingPrize(3, -1, 30), 0);
    EXPECT_EQ(WeeklyLeagueGameDefines::GetPlacingPrize(9, 0, 30), 50) << "Above the top rank counts as the top.";
    // Placing 30 lies one past the last row of a table of 30, whose placings end at 29. Rank 7
    // gives nothing for it, while rank 8 still gives its lowest prize.
    EXPECT_EQ(WeeklyLeagueGameDefines::GetPlacingPrize(7, 30, 30), 0);
    EXPECT_EQ(WeeklyLeagueGameDefines::GetPlacingPrize(8, 30, 30), 5);
}

TEST(LeagueRecords, EventStatisticsCountBestAndSumOfRawScores) {
    // This list holds two values and has no entry for the sum. Reading it must give 0 and not
    // reach past the end.
    std::vector<XpEventStats::EventStat> stats{{"short", {4, 9}}};
    EXPECT_EQ(XpEventStats::GetEventStat(stats, "short", XpEventStats::XP_SUM), 0) << "Too short a list holds none.";
    // The raw scores 30 and 20 are what counts, giving a best of 30 and a sum of 50. The 999 must
    // not appear in either.
    XpEventStats::AddExperienceEvent(stats, "gc", 30, 999);
    XpEventStats::AddExperienceEvent(stats, "gc", 20, 999);
    EXPECT_EQ(XpEventStats::GetEventStat(stats, "gc", XpEventStats::XP_COUNT), 2);
    EXPECT_EQ(XpEventStats::GetEventStat(stats, "gc", XpEventStats::XP_BEST), 30);
    EXPECT_EQ(XpEventStats::GetEventStat(stats, "gc", XpEventStats::XP_SUM), 50);
}

// The digest is split into four words of eight bytes, each read from its last byte to its first,
// and the words are combined with XOR. The first eight bytes, ba 78 16 bf 8f 01 cf ea, become
// 0xeacf018fbf1678ba.
TEST(LeagueRecords, TheHashFoldsTheDigestAsLittleEndianWordsAndTheChecksumUsesTheSharedKey) {
    // SHA-256 of "abc" is ba7816bf 8f01cfea 414140de 5dae2223 b00361a3 96177a9c b410ff61 f20015ad.
    EXPECT_EQ(NetUtils::GetUInt64Hash("abc"),
              0xeacf018fbf1678baULL ^ 0x2322ae5dde404141ULL ^ 0x9c7a1796a36103b0ULL ^ 0xad1500f261ff10b4ULL);
    const XpEventData event = XpEventData::Create("gc", 1200, 3, "tide-pearl-9Kx3-moon");
    // The checksum covers event type, score, generation and key joined without separators: "gc",
    // 1200 and 3 become "gc12003" before the key.
    EXPECT_EQ(event.checksum, NetUtils::GetUInt64Hash("gc12003tide-pearl-9Kx3-moon"));
    EXPECT_NE(event.checksum, XpEventData::Create("gc", 1200, 3, "another-key").checksum);
}

TEST(LeagueRecords, RequestsCarryTheirNameAndEveryFieldEvenWhenEmpty) {
    RequestRegisterPlayer request;
    request.user = "u1";
    // Compared as one whole text, so the order of the fields is fixed too, and empty fields must
    // not be left out.
    EXPECT_EQ(Records::ToJson(request),
              R"({"v":1,"req":"register","user":"u1","token":"","clientAuthInfo":{"provider":"","data":""},)"
              R"("appVer":0,"profile":{"displayName":"","flag":"","customData":"","lang":"","consentFlags":0}})");
    EXPECT_THAT(Records::ToJson(RequestTokenRefresh()), testing::StartsWith(R"({"v":1,"req":"refreshToken",)"));
}

TEST(LeagueRecords, NamesOfAnIdRepeatAndStayWithinTheLimit) {
    NameGenerator names;
    names.firstNames = {"Sleepy", "Tiny", "Grand"};
    names.secondNames = {"Pearl", "Kelp", "Bubblewhistle"};
    names.thirdNames = {"Muncher", "Drifter", "Snoozer"};
    EXPECT_EQ(names.GenerateName("player-1", 20), names.GenerateName("player-1", 20));
    for (int i = 0; i < 200; ++i) {
        const std::string name = names.GenerateName(20);
        // The limit is exclusive and counted in UTF-16 units, not bytes: with 20 a name has at
        // most 19.
        EXPECT_LT(Utf::ToUtf16(name).size(), 20u) << name;
        EXPECT_FALSE(name.empty());
    }
    // This part has 21 characters, so it breaks the limit of 20 by itself and no choice of the
    // other parts can make room for it.
    names.secondNames = {"Averyveryverylongname"};
    const std::string withoutMiddle = names.GenerateName("x", 20);
    EXPECT_EQ(withoutMiddle.find("Avery"), std::string::npos)
        << "A part that never fits is left out after the restarts.";
    EXPECT_FALSE(withoutMiddle.empty());
}

TEST(LeagueRecords, TheScrambledCacheReadsBackOnlyWithItsOwnUserEvenThroughLoneSurrogates) {
    WeeklyLeagueManagerState::AddXpEventCache cache;
    cache.events = {XpEventData::Create("gc", 77, 1, "k"), XpEventData::Create("gc", 5, 2, "k")};
    // Ids whose keys put every unit among the surrogates, and one that does not.
    std::vector<std::string> ids;
    for (int i = 0; ids.size() < 3 && i < 100000; ++i) {
        const uint32_t key = WeeklyLeagueManagerState::GetKey("user" + std::to_string(i));
        // The mask keeps the top five of the lower 16 bits, so the test matches D800 to DFFF, the
        // UTF-16 surrogates. Such units have no valid encoding when they stand alone, which makes
        // them the hard case for storing the text as JSON.
        if ((key & 0xF800) == 0xD800) ids.push_back("user" + std::to_string(i));
    }
    ids.push_back("plain");
    // The search above gives up after 100,000 tries; this catches a search that found fewer than
    // three such ids.
    ASSERT_EQ(ids.size(), 4u);
    for (const std::string& id : ids) {
        const std::string stored = WeeklyLeagueManagerState::Encrypt(cache, id);
        const std::string rewritten = Json::Parse(Json(stored).Dump()).value().AsString();
        EXPECT_EQ(rewritten, stored) << "The scrambled text survives being written as JSON for " << id;
        const auto back = WeeklyLeagueManagerState::FromEncryptedData(rewritten, id);
        ASSERT_TRUE(back) << id;
        ASSERT_EQ(back->events.size(), 2u);
        EXPECT_EQ(back->events[0].scoreValue, 77);
        EXPECT_EQ(back->events[1].checksum, cache.events[1].checksum);
        EXPECT_FALSE(WeeklyLeagueManagerState::FromEncryptedData(stored, id + "x")) << id;
        // The same function scrambles and restores, so applying it twice with one key must give
        // the input back. The four-byte character takes two units in UTF-16, which covers text
        // outside the basic range.
        EXPECT_EQ(WeeklyLeagueManagerState::SimpleEncryptDecrypt(
                      WeeklyLeagueManagerState::SimpleEncryptDecrypt("abc\xF0\x9F\x90\x9F",
                                                                     WeeklyLeagueManagerState::GetKey(id)),
                      WeeklyLeagueManagerState::GetKey(id)),
                  "abc\xF0\x9F\x90\x9F");
    }
}

}  // namespace

TEST(LeagueRecords, AnAnswerWithDatesOrCountsOutOfRangeIsRefusedWithALogLine) {
    int errors = 0;
    const Log::Sink log([&](LogLevel level, std::string_view line) {
        // Counts error lines that contain "is refused", so other log output does not disturb the
        // total.
        errors += level == LogLevel::ERROR && line.find("is refused") != line.npos;
    });
    const std::string rows = [] {
        std::string list;
        // Writes 1001 small rows, more than an answer may hold. The comma goes before each row but
        // the first, and doubled braces are how fmt writes a single one.
        for (int row = 0; row < 1001; ++row) list += fmt::format("{}{{\"id\":\"p{}\"}}", row ? "," : "", row);
        return list;
    }();
    // The first answer is sound: its table ends 604,800,000 ms, or seven days, after the server's
    // date. The others each break one rule: a date too far ahead, a negative date, a table end too
    // far ahead, a negative end inside a past result, and too many rows.
    const struct {
        std::string text;
        bool read;
    } answers[] = {
        {R"({"serverDate": 1767225600000, "table": {"endTime": 1767830400000}})", true},
        {R"({"serverDate": 1000000000000000000})", false},
        {R"({"serverDate": -5})", false},
        {R"({"table": {"endTime": 9000000000000000}})", false},
        {R"({"results": [{"finalTable": {"endTime": -1}}]})", false},
        {R"({"table": {"rows": [)" + rows + "]}}", false},
    };
    int refusals = 0;
    for (const auto& answer : answers) {
        RequestGetLeagueTable::Response table;
        EXPECT_EQ(ReadLeagueAnswer(answer.text, table), answer.read) << answer.text.substr(0, 80);
        // Counted from the cases themselves, so the final comparison still holds when an answer is
        // added to the list.
        refusals += !answer.read;
    }
    EXPECT_EQ(errors, refusals) << "One clear line for each answer refused.";
}
