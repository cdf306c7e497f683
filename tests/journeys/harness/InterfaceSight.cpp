#include "journeys/harness/InterfaceSight.h"

// PENDING: canvases. Until they exist, journeys see only the world.
namespace InterfaceSight {

std::optional<Rect> ScreenBox(const SceneObject&) { return std::nullopt; }
bool IsShown(Ref<SceneObject>) { return true; }
Ref<SceneObject> TopAt(Vec2) { return nullptr; }
Ref<SceneObject> ClickTargetAt(Vec2) { return nullptr; }
bool TakesClicks(const SceneObject&) { return false; }
std::string TextIn(const SceneObject&) { return ""; }

}  // namespace InterfaceSight
