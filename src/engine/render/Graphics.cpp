/*
 * Holds the drawing state that the whole process shares. The screen target is made when first
 * asked for, and everything else is a plain value that others set and read.
 */
#include "engine/render/Graphics.h"

#include <epoxy/gl.h>

#include <memory>

#include "engine/core/ResetHook.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"

namespace {

bool s_available = false;
Graphics::Work s_work = Graphics::Work::ALL;
std::unique_ptr<RenderTexture> s_screenTarget;
long long s_drawCalls = 0;

// Availability and the draw call count are left out, so a shutdown changes neither.
const ResetHook s_reset(
    [] {
        s_work = Graphics::Work::ALL;
        s_screenTarget.reset();
    },
    ResetScope::SHUTDOWN);

}  // namespace

namespace Graphics {

bool IsAvailable() { return s_available; }
void SetAvailable(bool available) { s_available = available; }
Work CurrentWork() { return s_work; }
void SetWork(Work work) { s_work = work; }

RenderTexture& ScreenTarget() {
    // A new size replaces the target, so a reference from an earlier call does not outlast a
    // resize.
    if (!s_screenTarget || s_screenTarget->Size() != Screen::Size()) {
        s_screenTarget = std::make_unique<RenderTexture>(Screen::Width(), Screen::Height());
    }
    return *s_screenTarget;
}

void Finish() {
    if (s_available) glFinish();
}

long long DrawCalls() { return s_drawCalls; }
void CountDrawCall() { ++s_drawCalls; }

}  // namespace Graphics
