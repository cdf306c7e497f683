/*
 * Walks a canvas's objects depth first, handing each one's graphic to the subclass before its
 * children. The state is passed by value, so what a group or raycaster changes reaches the objects
 * below but not the siblings.
 */
#include "engine/canvas/CanvasWalk.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectMask.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/pointer/GraphicRaycaster.h"

REGISTER_TYPE(RectMask);
REGISTER_TYPE(GraphicRaycaster);

void CanvasWalk::Run(const Canvas& canvas) {
    m_canvas = &canvas;
    const Ref<GraphicRaycaster> raycaster = canvas.GetComponentInParent<GraphicRaycaster>();
    // Starts from the parent's effect because Walk applies the canvas object's own group; starting
    // at the object would count it twice.
    Walk(*canvas.Owner(), {CanvasGroup::EffectOn(canvas.Owner()->Parent()), !raycaster || raycaster->Enabled()});
}

void CanvasWalk::Walk(const SceneObject& object, State state) {
    Graphic* graphic = nullptr;
    bool masks = false;
    // This runs for every object of every frame, and comparing types costs far less than casting.
    for (const auto& held : object.Components()) {
        Component& component = *held;
        const std::type_info* type = &typeid(component);
        if (type == &typeid(RectTransform)) continue;
        if (type == &typeid(Canvas)) {
            const auto& canvas = static_cast<Canvas&>(component);
            // A nested canvas that overrides sorting is left to a run of its own. The canvas being
            // walked is exempt, or its own run would end here.
            if (&canvas != m_canvas && (!canvas.Enabled() || canvas.OverrideSorting())) return;
        } else if (type == &typeid(GraphicRaycaster)) {
            // Handled ahead of the general enabled check, since a disabled raycaster has to switch
            // input off rather than be passed over.
            state.takesInput = component.Enabled();
        } else if (!component.Enabled()) {
            continue;
        } else if (type == &typeid(CanvasGroup)) {
            state.groups = static_cast<CanvasGroup&>(component).Within(state.groups);
        } else if (type == &typeid(RectMask)) {
            masks = true;
        } else if (!graphic) {
            graphic = dynamic_cast<Graphic*>(&component);
        }
    }
    if (!Wants(state)) return;
    // Comes before the mask is entered, so a mask does not cut the graphic on its own object.
    if (graphic) Visit(*graphic, state);

    const Ref<RectTransform> mask = masks ? object.GetComponent<RectTransform>() : nullptr;
    if (mask && !EnterMask(*mask)) return;
    for (const SceneObject* child : object.Children()) {
        if (child->ActiveSelf()) Walk(*child, state);
    }
    if (mask) LeaveMask();
}
