#include "journeys/harness/InterfaceSight.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/layout/LayoutGroup.h"
#include "engine/canvas/pointer/EventSystem.h"
#include "engine/scene/Scene.h"
#include "engine/text/TextLayout.h"

namespace {

constexpr float FAINTEST_ALPHA = 0.05f;
/// In units of the canvas at its own scale: smaller letters are a squint on a phone.
constexpr float SMALLEST_READABLE_SIZE = 24;

/// How much larger a unit of the label is than one of its outermost canvas.
float ScaleOnCanvas(const Label& label) {
    const Ref<Canvas> canvas = label.RectTransform()->RootCanvas();
    const float canvasScale = canvas ? std::abs(canvas->Owner()->LossyScale().y) : 1;
    return canvasScale > 0 ? std::abs(label.Owner()->LossyScale().y) / canvasScale : 1;
}

/// The text had to shrink further than letters may be shrunk. One that was written smaller may not shrink at all, and
/// one that names its own smallest size may shrink as far as that.
bool ShrankTooFar(const Label& label, const TextLayout& layout) {
    constexpr float SLACK = 0.5f;
    const float scale = ScaleOnCanvas(label);
    const float floor = label.MinFontSize() > 0 ? label.MinFontSize() * scale
                                                : std::min(SMALLEST_READABLE_SIZE, label.FontSize() * scale);
    return layout.FontSize() * scale < floor - SLACK;
}

/// A row or grid of like buttons reads as one set only while their words stand at one size: one shrunk to under this
/// share of the size its neighbours show is the odd one out.
constexpr float NEIGHBOURS_SHARE = 0.85f;

/// The labels shown on the buttons of one layout group, by their place within the cell and their written size, each
/// with the size it is shown at.
using Neighbourhood =
    std::map<std::tuple<const SceneObject*, std::string, float>, std::vector<std::pair<Ref<Label>, float>>>;

bool IsButton(const SceneObject& object) { return object.GetInterface<PointerHandler>() != nullptr; }

void AddToNeighbourhood(Neighbourhood& neighbourhood, const Ref<Label>& label) {
    std::string place;
    for (Ref<SceneObject> cell = label->Owner(); cell && cell->Parent(); cell = cell->Parent()) {
        if (cell->Parent()->GetComponent<LayoutGroup>()) {
            // A button that pops in, pops out or is held grows and shrinks with its words: they are set against the
            // others' at the button's own size, and one that has shrunk to nothing is not shown.
            const float cellScale = std::abs(cell->LocalScale().y);
            if (cell != label->Owner() && IsButton(*cell) && cellScale > 0.01f) {
                neighbourhood[{cell->Parent().Get(), place, label->FontSize()}].emplace_back(
                    label, label->Layout().FontSize() * ScaleOnCanvas(*label) / cellScale);
            }
            return;
        }
        place.insert(0, "/").insert(0, cell->Name());
    }
}

}  // namespace

namespace InterfaceSight {

std::optional<Rect> ScreenBox(const SceneObject& object) {
    const Ref<RectTransform> rect = object.GetComponent<RectTransform>();
    return rect && rect->RootCanvas() ? std::optional(rect->ScreenRect()) : std::nullopt;
}

bool IsShown(Ref<SceneObject> object) {
    const Ref<Canvas> canvas = object->GetComponentInParent<Canvas>();
    return !canvas || (canvas->IsShown() && CanvasGroup::EffectOn(object).alpha >= FAINTEST_ALPHA);
}

Ref<SceneObject> TopAt(Vec2 position) {
    for (const RaycastResult& hit : EventSystem::RaycastAll(position)) {
        if (hit.tag != "IgnoreClicks") return hit.object;
    }
    return nullptr;
}

Ref<SceneObject> ClickTargetAt(Vec2 position) { return EventSystem::ClickTargetAt(position); }

bool TakesClicks(const SceneObject& object) { return IsButton(object); }

std::string TextIn(const SceneObject& object) {
    const Ref<Label> label = object.GetComponentInChildren<Label>();
    return label ? label->Text() : "";
}

std::optional<std::string> Spill(const Label& label) {
    constexpr float SLACK = 1;
    const Vec2 room = label.RectTransform()->Size();
    if (label.Text().empty() || room.x <= 0 || room.y <= 0) return std::nullopt;
    const TextLayout& layout = label.Layout();
    const Vec2 used = layout.Max() - layout.Min();
    // The air above the first line and below the last may hang over.
    const float air = (TextLayout::LINE_HEIGHT - 1) * layout.FontSize();
    bool spills = used.x > room.x + SLACK || used.y - air > room.y + SLACK || layout.SplitsWord();
    const std::vector<TextLayout::Cell>& cells = layout.Cells();
    for (size_t i = 1; i < cells.size(); ++i) {
        const bool startsLine = cells[i].pen.y != cells[i - 1].pen.y && cells[i - 1].character.code != '\n';
        if (startsLine && !cells[i].mayStartLine) spills = true;
    }
    if (spills) return label.Owner()->Name() + ": " + label.Text();
    if (ShrankTooFar(label, layout)) {
        return fmt::format("{}: {} (shrunk to {:.0f})", label.Owner()->Name(), label.Text(),
                           layout.FontSize() * ScaleOnCanvas(label));
    }
    return std::nullopt;
}

std::vector<std::string> SpillingLabels() {
    std::vector<std::string> spilling;
    Neighbourhood neighbourhood;
    for (const Ref<Label>& label : Scene::FindComponents<Label>()) {
        if (!IsShown(label->Owner()) || label->Text().empty()) continue;
        if (std::optional<std::string> spill = Spill(*label)) spilling.push_back(std::move(*spill));
        AddToNeighbourhood(neighbourhood, label);
    }
    for (const auto& [where, labels] : neighbourhood) {
        float largest = 0;
        for (const auto& [label, size] : labels) largest = std::max(largest, size);
        for (const auto& [label, size] : labels) {
            if (size < largest * NEIGHBOURS_SHARE) {
                spilling.push_back(fmt::format("{}: {} (shrunk to {:.0f} beside {:.0f})", label->Owner()->Name(),
                                               label->Text(), size, largest));
            }
        }
    }
    return spilling;
}

}  // namespace InterfaceSight
