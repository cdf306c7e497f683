/*
 * Measures rectangles, scrolls a view to a child at once or over several frames, and fades
 * graphics. Both ways of scrolling first build a ScrollAxis, which reduces the view to the one
 * axis it scrolls on and turns the child's place into a normalized scroll position.
 */
#include "foundation/extensions/ExtensionsUI.h"

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/widgets/ScrollView.h"

namespace ExtensionsUI {

namespace {

/// A scroll view along the axis that it scrolls on.
struct ScrollAxis {
    Ref<ScrollView> view;
    bool isHorizontal = false;
    float viewSize = 0.0f;
    float contentSize = 0.0f;

    static std::optional<ScrollAxis> Of(Ref<ScrollView> view) {
        const Ref<RectTransform> rect = view->GetComponent<RectTransform>();
        if (!rect) {
            Log::Error("The scroll view {} has no rectangle", view->Name());
            return std::nullopt;
        }
        // A view that scrolls both ways is treated as horizontal.
        const int axis = view->Horizontal() ? 0 : 1;
        return ScrollAxis{view, axis == 0, rect->Size()[axis], view->Content()->Size()[axis]};
    }

    float Position() const {
        return isHorizontal ? view->HorizontalNormalizedPosition() : view->VerticalNormalizedPosition();
    }

    void SetPosition(float position) const {
        isHorizontal ? view->SetHorizontalNormalizedPosition(position) : view->SetVerticalNormalizedPosition(position);
    }

    // Expects the child's anchored position to count from the content's left or top edge. With a
    // view of 100 and content of 500, a child 50 along gives progress 0, one at 250 gives 0.5 and
    // one at 450 gives 1. Vertically, y points up and position 1 is the top, so both the
    // coordinate and the result are flipped.
    float PositionOf(const RectTransform& focus) const {
        const float along = isHorizontal ? focus.AnchoredPosition().x : -focus.AnchoredPosition().y;
        const float progress = Math::InverseLerp(viewSize / 2.0f, contentSize - viewSize / 2.0f, along);
        return isHorizontal ? progress : 1.0f - progress;
    }
};

}  // namespace

Rect Combine(const Rect& rect, const Rect& other) {
    return {std::min(rect.x, other.x), std::min(rect.y, other.y), std::max(rect.width, other.width),
            std::max(rect.height, other.height)};
}

Rect GetBoundsOfChildrenUI(Ref<SceneObject> transform, std::optional<Rect> start) {
    if (const Ref<RectTransform> own = transform->GetComponent<RectTransform>()) {
        return start ? Combine(*start, own->Rect()) : own->Rect();
    }
    // Without a rectangle of its own the object adds nothing to `start`; its position is used only
    // when there is no `start`.
    return start.value_or(Rect{transform->Position().x, transform->Position().y});
}

void FocusOnRectTransform(Ref<ScrollView> scrollView, Ref<RectTransform> focus) {
    if (const auto axis = ScrollAxis::Of(scrollView)) axis->SetPosition(axis->PositionOf(*focus));
}

Sequence CoFocusOnRectTransform(Ref<ScrollView> scrollView, Ref<RectTransform> focus, float minMoveTime,
                                float maxMoveTime, float maxDistance) {
    const auto axis = ScrollAxis::Of(scrollView);
    // When the content is smaller than the view there is nothing to scroll, and the bounds in
    // PositionOf would change places.
    if (!axis || axis->viewSize > axis->contentSize) co_return;

    const float start = axis->Position();
    const float target = axis->PositionOf(*focus);
    // The normalized distance is turned back into content units first. With times 0.2 to 1,
    // content of 500 and maxDistance 1000, a move of 0.5 covers 250, a quarter of the maximum, and
    // takes 0.4.
    const float duration =
        Math::Lerp(minMoveTime, maxMoveTime, std::abs(target - start) * axis->contentSize / maxDistance);
    for (float progress = 0.0f; progress < 1.0f; progress += Time::Delta() / duration) {
        axis->SetPosition(Easing::Between(EaseType::IN_OUT_CUBIC, start, target, progress));
        co_await NextFrame();
        // The view can be destroyed during the wait, and the axis refers to the same view, so it
        // is tested before it is used again.
        if (!scrollView) co_return;
    }
    // The loop ends without showing progress 1, so the exact target is set here.
    axis->SetPosition(target);
}

Tween TweenAlpha(Ref<Graphic> graphic, float value, float time) { return Tween::Alpha(graphic, value, time); }

}  // namespace ExtensionsUI

void ExtensionsColor::SetAlpha(Ref<Graphic> graphic, float a) { graphic->SetAlpha(a); }
