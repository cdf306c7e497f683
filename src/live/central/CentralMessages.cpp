/*
 * Describes the fields of the records exchanged with the central server and holds the selector
 * logic that matches a client to stored data. Keys and values sit in two parallel lists joined by
 * index, and each lookup goes through IndexOf and then checks that the value list is long enough.
 * A server-side value is a comma-joined list that is split only when it is read. The Describe
 * methods hand each field to Fields under its JSON name.
 */
#include "live/central/CentralMessages.h"

#include <algorithm>
#include <optional>

#include "engine/core/Fields.h"

namespace {

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part, so the
// result is never an empty list.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Exact, case-sensitive search from the front. If a key occurs twice, the first position wins.
int IndexOf(const std::vector<std::string>& keys, const std::string& key) {
    const auto found = std::ranges::find(keys, key);
    return found == keys.end() ? -1 : int(found - keys.begin());
}

}  // namespace

void ClientSelectionParams::Describe(Fields& fields) {
    fields("keys", keys);
    fields("val", val);
}

void ClientSelectionParams::SetValue(const std::string& key, const std::string& value) {
    const int index = GetIndex(key);
    // The lists are described as separate fields, so val may be shorter than keys. A key without a
    // value is treated like a missing one.
    if (index < 0 || size_t(index) >= val.size()) return AddCriteria(key, value);
    val[size_t(index)] = value;
}

// Does not look for an existing key. After a second add of the same key, GetValue still returns
// the first value; SetValue is the one that replaces.
void ClientSelectionParams::AddCriteria(const std::string& key, const std::string& value) {
    keys.push_back(key);
    val.push_back(value);
}

int ClientSelectionParams::GetIndex(const std::string& key) const { return IndexOf(keys, key); }

// The pointer leads into val, so it must not be kept across a call that adds a value or changes
// the list.
const std::string* ClientSelectionParams::GetValue(const std::string& key) const {
    const int index = GetIndex(key);
    return index >= 0 && size_t(index) < val.size() ? &val[size_t(index)] : nullptr;
}

void ServerSelectionParams::Describe(Fields& fields) {
    fields("keys", keys);
    fields("val", val);
    fields("dateStart", dateStart);
    fields("dateEnd", dateEnd);
}

// The window includes its start and excludes its end: with 1000 and 2000, a time of 1000 passes
// and 2000 does not.
bool ServerSelectionParams::IsDateValid(int64_t nowMs) const {
    if (dateStart != 0 && nowMs < dateStart) return false;
    return dateEnd == 0 || nowMs < dateEnd;
}

ServerSelectionParams& ServerSelectionParams::SetStartDate(int64_t ms) {
    dateStart = ms;
    return *this;
}

ServerSelectionParams& ServerSelectionParams::SetEndDate(int64_t ms) {
    dateEnd = ms;
    return *this;
}

void ServerSelectionParams::SetValues(const std::string& key, const std::string& csv) {
    const int index = IndexOf(keys, key);
    if (index >= 0 && size_t(index) < val.size()) {
        val[size_t(index)] = csv;
    } else {
        keys.push_back(key);
        val.push_back(csv);
    }
}

// Adding "en" and then "de" leaves "en,de". A value that itself contains a comma is read back as
// several values.
void ServerSelectionParams::AddValue(const std::string& key, const std::string& value) {
    const int index = IndexOf(keys, key);
    if (index >= 0 && size_t(index) < val.size()) {
        val[size_t(index)] += VALUE_SEPARATOR + value;
    } else {
        keys.push_back(key);
        val.push_back(value);
    }
}

std::optional<std::string> ServerSelectionParams::GetValuesCSV(const std::string& key) const {
    const int index = IndexOf(keys, key);
    if (index < 0 || size_t(index) >= val.size()) return std::nullopt;
    return val[size_t(index)];
}

// An unknown key gives nullopt, while a known key with an empty text gives a list of one empty
// string.
std::optional<std::vector<std::string>> ServerSelectionParams::GetValues(const std::string& key) const {
    const std::optional<std::string> csv = GetValuesCSV(key);
    if (!csv) return std::nullopt;
    return Split(*csv, VALUE_SEPARATOR);
}

// Keys combine as "and", the values of one key as "or". Without keys there is nothing to fail, so
// each client matches. The date window is not looked at here; that is IsDateValid's part.
bool ServerSelectionParams::MatchAllCriteria(const ClientSelectionParams& client) const {
    for (size_t index = 0; index < keys.size(); ++index) {
        if (index >= val.size()) return false;
        const std::string* value = client.GetValue(keys[index]);
        // Must come before the split: an empty stored text splits into one empty part, which an
        // empty client value would otherwise match.
        if (!value || value->empty()) return false;
        const std::vector<std::string> accepted = Split(val[index], VALUE_SEPARATOR);
        if (std::ranges::find(accepted, *value) == accepted.end()) return false;
    }
    return true;
}

void RequestFetch::Describe(Fields& fields) {
    fields("selectors", selectors);
    fields("dataTypes", dataTypes);
}

void ResponseFetch::DataItem::Describe(Fields& fields) {
    fields("dataType", dataType);
    fields("data", data);
}

void ResponseFetch::Describe(Fields& fields) {
    fields("items", items);
    fields("serverTime", serverTime);
}

// Points into items, so it holds only while that list is unchanged.
const std::string* ResponseFetch::GetData(const std::string& dataType) const {
    const auto found = std::ranges::find(items, dataType, &DataItem::dataType);
    return found == items.end() ? nullptr : &found->data;
}

void RequestSubmit::Describe(Fields& fields) {
    fields("uid", uid);
    fields("dataType", dataType);
    fields("dataValue", dataValue);
}

void ResponseSubmit::Describe(Fields& fields) {
    fields("result", result);
    fields("key", key);
}

void RequestGift::Describe(Fields& fields) {
    fields("action", action);
    fields("playerId", playerId);
    fields("playerName", playerName);
    fields("giftId", giftId);
    fields("itemGifted", itemGifted);
}

void ResponseGift::Describe(Fields& fields) {
    fields("error", error);
    fields("result", result);
}
