#pragma once

#include <string>

#include "engine/core/Delegate.h"

/// Where the engine's systems join the frame, in the order they run. Around them the frame goes:
///
///     INPUT, posted tasks, start hooks
///     each fixed step: FixedUpdate, fixed sequences, PHYSICS
///     POINTER_EVENTS, Update, sequences, tweens, LateUpdate, late sequences
///     deferred destruction, EFFECTS, LAYOUT, AUDIO, DRAW
///     sequences waiting for the end of the frame, END, scene change, release of memory
enum class FramePhase { INPUT, PHYSICS, POINTER_EVENTS, EFFECTS, LAYOUT, AUDIO, DRAW, END };

/// Gives a system its turn in every frame. Declare one in the system's .cpp file:
///
///     const FrameHook s_step(FramePhase::PHYSICS, [] { World().Step(); });
class FrameHook {
public:
    FrameHook(FramePhase phase, void (*run)());
};

/// The frame loop. Whoever hosts it (the window, or a test) mounts the content, loads a scene and calls `Frame`.
namespace Engine {

/// Runs one frame that lasted `realSeconds`. Without `draw` the DRAW phase is left out.
void Frame(double realSeconds, bool draw = true);

/// Tells every component, and then `FocusChanged`, if this is a change.
void SetFocus(bool focused);
bool HasFocus();
Event<bool>& FocusChanged();

/// Asks the host to stop calling `Frame`.
void RequestQuit();
bool QuitRequested();
/// Asks the host to stop because the game cannot go on, and to say why: `Application::Run` then throws the reason.
void Stop(std::string reason);
/// Empty unless `Stop` was called.
const std::string& StopReason();

/// Tells every component that the program quits, destroys the scene, finishes the workers' tasks, unloads and unmounts
/// all content and runs every reset hook. Afterwards the engine is as it was at launch.
void Shutdown();

}  // namespace Engine
