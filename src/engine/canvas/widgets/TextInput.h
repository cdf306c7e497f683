#pragma once

#include <string>

#include "engine/canvas/pointer/PointerEvent.h"
#include "engine/core/Delegate.h"
#include "engine/scene/Component.h"
#include "engine/scene/NamedActions.h"

class Image;
class Label;
enum class Key;

enum class InputContentType {
    STANDARD,
    NAME,  ///< Letters, single spaces, hyphens and apostrophes; each word starts with a capital.
    ALPHANUMERIC,
    INTEGER,
};

/// One line of text that the player types into its "label", which shrinks to hold it and never reads tags. A click
/// gives it the keyboard; Enter, the back key or a press elsewhere takes that away. The "placeholder" shows while it
/// is empty.
class TextInput : public Component, public PointerHandler {
public:
    void Describe(Fields& fields) override;

    /// The one that has the keyboard, if any.
    static Ref<TextInput> Focused();

    std::string Text() const;
    /// Cut to the limit, but not filtered by the content type, which is only for what the player types.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    /// 0 sets no limit.
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit) { m_characterLimit = limit; }
    void SetContentType(InputContentType type) { m_contentType = type; }
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    Ref<Label> TextLabel() const { return m_label; }
    Ref<Label> Placeholder() const { return m_placeholder; }
    int CaretPosition() const { return m_caret; }

    bool IsFocused() const { return Focused().Get() == this; }
    void Activate();
    void Deactivate();

    void OnPointerClick(const PointerEvent& event) override;

    // Content can name a method for each of these, as "onSelect" and so on. It is given the text.
    Event<const std::string&> OnSelect;
    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnSubmit;   ///< Enter.
    Event<const std::string&> OnEndEdit;  ///< The keyboard has gone, for whatever reason.
    Event<const std::string&> OnDeselect;

protected:
    void OnEnabled() override { Show(); }
    void OnDisabled() override { Deactivate(); }
    void Update() override;

private:
    void Press(Key key);
    void Insert(const std::string& typed);
    /// Erases the selection, or without one the character at `index`.
    void Erase(int index);
    /// The character as it would be entered at the caret, or zero if it is refused.
    char32_t Admit(char32_t character, const std::u32string& text) const;
    void Raise(const Event<const std::string&>& event, const NamedActions& actions);
    void Show();
    void ShowCaret(int index);

    Ref<Label> m_label;
    Ref<Label> m_placeholder;
    std::string m_text;
    int m_characterLimit = 0;
    InputContentType m_contentType = InputContentType::STANDARD;
    bool m_interactable = true;
    NamedActions m_onSelect, m_onValueChanged, m_onSubmit, m_onEndEdit, m_onDeselect;

    Ref<Image> m_caretImage;
    int m_caret = 0;  ///< Characters before it.
    bool m_allSelected = false;
    float m_blinkStart = 0;
};
