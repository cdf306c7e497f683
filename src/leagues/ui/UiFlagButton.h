/*
 * A button with a flag image on a tinted backing; its owner supplies the country and decides the
 * highlight.
 */
#pragma once

#include "engine/core/Color.h"
#include "ui/buttons/UIButton.h"

class Image;

/// One country in the flag picker.
class UiFlagButton : public UIButton {
public:
    static constexpr Color HIGHLIGHTED{1, 1, 1, 1};
    // Darker, bluish and slightly see-through.
    static constexpr Color DULL{0.3f, 0.4f, 0.6f, 0.8f};

    void Describe(Fields& fields) override;

    Ref<Image> Backing() const { return m_backing; }
    Ref<Image> Flag() const { return m_flag; }
    void Select();
    void Deselect();

    std::string m_code;  ///< Which country.

private:
    Ref<Image> m_backing;
    Ref<Image> m_flag;
};
