#pragma once

#include <functional>
#include <string_view>
#include <vector>

/// One "name value" line of `./test bench`. To add one, declare it in a .cpp file of this folder:
///
///     const Figure s_figure("save_ms", [] { Prepare(); return Figure::MedianMilliseconds(Save); });
///
/// Each is measured on a fresh engine, with the game's content mounted and a GL context.
struct Figure {
    /// Lower ranks come first, and equal ones in order of name.
    Figure(std::string_view name, double (*measure)(), int rank = 1);

    static std::vector<Figure>& All();
    /// Calls `work` a few times to warm up, and then `runs` times against the clock. With BENCH_SHOTS set to a folder,
    /// the screen after the last run is written there as `<figure>.png`, so that a change that should not alter the
    /// picture can be checked byte for byte. BENCH_FRAMES sets another number of runs.
    static double MedianMilliseconds(const std::function<void()>& work, int runs = 200);
    /// A frame of 1/60 s, once the workers have handed over what they hold. With the game's clock following the
    /// frames, as it does while a figure is measured, every process of the same figure then plays the same frames.
    static void Frame(bool draw = true);
    /// Ends a timed frame as the game's window does, which presents by swapping and never waits for the GPU to finish:
    /// the frame's drawing is fenced and sent on, and the fence of the frame before it is waited for, so that the GPU
    /// works on one frame while the next one is prepared.
    static void Present();
    /// Waits until the GPU has done all it was asked: the screen holds the last frame, and no fence is left.
    static void Settle();
    /// The figure being measured.
    static std::string_view& Current();

    std::string_view name;
    double (*measure)();
    int rank;
};
