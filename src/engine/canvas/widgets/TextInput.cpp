/*
 * Edits one line of text for whichever field has the keyboard. While focused, Update polls the
 * input each frame, sending typed text to Insert and keys to Press; their edits end in SetText,
 * which cuts to the limit, redraws through Show and raises the change event. The text is stored as
 * UTF-8, while the caret counts UTF-32 characters, so edits convert to UTF-32 and back.
 */
#include "engine/canvas/widgets/TextInput.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/pointer/EventSystem.h"
#include "engine/core/Utf.h"
#include "engine/input/Input.h"

REGISTER_TYPE(TextInput);

namespace {

constexpr float BLINK_PERIOD = 1.0f;
constexpr float CARET_WIDTH = 3;
constexpr Color SELECTION_COLOR{0.55f, 0.8f, 1, 0.4f};

// Shared by all fields, so at most one has the keyboard. Activate and Deactivate are what change
// it.
Ref<TextInput> s_focused;

// Goes through a string because ToUpper takes one; only the first character is kept if the capital
// form is longer.
char32_t Capital(char32_t letter) { return Utf::ToUtf32(Utf::ToUpper(Utf::FromUtf32({&letter, 1}))).front(); }

}  // namespace

void TextInput::Describe(Fields& fields) {
    fields.Required("m_label", m_label);
    fields("m_placeholder", m_placeholder);
    fields("m_text", m_text);
    fields("m_characterLimit", m_characterLimit);
    fields("m_contentType", m_contentType);
    fields("m_interactable", m_interactable);
    fields("m_onSelect", m_onSelect);
    fields("m_onValueChanged", m_onValueChanged);
    fields("m_onSubmit", m_onSubmit);
    fields("m_onEndEdit", m_onEndEdit);
    fields("m_onDeselect", m_onDeselect);
}

Ref<TextInput> TextInput::Focused() { return s_focused; }

std::string TextInput::Text() const { return m_text; }

void TextInput::SetText(const std::string& text) {
    const std::string before = m_text;
    SetTextWithoutNotify(text);
    // Compared after the cut, so text that differs only beyond the limit raises nothing.
    if (m_text != before) Raise(OnValueChanged, m_onValueChanged);
}

void TextInput::SetTextWithoutNotify(const std::string& text) {
    std::u32string characters = Utf::ToUtf32(text);
    // Cut by characters rather than bytes, so a multi-byte UTF-8 sequence is never split.
    if (m_characterLimit > 0) characters = characters.substr(0, m_characterLimit);
    m_text = Utf::FromUtf32(characters);
    // Show inserts at the caret, and the insertion would throw if the caret lay past the end of a
    // shorter text.
    m_caret = std::min(m_caret, int(characters.size()));
    m_allSelected = false;
    Show();
}

void TextInput::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) Deactivate();
}

void TextInput::Activate() {
    if (IsFocused() || !m_interactable || !IsActiveAndEnabled()) return;
    // The old field must let go before s_focused changes: Deactivate does nothing for a field that
    // is not focused, so its end events would be lost.
    if (s_focused) s_focused->Deactivate();
    s_focused = this;
    // The whole text comes up selected, so that what is typed replaces it; a second click puts the caret in it.
    m_caret = int(Utf::ToUtf32(m_text).size());
    m_allSelected = m_caret > 0;
    m_blinkStart = Time::UnscaledNow();
    Input::StartTextInput(m_label->RectTransform()->ScreenRect());
    Show();
    Raise(OnSelect, m_onSelect);
}

void TextInput::Deactivate() {
    if (!IsFocused()) return;
    // Cleared first, so that Show hides the caret and a handler that calls Deactivate again
    // returns at once instead of raising the events twice.
    s_focused = nullptr;
    m_allSelected = false;
    Input::StopTextInput();
    Show();
    Raise(OnEndEdit, m_onEndEdit);
    Raise(OnDeselect, m_onDeselect);
}

void TextInput::OnPointerClick(const PointerEvent& event) {
    if (!CanvasGroup::EffectOn(Owner()).interactable) return;
    if (!IsFocused()) return Activate();
    const Ref<RectTransform> box = m_label->RectTransform();
    if (const std::optional<Vec2> point = box->ScreenToLocal(event.position)) {
        // The label may also hold text still being composed. With 5 characters entered and 3
        // composing, the nearest caret could be 8, so it is held to 5.
        m_caret =
            std::min(m_label->Layout().CaretNearest(*point - box->Rect().Min()), int(Utf::ToUtf32(m_text).size()));
        m_allSelected = false;
    }
}

void TextInput::Update() {
    if (!IsFocused()) return;
    if (Input::WasPointerPressed() && EventSystem::ClickTargetAt(Input::PointerPosition()).Get() != Owner()) {
        return Deactivate();
    }
    // Typed text goes in before the keys, so an Enter in the same frame submits it too.
    if (!Input::TypedText().empty()) Insert(Input::TypedText());
    for (const Key key : Input::PressedKeys()) {
        // While an input method composes, the keys are its own.
        if (IsFocused() && Input::Composition().empty()) Press(key);
    }
    // Redrawn every frame, even without input, for the blinking caret and the changing
    // composition.
    Show();
}

