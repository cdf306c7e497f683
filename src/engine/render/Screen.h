#pragma once

#include "engine/core/Delegate.h"
#include "engine/core/Math.h"
#include "engine/render/Bitmap.h"

enum class DeviceOrientation { PORTRAIT, PORTRAIT_UPSIDE_DOWN, LANDSCAPE_LEFT, LANDSCAPE_RIGHT, FACE_DOWN };

/// The picture that the player sees. It is drawn at the render resolution, which is the window's size in pixels
/// unless the game lowers it, and is then stretched over the window. Screen positions everywhere in the game are
/// pixels of the render resolution, from the bottom left corner. Without a window the screen is 540 by 960.
namespace Screen {

/// What the window knows about itself and its display.
struct Display {
    int width = 540;  ///< Pixels.
    int height = 960;
    float dpi = 160.0f;
    bool fullScreen = false;
    DeviceOrientation orientation = DeviceOrientation::PORTRAIT;

    bool operator==(const Display&) const = default;
};

int Width();
int Height();
Vec2 Size();
/// The part that no notch or system bar covers: on a desktop, all of it.
Rect SafeArea();

/// The pixels of the phone's screen that the window stands for (`Window::PhoneScreen`), whatever the render resolution.
int NativeWidth();
int NativeHeight();
float Dpi();
bool IsFullScreen();
DeviceOrientation Orientation();
/// The device is held on its side, as a phone turned to landscape. A desktop window of whatever shape is not: its
/// player shapes the window, not the device.
bool IsHeldSideways();

/// Takes effect at once. When the window's size changes later, the resolution keeps its proportion to it.
void SetResolution(int width, int height);

/// A desktop window takes whatever shape the player gives it, so this is only remembered.
bool IsLandscapeAllowed();
void SetLandscapeAllowed(bool allowed);

/// Raised before a frame's updates when the window has changed size; not by SetResolution.
Event<>& OnResized();

/// The last frame drawn, opaque.
Bitmap Capture();

/// For the window, and for tests in its place.
void SetDisplay(const Display& display);

}  // namespace Screen
