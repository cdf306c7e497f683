#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "aquarium/AquariumSave.h"
#include "engine/core/Fields.h"
#include "framework/io/files/AssetBundleFileHandler.h"
#include "framework/io/files/FileStoreInfo.h"
#include "game/save/CloudSaveDataPelluna.h"
#include "game/save/GameSaveData.h"
#include "leagues/records/LeagueRequests.h"
#include "live/central/CentralMessages.h"
#include "live/central/NewsUpdate.h"
#include "live/central/ZarnowCentralClient.h"
#include "live/gifts/GiftManager.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/ZipContent.h"
#include "soak/SoakSettings.h"

bool ReadLeagueAnswer(const std::string& text, ResponseBase& answer);

// Damaged and hostile input for everything the game reads from outside: saved records, the cloud record, both servers'
// answers, links and bundles. SOAK_SEED picks the draws and SOAK_FUZZ the inputs for each reader (100,000 by default).
// A reader may refuse what it is given, by its result or by the exception it documents; it may not crash, trip the
// sanitisers or throw anything else. A name from outside that becomes a file name may lead nowhere but into the
// profile's own folder.

namespace {

using NewsUpdate = ZarnowCentralClient::NewsUpdate;

/// Mutations that find most faults in a parser: flipped bits, cut and doubled spans, and tokens that stress numbers,
/// strings and nesting put in place of a value.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : m_random(seed) {}

    std::string operator()(std::string text) {
        const int rounds = 1 + Below(4);
        for (int round = 0; round < rounds; ++round) Mutate(text);
        return text;
    }

private:
    int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_random); }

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
        const size_t at = size_t(Below(int(text.size()) + 1));
        switch (Below(6)) {
            case 0:
                if (!text.empty()) text[std::min(at, text.size() - 1)] ^= char(1 << Below(8));
                break;
            case 1: text.erase(at, size_t(Below(16))); break;
            case 2: text.insert(at, text.substr(at, size_t(Below(64)))); break;
            case 3: text.insert(at, TOKENS[Below(std::size(TOKENS))]); break;
            default: {
                // In place of a value: after a colon or a comma, up to the next one.
                const size_t colon = text.find_first_of(":,[", at);
                if (colon == std::string::npos) break;
                const size_t end = text.find_first_of(",}]", colon + 1);
                if (end == std::string::npos) break;
                text.replace(colon + 1, end - colon - 1, TOKENS[Below(std::size(TOKENS))]);
            }
        }
    }

    std::mt19937 m_random;
};

struct Reader {
    const char* name;
    std::function<std::string()> seed;
    std::function<void(const std::string&)> read;
};

template <class T>
Reader RecordReader(const char* name) {
    return {name, [] { return Records::ToJson(T{}); },
            [](const std::string& text) { (void)Records::FromJson<T>(text); }};
}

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
    for (const unsigned char byte : bytes) {
        crc ^= byte;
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
    auto put = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xff);
    };
    for (const auto& [name, body] : files) {
        const uint32_t offset = uint32_t(zip.size()), crc = Crc32(body), size = uint32_t(body.size());
        put(zip, 0x04034b50, 4), put(zip, 20, 2), put(zip, 0, 2), put(zip, 0, 2), put(zip, 0, 4), put(zip, crc, 4);
        put(zip, size, 4), put(zip, size, 4), put(zip, uint32_t(name.size()), 2), put(zip, 0, 2);
        zip += name + body;
        put(directory, 0x02014b50, 4), put(directory, 20, 2), put(directory, 20, 2), put(directory, 0, 2);
        put(directory, 0, 2), put(directory, 0, 4), put(directory, crc, 4), put(directory, size, 4);
        put(directory, size, 4), put(directory, uint32_t(name.size()), 2), put(directory, 0, 2), put(directory, 0, 2);
        put(directory, 0, 2), put(directory, 0, 2), put(directory, 0, 4), put(directory, offset, 4);
        directory += name;
    }
    const uint32_t start = uint32_t(zip.size());
    zip += directory;
    put(zip, 0x06054b50, 4), put(zip, 0, 2), put(zip, 0, 2), put(zip, uint32_t(files.size()), 2);
    put(zip, uint32_t(files.size()), 2), put(zip, uint32_t(directory.size()), 4), put(zip, start, 4), put(zip, 0, 2);
    return zip;
}

/// The folder of the live events' bundles, named by the hash that the central server gives each one.
const FileStoreInfo& BundleStore() {
    static const FileStoreInfo store(
        std::filesystem::temp_directory_path() / ("fuzz-store-" + std::to_string(getpid())),
        std::make_shared<AssetBundleFileHandler>(), {}, FileStoreType::Persistent);
    return store;
}

std::vector<Reader> Readers() {
    return {
        RecordReader<GameSaveData>("gameSave"),
        RecordReader<GiftState>("giftState"),
        RecordReader<AquariumSave>("aquarium"),
        {"cloudRecord", [] { return Records::ToJson(CloudSaveDataPelluna{}); },
         [](const std::string& text) { (void)CloudSaveDataPelluna::FromSaveFormat(text); }},
        {"centralAnswer",
         [] {
             ResponseFetch answer;
             answer.AddItem("commands", R"({"commands":[]})");
             answer.AddItem("news", Records::ToJson(NewsUpdate{}));
             return Records::ToJson(answer);
         },
         [](const std::string& text) {
             const std::optional<ResponseFetch> answer = Records::FromJson<ResponseFetch>(text);
             if (!answer) return;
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
             const size_t query = text.find("gift=");
             if (query != std::string::npos) (void)GiftManager::TryParseGiftString(text.substr(query + 5));
         }},
        {"storedFileName", [] { return std::string("9f86d081884c7d65"); },
         [](const std::string& text) {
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
        Mutator mutate(uint32_t(seed) * 7919u + uint32_t(std::hash<std::string>{}(reader.name)));
        const std::string original = reader.seed();
        for (int input = 0; input < inputs; ++input) {
            const std::string text = mutate(original);
            try {
                reader.read(text);
            } catch (const std::exception& error) {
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
    std::filesystem::create_directories(folder / "inside");
    const std::filesystem::path file = folder / "inside" / "bundle.zip";
    const std::string original = SmallBundle();
    {
        std::ofstream(file, std::ios::binary) << original;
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
            if (bundle) (void)bundle->Names("data");
        } catch (const std::runtime_error&) {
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

}  // namespace
