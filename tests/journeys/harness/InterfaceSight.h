#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Label;

/// What `Sight` needs to know about canvases.
namespace InterfaceSight {

/// Nothing for an object that is not part of the interface.
std::optional<Rect> ScreenBox(const SceneObject& object);
/// False under a canvas that is off or a group that has faded out.
bool IsShown(Ref<SceneObject> object);
/// The foremost part of the interface that stops the pointer at a screen position.
Ref<SceneObject> TopAt(Vec2 position);
/// What a tap at a screen position would click.
Ref<SceneObject> ClickTargetAt(Vec2 position);
bool TakesClicks(const SceneObject& object);
std::string TextIn(const SceneObject& object);
/// "name: text" for a label whose text, shrunk as far as it may be, still runs out of its rectangle or breaks a word
/// across two lines, or fits only in letters too small to read; nothing for one that holds its text.
std::optional<std::string> Spill(const Label& label);
/// The labels of shown canvases, scrolled into view or not, that spill, and those on a row or grid of buttons that had
/// to shrink well below the size that their neighbours show.
std::vector<std::string> SpillingLabels();

}  // namespace InterfaceSight
