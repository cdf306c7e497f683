#pragma once

#include <string>

#include "engine/render/Bitmap.h"

/// Drawing in tests, with no display.
namespace Shots {

/// Gives the process a GL context. Call it before anything that needs compute.
void StartGraphics();
/// Runs one frame with everything drawn, and gives the screen.
Bitmap Draw();
/// Writes build/shots/<name>.png. The name may have folders in it.
void Save(const Bitmap& picture, const std::string& name);

}  // namespace Shots
