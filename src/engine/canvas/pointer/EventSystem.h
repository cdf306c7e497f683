#pragma once

#include <string>
#include <vector>

#include "engine/canvas/pointer/PointerEvent.h"

class Graphic;

struct RaycastResult {
    Ref<SceneObject> object;
    Ref<Graphic> graphic;
    std::string tag;  ///< The object's.
};

/// Turns the primary pointer into events for the interface, at the start of each frame.
namespace EventSystem {

/// Every raycast target under a screen position, the foremost first.
std::vector<RaycastResult> RaycastAll(Vec2 screenPosition);
/// The same at the event's position, into a list that the caller keeps and reuses.
void RaycastAll(const PointerEvent& eventData, std::vector<RaycastResult>& results);
/// The object that a tap at this position would click, if any.
Ref<SceneObject> ClickTargetAt(Vec2 screenPosition);

/// While it is off, nothing is delivered; a press in progress ends without a click.
bool IsEnabled();
void SetEnabled(bool enabled);

/// For the frame loop.
void Update();

}  // namespace EventSystem
