/*
 * Lays out a thank-you letter from the recipient of a gift. Show runs SetupScreen before the base
 * class shows the screen; it takes the recipient from GiftManager, finds the product in the
 * catalogue, and fills in the texts and the snapshot, which is either a card sprite or a live
 * decoration model. An opaque white image is faded away once the screen has arrived.
 * ClearPrizePictures empties the snapshot before each layout and again after hiding.
 */
#include "live/gifts/ui/UIGiftingPanelThankYou.h"

#include <algorithm>

#include "aquarium/decorations/AquariumDecorationBase.h"
#include "aquarium/interactions/DecoInteractions.h"
#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "foundation/extensions/ExtensionsSceneObject.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/states/GameStateGiftPanelThankYou.h"
#include "live/gifts/GiftManager.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIGiftingPanelThankYou);

void UIGiftingPanelThankYou::Describe(Fields& fields) {
    UIFloatingScreen::Describe(fields);
    fields.Required("m_playerName", m_playerName);
    fields.Required("m_letterText", m_letterText);
    fields.Required("m_photoText", m_photoText);
    fields("m_photoTextMaxLines", m_photoTextMaxLines);
    fields.Required("m_prizeImagePelluna", m_prizeImagePelluna);
    fields.Required("m_decoPosition", m_decoPosition);
    fields.Required("m_imageWhiteout", m_imageWhiteout);
    fields.Callable("OnClickOkButton", this, &UIGiftingPanelThankYou::OnClickOkButton);
}

void UIGiftingPanelThankYou::Init(Ref<GameStateGiftPanelThankYou> state) {
    m_parent = state;
    m_isInitialised = true;
}

void UIGiftingPanelThankYou::Show() {
    SetupScreen();
    UIFloatingScreen::Show();
}

void UIGiftingPanelThankYou::ClearPrizePictures() {
    // The component's owner is the whole instantiated model. The reference is dropped straight
    // after, so a second call has nothing left to destroy.
    if (m_decoObject) Destroy(m_decoObject->Owner());
    m_decoObject = nullptr;
    m_decoPosition->SetActive(false);
    m_prizeImagePelluna->SetSprite(nullptr);
    m_prizeImagePelluna->Owner()->SetActive(false);
}

void UIGiftingPanelThankYou::ShowDecoration(const CatalogItemDefinition& item) {
    const Ref<SceneObject> decoTemplate = Resources::Load<SceneObject>("Decorations/" + item.ItemId);
    // Without a template, or without the decoration component below, the snapshot stays empty and
    // SetupScreen still writes the letter.
    if (!decoTemplate) return;
    const Ref<SceneObject> model = Instantiate(decoTemplate);
    model->SetName(item.ItemId);
    m_decoObject = model->GetComponent<AquariumDecorationBase>();
    if (!m_decoObject) {
        // ClearPrizePictures finds the model only through m_decoObject, so a model without that
        // component has to be destroyed here or it would stay behind.
        Destroy(model);
        return;
    }
    m_decoObject->Init(nullptr, false, false);
    m_decoPosition->SetActive(true);
    // A snapshot holds still.
    for (const Ref<DecoInteractionBase>& interaction : m_decoObject->Interactions()) {
        if (const Ref<DecoInteractionGrower> grower = interaction.As<DecoInteractionGrower>())
            grower->PauseMeshWaveMaterial(true);
    }
    // Measured in the aquarium's units before it joins the letter.
    const Bounds bounds = ExtensionsSceneObject::GetBoundsOfChildren(model);
    const float height = bounds.size.y;
    // Taken relative to the model's own origin, which may lie anywhere along its height.
    const float centre = bounds.center.y - model->Position().y;
    // A height of 10 gives 280 / 10 = 28 and fills the photo; a height of 4 would give 70, is held
    // to 50, and stands 200 tall. A model with no height takes the maximum instead of dividing by
    // zero.
    const float scale = height > 0 ? std::min(PHOTO_HEIGHT / height, MAX_DECO_SCALE) : MAX_DECO_SCALE;
    model->SetParent(m_decoPosition, false);
    model->SetLocalRotation(Quat(1, 0, 0, 0));
    model->SetLocalScale(Vec3(scale));
    // It stands on the anchor, whatever the height of its own origin.
    const Vec3 base = model->LocalPosition();
    // With a height of 10 and a scale of 28, an origin at the foot has its centre at 5 and needs
    // no lift, while an origin in the middle has its centre at 0 and is raised by 140.
    model->SetLocalPosition(Vec3(0, (height * 0.5f - centre) * scale, base.z));
    m_decoObject->MoveToLayer("FrontOfUI");
}

