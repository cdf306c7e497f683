#pragma once

#include <string>

#include "engine/scene/Component.h"

class Label;
class LayoutElement;
class UiFlagButton;

/// A block of the flag picker: the continent's title and its flags, four to a row.
class UiContinent : public Component {
public:
    static constexpr float TITLE_HEIGHT = 70;
    static constexpr float BUTTON_HEIGHT = 80;
    static constexpr float SPACING = 10;

    void Describe(Fields& fields) override;
    void Init(const std::string& term, int numRows);
    /// The block's height for that many rows of flags.
    static float HeightFor(int numRows) { return BUTTON_HEIGHT * numRows + SPACING * (numRows - 1) + TITLE_HEIGHT; }

    Ref<UiFlagButton> FlagButtonTemplate() const { return m_flagButtonTemplate; }

private:
    Ref<LayoutElement> m_layout;
    Ref<Label> m_title;
    Ref<UiFlagButton> m_flagButtonTemplate;
};
