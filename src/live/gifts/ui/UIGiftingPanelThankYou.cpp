#include "live/gifts/ui/UIGiftingPanelThankYou.h"

#include "economy/catalog/CatalogItemDefinition.h"
#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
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
    for (const Ref<Image>& image : {m_prizeImagePelluna, m_decoPosition}) {
        image->SetSprite(nullptr);
        image->Owner()->SetActive(false);
    }
}

void UIGiftingPanelThankYou::SetupScreen() {
    GiftManager& gifts = Game::GiftManager();
    m_recipientID = gifts.PeekRecipientUserID();
    ClearPrizePictures();
    gifts.AcknowledgePlayerThankYou(m_recipientID);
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
    const int caption = Random::Range(0, std::max(m_photoTextMaxLines, 1));
    m_photoText->SetText(StringTable::Localise("GAME/THANK_YOU_LETTER_PHOTO_" + std::to_string(caption)));

    // The snapshot is the prize's card: a fish's portrait, or the decoration.
    std::string category;
    const Ref<Sprite> card = Resources::Load<Sprite>("Cards/" + item->ItemId);
    if (item->ItemClass == "fish") {
        category = StringTable::Localise("GAME/ITEM_CATEGORY_PELLUNA");
        if (card) {
            m_prizeImagePelluna->SetSprite(card);
            m_prizeImagePelluna->Owner()->SetActive(true);
        } else {
            Logging::LogWarning("Couldnt find image for {}", item->ItemId);
        }
    } else if (item->ItemClass == "aquariumDeco") {
        category = StringTable::Localise("GAME/ITEM_CATEGORY_STARPANT");
        if (card) {
            m_decoPosition->SetSprite(card);
            m_decoPosition->Owner()->SetActive(true);
        }
    }
    const std::string prize = StringTable::Localise(item->DisplayName);
    m_letterText->SetText(friendName.empty()
                              ? StringTable::LocaliseWithInsertions("GAME/THANK_YOU_LETTER_BODY_EMPTY_0", category, prize)
                              : StringTable::LocaliseWithInsertions("GAME/THANK_YOU_LETTER_BODY_0", friendName, category,
                                                                    prize));
}

void UIGiftingPanelThankYou::OnShowComplete() {
    SetInteractive(true);
    m_whiteoutFade = Tween::Alpha(m_imageWhiteout, 0, WHITEOUT_FADE_TIME);
}

void UIGiftingPanelThankYou::OnHideComplete() { ClearPrizePictures(); }

void UIGiftingPanelThankYou::OnClickOkButton() {
    m_whiteoutFade.Cancel();
    if (m_parent) m_parent->UIOnExit();
}
