/*
 * Fills the card of a fish and places it next to the fish page's formation when the window is wide
 * enough. SetInfo passes from the base class to the fish's template for colours and texts, and
 * then to the pictures, which need only the item's id. One special item swaps its description for
 * a switch, whose value is kept in the player's options. BesideTheFormation gives both the
 * position and the enlargement, so the two always come from the same decision, and Update applies
 * the position anew while the collection is open.
 */
#include "aquarium/cards/UIFishCard.h"

#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/PathDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Sprite.h"
#include "engine/text/Localisation.h"
#include "framework/host/GameOrvex.h"
#include "framework/player/PlayerOptions.h"
#include "game/Game.h"
#include "game/options/UIToggleSlider.h"
#include "game/save/GameSavePelluna.h"
#include "ui/audio/Sound.h"
#include "ui/localisation/ExtentionsLocalisation.h"
#include "ui/localisation/StringTable.h"
#include "world/effects/SmallAnimations.h"
#include "world/fish/FishTemplate.h"

REGISTER_TYPE(UIFishCard);

namespace {

// One key for both reading and writing the switch, so that the card shows what OnChangeeToggle
// stored.
std::string ChangeeOption() { return GameSavePelluna::KeyName(GameSavePelluna::KeyInt::CHANGEE_ENABLED); }

/// Half the width of the fish page's formation, from the middle of the screen, as a share of the screen's height: the
/// camera frames the aquarium by its height, so the formation keeps this share in a window of any width.
constexpr float FORMATION_HALF_WIDTH = 0.35f;
/// Canvas units kept between the card and the window's edge.
constexpr float EDGE_MARGIN = 24.0f;

}  // namespace

// On a canvas of 2000 by 1000 the formation reaches 350 from the middle, which leaves 1000 - 350 -
// 24 = 626 units. A card 400 wide could grow 626 / 400 = 1.565 times, or less if the height limits
// it, and its middle stands at -(350 + 313) = -663.
std::optional<UIFishCard::Beside> UIFishCard::BesideTheFormation() const {
    const Ref<RectTransform> screen = m_holderTransform ? RectTransform::Of(Owner()) : nullptr;
    // A holder without width, such as one not laid out yet, would make the division below
    // meaningless.
    if (!screen || m_holderTransform->Width() <= 0) return std::nullopt;
    const Rect canvas = screen->Rect();
    const float beside = canvas.height * FORMATION_HALF_WIDTH;
    const float room = canvas.width / 2 - beside - EDGE_MARGIN;
    // Where the window leaves room for the whole card to the left of the formation, the card stands in the middle of
    // that room, grown as far as the room and the screen's height leave it.
    const float enlargement =
        std::min(EnlargementLeaving(UICardBase::CollectionRoomBelow()), room / m_holderTransform->Width());
    // Below 1 the card would have to shrink to fit, so it goes over the formation instead. An
    // upright canvas of 1000 by 2000 ends here too: its room is 500 - 700 - 24 = -224, and the
    // enlargement comes out negative.
    if (enlargement < 1) return std::nullopt;
    return Beside{-(beside + room / 2), enlargement};
}

Vec2 UIFishCard::GetCollectionPos() const {
    const std::optional<Beside> beside = BesideTheFormation();
    return beside ? Vec2(beside->x, COLLECTION_POS.y) : COLLECTION_POS;
}

// An enlargement of 1 means the card's own size, used whenever it stands over the formation.
float UIFishCard::CollectionEnlargement() const {
    const std::optional<Beside> beside = BesideTheFormation();
    return beside ? beside->enlargement : 1;
}

// The rest position is set on every frame, so other code cannot move the holder for longer than a
// frame while the card is in the collection. A card that is hiding is left alone, or its way out
// would be overwritten.
void UIFishCard::Update() {
    UICardBase::Update();
    if (m_holderTransform && IsInCollection() && !IsHiding())
        m_holderTransform->SetAnchoredPosition(CollectionRestPos());
}

void UIFishCard::Describe(Fields& fields) {
    UICardBase::Describe(fields);
    fields("m_image", m_image);
    fields("m_photo", m_photo);
    fields("m_photoCreditIcon", m_photoCreditIcon);
    fields("m_ancestorName", m_ancestorName);
    fields("m_credit", m_credit);
    fields("m_rareFishAnimation", m_rareFishAnimation);
    fields("m_changeeItems", m_changeeItems);
    fields("m_changeeToggle", m_changeeToggle);
    fields("m_background", m_background);
    fields("m_changeeDesc", m_changeeDesc);
    fields("m_changeeToggleText", m_changeeToggleText);
    fields("m_hintItems", m_hintItems);
    fields.Callable("OnChangeeToggle", this, &UIFishCard::OnChangeeToggle);
}

// The animation is disabled before the null check, so an empty item leaves it off; SetTemplateInfo
// enables it again once the card is filled.
void UIFishCard::SetInfo(OwnedItemPtr item) {
    UICardBase::SetInfo(item);
    if (m_rareFishAnimation) m_rareFishAnimation->SetEnabled(false);
    if (!item) return;
    const Ref<FishTemplate> fish = Game::Inventory()->GetFishTemplate(item->ItemId);
    // Colours, ancestor and credit need both the template and the catalog entry. If either is
    // absent, the pictures and the text alignment are still set.
    if (fish && item->GetCatalogItem()) SetTemplateInfo(item, *fish);
    SetPictures(item->ItemId);
    const Alignment align = Localisation::IsRightToLeft() ? Alignment::TOP_RIGHT : Alignment::TOP_LEFT;
    if (m_description) m_description->SetAlignment(align);
    if (m_changeeDesc) m_changeeDesc->SetAlignment(align);
}

