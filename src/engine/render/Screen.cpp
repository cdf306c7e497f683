/*
 * Keeps one display record, one render resolution and the scale between them in a state shared by
 * the whole namespace. SetDisplay takes in the display's measures, SetResolution takes the wanted
 * resolution, and the getters read the state directly. SetResolution derives the scale, and
 * SetDisplay applies it to find a new resolution when the display's size changes.
 */
#include "engine/render/Screen.h"

#include "engine/core/ResetHook.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace {

struct State {
    Screen::Display display;
    // Must stay below display: members are initialised in order of declaration, and this one reads
    // its size.
    Vec2Int resolution{display.width, display.height};
    float scale = 1.0f;  ///< Render pixels to a window pixel.
    bool landscapeAllowed = false;
    Event<> onResized;
};

State s_state;
const ResetHook s_reset([] { s_state = {}; }, ResetScope::SHUTDOWN);

// The game measures the screen when it starts, and must find it as it did the first time.
const ResetHook s_restart([] { Screen::SetResolution(Screen::NativeWidth(), Screen::NativeHeight()); });

}  // namespace

namespace Screen {

int Width() { return s_state.resolution.x; }
int Height() { return s_state.resolution.y; }
Vec2 Size() { return s_state.resolution; }
Rect SafeArea() { return Rect::FromMinMax({}, Size()); }

int NativeWidth() { return s_state.display.width; }
int NativeHeight() { return s_state.display.height; }
float Dpi() { return s_state.display.dpi; }
bool IsFullScreen() { return s_state.display.fullScreen; }
DeviceOrientation Orientation() { return s_state.display.orientation; }
bool IsHeldSideways() {
    return Orientation() == DeviceOrientation::LANDSCAPE_LEFT || Orientation() == DeviceOrientation::LANDSCAPE_RIGHT;
}

bool IsLandscapeAllowed() { return s_state.landscapeAllowed; }
void SetLandscapeAllowed(bool allowed) { s_state.landscapeAllowed = allowed; }
Event<>& OnResized() { return s_state.onResized; }

void SetResolution(int width, int height) {
    s_state.resolution = glm::max(Vec2Int(width, height), 1);
    // Taken from the widths alone, after the clamp to 1: a width of 270 on a display of 540 gives
    // 0.5.
    s_state.scale = float(Width()) / float(NativeWidth());
}

Bitmap Capture() {
    Bitmap picture = Graphics::ScreenTarget().ReadPixels();
    picture.MakeOpaque();
    return picture;
}

void SetDisplay(const Display& display) {
    // A minimised window may report no size at all.
    if (display.width <= 0 || display.height <= 0) return;

    // Compared before the assignment below, since NativeWidth and NativeHeight read the record
    // that it replaces.
    const bool resized = display.width != NativeWidth() || display.height != NativeHeight();
    s_state.display = display;
    if (!resized) return;

    // A scale of 0.5 turns a display of 1080 by 1920 into 540 by 960. The scale itself stays as it
    // was, so rounding does not add up over many resizes. Listeners run after this and so read the
    // new size.
    s_state.resolution = glm::max(Vec2Int(glm::round(Vec2(display.width, display.height) * s_state.scale)), 1);
    s_state.onResized();
}

}  // namespace Screen
