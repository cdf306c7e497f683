/*
 * Runs one screen's hints. Init gathers the hints below the panel and sets the drawing order;
 * ShowHint then hides whatever is up, sets the darkness and hands over to the hint. Showing and
 * hiding also set two flags on the game's shared UI, so a hint put up or taken down around the
 * panel would leave them and the darkness out of step. Lookups read the list that Init fills and
 * find nothing before it.
 */
#include "game/ui/hints/UIHintsPanel.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Image.h"
#include "framework/host/GameOrvex.h"
#include "game/ui/UI.h"
#include "game/ui/hints/UIHint.h"

REGISTER_TYPE(UIHintsPanel);

namespace {

// A component without a canvas of its own is passed over.
void SortCanvasOf(const Component& component, int order) {
    const Ref<Canvas> canvas = component.GetComponent<Canvas>();
    if (!canvas) return;
    canvas->SetSortingLayerName(UiScreenLegacy::UI_LAYER);
    canvas->SetSortingOrder(order);
}

void TellUi(bool showingHint, bool ignoreBackKey) {
    const Ref<UI> ui = GameOrvex::OrvexUI().As<UI>();
    ui->SetShowingHint(showingHint);
    ui->SetShouldIgnoreBackKey(ignoreBackKey);
}

}  // namespace

void UIHintsPanel::Describe(Fields& fields) {
    Component::Describe(fields);
    fields.Required("m_darkness", m_darkness);
}

void UIHintsPanel::Init() {
    m_hints = GetComponentsInChildren<UIHint>(true);
    SortCanvasOf(*this, PANEL_ORDER);
    SortCanvasOf(*m_darkness, DARKNESS_ORDER);
}

Ref<UIHint> UIHintsPanel::Find(const std::string& id) const {
    for (const Ref<UIHint>& hint : m_hints) {
        if (hint->Name() == id) return hint;
    }
    return nullptr;
}

// Logs a miss but still returns null, so callers must check.
Ref<UIHint> UIHintsPanel::Require(const std::string& id) const {
    const Ref<UIHint> hint = Find(id);
    if (!hint) Log::Error("Hint {} not found on screen {}", id, Owner()->Parent()->Name());
    return hint;
}

Ref<UIHint> UIHintsPanel::ShowHint(const std::string& id, Ref<RectTransform> highlight) {
    // This comes before the lookup: an unknown id still takes down the hint that was up.
    HideAllHints();
    const Ref<UIHint> hint = Require(id);
    if (!hint) return nullptr;
    TellUi(true, true);
    m_darkness->Owner()->SetActive(hint->ShowDarkness());
    // Without a highlight the hint keeps the list it has, such as one set through
    // SetHintHighlight.
    if (highlight) hint->SetHighlightedObjects({highlight});
    return hint->Show(this);
}

void UIHintsPanel::HideHint(const std::string& id) {
    bool anotherIsShowing = false;
    for (const Ref<UIHint>& hint : m_hints) {
        if (hint->IsShowing() && hint->Name() == id) hint->Hide();
        anotherIsShowing |= hint->IsShowing();
    }
    m_darkness->Owner()->SetActive(false);
    TellUi(anotherIsShowing, false);
}

void UIHintsPanel::HideAllHints() {
    for (const Ref<UIHint>& hint : m_hints) {
        if (hint->IsShowing()) hint->Hide();
    }
    m_darkness->Owner()->SetActive(false);
    TellUi(false, false);
}

void UIHintsPanel::SetHintHighlight(const std::string& id, std::vector<Ref<RectTransform>> highlights) {
    if (const Ref<UIHint> hint = Require(id)) hint->SetHighlightedObjects(std::move(highlights));
}
