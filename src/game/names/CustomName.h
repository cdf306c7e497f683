#pragma once

#include <string>

#include "engine/scene/Component.h"

class Label;
class TextInput;

/// On a name field of a card or a set's page: the player types a new name for the thing, and a blank field shows
/// its own name again. Only letters, digits and spaces are kept, in any script.
class CustomName : public Component {
public:
    enum class NameType { SET_NAME = 0, FISH_NAME = 1, DECO_NAME = 2 };

    void Describe(Fields& fields) override;

    void OnClicked(const std::string& text);
    void OnValueChanged(const std::string& input);
    void OnDeselect(const std::string& text);
    void OnSetNameEntered(const std::string& text);

    /// Without the characters that are neither letters, digits nor white space.
    static std::string Filter(const std::string& input);

protected:
    void OnCreated() override;

private:
    /// The term of the thing's own name.
    std::string DefaultName() const;
    /// The name a field that was left blank shows again: for a fish, that of the fish chosen at home.
    std::string RestoredName() const;

    NameType m_nameType = NameType::SET_NAME;
    Ref<SceneObject> m_placeholderTextObject;
    Ref<Label> m_mainTextObject;
    Ref<TextInput> m_inputField;
};
