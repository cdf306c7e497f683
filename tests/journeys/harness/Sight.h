#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class Bitmap;

/// The scene as a player has it: what can be seen, and what a finger would land on.
namespace Sight {

/// The active objects that a journey's path names, in the order of the tree.
std::vector<Ref<SceneObject>> Match(const std::string& path);

/// In pixels: round its rectangle if it is part of the interface, else round what it and its children draw.
Rect ScreenBox(const SceneObject& object);
bool IsVisible(SceneObject& object);
/// The share, 0 to 1, of a screen rectangle (in pixels, counted up from the bottom) that is nearly white in a
/// picture of the screen, as a speech bubble is: one drawn behind something, or covered, shows little of it.
float PaleShare(const Bitmap& shot, const Rect& area);
/// The share of a screen rectangle that is nearly black, darker than the water's own ground (#0b0826) ever is: a
/// hole in the picture, where something is drawn as a dark shape rather than as light.
float BlackShare(const Bitmap& shot, const Rect& area);
/// The faint stars that a picture shows in dark water: how many, and the widest, the narrowest and the middle one of
/// them, each as its width over its height. A star is a pixel brighter than all about it, with dark water all round it;
/// its width and height are the runs through it, across and up, that stay over half way from the water to its
/// brightest. Only the stars whose water lies in `area` (in pixels, counted up from the bottom) count, if one is given.
struct StarShapes {
    int count = 0;
    float widest = 0, narrowest = 0, middle = 0;
};

StarShapes StarShapesOf(const Bitmap& picture, const std::optional<Rect>& area = std::nullopt);

/// Where to touch the first of the objects that can be reached.
std::optional<Vec2> TouchPoint(const std::vector<Ref<SceneObject>>& objects);
/// Why none of them can be.
std::string Explain(const std::vector<Ref<SceneObject>>& objects);

std::string ListTappable();

}  // namespace Sight
