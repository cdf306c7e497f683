/*
 * Maps the flag code, fish and colours of a league profile to sprites and colours the screens can
 * draw. Received text is matched against a strict pattern or the catalogue first, and a default
 * takes its place when it fails. FishCard relies on LeagueFishOf for this, so the card name is
 * built from a catalogue id and not from the received text.
 */
#include "leagues/ui/LeagueLooks.h"

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/catalog/ItemKinds.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "game/Game.h"
#include "game/ui/UI.h"
#include "leagues/rules/TitleConfigPelluna.h"

namespace LeagueLooks {

Ref<Sprite> FlagSprite(const std::string& countryCode) {
    // The casts are needed because std::isupper is undefined for negative char values. Lower-case
    // codes fail the test and get the default flag.
    const bool isCode = countryCode.size() == 2 && std::isupper(static_cast<unsigned char>(countryCode[0])) &&
                        std::isupper(static_cast<unsigned char>(countryCode[1]));
    const Ref<UI> ui = Game::Instance() ? Game::Ui() : nullptr;
    if (ui && isCode) return ui->GetFlagSprite(countryCode, true);
    return Resources::Load<Sprite>(std::string(UI::FLAG_DIR) + UI::DEFAULT);
}

std::string LeagueFishOf(const std::string& customDataJson) {
    const Ref<InventoryPelluna> inventory = Game::Instance() ? Game::Inventory() : nullptr;
    const auto custom = TitleConfigPelluna::ReadCustomData(customDataJson);
    const CatalogItemDefinition* fish = custom && inventory ? inventory->GetCatalogItemById(custom->currFish) : nullptr;
    // Being in the catalogue is not enough: an id of another item class also falls through to the
    // starting fish.
    if (fish && fish->ItemClass == ItemClasses::ITEM_CLASS_FISH) return fish->ItemId;
    const CatalogItemDefinition* starting = inventory ? inventory->GetStartingFish() : nullptr;
    // Empty when there is no inventory or no starting fish.
    return starting ? starting->ItemId : "";
}

Ref<Sprite> FishCard(const std::string& customDataJson) {
    return Resources::Load<Sprite>("Cards/" + LeagueFishOf(customDataJson));
}

Color HueOf(Color hueFrom, Color shadeFrom) {
    const Vec3 hue = hueFrom.ToHsv();
    const Vec3 shade = shadeFrom.ToHsv();
    return Color::FromHsv(hue.x, shade.y, shade.z).WithAlpha(1);
}

}  // namespace LeagueLooks
