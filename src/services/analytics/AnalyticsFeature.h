#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "framework/host/GameFeature.h"

/// One parameter of an event: integers and floats go as numbers, anything else by its text ("True" and "False" for
/// flags, an enumeration by its member's name).
using AnalyticsValue = std::variant<int, int64_t, float, double, bool, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

/// Hands the game's named events to the analytics service, when the player allows it.
class AnalyticsFeature : public GameFeature {
public:
    using GameFeature::GameFeature;

    bool LoadSettings() override { return true; }
    void Init() override {}

    virtual void LogEvent(const std::string& name) { LogEvent(name, {}); }
    // PENDING: the analytics service and its consent check; until it comes nothing is sent.
    virtual void LogEvent(const std::string& /*name*/, const AnalyticsParams& /*params*/) {}
};
