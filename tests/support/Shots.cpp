#include "support/Shots.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Engine.h"
#include "engine/assets/ContentSource.h"
#include "engine/render/Graphics.h"
#include "engine/render/Screen.h"
#include "engine/window/Window.h"

namespace Shots {

void StartGraphics() {
    if (Graphics::IsAvailable()) return;
    // Tests run side by side, so the software rasteriser should not start a thread for every core in each of them.
    setenv("LP_NUM_THREADS", "2", 0);
    Window::EnsureOffscreenContext();
}

Bitmap Draw() {
    StartGraphics();
    const Graphics::Work before = Graphics::CurrentWork();
    Graphics::SetWork(Graphics::Work::ALL);
    Engine::Frame(1.0 / 60);
    Graphics::SetWork(before);
    return Screen::Capture();
}

void Save(const Bitmap& picture, const std::string& name) {
    const std::filesystem::path file = FolderContent::BesideExecutable("../shots") / (name + ".png");
    std::filesystem::create_directories(file.parent_path());
    EXPECT_TRUE(picture.SavePng(file)) << "cannot write " << file;
}

}  // namespace Shots