void TextInput::Press(Key key) {
    const int length = int(Utf::ToUtf32(m_text).size());
    m_blinkStart = Time::UnscaledNow();
    switch (key) {
        // Submit comes before the end-edit and deselect events that Deactivate raises; the back
        // key raises only those two.
        case Key::ENTER: Raise(OnSubmit, m_onSubmit); return Deactivate();
        case Key::BACK: return Deactivate();
        // At the start of the text this is -1, which Erase ignores unless everything is selected.
        case Key::BACKSPACE: return Erase(m_caret - 1);
        case Key::DELETE: return Erase(m_caret);
        case Key::PASTE: return Insert(Input::Clipboard());
        // Returns rather than breaks, as the line after the switch would drop the selection again.
        case Key::SELECT_ALL: m_allSelected = length > 0; return;
        case Key::COPY:
        case Key::CUT:
            if (m_allSelected) Input::SetClipboard(m_text);
            if (m_allSelected && key == Key::CUT) SetText("");
            return;
        // With everything selected, left and right go to the start and the end of the text instead
        // of stepping by one.
        case Key::LEFT: m_caret = m_allSelected ? 0 : std::max(m_caret - 1, 0); break;
        case Key::RIGHT: m_caret = m_allSelected ? length : std::min(m_caret + 1, length); break;
        case Key::HOME: m_caret = 0; break;
        case Key::END: m_caret = length; break;
    }
    m_allSelected = false;
}

void TextInput::Insert(const std::string& typed) {
    // Typing over a selection starts from empty text, which also brings the caret to 0 below.
    std::u32string text = m_allSelected ? U"" : Utf::ToUtf32(m_text);
    m_caret = std::min(m_caret, int(text.size()));
    for (const char32_t character : Utf::ToUtf32(typed)) {
        if (m_characterLimit > 0 && int(text.size()) >= m_characterLimit) break;
        // Each character is judged against the text built so far, so a paste follows the same
        // rules as typing: in a NAME field "ann lee" becomes "Ann Lee". The caret moves past each
        // admitted character.
        if (const char32_t admitted = Admit(character, text)) text.insert(text.begin() + m_caret++, admitted);
    }
    m_blinkStart = Time::UnscaledNow();
    SetText(Utf::FromUtf32(text));
}

void TextInput::Erase(int index) {
    if (m_allSelected) return SetText("");
    std::u32string text = Utf::ToUtf32(m_text);
    if (index < 0 || index >= int(text.size())) return;
    // Backspace passes the index before the caret and so moves it back; delete passes the caret
    // itself, which stays.
    m_caret = index;
    SetText(Utf::FromUtf32(text.erase(index, 1)));
}

char32_t TextInput::Admit(char32_t character, const std::u32string& text) const {
    // Refuses control characters for every content type, so line breaks and tabs in a paste are
    // dropped.
    if (character < ' ' || character == 0x7f) return 0;
    // The start of the text counts as following a space: a first letter becomes a capital, and a
    // space, hyphen or apostrophe is refused there.
    const char32_t before = m_caret > 0 ? text[m_caret - 1] : U' ';
    switch (m_contentType) {
        case InputContentType::STANDARD: return character;
        case InputContentType::ALPHANUMERIC:
            return Utf::IsLetter(character) || Utf::IsNumber(character) ? character : 0;
        case InputContentType::INTEGER: return character >= '0' && character <= '9' ? character : 0;
        case InputContentType::NAME:
            if (Utf::IsLetter(character)) return before == ' ' ? Capital(character) : character;
            const bool joins = character == ' ' || character == '-' || character == '\'';
            return joins && Utf::IsLetter(before) ? character : 0;
    }
    return 0;
}

void TextInput::Raise(const Event<const std::string&>& event, const NamedActions& actions) {
    // A copy, because a handler of the event may change m_text, and the named actions should get
    // the same text.
    const std::string text = m_text;
    event(text);
    actions.Invoke(text);
}

void TextInput::Show() {
    if (!m_label) return;
    const std::u32string composing = IsFocused() ? Utf::ToUtf32(Input::Composition()) : U"";
    // The composition is only displayed at the caret; it does not enter m_text, yet it is enough
    // to hide the placeholder.
    const std::u32string shown = Utf::ToUtf32(m_text).insert(m_caret, composing);
    m_label->SetRichText(false);
    m_label->SetWrap(false);
    m_label->SetText(Utf::FromUtf32(shown));
    if (m_placeholder) m_placeholder->SetEnabled(shown.empty());

    if (IsFocused()) {
        ShowCaret(m_caret + int(composing.size()));
    } else if (m_caretImage) {
        m_caretImage->SetEnabled(false);
    }
}

// One image, made when first needed, serves as both caret and selection. Without a selection both
// ends are the same point, and the reach widens it to a bar: at font size 20 it is 3 wide and 22
// high.
void TextInput::ShowCaret(int index) {
    if (!m_caretImage) {
        m_caretImage = SceneObject::Create("caret", m_label->Owner())->AddComponent<Image>();
        m_caretImage->SetRaycastTarget(false);
        m_caretImage->RectTransform()->SetAnchors({0, 0}, {0, 0});
    }
    const TextLayout& layout = m_label->Layout();
    const float em = layout.FontSize();
    const Vec2 from = layout.CaretPosition(m_allSelected ? 0 : index);
    const Vec2 to = layout.CaretPosition(m_allSelected ? m_label->CharacterCount() : index);
    const Vec2 middle(0, TextLayout::CAP_HEIGHT / 2 * em), reach(CARET_WIDTH / 2, em * 0.55f);
    m_caretImage->RectTransform()->SetOffsets(from + middle - reach, to + middle + reach);
    m_caretImage->SetColor(m_allSelected ? SELECTION_COLOR : m_label->GetColor());
    // A selection does not blink. The caret shows for the first 0.6 of each period, so resetting
    // m_blinkStart makes it visible at once.
    m_caretImage->SetEnabled(m_allSelected ||
                             Math::Repeat(Time::UnscaledNow() - m_blinkStart, BLINK_PERIOD) < BLINK_PERIOD * 0.6f);
}
