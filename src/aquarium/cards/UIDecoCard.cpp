/*
 * Fills the card of a decoration and decides where it stands while the collection is open. SetInfo
 * is the main path: it replaces the live model, then colours the card from the item's set and
 * names its first feature. For placement, the aquarium's slots are projected onto the screen, and
 * BesideTheSlots decides whether the grown card fits to their left. GetCollectionPos and
 * CollectionRoomBelow both ask that same question, so position and size agree. The model belongs
 * to the card, which destroys it before making another and when it is turned off.
 */
#include "aquarium/cards/UIDecoCard.h"

#include "aquarium/interactions/DecoFeatures.h"

#include <algorithm>

#include "aquarium/Aquarium.h"
#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/sections/AquariumPlacement.h"
#include "economy/catalog/CatalogItemCustomData.h"
#include "economy/catalog/ItemExtensions.h"
#include "economy/defines/ColorDefines.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "foundation/extensions/ExtensionsFloat.h"
#include "foundation/extensions/ExtensionsSceneObject.h"
#include "game/Game.h"
#include "ui/localisation/ExtentionsLocalisation.h"

REGISTER_TYPE(UIDecoCard);

namespace {

constexpr char DECORATIONS[] = "Decorations/";
constexpr char MODEL_LAYER[] = "FrontOfUI";

}  // namespace

void UIDecoCard::Describe(Fields& fields) {
    UICardBase::Describe(fields);
    fields("m_countNumber", m_countNumber);
    fields("m_countObjects", m_countObjects);
    fields("m_featureIcon", m_featureIcon);
    fields("m_featureText", m_featureText);
    fields("m_featureBacking", m_featureBacking);
    fields("m_featureIcons", m_featureIcons);
}

namespace {

constexpr float AROUND_A_SLOT = 30;  ///< Pixels kept clear round a slot's middle, for the ring that marks it.
constexpr float EDGE_MARGIN = 24;    ///< Canvas units kept between the card and the window's edge.

}  // namespace

// Works in two spaces: the camera gives pixels from the window's corner, the card needs canvas
// units from the middle. With a canvas 1000 units tall on a window of 1000 by 2000 pixels, one
// pixel is 0.5 units, so a slot at (300, 1200) gives left (300 - 30 - 500) * 0.5 = -115 and top
// (1200 + 30 - 1000) * 0.5 = 115.
std::optional<UIDecoCard::SlotsInSight> UIDecoCard::FindSlotsInSight() const {
    const Ref<RectTransform> screen = RectTransform::Of(Owner());
    const Camera* camera = Camera::Main();
    const Ref<Aquarium> aquarium = Game::Instance() ? Game::Aquarium() : nullptr;
    // The size check also keeps the division by the pixel height below from dividing by zero.
    if (!screen || !camera || !aquarium || Screen::Width() <= 0 || Screen::Height() <= 0) return std::nullopt;
    const Vec2 pixels = Screen::Size();
    const float units = screen->Rect().height / pixels.y;
    std::optional<SlotsInSight> found;
    for (const Ref<AquariumPlacement>& slot : aquarium->Placements()) {
        if (!slot || !slot->Owner()->ActiveInHierarchy()) continue;
        const Vec2 at = camera->WorldToScreenPoint(slot->Owner()->Position());
        // A slot whose middle lies outside the window does not count, so scrolling or zooming can
        // change the answer.
        if (at.x < 0 || at.x > pixels.x || at.y < 0 || at.y > pixels.y) continue;
        const SlotsInSight here{(at.x - AROUND_A_SLOT - pixels.x / 2) * units,
                                (at.y + AROUND_A_SLOT - pixels.y / 2) * units};
        // Left and top are gathered separately and may come from two different slots.
        found = found ? SlotsInSight{std::min(found->left, here.left), std::max(found->top, here.top)} : here;
    }
    return found;
}

