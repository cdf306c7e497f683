#pragma once

class RenderTexture;

/// The state of drawing as a whole. Without a GL context the engine runs all the same and draws nothing.
namespace Graphics {

/// How much a frame asks of the GPU. Tests turn it down to run faster.
enum class Work {
    NONE,       ///< Only cameras that somebody is waiting on. Compute dispatches are dropped.
    OFFSCREEN,  ///< Compute, and cameras that draw into textures.
    ALL,
};

bool IsAvailable();
/// For the window: called after it has made its context, and before it destroys it.
void SetAvailable(bool available);

Work CurrentWork();
void SetWork(Work work);

/// What cameras without a target draw into, at the screen's render resolution.
RenderTexture& ScreenTarget();
/// Waits until the GPU has done all that it was asked.
void Finish();

/// Draw calls made since launch; the difference over a frame is that frame's count.
long long DrawCalls();
void CountDrawCall();

}  // namespace Graphics
