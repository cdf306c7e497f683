/*
 * Binds a calendar entry's colours and art to their record keys; renaming a key here would keep
 * data written under the old one from reaching its field.
 */
#include "live/events/EventCalendarResources.h"

#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"

void EventCalendarResources::Describe(Fields& fields) {
    fields("backingColor", backingColor);
    fields("headerColor", headerColor);
    fields("headerTileColor", headerTileColor);
    fields("headerFontOutlineColor", headerFontOutlineColor);
    fields("buttonColor", buttonColor);
    fields("featureArt", featureArt);
    fields("pickFeatureArt", pickFeatureArt);
    fields("bannerTile", bannerTile);
    fields("pickBannerTile", pickBannerTile);
}
