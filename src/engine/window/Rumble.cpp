/*
 * Keeps at most one open controller that can rumble and sends strengths to it. `Start` brings up
 * SDL's controller subsystem and `Refresh` picks the device; until then `Play` does nothing.
 * Made-up controllers go through SDL as virtual joysticks, so the same search finds them, and
 * their motors call back into a function kept here.
 */
#include "engine/window/Rumble.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/core/Log.h"

namespace {

bool s_started = false;
SDL_GameController* s_controller = nullptr;

bool CanRumble(SDL_GameController* controller) { return controller && SDL_GameControllerHasRumble(controller); }

/// The motors of each made-up controller, by its device index at the time it was made.
std::map<int, std::function<void(float, float)>> s_standIns;

int SDLCALL StandInRumble(void* userdata, Uint16 low, Uint16 high) {
    const auto found = s_standIns.find(static_cast<int>(reinterpret_cast<intptr_t>(userdata)));
    if (found != s_standIns.end() && found->second) found->second(float(low) / 0xFFFF, float(high) / 0xFFFF);
    return 0;
}

}  // namespace

namespace Rumble {

void Start() {
    // One start is matched by one quit in `Stop`, as SDL counts the users of a subsystem.
    if (s_started) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info("No game controllers: {}", SDL_GetError());
        return;
    }
    s_started = true;
    Refresh();
}

void Stop() {
    if (!s_started) return;
    // The controller has to be closed while its subsystem still runs.
    if (s_controller) SDL_GameControllerClose(s_controller);
    s_controller = nullptr;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    s_started = false;
}

void Refresh() {
    if (!s_started) return;
    // A controller that was pulled out is let go first, so that the search below can find another
    // in the same call.
    if (s_controller && !SDL_GameControllerGetAttached(s_controller)) {
        SDL_GameControllerClose(s_controller);
        s_controller = nullptr;
    }
    if (s_controller) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (CanRumble(controller)) {
            s_controller = controller;
            Log::Info("Buzzing through the controller {}", SDL_GameControllerName(controller));
            return;
        }
        if (controller) SDL_GameControllerClose(controller);
    }
}

bool Available() { return s_started && s_controller && SDL_GameControllerGetAttached(s_controller); }

void Play(int milliseconds, float strength) {
    if (!Available()) return;
    // Half strength gives 32767 of 65535. Values outside 0 to 1 are clamped, as the conversion
    // would not hold them.
    const auto motor = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    // A negative time becomes 0, which stops the motors; as an unsigned number it would be a very
    // long one.
    const int duration = std::max(milliseconds, 0);
    SDL_GameControllerRumble(s_controller, duration ? motor : 0, duration ? motor : 0, static_cast<Uint32>(duration));
}

int PlugInStandIn(std::function<void(float low, float high)> motors) {
    static int made = 0;
    // The key is a count from 1, not the device index, because the description needs it before
    // attaching gives the index.
    const int key = ++made;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Stand-in controller";
    desc.userdata = reinterpret_cast<void*>(static_cast<intptr_t>(key));
    // Without this callback SDL reports no rumble, and `Refresh` passes the controller over.
    if (motors) desc.Rumble = StandInRumble;
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) return -1;
    // Stored before `Refresh`, which may take up the new controller, so its motors can be found
    // from the first `Play`.
    s_standIns[key] = std::move(motors);
    Refresh();
    return device;
}

void PullOut(int standIn) {
    if (standIn < 0) return;
    SDL_JoystickDetachVirtual(standIn);
    Refresh();
}

}  // namespace Rumble
