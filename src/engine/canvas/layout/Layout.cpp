/*
 * Sizes and arranges the rectangles below a root. `Run` gathers the objects that have an enabled
 * fitter or group, then handles them axis by axis. `PreferredSize` answers what a fitter should
 * make of its rectangle.
 */
#include "engine/canvas/layout/Layout.h"

#include <deque>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/layout/ContentSizeFitter.h"
#include "engine/canvas/layout/LayoutElement.h"
#include "engine/canvas/layout/LayoutGroup.h"

namespace {

template <class T>
Ref<T> EnabledOn(const SceneObject& object) {
    const Ref<T> component = object.GetComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}

/// An object that takes part in layout.
struct Controller {
    Ref<RectTransform> rect;
    Ref<ContentSizeFitter> fitter;
    Ref<LayoutGroup> group;
};

void Gather(SceneObject& object, std::vector<Controller>& controllers) {
    const Ref<ContentSizeFitter> fitter = EnabledOn<ContentSizeFitter>(object);
    const Ref<LayoutGroup> group = EnabledOn<LayoutGroup>(object);
    // Added before its children, so a parent is sized and arranged before what lies inside it.
    if (fitter || group) controllers.push_back({RectTransform::Of(&object), fitter, group});
    for (SceneObject* child : object.Children()) {
        if (child->ActiveSelf()) Gather(*child, controllers);
    }
}

void Run(SceneObject& root, bool force) {
    // Kept from frame to frame, so that laying out allocates nothing. A layout begun within another has a list of its
    // own, and the deque keeps the outer one where it is.
    static std::deque<std::vector<Controller>> s_lists;
    static size_t s_depth = 0;
    struct Borrowed {
        std::vector<Controller>& list;
        Borrowed() : list(s_depth < s_lists.size() ? s_lists[s_depth] : s_lists.emplace_back()) { ++s_depth; }
        ~Borrowed() {
            // Clearing keeps the vector's capacity for the next run at this depth.
            list.clear();
            --s_depth;
        }
    } borrowed;
    std::vector<Controller>& controllers = borrowed.list;

    Gather(root, controllers);
    // Widths are settled throughout before any height, because a label's preferred height depends
    // on the width that it has by then.
    for (int axis = 0; axis < 2; ++axis) {
        for (const auto& [rect, fitter, group] : controllers) {
            // The fitter goes first, so that the group arranges its children in the new size.
            if (fitter && fitter->Fits(axis)) rect->SetSizeAlong(axis, Layout::PreferredSize(*rect, axis));
            if (group) group->Arrange(axis, force);
        }
    }
}

}  // namespace

void Layout::ForceRebuild(Ref<RectTransform> root) {
    if (root) Run(*root->Owner(), true);
}

// Unlike `ForceRebuild`, this needs a root that is not null.
void Layout::Update(Ref<SceneObject> root) { Run(*root, false); }

float Layout::PreferredSize(const RectTransform& rect, int axis) {
    const SceneObject& object = *rect.Owner();
    const Ref<LayoutElement> element = EnabledOn<LayoutElement>(object);
    float size = element ? element->PreferredAlong(axis) : -1;
    // Below zero means no wish. The layout element is asked first, then the group, and the graphic
    // only if there is no enabled group; failing these, the present size stands.
    if (size < 0) {
        if (const Ref<LayoutGroup> group = EnabledOn<LayoutGroup>(object)) {
            size = group->PreferredAlong(axis);
        } else if (const Ref<Graphic> graphic = EnabledOn<Graphic>(object)) {
            size = graphic->PreferredAlong(axis);
        }
    }
    if (size < 0) size = rect.Size()[axis];
    // The minimum holds over whichever source gave the size: a wish of 40 with a minimum of 60
    // gives 60.
    return element ? std::max(size, element->MinAlong(axis)) : size;
}
