#include "bench/Figure.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/core/Tasks.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"

Figure::Figure(std::string_view name, double (*measure)(), int rank) : name(name), measure(measure), rank(rank) {
    All().push_back(*this);
}

std::vector<Figure>& Figure::All() {
    static std::vector<Figure> figures;
    return figures;
}

std::string_view& Figure::Current() {
    static std::string_view name;
    return name;
}

void Figure::Frame(bool draw) {
    Tasks::WaitUntilIdle();
    Engine::Frame(1.0 / 60, draw);
}

double Figure::MedianMilliseconds(const std::function<void()>& work, int runs) {
    for (int i = 0; i <= runs / 10; ++i) work();

    std::vector<double> times(runs);
    for (double& time : times) {
        const auto start = std::chrono::steady_clock::now();
        work();
        time = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    if (const char* folder = std::getenv("BENCH_SHOTS")) {
        const std::filesystem::path file = std::filesystem::path(folder) / fmt::format("{}.png", Current());
        if (!Screen::Capture().SavePng(file)) fmt::print(stderr, "cannot write {}\n", file.string());
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}
