#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Fields;

// The records that go to and come from the central server, as JSON: field names as keys, in this order, enumerations
// as integers. Times are milliseconds since 1970-01-01 UTC.

/// Who is asking: parallel lists of selector names and values.
struct ClientSelectionParams {
    void Describe(Fields& fields);

    /// Replaces the value of an existing key, or appends the pair.
    void SetValue(const std::string& key, const std::string& value);
    void AddCriteria(const std::string& key, const std::string& value);
    /// -1 when the key is not there.
    int GetIndex(const std::string& key) const;
    /// Null when the key is not there.
    const std::string* GetValue(const std::string& key) const;

    std::vector<std::string> keys;
    std::vector<std::string> val;
};

/// Which stored data a client may receive: for each key, the accepted values joined with ",", and a time window.
struct ServerSelectionParams {
    static constexpr char VALUE_SEPARATOR = ',';

    void Describe(Fields& fields);

    /// Before `dateStart` (when set) no; else yes until `dateEnd` (when set).
    bool IsDateValid(int64_t nowMs) const;
    ServerSelectionParams& SetStartDate(int64_t ms);
    ServerSelectionParams& SetEndDate(int64_t ms);
    void SetValues(const std::string& key, const std::string& csv);
    void AddValue(const std::string& key, const std::string& value);
    /// Null when the key is unknown.
    std::optional<std::vector<std::string>> GetValues(const std::string& key) const;
    std::optional<std::string> GetValuesCSV(const std::string& key) const;
    /// Every key has a value here, and the client's non-empty value for it is exactly one of them.
    bool MatchAllCriteria(const ClientSelectionParams& client) const;

    std::vector<std::string> keys;
    std::vector<std::string> val;
    int64_t dateStart = 0;  ///< 0: no start limit.
    int64_t dateEnd = 0;    ///< 0: no end limit.
};

struct RequestFetch {
    void Describe(Fields& fields);

    RequestFetch& AddSelector(const std::string& selector, const std::string& value) {
        selectors.SetValue(selector, value);
        return *this;
    }

    ClientSelectionParams selectors;
    std::vector<std::string> dataTypes;  ///< Empty asks for the server's time alone.
};

struct ResponseFetch {
    struct DataItem {
        void Describe(Fields& fields);

        std::string dataType;
        std::string data;  ///< The payload's own JSON, as text.
    };

    void Describe(Fields& fields);

    /// The first item's data of that type, or null.
    const std::string* GetData(const std::string& dataType) const;
    void AddItem(const std::string& dataType, const std::string& data) { items.push_back({dataType, data}); }

    std::vector<DataItem> items;
    int64_t serverTime = 0;
};

struct RequestSubmit {
    void Describe(Fields& fields);

    std::string uid;
    std::string dataType;   ///< "support" for support data.
    std::string dataValue;  ///< JSON text.
};

struct ResponseSubmit {
    void Describe(Fields& fields);

    std::string result;  ///< The server's status text, not read.
    std::string key;     ///< Where the server stored the data.
};

struct RequestGift {
    enum class Action { REQUEST = 0, CONSUME = 1, STATUS = 2, LINK = 3, REPORT_ITEM_GIFTED = 4 };

    void Describe(Fields& fields);

    Action action = Action::REQUEST;
    std::string playerId;
    std::string playerName;
    std::string giftId;
    std::string itemGifted;
};

struct ResponseGift {
    enum class ERROR_TYPE {
        NONE = 0,
        MAX_GIFTS_RECEIVED = 1,
        GIFT_ALREADY_CLAIMED = 2,
        OWN_GIFT = 3,
        INVALID_LINK = 4,
        SERVER_ERROR = 5,  ///< Also what the client reports for an answer it could not read.
        NO_GIFT_FOUND = 6,
        MAX_USERS_CLAIMED = 7,
        CLAIMED_FROM_USER_TODAY = 8,
    };

    void Describe(Fields& fields);

    ERROR_TYPE error = ERROR_TYPE::NONE;
    std::string result;  ///< The action's result, or an error text.
};
