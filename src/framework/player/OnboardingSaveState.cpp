/*
 * Keeps the reached ids in a plain list searched from the front, where AddPoint refuses
 * duplicates.
 */
#include "framework/player/OnboardingSaveState.h"

#include <algorithm>

#include "engine/core/Fields.h"

void OnboardingSaveState::Describe(Fields& fields) { fields("points", points); }

bool OnboardingSaveState::HasPoint(const std::string& id) const {
    return std::ranges::find(points, id) != points.end();
}

bool OnboardingSaveState::AddPoint(const std::string& id) {
    if (HasPoint(id)) return false;
    points.push_back(id);
    return true;
}

// The id is copied because it may refer to an element of the very list being erased from.
void OnboardingSaveState::RemovePoint(const std::string& id) { std::erase(points, std::string(id)); }