// Returns the x of the card's middle, or nothing when the card has to stand above the slots. On a
// canvas 2000 units wide the edge is -1000 + 24 = -976. A card 400 wide that grows 1.5 times needs
// 600; with the slots' left at -300 there are 676, so it fits and its middle stands at -976 + 300
// = -676.
std::optional<float> UIDecoCard::BesideTheSlots() const {
    const Ref<RectTransform> screen = RectTransform::Of(Owner());
    const std::optional<SlotsInSight> slots = FindSlotsInSight();
    if (!screen || !slots || !HolderTransform()) return std::nullopt;
    // The base class's room is asked for by name. This class's own CollectionRoomBelow calls
    // BesideTheSlots, so a plain call would recurse without end.
    const float width = HolderTransform()->Width() * EnlargementLeaving(UICardBase::CollectionRoomBelow());
    const float edge = -screen->Rect().width / 2 + EDGE_MARGIN;
    // A card that would not grow at all gains nothing from standing aside and stays in the middle.
    // This also turns away a holder of zero width.
    if (width <= HolderTransform()->Width() || slots->left - edge < width) return std::nullopt;
    return edge + width / 2;
}

Vec2 UIDecoCard::GetCollectionPos() const {
    const std::optional<float> beside = BesideTheSlots();
    return beside ? Vec2(*beside, COLLECTION_POS.y) : COLLECTION_POS;
}

// Beside the slots the base's room is enough, since the card may reach down past them. Above them,
// the slots' top is turned from a distance from the middle into one from the bottom edge: on a
// canvas 1000 tall, a top of 115 asks for 615 units. The base's room stays the least that is kept.
float UIDecoCard::CollectionRoomBelow() const {
    const float below = UICardBase::CollectionRoomBelow();
    if (BesideTheSlots()) return below;
    const Ref<RectTransform> screen = RectTransform::Of(Owner());
    const std::optional<SlotsInSight> slots = FindSlotsInSight();
    if (!screen || !slots) return below;
    return std::max(below, slots->top + screen->Rect().height / 2);
}

float UIDecoCard::ModelScale(float height) { return height > 0 ? std::min(280 / height, 100.0f) : 100.0f; }

// Taller models stand lower on the card: a height of 1 maps to -25 and a height of 3 to -70.
float UIDecoCard::ModelHeight(float height) { return ExtensionsFloat::Map(height, 1, 3, -25, -70); }

void UIDecoCard::SetInfo(OwnedItemPtr item) {
    UICardBase::SetInfo(item);
    // The old model goes before the null check, so an empty item also clears the card's model.
    DestroyModel();
    if (!item) return;
    MakeModel(item);

    const ItemSet* set = ItemExtensions::GetSet(item);
    // Without a set there are no colours to take, so filling stops here with the model already in
    // place.
    if (!set) {
        Log::Error("No set found on item {}", item->ItemId);
        return;
    }
    const int tier = item->Tier();
    const Color primary = set->GetPrimaryUIColor(tier);
    if (m_cardBaseImage) m_cardBaseImage->SetColor(primary);
    if (m_rarityBaseImage) m_rarityBaseImage->SetColor(primary);
    if (m_strip) m_strip->SetColor(set->GetSecondaryUIColor(tier));
    if (m_description) m_description->SetColor(set->GetTextColor(tier));

    const ItemDistribution rarity = ItemExtensions::GetRarity(item);
    const bool rare = InventoryPelluna::UseRareDressing(rarity);
    const Color pattern = set->GetPatternColor(tier);
    // Rare and ordinary cards have separate pattern images, and only the list that matches this
    // item is coloured.
    for (const Ref<Image>& image : rare ? m_rarePatterns : m_patterns) image->SetColor(pattern);
    for (const Ref<Image>& frame : m_frames) frame->SetColor(rare ? ColorDefines::DECO_RARE_FRAME_COLOR : primary);
    SetFeature(item, rare, primary);

    DressName(rare, primary);
    SetOrderText(item, rarity == ItemDistribution::SEASONAL);
}

