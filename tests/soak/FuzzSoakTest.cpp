/*
 * Damages well-formed text at random and feeds it to parsers, counting what goes wrong. The first
 * test hands mutated text to each entry of a reader table, where a thrown exception is a fault.
 * The second writes mutated zips to disk and mounts them; there a runtime_error counts as a
 * refusal. The third overwrites one record inside a real save database, loads the save as the game
 * does, and compares what came back with what was stored. All three take their randomness from
 * SOAK_SEED, print totals, and fail at the end if the count is not zero.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "aquarium/AquariumSave.h"
#include "economy/inventory/CurrencyState.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "framework/host/FeatureManager.h"
#include "framework/host/SharedFeatureKeys.h"
#include "framework/io/files/AssetBundleFileHandler.h"
#include "framework/io/files/FileStoreInfo.h"
#include "framework/save/GameSave.h"
#include "framework/save/StateSaveContainer.h"
#include "game/save/CloudSaveDataPelluna.h"
#include "game/save/GameSaveData.h"
#include "leagues/records/LeagueRequests.h"
#include "live/central/CentralMessages.h"
#include "live/central/NewsUpdate.h"
#include "live/central/ZarnowCentralClient.h"
#include "live/gifts/GiftManager.h"
#include "platform/Platform.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/ZipContent.h"
#include "platform/storage/PreferenceStore.h"
#include "soak/SoakSettings.h"

// Declared at global scope on purpose: inside the unnamed namespace below, the same declaration
// would name a different function with internal linkage.
bool ReadLeagueAnswer(const std::string& text, ResponseBase& answer);

// Damaged and hostile input for everything the game reads from outside: saved records, the cloud record, both servers'
// answers, links and bundles. SOAK_SEED picks the draws and SOAK_FUZZ the inputs for each reader (100,000 by default).
// A reader may refuse what it is given, by its result or by the exception it documents; it may not crash, trip the
// sanitisers or throw anything else. A name from outside that becomes a file name may lead nowhere but into the
// profile's own folder. Saved records are also damaged one at a time inside a sound save on the disk (SOAK_FUZZ_SAVES
// times, 3,000 by default): a value lost without an error is a fault, as is a record beside it that does not load.

namespace {

using NewsUpdate = ZarnowCentralClient::NewsUpdate;

/// Mutations that find most faults in a parser: flipped bits, cut and doubled spans, and tokens that stress numbers,
/// strings and nesting put in place of a value.
class Mutator {
public:
    // The draws go through std::uniform_int_distribution, whose algorithm the standard leaves
    // open, so a seed repeats the same inputs only with the same standard library.
    explicit Mutator(uint32_t seed) : m_random(seed) {}

    // Takes its text by value, so the caller's original stays whole and damage does not pile up
    // from one input to the next. One to four mutations are applied on top of each other.
    std::string operator()(std::string text) {
        const int rounds = 1 + Below(4);
        for (int round = 0; round < rounds; ++round) Mutate(text);
        return text;
    }

private:
    // A number from 0 to n - 1, or 0 when n is zero or negative, which would be an invalid range
    // for the distribution.
    int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // Applies one mutation in place. Some draws change nothing, such as erasing zero characters or
    // finding no value to replace, so a caller must not assume that the result differs from the
    // input.
    void Mutate(std::string& text) {
        static const char* const TOKENS[] = {"-1",
                                             "0",
                                             "2147483648",
                                             "-9223372036854775809",
                                             "1e309",
                                             "NaN",
                                             "null",
                                             "true",
                                             "[]",
                                             "{}",
                                             "\"\"",
                                             "[[[[[[[[[[[[[[[[",
                                             "\"\\u0000\"",
                                             "\"\\ud800\"",
                                             "\"../../x\"",
                                             "-0.0",
                                             "1.5",
                                             "\"\xff\xfe\"",
                                             "{\"\":{\"\":{}}}",
                                             "../",
                                             "/",
                                             "\\",
                                             ".."};
        // The position may equal the text's length: erase, insert and substr all accept that, and
        // it lets tokens be appended. Only the bit flip has to clamp it to the last character.
        const size_t at = size_t(Below(int(text.size()) + 1));
        switch (Below(6)) {
            case 0:
                if (!text.empty()) text[std::min(at, text.size() - 1)] ^= char(1 << Below(8));
                break;
            case 1: text.erase(at, size_t(Below(16))); break;
            case 2: text.insert(at, text.substr(at, size_t(Below(64)))); break;
            case 3: text.insert(at, TOKENS[Below(std::size(TOKENS))]); break;
            // Draws 4 and 5 both land here, so replacing a value is twice as likely as any other
            // mutation.
            default: {
                // In place of a value: after a colon or a comma, up to the next one.
                const size_t colon = text.find_first_of(":,[", at);
                if (colon == std::string::npos) break;
                const size_t end = text.find_first_of(",}]", colon + 1);
                if (end == std::string::npos) break;
                // In {"value":1} with a start of 0, the colon is at 8 and the closing brace at 10,
                // so the single character at 9 is replaced and the result may be {"value":null}.
                text.replace(colon + 1, end - colon - 1, TOKENS[Below(std::size(TOKENS))]);
            }
        }
    }

    std::mt19937 m_random;
};

// One entry of the fuzz table: seed makes sound text to damage, and read passes the damaged text
// to the parser under test. A reader reports a fault by throwing; a refusal in the parser's result
// is simply dropped.
struct Reader {
    const char* name;
    std::function<std::string()> seed;
    std::function<void(const std::string&)> read;
};

// The seed is a default record written by the same serialiser, so the damaged text keeps real
// field names and gets past the first checks of the parser.
template <class T>
Reader RecordReader(const char* name) {
    return {name, [] { return Records::ToJson(T{}); },
            [](const std::string& text) { (void)Records::FromJson<T>(text); }};
}

// Like RecordReader, but through ReadLeagueAnswer, which fills an answer object that is made anew
// for each input, so nothing carries over between inputs.
template <class T>
Reader LeagueAnswer(const char* name) {
    return {name, [] { return Records::ToJson(T{}); },
            [](const std::string& text) {
                T answer;
                (void)ReadLeagueAnswer(text, answer);
            }};
}

// CRC-32 as zip files keep it.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    // The bytes must be unsigned: a signed char of 0x80 or more would be sign-extended and disturb
    // the upper 24 bits of the sum.
    for (const unsigned char byte : bytes) {
        crc ^= byte;
        // Subtracting the low bit from zero gives a mask: a bit of 1 becomes 0xffffffff and lets
        // the polynomial through, a bit of 0 becomes 0 and leaves a plain shift.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

/// A small stored zip, as a bundle comes: a manifest and one file that it lists.
std::string SmallBundle() {
    const std::vector<std::pair<std::string, std::string>> files = {
        {"manifest.json", R"({"data":{"fuzzed":{"file":"data/fuzzed.json"}}})"},
        {"data/fuzzed.json", R"({"value":1})"}};
    std::string zip, directory;
    // Appends the low bytes of a value, least significant first, as zip requires: 0x04034b50 in 4
    // bytes comes out as 50 4b 03 04, which begins with the letters PK.
    auto put = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xff);
    };
    for (const auto& [name, body] : files) {
        // The offset has to be taken before the entry's header is appended, since the directory
        // points at that header. The first file gets 0; the second gets 90, after a 30-byte
        // header, a 13-byte name and a 47-byte body.
        const uint32_t offset = uint32_t(zip.size()), crc = Crc32(body), size = uint32_t(body.size());
        put(zip, 0x04034b50, 4), put(zip, 20, 2), put(zip, 0, 2), put(zip, 0, 2), put(zip, 0, 4), put(zip, crc, 4);
        // The size is written twice, as compressed and as uncompressed size; the two are equal
        // because the entries are stored with method 0.
        put(zip, size, 4), put(zip, size, 4), put(zip, uint32_t(name.size()), 2), put(zip, 0, 2);
        zip += name + body;
        put(directory, 0x02014b50, 4), put(directory, 20, 2), put(directory, 20, 2), put(directory, 0, 2);
        put(directory, 0, 2), put(directory, 0, 4), put(directory, crc, 4), put(directory, size, 4);
        put(directory, size, 4), put(directory, uint32_t(name.size()), 2), put(directory, 0, 2), put(directory, 0, 2);
        put(directory, 0, 2), put(directory, 0, 2), put(directory, 0, 4), put(directory, offset, 4);
        directory += name;
    }
    // Taken before the directory is appended, because the end record must say where the directory
    // begins.
    const uint32_t start = uint32_t(zip.size());
    zip += directory;
    put(zip, 0x06054b50, 4), put(zip, 0, 2), put(zip, 0, 2), put(zip, uint32_t(files.size()), 2);
    put(zip, uint32_t(files.size()), 2), put(zip, uint32_t(directory.size()), 4), put(zip, start, 4), put(zip, 0, 2);
    return zip;
}

/// The folder of the live events' bundles, named by the hash that the central server gives each one.
const FileStoreInfo& BundleStore() {
    // Static, so the reader that checks paths and the cleanup after the test use the same folder.
    // The process id keeps test processes that run side by side apart.
    static const FileStoreInfo store(
        std::filesystem::temp_directory_path() / ("fuzz-store-" + std::to_string(getpid())),
        std::make_shared<AssetBundleFileHandler>(), {}, FileStoreType::Persistent);
    return store;
}

// The table that the first test walks through. The names appear in failures and also feed each
// reader's random seed, so renaming an entry changes the inputs it gets.
std::vector<Reader> Readers() {
    return {
        RecordReader<GameSaveData>("gameSave"),
        RecordReader<GiftState>("giftState"),
        RecordReader<AquariumSave>("aquarium"),
        {"cloudRecord", [] { return Records::ToJson(CloudSaveDataPelluna{}); },
         [](const std::string& text) { (void)CloudSaveDataPelluna::FromSaveFormat(text); }},
        {"centralAnswer",
         [] {
             // The items carry JSON as strings inside JSON, so one mutation may hit the outer
             // answer, the escaping or an inner document.
             ResponseFetch answer;
             answer.AddItem("commands", R"({"commands":[]})");
             answer.AddItem("news", Records::ToJson(NewsUpdate{}));
             return Records::ToJson(answer);
         },
         [](const std::string& text) {
             const std::optional<ResponseFetch> answer = Records::FromJson<ResponseFetch>(text);
             if (!answer) return;
             // Each item is tried both as commands and as news, whatever its key says, so either
             // parser also meets data meant for the other.
             for (const ResponseFetch::DataItem& item : answer->items) {
                 (void)Records::FromJson<ZarnowCentralClient::ServerCommandData>(item.data);
                 NewsUpdate news;
                 if (Records::Overwrite(item.data, news)) (void)news.Validate();
             }
         }},
        LeagueAnswer<RequestLogin::Response>("leagueLogin"),
        LeagueAnswer<RequestAddXp::Response>("leagueAddXp"),
        LeagueAnswer<RequestGetLeagueTable::Response>("leagueTable"),
        LeagueAnswer<RequestGetLeagueInfo::Response>("leagueInfo"),
        {"link",
         [] { return std::string(GiftManager::SHARE_LINK_BASE_URL) + GiftManager::GetGiftString("shells", "u1"); },
         [](const std::string& text) {
             (void)GiftManager::LinkAuthority(text);
             (void)GiftManager::TryParseGiftString(text);
             // The gift text is tried as the whole link and again as what follows "gift=", whose
             // five characters are skipped. Without the second try, the parser would see only text
             // that starts with a link.
             const size_t query = text.find("gift=");
             if (query != std::string::npos) (void)GiftManager::TryParseGiftString(text.substr(query + 5));
         }},
        {"storedFileName", [] { return std::string("9f86d081884c7d65"); },
         [](const std::string& text) {
             // An empty path counts as a refusal. Any other path has its ".." parts resolved
             // first, and its parent must then be the store's folder itself; a subfolder is a
             // fault too. The exception thrown here is what the test counts.
             const std::filesystem::path path = BundleStore().FilePath(text);
             if (!path.empty() && path.lexically_normal().parent_path() != BundleStore().Folder().lexically_normal())
                 throw std::runtime_error("the name leads outside the profile, to " + path.string());
         }},
    };
}

TEST(FuzzSoak, NoReaderCrashesOrThrowsOnDamagedInput) {
    const int seed = EnvOr("SOAK_SEED", 1), inputs = EnvOr("SOAK_FUZZ", 100'000);
    std::printf("fuzz seed %d (SOAK_SEED reruns it)\n", seed);
    int faults = 0;
    for (const Reader& reader : Readers()) {
        // Each reader has its own generator, seeded from the run's seed and its name, so adding or
        // moving an entry leaves the inputs of the others as they were.
        Mutator mutate(uint32_t(seed) * 7919u + uint32_t(std::hash<std::string>{}(reader.name)));
        const std::string original = reader.seed();
        for (int input = 0; input < inputs; ++input) {
            const std::string text = mutate(original);
            try {
                reader.read(text);
            } catch (const std::exception& error) {
                // Only the first five faults over all readers are printed with their text; later
                // ones are still counted and fail the test at the end.
                if (++faults <= 5) ADD_FAILURE() << reader.name << " threw " << error.what() << " on: " << text;
            }
        }
    }
    std::filesystem::remove_all(BundleStore().Folder());
    std::printf("fuzz_faults %d\n", faults);
    EXPECT_EQ(faults, 0) << "seed " << seed;
}

TEST(FuzzSoak, DamagedBundlesAreRefusedAndReadNothingOutside) {
    const int seed = EnvOr("SOAK_SEED", 1), inputs = EnvOr("SOAK_FUZZ", 100'000);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fuzz-bundle-" + std::to_string(getpid()));
    // The bundle lies one level down, so that a file unpacked through "../" would land in the
    // outer folder, where the scan at the end finds it.
    std::filesystem::create_directories(folder / "inside");
    const std::filesystem::path file = folder / "inside" / "bundle.zip";
    const std::string original = SmallBundle();
    {
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is mounted. The loop below relies on the same thing.
        std::ofstream(file, std::ios::binary) << original;
        // A control: if the undamaged zip did not mount, refusals of damaged ones would prove
        // nothing.
        const auto bundle = AssetBundle::Mount(std::make_shared<ZipContent>(file));
        ASSERT_TRUE(bundle) << "the unharmed bundle mounts";
        EXPECT_TRUE(bundle->Contains("data", "fuzzed"));
    }
    Mutator mutate{uint32_t(seed)};
    int faults = 0, refused = 0;
    for (int input = 0; input < inputs; ++input) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << mutate(original);
        try {
            const auto bundle = AssetBundle::Mount(std::make_shared<ZipContent>(file));
            // Mounting can also end in a null bundle, which is neither a fault nor part of the
            // refused count. Listing the names makes a bundle that did mount use its damaged
            // manifest.
            if (bundle) (void)bundle->Names("data");
        } catch (const std::runtime_error&) {
            // This handler must stand before the one for std::exception, its base class, or each
            // refusal would be counted as a fault.
            ++refused;
        } catch (const std::exception& error) {
            if (++faults <= 5) ADD_FAILURE() << "bundle threw " << error.what();
        }
    }
    // Nothing was unpacked beside the bundle or above it.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path() != file && entry.path() != folder / "inside")
            ++faults, ADD_FAILURE() << "wrote " << entry.path();
    std::filesystem::remove_all(folder);
    std::printf("fuzz_bundles_refused %d\nfuzz_bundle_faults %d\n", refused, faults);
    EXPECT_EQ(faults, 0) << "seed " << seed;
}

/// A player's records, with values other than a new player's, so that a record read as new shows as a loss.
struct SoundSave {
    SoundSave() {
        game.gameSeed = 7;
        game.selectedCharacter = "koiBlue";
        game.leagueFish = "sailfish";
        game.powerupTime = 1'750'000'000'000;
        Records::Overwrite(
            R"({"currencies": [{"m_code": "ST", "localBal": 1234}, {"m_code": "GM", "serverBal": 40, "localBal": 16}]})",
            purse);
    }

    GameSaveData game;
    CurrencyState purse;
    GiftState gifts;
};

TEST(FuzzSoak, ADamagedRecordInASoundSaveIsNeverLostInSilence) {
    const int seed = EnvOr("SOAK_SEED", 1), saves = EnvOr("SOAK_FUZZ_SAVES", 3000);
    const std::filesystem::path profile =
        std::filesystem::temp_directory_path() / ("fuzz-save-" + std::to_string(getpid()));
    const SoundSave sound;
    // Serialised once and used twice: as the text put into the save and as the text that each
    // loaded record must match.
    const std::vector<std::pair<std::string, std::string>> records = {
        {"gameSave", Records::ToJson(sound.game)},
        {CurrencyState::SAVE_KEY, Records::ToJson(sound.purse)},
        {"giftState", Records::ToJson(sound.gifts)}};
    Mutator mutate{uint32_t(seed) * 104'729u};
    std::mt19937 pick{uint32_t(seed)};
    int losses = 0, told = 0, unharmed = 0;
    for (int trial = 0; trial < saves; ++trial) {
        std::filesystem::remove_all(profile);
        std::filesystem::create_directories(profile);
        // The choice of record has its own generator, so it does not depend on how many draws the
        // mutations use up.
        const size_t damaged = pick() % records.size();
        const std::string text = mutate(records[damaged].second);
        {
            // The scope closes the store before SQLite opens the same file directly, so the damage
            // is written to a finished save.
            PreferenceStore store(profile / "save.db");
            for (const auto& [key, json] : records) store.SetString(key, json);
            ASSERT_TRUE(store.Flush());
        }
        // Damage on the disk, as a bad sector or another program would leave it: past the store and its checksums.
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open((profile / "save.db").c_str(), &database), SQLITE_OK);
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(database, "update preferences set value = ? where key = ?", -1, &update, nullptr);
        // The length is passed because a flipped bit can make a zero byte, which would otherwise
        // end the text early. SQLITE_STATIC means SQLite makes no copy, so the text must live
        // until the statement is finalised.
        sqlite3_bind_text(update, 1, text.data(), int(text.size()), SQLITE_STATIC);
        sqlite3_bind_text(update, 2, records[damaged].first.c_str(), -1, SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(update), SQLITE_DONE);
        sqlite3_finalize(update);
        sqlite3_close(database);

        std::set<std::string> errors;
        // Installed before the platform is created, so errors logged while the save is being
        // opened are caught as well. A record counts as reported only if its key stands in single
        // quotes in a line of level ERROR or above.
        const Log::Sink log([&](LogLevel level, std::string_view line) {
            if (level < LogLevel::ERROR) return;
            for (const auto& [key, json] : records)
                if (line.find("'" + key + "'") != line.npos) errors.insert(key);
        });
        const Platform platform(PlatformConfig{.profile = profile, .isolated = true});
        GameSave save;
        FeatureManager features;
        features.SetSharedProperty(SharedFeatureKeys::GAME_SAVE, static_cast<IGameSave*>(&save));
        const auto game = StateSaveContainer<GameSaveData>::CreateWithKey("gameSave", features);
        const auto purse = StateSaveContainer<CurrencyState>::CreateWithKey(CurrencyState::SAVE_KEY, features);
        const auto gifts = StateSaveContainer<GiftState>::CreateWithKey("giftState", features);
        game->LoadState(), purse->LoadState(), gifts->LoadState();
        // In the same order as the records above, since the loop below matches them by index.
        const std::string loaded[] = {Records::ToJson(game->State()), Records::ToJson(purse->State()),
                                      Records::ToJson(gifts->State())};

        unharmed += text == records[damaged].second;
        for (size_t record = 0; record < records.size(); ++record) {
            const auto& [key, json] = records[record];
            // Compares values rather than the damaged text: damage that loads to the same values
            // is no loss. If a flipped bit turns 1234 into 1235, however, the record differs and
            // needs an error to excuse it.
            if (loaded[record] == json) continue;
            if (record == damaged && errors.contains(key)) {
                // Told: its text must be kept aside whole, and the player is to hear of it.
                ++told;
                // An error alone is not enough: the first set-aside copy must equal the damaged
                // text byte for byte, and the save must report the key as held.
                if (save.GetStringValue(GameSave::DamagedKey(key, 1)) != text || !save.IsHeld(key)) {
                    if (++losses <= 5) ADD_FAILURE() << key << " was not kept aside whole: " << text;
                }
                continue;
            }
            // Reached by a damaged record that changed without an error, and by an undamaged
            // neighbour that changed at all, even if an error was logged for it.
            if (++losses <= 5) {
                ADD_FAILURE() << key << (record == damaged ? " lost values in silence" : " beside the damage changed")
                              << "; damaged to: " << text << "; loaded: " << loaded[record];
            }
        }
    }
    std::filesystem::remove_all(profile);
    std::printf("fuzz_saves %d\nfuzz_saves_told %d\nfuzz_saves_unharmed %d\nsilent_losses %d\n", saves, told, unharmed,
                losses);
    EXPECT_EQ(losses, 0) << "seed " << seed;
}

}  // namespace
