/*
 * Links a text field to the name manager through four input events. Selecting the field stores the
 * key of the thing being named, each change filters the text, and submitting hands it to the
 * manager, which files it under that stored key. Selection therefore has to come before
 * submission. Leaving the field blank only restores what is displayed and saves nothing.
 */
#include "game/names/CustomName.h"

#include "aquarium/cards/UIDecoCard.h"
#include "aquarium/cards/UIFishCard.h"
#include "economy/inventory/InventoryPelluna.h"
#include "economy/inventory/ItemSet.h"
#include "game/states/GameStateMachine.h"
#include "game/ui/UI.h"
#include "home/GameStateHome.h"

#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/widgets/TextInput.h"
#include "engine/core/Utf.h"
#include "game/Game.h"
#include "game/names/CustomNameManager.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(CustomName);

void CustomName::Describe(Fields& fields) {
    fields("m_nameType", m_nameType);
    fields("m_placeholderTextObject", m_placeholderTextObject);
    fields("m_mainTextObject", m_mainTextObject);
    fields.Required("m_inputField", m_inputField);
}

void CustomName::OnCreated() {
    m_inputField->OnSelect += {this, &CustomName::OnClicked};
    m_inputField->OnValueChanged += {this, &CustomName::OnValueChanged};
    m_inputField->OnDeselect += {this, &CustomName::OnDeselect};
    m_inputField->OnSubmit += {this, &CustomName::OnSetNameEntered};
}

// The open card or the last browsed set supplies the name. When that source is absent, the key
// already held by the manager is returned, so OnClicked then leaves the key unchanged.
std::string CustomName::DefaultName() const {
    const Ref<UI> ui = Game::Ui();
    switch (m_nameType) {
        case NameType::DECO_NAME:
            if (ui && ui->ItemCardDeco()) return ui->ItemCardDeco()->GetItemName();
            break;
        case NameType::FISH_NAME:
            if (ui && ui->ItemCardFish()) return ui->ItemCardFish()->GetItemName();
            break;
        case NameType::SET_NAME: {
            const Ref<GameStateHome> home = Game::State() ? Game::State()->StateHome() : nullptr;
            if (home && home->LastBrowsedSet()) return home->LastBrowsedSet()->DisplayName();
            break;
        }
    }
    return Game::CustomNameManager().CurrentKey();
}

std::string CustomName::RestoredName() const {
    if (m_nameType != NameType::FISH_NAME) return DefaultName();
    // The fish is looked up by the selected character; one that is not owned falls back to the
    // default name.
    const OwnedItemPtr fish = Game::Inventory()->GetOwnedItem(Game::Instance()->GetSelectedCharacter());
    return fish ? fish->DisplayName() : DefaultName();
}

void CustomName::OnClicked(const std::string&) {
    if (m_placeholderTextObject && !m_placeholderTextObject->ActiveSelf()) m_placeholderTextObject->SetActive(true);
    Game::CustomNameManager().SetCurrentKey(DefaultName());
}

std::string CustomName::Filter(const std::string& input) {
    std::string kept;
    for (size_t at = 0; at < input.size();) {
        // Next moves the position past a whole character, so letters of several bytes are kept or
        // dropped as one. "Bob!7" becomes "Bob7".
        const char32_t character = Utf::Next(input, at);
        if (Utf::IsLetter(character) || Utf::IsNumber(character) || Utf::IsWhiteSpace(character)) {
            Utf::Append(kept, character);
        }
    }
    return kept;
}

void CustomName::OnValueChanged(const std::string& input) {
    const std::string kept = Filter(input);
    // Text is set only when something was removed. Filtered text passes the filter unchanged, so a
    // change event raised by this call stops here.
    if (kept != input) m_inputField->SetText(kept);
}

void CustomName::OnDeselect(const std::string& text) {
    // The manager's own cleaning decides what is blank, so a field holding only spaces or
    // invisible characters is restored as well.
    const std::string cleaned = CustomNameManager::CleanString(text);
    if (!cleaned.empty()) return;
    if (m_placeholderTextObject) m_placeholderTextObject->SetActive(false);
    // Set without notice, because the filter would strip punctuation from a default name, such as
    // an apostrophe.
    m_inputField->SetTextWithoutNotify(StringTable::Localise(RestoredName()));
}

void CustomName::OnSetNameEntered(const std::string& text) { Game::CustomNameManager().SetCustomSetName(text); }