void UIDecoCard::MakeModel(const OwnedItemPtr& item) {
    const Ref<SceneObject> decoTemplate = Resources::Load<SceneObject>(DECORATIONS + item->ItemId);
    // An item without a template simply gets a card without a model.
    if (!decoTemplate) return;
    const Ref<SceneObject> model = Instantiate(decoTemplate);
    model->SetName(item->ItemId);
    m_decoObject = model->GetComponent<AquariumDecorationBase>();
    // Its own little randomness (how it breathes) is drawn from the card's stream too.
    if (m_decoObject) m_spinRandom.Draw([&] { m_decoObject->Init(item, false, false); });
    // Measured before it joins the card, in the units of the aquarium.
    const float height = ExtensionsSceneObject::GetBoundsOfChildren(model).size.y;
    model->SetParent(m_spinner, false);
    model->SetLocalRotation(Quat(1, 0, 0, 0));
    model->SetLocalScale(Vec3(ModelScale(height)));
    model->SetLocalPosition(Vec3(0, ModelHeight(height), 0));
    for (const Ref<Renderer>& renderer : model->GetComponentsInChildren<Renderer>(true))
        renderer->SetSortingLayerName(MODEL_LAYER);
    // DestroyModel finds the model through m_decoObject, so a model without that component could
    // not be removed later and is destroyed at once.
    if (!m_decoObject) Destroy(model);
}

// Destroys the whole model, not just its component. The reference is cleared, so a second call
// does nothing.
void UIDecoCard::DestroyModel() {
    if (m_decoObject) Destroy(m_decoObject->Owner());
    m_decoObject = nullptr;
}

// Shows only the first feature of the item. Without one the backing is hidden and the rest is left
// alone, which also keeps front() from being called on an empty list.
void UIDecoCard::SetFeature(const OwnedItemPtr& item, bool rare, Color primary) {
    const auto* data = ItemExtensions::GetCustomData<CatalogItemCustomDataDeco>(item);
    if (!data || data->GetFeatures().empty()) {
        if (m_featureBacking) m_featureBacking->Owner()->SetActive(false);
        Log::Error("Bad or missing feature on deco: {} Fix in Inventory.", item->ItemId);
        return;
    }
    const std::string& feature = data->GetFeatures().front();
    // A negative number becomes a huge one as size_t, so the single range check below catches both
    // ends. An index out of range leaves the icon's sprite as it was.
    const auto index = static_cast<size_t>(DecoFeatures::GetIconNumber(feature));
    const Color tint = rare ? ColorDefines::HIGHLIGHT_COLOR : Color::WHITE;
    if (m_featureText) {
        ExtentionsLocalisation::SetLocalisionTerm(m_featureText.Get(), DecoFeatures::GetFeatureDisplayString(feature));
        m_featureText->SetColor(tint);
    }
    if (m_featureIcon) {
        if (index < m_featureIcons.size() && m_featureIcons[index]) m_featureIcon->SetSprite(m_featureIcons[index]);
        m_featureIcon->SetColor(tint);
    }
    if (m_featureBacking) {
        m_featureBacking->SetColor(primary);
        // The backing may have been hidden by an earlier item without a feature.
        m_featureBacking->Owner()->SetActive(true);
    }
}

// A count of zero or less hides the counter whatever `visible` says. A positive count is written
// even when it is to stay hidden, so that ShowCount can reveal it later with the right number.
void UIDecoCard::SetCount(OwnedItemPtr item, int count, bool visible) {
    if (!m_countObjects || !m_countNumber) return;
    if (count <= 0) {
        m_countObjects->SetActive(false);
    } else {
        m_countNumber->SetText(std::to_string(count));
        m_countObjects->SetActive(visible);
        if (visible) m_countNumber->Owner()->SetLocalScale(Vec3(1));
    }
    ColourCount(*m_countNumber, item);
}

void UIDecoCard::ShowCount() {
    if (m_countObjects && m_countNumber) PopCount(m_countObjects, m_countNumber);
}

// The model is a separate scene object, so it is switched off with the front or it would still
// show on a turned card.
void UIDecoCard::SetCardFacing(bool front) {
    UICardBase::SetCardFacing(front);
    if (m_decoObject) m_decoObject->Owner()->SetActive(front);
}

void UIDecoCard::TurnOff() {
    m_currentItem = nullptr;
    DestroyModel();
    UICardBase::TurnOff();
}
