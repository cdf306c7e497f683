/*
 * Small helpers that hash text, format numbers and make random picks. StripCurrency works in a
 * buffer shared between its calls; the others keep their working data local or in the caller's
 * spans.
 */
#include "foundation/util/ZarnUtils.h"

#include "engine/core/Random.h"
#include "engine/core/Utf.h"
#include "foundation/extensions/ExtensionsArray.h"
#include "foundation/extensions/ExtensionsList.h"

namespace ZarnUtils {

int StringToHash(std::string_view text) {
    uint32_t lanes[2] = {5381, 5381};
    const std::u16string units = Utf::ToUtf16(text);
    // Even units feed the first lane and odd units the second. The lanes are unsigned so that
    // overflow wraps instead of being undefined.
    for (size_t i = 0; i < units.size(); ++i) lanes[i % 2] = (lanes[i % 2] * 33) ^ units[i];
    return static_cast<int>(lanes[0] + lanes[1] * 1'566'083'941u);
}

namespace {

/// One builder for every price that is stripped, rather than one each time. Main thread only.
std::string s_currencyStripper;

}  // namespace

std::string StripCurrency(std::string_view text) {
    s_currencyStripper.clear();
    for (const char character : text) {
        if (character == '.' || (character >= '0' && character <= '9')) s_currencyStripper += character;
    }
    // Returned as a copy, so the next call cannot change it. "$1,299.50" gives "1299.50".
    return s_currencyStripper;
}

std::string GetOrdinal(int num) {
    std::string number = std::to_string(num);
    if (num <= 0) return number;
    // The last two digits go first: 112 gives 112th, but 122 gives 122nd.
    if (ExtensionsInt::IsBetween(num % 100, 11, 13)) return number + "th";
    switch (num % 10) {
        case 1: return number + "st";
        case 2: return number + "nd";
        case 3: return number + "rd";
        default: return number + "th";
    }
}

void RandomIndices(std::span<int> indices) {
    ExtensionsArray::FillWithIntegerSequence(indices);
    ExtensionsArray::Shuffle(indices);
}

void SelectRandomNoRepeat(int numToSelect, std::span<std::string> destination, std::span<const std::string> source) {
    const std::vector<int> order = ExtensionsList::CreateIndexShuffle(source);
    // Asking for 5 of 3 entries fills three slots and empties the others.
    const int count = std::min(numToSelect, ExtensionsList::Count(source));
    for (int i = 0; i < ExtensionsList::Count(destination); ++i) destination[i] = i < count ? source[order[i]] : "";
}

Vec3 RandomPointInBox(Vec3 centre, Vec3 size) {
    // A draw of 0.75 with a size of 4 moves this axis by +1.
    for (int axis = 0; axis < 3; ++axis) centre[axis] += size[axis] * (Random::Value() - 0.5f);
    return centre;
}

}  // namespace ZarnUtils
