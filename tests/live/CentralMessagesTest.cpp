/*
 * Checks message records: selectors and their lookup, JSON in both directions, date limits, a
 * bounded log and admin command names. Requests are built with chained calls and compared as whole
 * JSON text, so field order and empty fields count too.
 */
#include <gtest/gtest.h>

#include "engine/core/Fields.h"
#include "live/central/CentralAdminMessages.h"
#include "live/central/CentralMessages.h"
#include "live/central/SupportLogging.h"

TEST(CentralMessagesTest, SelectorsKeepTheirPlaceWhenSetAgain) {
    RequestFetch request;
    // Keys and values are parallel lists. The second uid overwrites the value at index 1, u1
    // becoming u2, and adds no new key.
    request.AddSelector("sku", "google").AddSelector("uid", "u1").AddSelector("uid", "u2");
    EXPECT_EQ(request.selectors.keys, (std::vector<std::string>{"sku", "uid"}));
    EXPECT_EQ(request.selectors.val, (std::vector<std::string>{"google", "u2"}));
    EXPECT_EQ(Records::ToJson(request), R"({"selectors":{"keys":["sku","uid"],"val":["google","u2"]},"dataTypes":[]})");
    EXPECT_EQ(request.selectors.GetValue("lang"), nullptr);
}

TEST(CentralMessagesTest, AResponseGivesTheFirstItemOfAType) {
    const auto response = Records::FromJson<ResponseFetch>(
        R"({"items": [{"dataType": "news", "data": "1"}, {"dataType": "news", "data": "2"}], "serverTime": 9007199254740993})");
    ASSERT_TRUE(response);
    EXPECT_EQ(*response->GetData("news"), "1");
    EXPECT_EQ(response->GetData("events"), nullptr);
    // This is 2^53 + 1, which a double cannot hold; reading it through one would give
    // 9007199254740992.
    EXPECT_EQ(response->serverTime, 9007199254740993) << "64-bit times are exact";
}

TEST(CentralMessagesTest, ServerSelectionMatchesWholeValuesWithinItsDates) {
    ServerSelectionParams server;
    EXPECT_TRUE(server.IsDateValid(0));
    EXPECT_TRUE(server.MatchAllCriteria({})) << "no keys asks nothing";
    server.SetValues("lang", "en");
    // AddValue joins onto the existing value with a comma, so one key can accept several values.
    server.AddValue("lang", "fr");
    EXPECT_EQ(server.GetValuesCSV("lang"), "en,fr");
    EXPECT_EQ(server.GetValues("ver"), std::nullopt);

    // A client matches when its lang equals en or fr as a whole. The uid row fails although its
    // value is en, because the client gives no lang.
    const struct {
        std::vector<std::string> keys, values;
        bool matches;
    } clients[] = {
        {{"lang"}, {"fr"}, true},
        {{"lang"}, {"e"}, false},  // a prefix is not a value
        {{"lang"}, {""}, false},
        {{"uid"}, {"en"}, false},
    };
    for (const auto& client : clients) {
        EXPECT_EQ(server.MatchAllCriteria({client.keys, client.values}), client.matches) << client.values[0];
    }

    // The end date is exclusive: with 100 set, 99 is valid and 100 is not. With a start of 50, 49
    // is too early.
    server.SetEndDate(100);
    EXPECT_TRUE(server.IsDateValid(99));
    EXPECT_FALSE(server.IsDateValid(100));
    server.SetStartDate(50);
    EXPECT_FALSE(server.IsDateValid(49));
}

TEST(CentralMessagesTest, AGiftAnswerThatIsNotARecordReadsAsNothing) {
    // Text that is not JSON gives an empty result, so callers must test it before reading any
    // field.
    EXPECT_FALSE(Records::FromJson<ResponseGift>("<html>"));
    const auto answer = Records::FromJson<ResponseGift>(R"({"error": 7, "result": "full"})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->error, ResponseGift::ERROR_TYPE::MAX_USERS_CLAIMED);
}

TEST(SupportLoggingTest, KeepsTheLastFiftyOldestFirst) {
    SupportLogging log;
    // One entry more than the log holds: "1" drops out and "2" becomes the oldest. The times are
    // trimmed along with the texts.
    for (int entry = 1; entry <= 51; ++entry) log.Log(std::to_string(entry));
    const std::vector<std::string> logs = log.GetLogs();
    ASSERT_EQ(logs.size(), 50u);
    EXPECT_EQ(logs.front(), "2");
    EXPECT_EQ(logs.back(), "51");
    EXPECT_EQ(log.GetLogTimes().size(), 50u);
}

TEST(CentralMessagesTest, AdminCommandsTravelByName) {
    using namespace ZarnGameServerAdminIO;
    EXPECT_EQ(BaseRequest::ParseAdminCommand("uploadBundle"), AdminCommands::uploadBundle);
    // Unknown or empty text parses to total, so that value has to be treated as no command.
    for (const char* text : {"", "launchRockets", "total"}) {
        EXPECT_EQ(BaseRequest::ParseAdminCommand(text), AdminCommands::total) << text;
    }
    UpdateDataRequest request;
    request.title = "pelluna";
    request.command = BaseRequest("pelluna", AdminCommands::updateData).command;
    // Here a repeated selector joins its values into "en,fr", whereas RequestFetch replaces the
    // earlier one.
    request.AddSelector("lang", "en").AddSelector("lang", "fr").SetEndDate(9);
    EXPECT_EQ(Records::ToJson(request),
              R"({"title":"pelluna","command":"updateData","selectorData":{"id":"","selectors":{"keys":["lang"],)"
              R"("val":["en,fr"],"dateStart":0,"dateEnd":9},"data":""},"dataType":""})");

    GetResponse response;
    response.AddDataSet("news", {{"n1", std::nullopt, "{}"}});
    EXPECT_TRUE(response.IsPresent("news", "n1"));
    const std::string other = "{\"x\":1}";
    // With a string passed in, the content counts as well as the id: n1 holds {}, so it is not
    // present with {"x":1}.
    EXPECT_FALSE(response.IsPresent("news", "n1", &other));
    EXPECT_EQ(response.GetDataSet("events"), nullptr);
}
