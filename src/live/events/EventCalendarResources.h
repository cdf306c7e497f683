#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Fields.h"

/// The art and colours of one calendar entry, carried as JSON in the entry's resource data.
struct EventCalendarResources {
    Color backingColor{0, 0, 1, 1};
    Color headerColor{0, 0, 1, 1};
    Color headerTileColor{0, 0, 1, 1};
    Color headerFontOutlineColor{0, 0, 1, 1};
    Color buttonColor{0, 0, 1, 1};
    std::string featureArt;  ///< Remote image name.
    std::string bannerTile;  ///< Remote image name.

    void Describe(Fields& fields) {
        fields("backingColor", backingColor);
        fields("headerColor", headerColor);
        fields("headerTileColor", headerTileColor);
        fields("headerFontOutlineColor", headerFontOutlineColor);
        fields("buttonColor", buttonColor);
        fields("featureArt", featureArt);
        fields("bannerTile", bannerTile);
    }
};
