/*
 * Carries the data of events and queries in small records under one polymorphic base, so the bus
 * can pass them by base reference. A receiver recovers the concrete record by a checked cast; a
 * callback with one typed parameter is skipped when that cast fails. The record type a sender
 * picks therefore decides which listeners react.
 */
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <variant>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

class Object;

/// Base of the records that travel with events and queries. One lasts only for the call: copy what you keep.
struct GameFeatureArgs {
    // Being virtual, this also makes the base polymorphic, without which the dynamic_casts below
    // would not compile.
    virtual ~GameFeatureArgs() = default;

    /// Null if this is not a T.
    template <class T>
    T* GetArgsAsValidType() {
        // Asking a BoolEventArgs for a StringEventArgs gives null, while asking for a base of the
        // actual record succeeds.
        return dynamic_cast<T*>(this);
    }
    template <class T>
    const T* GetArgsAsValidType() const {
        return dynamic_cast<const T*>(this);
    }
};

// Stands for "no data" as a type of its own, so asking it for a BoolEventArgs gives null.
struct NullEventArgs : GameFeatureArgs {};

struct BoolEventArgs : GameFeatureArgs {
    BoolEventArgs() = default;
    explicit BoolEventArgs(bool value) : value(value) {}

    bool value = false;
};

struct StringEventArgs : GameFeatureArgs {
    explicit StringEventArgs(std::string value) : value(std::move(value)) {}

    std::string value;
};

struct FeatureSettingsArgs : GameFeatureArgs {
    explicit FeatureSettingsArgs(Ref<Object> settings) : settings(settings) {}

    Ref<Object> settings;
};

struct TimestampEventArgs : GameFeatureArgs {
    explicit TimestampEventArgs(int64_t timestamp) : timestamp(timestamp) {}

    int64_t timestamp;  ///< Milliseconds since 1970.
};

struct ExceptionEventArgs : GameFeatureArgs {
    explicit ExceptionEventArgs(const std::exception& exception) : exception(exception) {}
    // A temporary would die before the record that refers to it, so passing one directly fails to
    // compile.
    explicit ExceptionEventArgs(std::exception&&) = delete;

    const std::exception& exception;
};

/// Each saved record adds its key and its JSON.
struct GatherSaveDataArgs : GameFeatureArgs {
    // There is one entry per key, so two records that share a key cannot both be present.
    std::map<std::string, std::string> entries;
};

struct CustomAnalyticsEventArgs : GameFeatureArgs {
    using Value = std::variant<std::string, bool, int, int64_t, float, double>;
    using Parameters = std::map<std::string, Value>;

    CustomAnalyticsEventArgs() = default;
    explicit CustomAnalyticsEventArgs(Parameters parameters) : parameters(std::move(parameters)) {}

    // The argument's type picks the alternative: 3 is held as int and 3.0 as double, and a reader
    // must ask for that same type.
    Parameters parameters;
};

struct ItemEventArgs : GameFeatureArgs {
    float price = 0;
    std::string itemId;
};

struct LoginResultArgs : GameFeatureArgs {
    bool success = false;
    std::string reason;
};

struct InventoryItemArgs : GameFeatureArgs {
    std::string itemId;
    int changed = 0;
    int current = 0;
};

struct LeaderboardArgs : GameFeatureArgs {
    std::string boardId;
    int score = 0;
};

struct SupportDataArgs : GameFeatureArgs {
    std::string userId;
    std::string json;
    std::string dataType;
    // A receiver that answers after the call has returned must copy this callback first, since the
    // record is gone by then.
    Action<const std::string&> onCompleteCallback;
};
