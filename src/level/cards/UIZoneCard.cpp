/*
 * Shows a zone's saved photo, name and number, and colours the card from the matching zone of the
 * running level. The photo comes from the file manager, the number from the catalogue and the
 * colours from the level, so one can be missing while the others still show.
 */
#include "level/cards/UIZoneCard.h"

#include "economy/inventory/InventoryPelluna.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/Texture.h"
#include "game/Game.h"
#include "game/files/FileManager.h"
#include "level/Level.h"
#include "level/generator/LevelZone.h"
#include "ui/localisation/ExtentionsLocalisation.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIZoneCard);

void UIZoneCard::Describe(Fields& fields) {
    UICardBase::Describe(fields);
    fields.Required("m_zoneImage", m_zoneImage);
}

Color UIZoneCard::FrameColor(const LevelZone& zone) {
    const FluidParams& water = zone.FluidParams();
    // Only the hue of this sum is kept, so its brightness does not matter: a sum of red 0.2, green
    // 0.6 and blue 0.2 gives pure green at half alpha.
    const Vec4 sum = water.m_inkB.Evaluate(0.2f).ToVec4() + water.m_inkC.Evaluate(0).ToVec4();
    const float hue = Color(sum.r, sum.g, sum.b, 1).ToHsv().x;
    return Color::FromHsv(hue, 1, 1).WithAlpha(0.5f);
}

int UIZoneCard::ZoneNumber(const std::string& itemId) {
    const CatalogItemList zones = Game::Inventory()->GetCatalogItemsDelegate(
        [](const CatalogItemDefinition* item) { return item->ItemClass == "zone"; });
    // The number follows the order of the catalogue list, so the zone at index 2 is number 3.
    for (size_t i = 0; i < zones.size(); ++i)
        if (zones[i]->ItemId == itemId) return static_cast<int>(i) + 1;
    return 0;
}

void UIZoneCard::SetInfo(OwnedItemPtr item) {
    UICardBase::SetInfo(item);
    if (!item) return;
    SetPhoto(item);
    if (m_name) ExtentionsLocalisation::SetTextNonLocalised(m_name.Get(), StringTable::Localise(item->DisplayName()));

    const Ref<Level> level = Game::Level();
    const Ref<LevelZone> zone = level ? level->GetZone(item->ItemId) : nullptr;
    if (zone) {
        if (m_strip) m_strip->SetColor(zone->CardColor());
        const Color frame = FrameColor(*zone);
        for (const Ref<Image>& image : m_frames) image->SetColor(frame);
    } else {
        // Reached without a level as well as without the zone. The strip and frames then keep
        // their earlier colours, and the number is still set below.
        Log::Error("No zone {} in the level for its card", item->ItemId);
    }
    if (m_order) ExtentionsLocalisation::SetTextNonLocalised(m_order.Get(), std::to_string(ZoneNumber(item->ItemId)));
}

void UIZoneCard::SetPhoto(const OwnedItemPtr& item) {
    FileManager& files = Game::GameFileManager();
    std::shared_ptr<Texture> photo = files.HasZoneSceenshot(item->ItemId) ? files.GetZoneScreenshot(*item) : nullptr;
    if (!photo) Log::Error("No image found on item {}", item->ItemId);
    // Without a photo of its own the card shows none, rather than the last zone's.
    m_zoneImage->SetTexture(photo.get());
    m_zoneImage->SetEnabled(static_cast<bool>(photo));
    // Moved last, so that the old texture lives until the image has let go of it. The image is
    // given a bare pointer, and this member keeps the new texture alive.
    m_photo = std::move(photo);
}
