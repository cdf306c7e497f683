#include "game/names/CustomName.h"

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

std::string CustomName::DefaultName() const {
    // PENDING: the card's item name (decorations, fish) or the set last browsed at home (sets), once the cards and the
    // home's collection exist; until then the field names its thing by the key given to the manager.
    return Game::CustomNameManager().CurrentKey();
}

void CustomName::OnClicked(const std::string&) {
    if (m_placeholderTextObject && !m_placeholderTextObject->ActiveSelf()) m_placeholderTextObject->SetActive(true);
    Game::CustomNameManager().SetCurrentKey(DefaultName());
}

std::string CustomName::Filter(const std::string& input) {
    std::string kept;
    for (size_t at = 0; at < input.size();) {
        const char32_t character = Utf::Next(input, at);
        if (Utf::IsLetter(character) || Utf::IsNumber(character) || Utf::IsWhiteSpace(character)) {
            Utf::Append(kept, character);
        }
    }
    return kept;
}

void CustomName::OnValueChanged(const std::string& input) {
    const std::string kept = Filter(input);
    if (kept != input) m_inputField->SetText(kept);
}

void CustomName::OnDeselect(const std::string& text) {
    const std::string cleaned = CustomNameManager::CleanString(text);
    if (!cleaned.empty()) return;
    if (m_placeholderTextObject) m_placeholderTextObject->SetActive(false);
    m_inputField->SetTextWithoutNotify(StringTable::Localise(DefaultName()));
}

void CustomName::OnSetNameEntered(const std::string& text) { Game::CustomNameManager().SetCustomSetName(text); }