// Cards are filled again and again with different fish, so whatever one fish switches on has to be
// switched off for the next.
void UIFishCard::SetTemplateInfo(const OwnedItemPtr& item, const FishTemplate& fish) {
    const Color primary = fish.PrimaryUIColor();
    const Color text = fish.TextColor();
    if (m_cardBaseImage) m_cardBaseImage->SetColor(primary);
    if (m_rarityBaseImage) m_rarityBaseImage->SetColor(primary);
    if (m_strip) m_strip->SetColor(fish.SecondaryUIColor());
    for (const Ref<Image>& pattern : m_patterns) pattern->SetColor(fish.PatternColor());
    if (m_photoCreditIcon) m_photoCreditIcon->SetColor(text);
    if (m_description) m_description->SetColor(text);
    if (m_credit) m_credit->SetColor(text);
    for (const Ref<Image>& frame : m_frames) frame->SetColor(primary);

    if (m_ancestorName) {
        // The ancestor's localised name is wrapped in a colour tag before it goes into the
        // sentence, so the name stays white while the rest takes the fish's text colour.
        m_ancestorBuilder.clear();
        m_ancestorBuilder.append(COLOR_TAG_OPEN)
            .append(StringTable::Localise(ItemExtensions::GetFishAncestorName(item)))
            .append(COLOR_TAG_CLOSE);
        ExtentionsLocalisation::SetTextNonLocalised(
            m_ancestorName.Get(), StringTable::LocaliseWithInsertions("GAME/FISH_ANCESTOR", m_ancestorBuilder));
        m_ancestorName->SetColor(text);
    }
    if (m_credit) {
        m_creditBuilder.assign(ItemExtensions::GetFishCredit(item));
        ExtentionsLocalisation::SetTextNonLocalised(m_credit.Get(), m_creditBuilder);
    }
    SetOrderText(item, false);
    if (m_rareFishAnimation) m_rareFishAnimation->SetEnabled(true);

    const ItemDistribution rarity = ItemExtensions::GetRarity(item);
    // Three rarities get the rare dressing of the name: rare, league and seasonal.
    DressName(
        rarity == ItemDistribution::RARE || rarity == ItemDistribution::LEAGUE || rarity == ItemDistribution::SEASONAL,
        primary);

    const bool changee = item->ItemId == CHANGEE_ITEM;
    // The switch's items and the plain description exclude each other. Both are set for every
    // fish, so the card recovers after the special one.
    if (m_changeeItems) m_changeeItems->SetActive(changee);
    if (m_description) m_description->Owner()->SetActive(!changee);
    if (!changee) return;
    const bool on = GameOrvex::PlayerOptions().GetCustomOption(ChangeeOption());
    // Set without notifying, so that filling the card does not count as the player moving the
    // switch.
    if (m_changeeToggle) m_changeeToggle->SetValueWithoutNotify(on ? 1.0f : 0.0f);
    if (m_changeeDesc) {
        ExtentionsLocalisation::SetLocalisionTerm(m_changeeDesc.Get(), item->Description());
        m_changeeDesc->SetColor(text);
    }
    SetToggleText(on);
}

// Walks from the backing up through its parents and stops before the card's own object, whose
// state is not looked at. Each part's own flag is read, because the state in the whole hierarchy
// would be false for every card still off screen.
bool UIFishCard::HasChangeeBackground() const {
    if (!m_background) return false;
    for (Ref<SceneObject> part = m_background->Owner(); part && part != Owner(); part = part->Parent())
        if (!part->ActiveSelf()) return false;
    return true;
}

// The photo's path is the art's path with "Real" added, so the item "magicRandom" looks for
// "magicRandomReal". A picture that is not found still replaces the old sprite and disables its
// image, so the previous fish never stays on the card.
void UIFishCard::SetPictures(const std::string& id) {
    if (m_image) {
        const Ref<Sprite> art = Resources::Load<Sprite>(PathDefines::CARDS + id);
        m_image->SetSprite(art);
        m_image->SetEnabled(static_cast<bool>(art));
        if (!art) Log::Warning("Couldnt find image for {}", id);
    }
    if (m_photo) {
        const Ref<Sprite> photo = Resources::Load<Sprite>(PathDefines::CARDS + id + "Real");
        m_photo->SetSprite(photo);
        m_photo->SetEnabled(static_cast<bool>(photo));
        if (!photo) Log::Warning("Couldnt find m_photo for {}", id);
    }
}

void UIFishCard::SetToggleText(bool on) {
    if (m_changeeToggleText)
        ExtentionsLocalisation::SetLocalisionTerm(m_changeeToggleText.Get(),
                                                  on ? "GAME/CHANGEE_TOGGLE_ON" : "GAME/CHANGEE_TOGGLE_OFF");
}

// Takes the switch's new position as the truth, stores it as 1 or 0, and then brings the label and
// the sound in line with it.
void UIFishCard::OnChangeeToggle() {
    if (!m_changeeToggle) return;
    const bool on = m_changeeToggle->IsOn();
    GameOrvex::PlayerOptions().SetCustomOption(ChangeeOption(), on ? 1 : 0);
    SetToggleText(on);
    Sound::Play(on ? "uiButtonClick" : "uiButtonDown");
}
