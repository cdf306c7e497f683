#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "live/central/SupportLogging.h"

/// What support needs to know about a player and their device. The game's own record adds its values.
class SupportDataLite : public Object {
public:
    void Describe(Fields& fields) override;
    virtual void Gather();
    /// Every saved record by its key, as one JSON object, gzipped and in Base64.
    static std::string GatherSaveData();

    /// Shared by all of them, for the run.
    static SupportLogging& Logging();

    std::string uid;
    std::string leaugeId;
    std::string extraDataKey;  ///< Where the server stored the whole snapshot, when known.
    std::string title;
    std::string sku;
    std::string version;
    std::string language;
    std::string device;
    std::string os;
    int64_t systemTime = 0;  ///< The device's local clock, in ms counted as if it were UTC.
};