void UIGiftingPanelThankYou::SetupScreen() {
    GiftManager& gifts = Game::GiftManager();
    // Kept in a member because the lookups below, and RecipientId, still need it after the letter
    // is acknowledged.
    m_recipientID = gifts.PeekRecipientUserID();
    ClearPrizePictures();
    // This comes before the catalogue lookup, so a letter whose product is not found is
    // acknowledged too.
    gifts.AcknowledgePlayerThankYou(m_recipientID);
    // A fade still running from an earlier showing would pull down the full alpha set next.
    m_whiteoutFade.Cancel();
    Color white = m_imageWhiteout->GetColor();
    white.a = 1;
    m_imageWhiteout->SetColor(white);

    const std::string ownName = gifts.GetCurrentPlayerName();
    std::string friendName;
    std::string productId;
    if (!m_recipientID.empty()) {
        friendName = gifts.GetRecipientPlayerName(m_recipientID);
        productId = gifts.GetRecipientPlayerProductID(m_recipientID);
    }
    m_playerName->SetText(ownName.empty()
                              ? StringTable::Localise("GAME/THANK_YOU_LETTER_PLAYERNAME_EMPTY")
                              : StringTable::LocaliseWithInsertions("GAME/THANK_YOU_LETTER_PLAYERNAME", ownName));

    const CatalogItemDefinition* item = Game::Inventory()->GetCatalogItemById(productId);
    if (!item) {
        Logging::LogError("Error - Product ID of gift is invalid or doesn't exist in Inventory Catalog.");
        return;
    }
    // A line limit of zero or less counts as 1, so the range cannot turn backwards.
    const int caption = Random::Range(0, std::max(m_photoTextMaxLines, 1));
    m_photoText->SetText(StringTable::Localise("GAME/THANK_YOU_LETTER_PHOTO_" + std::to_string(caption)));

    // The snapshot is a fish's card, or the decoration itself.
    std::string category;
    if (item->ItemClass == "fish") {
        category = StringTable::Localise("GAME/ITEM_CATEGORY_PELLUNA");
        // A missing card is only logged; the letter is written without a picture.
        if (const Ref<Sprite> card = Resources::Load<Sprite>("Cards/" + item->ItemId)) {
            m_prizeImagePelluna->SetSprite(card);
            m_prizeImagePelluna->Owner()->SetActive(true);
        } else {
            Logging::LogWarning("Couldnt find image for {}", item->ItemId);
        }
    } else if (item->ItemClass == "aquariumDeco") {
        category = StringTable::Localise("GAME/ITEM_CATEGORY_STARPANT");
        ShowDecoration(*item);
    }
    const std::string prize = StringTable::Localise(item->DisplayName);
    m_letterText->SetText(
        friendName.empty()
            ? StringTable::LocaliseWithInsertions("GAME/THANK_YOU_LETTER_BODY_EMPTY_0", category, prize)
            : StringTable::LocaliseWithInsertions("GAME/THANK_YOU_LETTER_BODY_0", friendName, category, prize));
}

void UIGiftingPanelThankYou::OnShowComplete() {
    SetInteractive(true);
    // Started only now, so the reveal is not spent while the screen is still arriving. The screen
    // already takes input during the fade, which is why OnClickOkButton cancels it.
    m_whiteoutFade = Tween::Alpha(m_imageWhiteout, 0, WHITEOUT_FADE_TIME);
}

// Cleared after the hide has finished, so the snapshot stays in the letter while it leaves.
void UIGiftingPanelThankYou::OnHideComplete() { ClearPrizePictures(); }

void UIGiftingPanelThankYou::OnClickOkButton() {
    m_whiteoutFade.Cancel();
    if (m_parent) m_parent->UIOnExit();
}
