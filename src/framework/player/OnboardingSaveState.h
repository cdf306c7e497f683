#pragma once

#include <string>
#include <vector>

#include "framework/save/StateSaveBase.h"

/// The onboarding points that the player has reached, in the order they were reached.
struct OnboardingSaveState : StateSaveBase {
    /// The key of an older form of this record.
    static constexpr const char* LEGACY_KEY = "ONBOARDING";

    void Describe(Fields& fields) override;

    bool HasPoint(const std::string& id) const;
    /// Whether the point was new.
    bool AddPoint(const std::string& id);
    void RemovePoint(const std::string& id);
    const std::vector<std::string>& Points() const { return points; }

    std::vector<std::string> points;
};
