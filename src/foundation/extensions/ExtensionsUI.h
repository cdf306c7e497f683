#pragma once

#include <optional>

#include "engine/tween/Tween.h"

class Graphic;
class RectTransform;
class ScrollView;

/// Measuring, scrolling and fading on the canvas.
namespace ExtensionsUI {

/// The lower corner and the larger size on each axis, which need not enclose both.
Rect Combine(const Rect& rect, const Rect& other);
/// The object's own rectangle, combined with `start` if given. Despite the name, its children do not count.
Rect GetBoundsOfChildrenUI(Ref<SceneObject> transform, std::optional<Rect> start = std::nullopt);

/// Scrolls so that a child of the content is as near to the middle of the view as it can be.
void FocusOnRectTransform(Ref<ScrollView> scrollView, Ref<RectTransform> focus);
/// The same over a time that grows with the distance, up to `maxDistance`, which must be positive.
Sequence CoFocusOnRectTransform(Ref<ScrollView> scrollView, Ref<RectTransform> focus, float minMoveTime,
                                float maxMoveTime, float maxDistance);

/// For labels and images.
Tween TweenAlpha(Ref<Graphic> graphic, float value, float time);

}  // namespace ExtensionsUI

namespace ExtensionsColor {

void SetAlpha(Ref<Graphic> graphic, float a);

}  // namespace ExtensionsColor
