#pragma once

#include <initializer_list>
#include <span>
#include <string>

/// The game's layers. Content has the same tables: "physics" says which layers meet, and "sortingLayers" gives the
/// drawing order.
namespace Layers {

/// What an object is, to cameras and to physics.
enum class LayerIds {
    // NOLINTBEGIN(readability-identifier-naming): the layer names that content uses
    Default = 0,
    TransparentFX = 1,
    IgnoreRaycast = 2,
    Water = 4,
    UI = 5,
    FluidPreRender = 8,
    FluidInkBrushes = 9,
    FluidVelBrushes = 10,
    Decoration = 11,
    Pickup = 12,
    Player = 13,
    Death = 14,
    Walls = 15,
    PlayerPickup = 16,
    PickupTrigger = 17,
    Terrain = 18,
    Screenshot = 19,
    Sensor = 20,
    TerrainClick = 21,
    SensorTerrain = 22,
    Food = 23,
    FoodTrigger = 24,
    Minigame = 25,
    LeagueButton = 26,
    // NOLINTEND(readability-identifier-naming)
};

/// From back to front. The values are ids, not an order.
enum class SortingLayerIds {
    // NOLINTBEGIN(readability-identifier-naming): the layer names that content uses
    Default = 0,
    Background = -1743881463,
    AquariumBack0 = -1095650131,
    AquariumBack1 = 711849645,
    AquariumBack2 = -855843005,
    PlayerBack = 174751969,
    Fluid = -194346263,
    Player = -1945867763,
    PlayerFront = -1232262211,
    Pickup = -1428436359,
    AquariumFront0 = -1588123953,
    AquariumFront1 = 272043511,
    AquariumFront2 = 1539918613,
    ForegroundUI = 1258770175,
    FrontOfUI = -1000469355,
    // NOLINTEND(readability-identifier-naming)
};

constexpr int ToInt(LayerIds layer) { return static_cast<int>(layer); }
constexpr int ToInt(SortingLayerIds layer) { return static_cast<int>(layer); }

constexpr int GetMask(LayerIds layer) { return 1 << ToInt(layer); }
constexpr int ToMask(LayerIds layer) { return GetMask(layer); }

constexpr int GetMask(std::span<const LayerIds> layerNames) {
    int mask = 0;
    for (const LayerIds layer : layerNames) mask |= GetMask(layer);
    return mask;
}

constexpr int GetMask(std::initializer_list<LayerIds> layerNames) { return GetMask(std::span(layerNames)); }

std::string GetLayerName(LayerIds layer);

}  // namespace Layers
