#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Object.h"
#include "ui/localisation/StringTable.h"

/// A live event as the central server describes it: when it runs, how it ends, its texts and its asset bundle. The
/// game's subclass adds what the event holds. Times are ms since 1970-01-01 UTC.
class LiveEventDefinition : public Object {
public:
    static constexpr const char* TERM_TITLE = "EVENTS/TITLE";

    enum class CompletionBehaviour {
        ALWAYS_TIME_OUT = 0,
        END_ON_WON_MAINS = 1,
        END_ON_WON_RARE = 2,
        HIDDEN_OBJECTS_FOUND = 3,
        STORY_COMPLETED = 4,
        ALL_ITEMS_EARNED = 5,
    };

    /// Where the event's bundle comes from, and the name of its file on the device.
    struct AssetBundle {
        static constexpr const char* ASSET_BUNDLE_LOCAL_TAG = "local";
        static constexpr const char* SIMULATE_BUNDLE_TAG = "SimulateBundle";

        void Describe(Fields& fields);

        bool IsBuilt() const { return !hash.empty() && crc != 0; }
        bool IsComplete() const { return IsBuilt() && !url.empty(); }
        bool IsEmpty() const { return url.empty(); }
        bool IsSimulatedBundle() const { return false; }
        bool IsBundleStoredLocally() const { return false; }
        void Clear() { *this = {}; }

        std::string url;   ///< "file://" marks a bundle loaded from a local file.
        std::string hash;  ///< Also the file's name in the bundle store.
        uint32_t crc = 0;  ///< Carried; not verified.
    };

    void Describe(Fields& fields) override;
    virtual bool Validate() const = 0;

    /// Whether its start and spans are dates and lengths the game can count with; one from a server that is not is
    /// refused when it is read.
    bool AreTimesInRange() const;
    DateTime GetStartDate() const;
    /// The start, plus the period, less the cut-off.
    DateTime GetEndDate() const;
    /// True without a bundle to fetch; else whether its file is in the store.
    bool AreAssetsDownloaded() const;
    bool NeedsAssetBundle() const { return bundleAndroid && !bundleAndroid->url.empty(); }
    bool IsBundleLoadedFromFile() const { return bundleAndroid && bundleAndroid->url.starts_with("file://"); }
    const std::optional<AssetBundle>& GetAssetBundleInfo() const { return bundleAndroid; }
    bool IsLocalEventTest() const { return false; }
    std::string GetTitleBeforeActive() const;

    /// For the tools that write definitions: the period's end in ms, the start read as local time when the event
    /// does not use standard time.
    int64_t EditorGetPeriodEndUTC() const;
    static bool EditorIsIntAboveZero(int value) { return value > 0; }
    static bool IsAboveZero(int64_t value) { return value > 0; }
    static bool IsLaterThanNow(int64_t ms);

    std::string featureArt;
    std::string icon;
    std::string id;
    std::string shortSummary;
    int minVersion = 115;
    int overrideLevel = 0;
    int64_t dateStart = 0;
    int announcePeriodSeconds = 0;
    int periodSeconds = 0;
    int cutoffSeconds = 0;
    float fixedDurationSeconds = 0;  ///< Above 0: the event lasts this long from the player's start instead.
    bool useStandardTime = true;     ///< False: the times are wall-clock readings, the same in every zone.
    CompletionBehaviour completion = CompletionBehaviour::ALWAYS_TIME_OUT;
    bool showTimer = true;
    std::optional<StringTable::MiniTable> stringTable;
    std::optional<AssetBundle> bundleIos;  ///< Carried; not used.
    std::optional<AssetBundle> bundleAndroid;
    int assetCheck = 0;  ///< Carried; not used.
};

/// The settings asset of live events. It has no fields, and nothing loads it.
class LiveEventSettings : public Object {
public:
    static constexpr const char* RESOURCE_PATH = "liveEventSettings";
};
