/*
 * Checks when two cloud save records count as the same progress, that a record survives its trip
 * through JSON, and how its text becomes UTF-16 bytes. The helpers build records in memory, so
 * each comparison differs from a base record in a few known places. The JSON and UTF-16 tests also
 * feed in malformed input and expect a refusal in the result.
 */
#include <gtest/gtest.h>

#include "game/save/CloudSaveDataPelluna.h"
#include "services/cloudsave/GoogleDriveDataSource.h"

namespace {

OwnedItemPtr Item(const std::string& id, const std::string& itemClass, int uses = 1) {
    auto item = std::make_shared<OwnedItem>();
    item->ItemId = id;
    item->ItemClass = itemClass;
    item->RemainingUses = uses;
    return item;
}

// The order of the currencies matters to callers: the threshold test reaches the ET entry by its
// index, 2.
CloudSaveDataPelluna Record(std::vector<OwnedItemPtr> items, int shells, int gems) {
    CloudSaveDataPelluna record;
    record.ownedItems.Items = std::move(items);
    record.currency = std::vector<CloudSaveDataPelluna::CurrencyState>{{"ST", shells}, {"GM", gems}, {"ET", 0}};
    return record;
}

}  // namespace

TEST(CloudRecord, CopiesCountAsOneProgressOnlyWithinTheThresholds) {
    const auto fish = [] { return std::vector{Item("koiBlue", "fish"), Item("koiGold", "fish")}; };
    struct Case {
        const char* what;
        CloudSaveDataPelluna cloud;
        bool same;
    };
    const CloudSaveDataPelluna local = Record(fish(), 1000, 50);
    auto withPowerup = fish();
    withPowerup.push_back(Item("magnet", "powerup", 3));
    auto reordered = fish();
    std::swap(reordered[0], reordered[1]);
    auto usedUp = fish();
    usedUp[1] = Item("koiGold", "fish", 2);
    CloudSaveDataPelluna tokens = Record(fish(), 1000, 50);
    tokens.currency.value()[2].amount = 9999;
    // Against the 1000 shells and 50 gems of local, 1150 and 45 lie exactly on the limits and
    // still match, while 1151 and 56 are one past them. Fish are compared with their order and
    // remaining uses; an extra powerup or 9999 event tokens change nothing.
    for (const Case& c : std::vector<Case>{
             {"equal", Record(fish(), 1000, 50), true},
             {"shells within 150, gems within 5", Record(fish(), 1150, 45), true},
             {"shells 151 apart", Record(fish(), 1151, 50), false},
             {"gems 6 apart", Record(fish(), 1000, 56), false},
             {"only powerups differ", Record(withPowerup, 1000, 50), true},
             {"only event tokens differ", tokens, true},
             {"items in another order", Record(reordered, 1000, 50), false},
             {"remaining uses differ", Record(usedUp, 1000, 50), false},
             {"cloud owns nothing", Record({}, 1000, 50), false},
         }) {
        EXPECT_EQ(local.ShouldIgnoreConflict(c.cloud), c.same) << c.what;
    }
}

TEST(CloudRecord, RoundTripsItsJsonAndReadsTheOlderUserBlock) {
    CloudSaveDataPelluna record =
        Record({Item("koiBlue", "fish"), Item("koiBlue", "fish"), Item("magnet", "powerup")}, 7, 3);
    record.recordId = "r1";
    record.timestamp = 1'772'000'000'123;
    record.character = "koiBlue";
    record.userInfo.guid = "u1";
    // Two koiBlue and a magnet give 1: copies of a fish count once and a powerup not at all.
    EXPECT_EQ(record.GetNumberOfFish(), 1);

    const auto copy = std::dynamic_pointer_cast<CloudSaveDataPelluna>(record.Copy());
    ASSERT_TRUE(copy);
    EXPECT_TRUE(CloudSaveData::CompareCloudData(record, *copy));
    EXPECT_EQ(copy->ToSaveFormat(), record.ToSaveFormat());
    copy->timestamp += 1;
    EXPECT_FALSE(CloudSaveData::CompareCloudData(record, *copy));
    // The timestamp goes back first, so that the character is the sole difference in the next
    // comparison.
    copy->timestamp -= 1;
    copy->character = "koiGold";
    EXPECT_FALSE(CloudSaveData::CompareCloudData(record, *copy));

    const auto old = CloudSaveData::UpgradeAndDeserialise<CloudSaveDataPelluna>(
        R"({"recordId": "r2", "userInfo" : { "uid" : "legacy-7" }, "character": "pufferSun"})");
    ASSERT_TRUE(old);
    EXPECT_EQ(old->UserId(), "legacy-7");
    EXPECT_EQ(old->character, "pufferSun");
    EXPECT_FALSE(CloudSaveData::UpgradeAndDeserialise<CloudSaveDataPelluna>("not json"));
    // A save time that could not be shown or compared is refused as it is read, not wherever it is shown.
    for (const std::string time : {"1000000000000000000", "-5"}) {
        // The first value, 10^18, still fits a signed 64-bit integer, so it is refused for its
        // range and not because it overflows.
        const std::string json = R"({"recordId": "r3", "timestamp": )" + time + "}";
        EXPECT_FALSE(CloudSaveData::UpgradeAndDeserialise<CloudSaveDataPelluna>(json)) << time;
    }
}

TEST(CloudRecord, TravelsAsUtf16LittleEndianWithoutAMark) {
    // The length 6 is passed because the literal holds zero bytes; without it the string would end
    // after the first letter.
    EXPECT_EQ(GoogleDriveDataSource::EncodeUtf16("abc"), std::string("a\0b\0c\0", 6));
    const std::string text = "{\"name\": \"Zoë 🐟\"}";
    EXPECT_EQ(GoogleDriveDataSource::DecodeUtf16(GoogleDriveDataSource::EncodeUtf16(text)), text);
    EXPECT_EQ(GoogleDriveDataSource::DecodeUtf16(""), "");
    // Three bytes cannot be split into two-byte units, so there is no result, whereas empty input
    // decodes to an empty text.
    EXPECT_FALSE(GoogleDriveDataSource::DecodeUtf16("odd"));
}
