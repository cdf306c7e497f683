#pragma once

#include <functional>

/// The rumble of a connected game controller: on the desktop, what stands in for a phone's vibrator. A controller is
/// taken up when it is plugged in and let go when it is pulled out, as the window hears of it; the first one that can
/// rumble is used. Main thread only.
namespace Rumble {

/// Starts listening for controllers. Without the subsystem there are none, and nothing rumbles.
void Start();
void Stop();
/// Looks again at what is plugged in; the window calls it when a controller comes or goes.
void Refresh();
/// Whether a controller that can rumble is connected.
bool Available();
/// Both motors at a strength of 0 to 1 for that long; 0 ms stops them.
void Play(int milliseconds, float strength);

/// Plugs in a made-up controller, with motors that report each strength they are set to (0 to 1, low and high), or
/// without motors. Gives its number for `PullOut`, or -1 when none could be made.
int PlugInStandIn(std::function<void(float low, float high)> motors);
void PullOut(int standIn);

}  // namespace Rumble
