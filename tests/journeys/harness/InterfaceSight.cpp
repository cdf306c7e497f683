#include "journeys/harness/InterfaceSight.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/canvas/pointer/EventSystem.h"

namespace {

constexpr float FAINTEST_ALPHA = 0.05f;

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

bool TakesClicks(const SceneObject& object) { return object.GetInterface<PointerHandler>() != nullptr; }

std::string TextIn(const SceneObject& object) {
    const Ref<Label> label = object.GetComponentInChildren<Label>();
    return label ? label->Text() : "";
}

}  // namespace InterfaceSight
