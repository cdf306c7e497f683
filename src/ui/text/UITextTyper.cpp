#include "ui/text/UITextTyper.h"

#include <algorithm>

#include "engine/canvas/graphics/Label.h"
#include "engine/core/Random.h"
#include "engine/text/Localisation.h"
#include "ui/audio/Sound.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UITextTyper);

void UITextTyper::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("m_text", m_text);
    fields("m_tapToContinue", m_tapToContinue);
}

constexpr float TYPE_TIME = 0.02f;

void UITextTyper::TypeText(const std::string& term, const std::vector<FormatArg>& insertions) {
    if (insertions.empty()) {
        m_text->SetTerm(term);
    } else {
        m_text->SetText(ExtensionsStringBuilder::SafeFormatList(StringTable::GetString(term), insertions));
    }
    m_typeTimer = 0;
    // The arrow of the line before would say that this one is whole already.
    if (m_tapToContinue) m_tapToContinue->SetActive(false);
    m_text->SetMaxVisibleCharacters(Localisation::IsRightToLeft() ? Label::ALL_CHARACTERS : 0);
    if (Localisation::IsRightToLeft()) Sound::Play("clamJabber", 0.6f, 1.0f);
}

bool UITextTyper::IsTyping() const { return m_text->MaxVisibleCharacters() < m_text->CharacterCount(); }

void UITextTyper::Clear() {
    m_text->SetText("");
    // No line, so nothing to tap on to.
    if (m_tapToContinue) m_tapToContinue->SetActive(false);
}

void UITextTyper::Skip() {
    m_text->SetMaxVisibleCharacters(Label::ALL_CHARACTERS);
    CompleteSentence();
}

void UITextTyper::Update() {
    // A letter every TYPE_TIME however long the frames: a slow machine shows several in one frame rather than leave the
    // bubble empty for longer, and chatters once for them.
    if (m_typeTimer <= 0 && IsTyping()) {
        int letters = 0;
        while (m_typeTimer <= 0) {
            m_typeTimer += TYPE_TIME;
            ++letters;
        }
        const int shown = std::min(m_text->MaxVisibleCharacters() + letters, m_text->CharacterCount());
        m_text->SetMaxVisibleCharacters(shown);
        const float volume = Random::Range(0.4f, 0.7f);
        Sound::Play("clamJabber", volume, Random::Range(0.7f, 1.3f));
        if (!IsTyping()) CompleteSentence();
    }
    m_typeTimer -= Time::Delta();
}

void UITextTyper::CompleteSentence() {
    Sound::Play("uiButtonClick");
    if (m_tapToContinue) m_tapToContinue->SetActive(true);
}
