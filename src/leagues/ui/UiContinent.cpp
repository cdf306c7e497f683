/*
 * Titles one continent's block and fits its height to its rows of flags.
 */
#include "leagues/ui/UiContinent.h"

#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/layout/LayoutElement.h"
#include "leagues/ui/UiFlagButton.h"

REGISTER_TYPE(UiContinent);

void UiContinent::Describe(Fields& fields) {
    fields.Required("layout", m_layout);
    fields.Required("title", m_title);
    fields.Required("flagButtonTemplate", m_flagButtonTemplate);
}

void UiContinent::Init(const std::string& term, int numRows) {
    m_title->SetTerm(term);
    // Three rows need 80 * 3 + 10 * 2 + 70 = 330.
    m_layout->SetPreferredHeight(HeightFor(numRows));
    m_flagButtonTemplate->Owner()->SetActive(false);
}
