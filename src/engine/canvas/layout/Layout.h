#pragma once

#include "engine/core/Ref.h"

class RectTransform;
class SceneObject;

/// Runs size fitters and layout groups: first all widths, then all heights, because a text's height follows its width.
/// Shown canvases are laid out before each frame is drawn.
namespace Layout {

/// Lays out everything active at and below a rectangle now, so that sizes and positions can be read.
void ForceRebuild(Ref<RectTransform> root);
/// The same, but leaves alone the children of groups in which nothing has changed, so that they can be animated.
void Update(Ref<SceneObject> root);
/// What an object's layout element, group or graphic asks for, in that order; else the size that it has.
float PreferredSize(const RectTransform& rect, int axis);

}  // namespace Layout
