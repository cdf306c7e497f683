/*
 * Builds a name by drawing words from the three lists with a random stream seeded by one integer.
 * Both GenerateName overloads end in GenerateNameInternal and differ only in the seed: a draw from
 * the member stream, or a hash of the user id. That seed fixes the whole result, so changing the
 * lists, their order or the sequence of draws renames existing users.
 */
#include "leagues/records/NameGenerator.h"

#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/Fields.h"
#include "engine/core/Utf.h"

REGISTER_TYPE(NameGenerator);

namespace {

// The single-precision 0.3, widened, as the lists were tuned with.
constexpr double PART_THRESHOLD = static_cast<double>(0.3f);

size_t Units(const std::string& text) { return Utf::ToUtf16(text).size(); }

}  // namespace

NameGenerator::NameGenerator() : m_random(static_cast<int>(WallClock::UtcNow().ticks)) {}

void NameGenerator::Describe(Fields& fields) {
    fields("firstNames", firstNames);
    fields("secondNames", secondNames);
    fields("thirdNames", thirdNames);
    fields("useSpaces", useSpaces);
    fields("SPACE", SPACE);
}

std::string NameGenerator::GenerateName(int maxLength) {
    return GenerateNameInternal(m_random.Range(0, std::numeric_limits<int>::max()), maxLength);
}

std::string NameGenerator::GenerateName(const std::string& userId, int maxLength) {
    return GenerateNameInternal(StableHash(userId), maxLength);
}

const std::vector<std::string>& NameGenerator::GetNamesByElement(int i) const {
    return i == 0 ? firstNames : i == 1 ? secondNames : thirdNames;
}

int NameGenerator::StableHash(const std::string& text) {
    uint32_t hash = 2166136261u;  // FNV-1a
    // The unsigned char keeps bytes above 127 the same where plain char is signed, and the
    // unsigned product wraps by definition.
    for (const unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return static_cast<int>(hash);
}

std::string NameGenerator::GenerateNameInternal(int seed, int maxLength) const {
    RandomStateSystem random(seed);
    std::string name;
    size_t length = 0;
    // Counts down from 10 and still allows a restart at 0, so at most 11 restarts; after that,
    // words that don't fit are left out and the loop ends.
    int restarts = 10;
    while (true) {
        const double d1 = random.Value();
        const double d2 = random.Value();
        // The second word is always wanted. Draws of 0.1 and 0.2 give all three words, 0.1 and 0.5
        // the first two, and 0.5 with anything the last two.
        const bool parts[3] = {d1 < PART_THRESHOLD, true, !(d1 < PART_THRESHOLD && d2 >= PART_THRESHOLD)};
        name.clear();
        length = 0;
        int placed = 0;
        bool restart = false;
        for (int part = 0; part < 3 && !restart; ++part) {
            if (!parts[part]) continue;
            const std::vector<std::string>& words = GetNamesByElement(part);
            if (words.empty()) continue;
            const std::string& word = words[static_cast<size_t>(random.Range(0, static_cast<int>(words.size())))];
            const size_t separator = useSpaces && part < 2 ? 1 : 0;
            // The comparison is strict and includes the separator: with a limit of 20, a total of
            // 19 fits and 20 does not.
            if (static_cast<int>(length + Units(word) + separator) < maxLength) {
                name += word;
                if (separator) name += SPACE.empty() ? std::string(" ") : SPACE.substr(0, 1);
                length += Units(word) + separator;
                ++placed;
            } else if (restarts >= 0 && placed < 2) {
                --restarts;
                restart = true;
            }
        }
        if (!restart) return name;
    }
}
