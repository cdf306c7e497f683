/*
 * Declares the request and reply records of the administration as plain values that own their
 * strings and lists. Requests take their title and command from BaseRequest, while only some
 * replies take an error from BaseResponse. Describe is not virtual: each record hides its base's
 * version and calls it explicitly, so it has to be called on the concrete type, as a call through
 * a base reference would list the base fields alone.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "live/central/CentralMessages.h"

// The records of the central server's administration, which the maker's tools speak. The game itself never builds,
// sends or reads them; they share the definitions above.
namespace ZarnGameServerAdminIO {

// The enumerators' names are data: BaseRequest stores them as text and ParseAdminCommand matches
// them, so renaming one changes the command that is sent. `total` is the count of the ten
// commands, 0 to 9, and also the answer for no command; a new one goes before it and raises it.
enum class AdminCommands {
    // NOLINTBEGIN(readability-identifier-naming): the command names that the server speaks
    updateData = 0,
    get = 1,
    remove = 2,
    refreshGifts = 3,
    uploadBundle = 4,
    reorderData = 5,
    getPlayerData = 6,
    removePlayerData = 7,
    clearOldSupportData = 8,
    uploadNewsAsset = 9,
    total = 10,
    // NOLINTEND(readability-identifier-naming)
};

struct BaseRequest {
    // Leaves title and command empty, to be filled in afterwards; until then ParseAdminCommand on
    // the command gives `total`.
    BaseRequest() = default;
    BaseRequest(std::string title, AdminCommands command);
    void Describe(Fields& fields);
    /// `total` for empty or unknown text.
    static AdminCommands ParseAdminCommand(const std::string& text);

    std::string title;    ///< The game.
    std::string command;  ///< The command's name.
};

struct BaseResponse {
    void Describe(Fields& fields);

    std::string error;
};

/// One stored piece of data with the rule of who may receive it.
struct SelectorData {
    void Describe(Fields& fields);

    std::string id;
    // Unset means that no rule is attached; UpdateDataRequest creates it with the first selector
    // or date.
    std::optional<ServerSelectionParams> selectors;
    std::string data;
};

// Built by chaining, as in AddSelector(...).SetStartDate(...). The setters change this object and
// return a reference to it, so a chain begun on a temporary must not be kept by reference.
struct UpdateDataRequest : BaseRequest {
    void Describe(Fields& fields);
    UpdateDataRequest& AddSelector(const std::string& selector, const std::string& value);
    UpdateDataRequest& SetStartDate(int64_t ms);
    UpdateDataRequest& SetEndDate(int64_t ms);

    SelectorData selectorData;
    std::string dataType;

private:
    // Creates the rule if there is none, so merely calling this changes the request.
    ServerSelectionParams& Selectors();
};

struct UpdateDataResponse : BaseResponse {
    void Describe(Fields& fields);
    std::string dataId;
};

struct ReorderDataRequest : BaseRequest {
    void Describe(Fields& fields);
    std::string dataType, dataId;
    // Signed, so a move can go either way; the reply answers with an index instead of a delta.
    int moveDelta = 0;
};

struct ReorderDataResponse : BaseResponse {
    void Describe(Fields& fields);
    std::string dataId;
    int newIndex = 0;
};

struct UploadBundleRequest : BaseRequest {
    void Describe(Fields& fields);
    std::string key, data;
};

struct UploadBundleResponse : BaseResponse {
    void Describe(Fields& fields);
    std::string path;
};

struct UploadNewsAssetRequest : BaseRequest {
    void Describe(Fields& fields);
    std::string key, data;
};

/// Sent with the news asset's command, with a bucket.
struct UploadRemoteImageAssetRequest : BaseRequest {
    void Describe(Fields& fields);
    std::string key, bucket, data;
};

struct UploadNewsAssetResponse : BaseResponse {
    void Describe(Fields& fields);
    std::string path;
};

struct RemoveRequest : BaseRequest {
    void Describe(Fields& fields);
    std::string dataType;
    std::vector<std::string> ids;
};

struct RemoveResponse : BaseResponse {
    void Describe(Fields& fields);
    std::vector<std::string> dataIds;
};

struct GetRequest : BaseRequest {
    void Describe(Fields& fields);
    std::vector<std::string> dataTypes;
};

// Carries no error field, so an empty list of sets does not tell a failure from a search without
// results.
struct GetResponse {
    struct DataSet {
        void Describe(Fields& fields);
        std::string dataType;
        std::vector<SelectorData> data;
    };

    void Describe(Fields& fields);
    /// Null when there is no set of that type.
    const std::vector<SelectorData>* GetDataSet(const std::string& dataType) const;
    // Takes the list by value and moves it in; a caller that passes its own with std::move avoids
    // a copy.
    void AddDataSet(const std::string& dataType, std::vector<SelectorData> data);
    // Leave `data` null to ask for the id alone; an empty string instead asks for an entry whose
    // text is empty.
    bool IsPresent(const std::string& dataType, const std::string& id, const std::string* data = nullptr) const;
    bool IsConsistent() const { return true; }

    std::vector<DataSet> dataSets;
};

struct GetPlayerDataRequest : BaseRequest {
    static constexpr const char* PLAYERDATATYPE_SUPPORT = "support";

    void Describe(Fields& fields);
    std::string uid;
    std::vector<std::string> dataTypes;
    // Sent as 3 unless the caller sets another number.
    int numEntries = 3;
};

// Player entries have a title and timestamp in place of the selectors that SelectorData carries,
// so the two kinds of reply keep separate set types.
struct GetPlayerDataResponse {
    struct DataResult {
        void Describe(Fields& fields);
        std::string id, playedId, title;
        int64_t timestamp = 0;
        std::string data;
    };
    struct DataSet {
        void Describe(Fields& fields);
        std::string dataType;
        std::vector<DataResult> data;
    };

    void Describe(Fields& fields);
    const DataSet* GetDataSet(const std::string& dataType) const;

    std::vector<DataSet> data;
    // Starts false, so a reply that was never filled in does not claim a finished search.
    bool completedSearch = false;
};

struct RemovePlayerDataRequest : BaseRequest {
    void Describe(Fields& fields);
    std::string dataType;
    std::vector<std::string> dataIds;
};

// Has its own error field but is not a BaseResponse, so code written for that base cannot take it.
struct RemovePlayerDataResponse {
    void Describe(Fields& fields);
    std::string error;
    std::vector<std::string> dataIds;
};

struct ClearOldSupportDataRequest : BaseRequest {
    void Describe(Fields& fields);
    // A request left as built asks for 90 days; set this before sending for any other age.
    int daysOld = 90;
};

struct ClearOldSupportDataResponse {
    void Describe(Fields& fields);
    int removed = 0;
    bool isMoreToDelete = false;
    int numBatches = 0;
};

}  // namespace ZarnGameServerAdminIO
