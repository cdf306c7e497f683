#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

class Fields;
class Sprite;

/// The art and colours of one entry of the event calendar, carried as JSON in the entry's resource data.
struct EventCalendarResources {
    static constexpr const char* CALENDAR_ASSET_BUCKET = "news";
    static constexpr const char* EVENT_ASSETS_FOLDER = "Assets/Events/Assets/";
    static constexpr const char* CALENDAR_ART_FOLDER = "Assets/Events/Assets/FeatureArt";
    static constexpr const char* CALENDAR_BACKINGS_FOLDER = "Assets/Events/Assets/CalendarBackings";

    void Describe(Fields& fields);

    Color backingColor{0, 0, 1, 1};
    Color headerColor{0, 0, 1, 1};
    Color headerTileColor{0, 0, 1, 1};
    Color headerFontOutlineColor{0, 0, 1, 1};
    Color buttonColor{0, 0, 1, 1};
    std::string featureArt;
    Ref<Sprite> pickFeatureArt;  ///< For the authors' tools; not meaningful in server data.
    std::string bannerTile;
    Ref<Sprite> pickBannerTile;  ///< For the authors' tools.
};
