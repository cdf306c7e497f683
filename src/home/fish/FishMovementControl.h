#pragma once

#include <optional>
#include <vector>

#include "economy/inventory/OwnedItem.h"
#include "engine/core/Math.h"
#include "home/GameStateHome.h"

/// The home fish population: a placeholder for every owned fish, at most six real fish spawned near the camera (twelve
/// in landscape), scattering and set formations.
// PENDING: the population itself: placeholders, wandering, formations and scattering. Until then only the selected fish
// swims in the home, so that it can be launched.
class GameStateHome::FishMovementControl {
public:
    enum class FishScatterType { HORIZONTAL = 0, UP = 1 };

    explicit FishMovementControl(GameStateHome& parent) : m_parent(&parent) {}

    void Init() {}
    void InitPlaceholders(Ref<Aquarium> /*aquarium*/) {}
    void OnCloudRestore() {}
    void EnterFromMenu() {}
    void EnterFromSplash() {}
    void UpdateFormation() {}
    void ResumeNatural() {}
    void ClearActiveFishMoveTargets() {}
    void ScatterAll(float /*x*/, FishScatterType /*type*/) {}
    void ScatterFromSetView() {}
    void ScatterAllExcept(Ref<Fish> /*kept*/, float /*x*/, FishScatterType /*type*/) {}
    /// Null when the fish cannot be put in the water.
    Ref<Fish> GetFish(OwnedItemPtr item, std::optional<Vec2> position = {}, bool throwTrails = false,
                      std::optional<float> scale = {});
    Ref<Fish> GetSelectedFish(std::optional<Vec2> position = {}, bool throwTrails = false);
    Ref<Fish> SpawnNewlyWonFish(OwnedItemPtr item, Vec2 position) { return GetFish(std::move(item), position); }
    /// The home exits; the run fish, when there is one, swims on.
    void OnExit(Ref<Fish> selected);
    void SetActive(bool active);
    const std::vector<Ref<Fish>>& ActiveFish() const { return m_activeFish; }

    GameStateHome& Parent() const { return *m_parent; }

private:
    GameStateHome* m_parent;
    std::vector<Ref<Fish>> m_activeFish;
};
