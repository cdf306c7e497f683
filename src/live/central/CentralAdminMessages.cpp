/*
 * Lists the fields of the administration records and holds their few helpers. A request is built
 * with a title and command, filled in directly or through UpdateDataRequest's chained setters, and
 * described base fields first. Replies are searched by data type through GetDataSet and IsPresent.
 */
#include "live/central/CentralAdminMessages.h"

#include <algorithm>

#include "engine/core/EnumNames.h"
#include "engine/core/Fields.h"

namespace ZarnGameServerAdminIO {

// The command is kept as its name, so AdminCommands::get becomes "get"; ParseAdminCommand is the
// way back. Inside the initialisers both names mean the parameters, not the members.
BaseRequest::BaseRequest(std::string title, AdminCommands command)
    : title(std::move(title)), command(EnumName(command)) {}

void BaseRequest::Describe(Fields& fields) {
    fields("title", title);
    fields("command", command);
}

// Compares whole names with case, so "remove" gives the command and "Remove" gives `total`. The
// end marker's own name is passed over and comes out as `total` too, so callers need to test for
// just that one value.
AdminCommands BaseRequest::ParseAdminCommand(const std::string& text) {
    for (const EnumTable::Member& member : EnumTable::Of<AdminCommands>().Members()) {
        if (member.name == text && member.value != int64_t(AdminCommands::total)) return AdminCommands(member.value);
    }
    return AdminCommands::total;
}

void BaseResponse::Describe(Fields& fields) { fields("error", error); }

void SelectorData::Describe(Fields& fields) {
    fields("id", id);
    fields("selectors", selectors);
    fields("data", data);
}

void UpdateDataRequest::Describe(Fields& fields) {
    BaseRequest::Describe(fields);
    fields("selectorData", selectorData);
    fields("dataType", dataType);
}

// Creates the rule on first use. A request on which no selector or date was set keeps the optional
// unset, which differs from holding an empty rule.
ServerSelectionParams& UpdateDataRequest::Selectors() {
    if (!selectorData.selectors) selectorData.selectors.emplace();
    return *selectorData.selectors;
}

// Returns the request itself, so calls can be chained; the date setters do the same, and any of
// them may come first.
UpdateDataRequest& UpdateDataRequest::AddSelector(const std::string& selector, const std::string& value) {
    Selectors().AddValue(selector, value);
    return *this;
}

UpdateDataRequest& UpdateDataRequest::SetStartDate(int64_t ms) {
    Selectors().SetStartDate(ms);
    return *this;
}

UpdateDataRequest& UpdateDataRequest::SetEndDate(int64_t ms) {
    Selectors().SetEndDate(ms);
    return *this;
}

void UpdateDataResponse::Describe(Fields& fields) {
    BaseResponse::Describe(fields);
    fields("dataId", dataId);
}

void ReorderDataRequest::Describe(Fields& fields) {
    BaseRequest::Describe(fields);
    fields("dataType", dataType);
    fields("dataId", dataId);
    fields("moveDelta", moveDelta);
}

void ReorderDataResponse::Describe(Fields& fields) {
    BaseResponse::Describe(fields);
    fields("dataId", dataId);
    fields("newIndex", newIndex);
}

void UploadBundleRequest::Describe(Fields& fields) {
    BaseRequest::Describe(fields);
    fields("key", key);
    fields("data", data);
}

void UploadBundleResponse::Describe(Fields& fields) {
    BaseResponse::Describe(fields);
    fields("path", path);
}

void UploadNewsAssetRequest::Describe(Fields& fields) {
    BaseRequest::Describe(fields);
    fields("key", key);
    fields("data", data);
}

// Has the fields of UploadNewsAssetRequest plus the bucket, described between key and data.
void UploadRemoteImageAssetRequest::Describe(Fields& fields) {
    BaseRequest::Describe(fields);
    fields("key", key);
    fields("bucket", bucket);
    fields("data", data);
}

void UploadNewsAssetResponse::Describe(Fields& fields) {
    BaseResponse::Describe(fields);
    fields("path", path);
}

void RemoveRequest::Describe(Fields& fields) {
    BaseRequest::Describe(fields);
    fields("dataType", dataType);
    fields("ids", ids);
}

void RemoveResponse::Describe(Fields& fields) {
    BaseResponse::Describe(fields);
    fields("dataIds", dataIds);
}

void GetRequest::Describe(Fields& fields) {
    BaseRequest::Describe(fields);
    fields("dataTypes", dataTypes);
}

void GetResponse::DataSet::Describe(Fields& fields) {
    fields("dataType", dataType);
    fields("data", data);
}

// There is no base call here because GetResponse does not derive from BaseResponse and has no
// error field.
void GetResponse::Describe(Fields& fields) { fields("dataSets", dataSets); }

// Finds the first set of the type. The pointer leads into dataSets, so it must not be kept across
// AddDataSet, whose push_back may move the sets.
const std::vector<SelectorData>* GetResponse::GetDataSet(const std::string& dataType) const {
    const auto found = std::ranges::find(dataSets, dataType, &DataSet::dataType);
    return found == dataSets.end() ? nullptr : &found->data;
}

// Appends without looking for a set of the same type. After two calls with one type, GetDataSet
// still returns the first list only.
void GetResponse::AddDataSet(const std::string& dataType, std::vector<SelectorData> data) {
    dataSets.push_back({dataType, std::move(data)});
}

// Unlike GetDataSet, this looks through all sets of the type, so an entry in a second one is found
// as well. With null data the id alone decides; otherwise the stored text must also match exactly,
// and an id with different text counts as absent.
bool GetResponse::IsPresent(const std::string& dataType, const std::string& id, const std::string* data) const {
    return std::ranges::any_of(dataSets, [&](const DataSet& set) {
        return set.dataType == dataType && std::ranges::any_of(set.data, [&](const SelectorData& entry) {
                   return entry.id == id && (!data || entry.data == *data);
               });
    });
}

void GetPlayerDataRequest::Describe(Fields& fields) {
    BaseRequest::Describe(fields);
    fields("uid", uid);
    fields("dataTypes", dataTypes);
    fields("numEntries", numEntries);
}

void GetPlayerDataResponse::DataResult::Describe(Fields& fields) {
    fields("id", id);
    fields("playedId", playedId);
    fields("title", title);
    fields("timestamp", timestamp);
    fields("data", data);
}

void GetPlayerDataResponse::DataSet::Describe(Fields& fields) {
    fields("dataType", dataType);
    fields("data", data);
}

void GetPlayerDataResponse::Describe(Fields& fields) {
    fields("data", data);
    fields("completedSearch", completedSearch);
}

// Gives the whole set, where GetResponse::GetDataSet gives just its list. The first match wins,
// null means none, and the pointer is good only while `data` is left unchanged.
const GetPlayerDataResponse::DataSet* GetPlayerDataResponse::GetDataSet(const std::string& dataType) const {
    const auto found = std::ranges::find(data, dataType, &DataSet::dataType);
    return found == data.end() ? nullptr : &*found;
}

void RemovePlayerDataRequest::Describe(Fields& fields) {
    BaseRequest::Describe(fields);
    fields("dataType", dataType);
    fields("dataIds", dataIds);
}

// Lists the error itself, since this record has no BaseResponse to do it.
void RemovePlayerDataResponse::Describe(Fields& fields) {
    fields("error", error);
    fields("dataIds", dataIds);
}

void ClearOldSupportDataRequest::Describe(Fields& fields) {
    BaseRequest::Describe(fields);
    fields("daysOld", daysOld);
}

void ClearOldSupportDataResponse::Describe(Fields& fields) {
    fields("removed", removed);
    fields("isMoreToDelete", isMoreToDelete);
    fields("numBatches", numBatches);
}

}  // namespace ZarnGameServerAdminIO
