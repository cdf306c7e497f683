/*
 * Measures how far each pixel of a coverage image lies from the shape and from the space around
 * it, then averages the difference over blocks of pixels into a smaller grey image. Distances stay
 * squared until the averaging, which lets one sweep along the columns and another along the rows
 * find the nearest source in two dimensions.
 */
#include "engine/text/DistanceField.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float FAR_AWAY = 1e12f;

/// Spreads squared distances along one row or column, as the lower envelope of a parabola per cell.
class LineSweep {
public:
    // The spare start leaves room for the end marker when each cell of the longest line is a
    // source.
    explicit LineSweep(int longest) : m_values(longest), m_starts(longest + 1), m_sources(longest) {}

    void Run(float* line, int count, int stride) {
        float* values = m_values.data();
        float* starts = m_starts.data();
        int* sources = m_sources.data();
        for (int i = 0; i < count; ++i) values[i] = line[i * stride];

        int last = -1;
        for (int i = 0; i < count; ++i) {
            if (values[i] >= FAR_AWAY) continue;
            float crossing = -FAR_AWAY;
            // A source whose stretch would begin at or after the crossing is beaten everywhere and
            // dropped. Two zeros at cells 0 and 4 cross at 16 / 8 = 2.
            for (; last >= 0; --last) {
                const int source = sources[last];
                crossing = (values[i] - values[source] + float(i * i - source * source)) / float(2 * (i - source));
                if (crossing > starts[last]) break;
            }
            sources[++last] = i;
            starts[last] = last == 0 ? -FAR_AWAY : crossing;
        }
        // Without a source the line keeps its FAR_AWAY values, which a later sweep skips.
        if (last < 0) return;

        starts[last + 1] = FAR_AWAY;
        for (int i = 0, k = 0; i < count; ++i) {
            while (starts[k + 1] < float(i)) ++k;
            line[i * stride] = values[sources[k]] + float((i - sources[k]) * (i - sources[k]));
        }
    }

private:
    std::vector<float> m_values;
    std::vector<float> m_starts;
    std::vector<int> m_sources;
};

/// Each pixel's squared distance to the shape, or to the space around it. Partial coverage places the edge.
std::vector<float> SquaredDistances(const GreyImage& image, bool toShape) {
    std::vector<float> grid(image.pixels.size());
    for (size_t i = 0; i < grid.size(); ++i) {
        const int covered = toShape ? image.pixels[i] : 255 - image.pixels[i];
        // Coverage from one half up gives 0; a value of 51 gives 0.5 - 0.2 = 0.3, squared to 0.09.
        const float gap = std::max(0.0f, 0.5f - float(covered) / 255.0f);
        grid[i] = covered == 0 ? FAR_AWAY : gap * gap;
    }
    LineSweep sweep(std::max(image.width, image.height));
    for (int x = 0; x < image.width; ++x) sweep.Run(&grid[x], image.height, image.width);
    for (int y = 0; y < image.height; ++y) sweep.Run(&grid[y * image.width], image.width, 1);
    return grid;
}

}  // namespace

GreyImage MakeDistanceField(const GreyImage& coverage, int reduction, float spread) {
    const std::vector<float> outside = SquaredDistances(coverage, true);
    const std::vector<float> inside = SquaredDistances(coverage, false);

    GreyImage field{coverage.width / reduction, coverage.height / reduction};
    field.pixels.reserve(field.width * field.height);
    // Averages the samples and converts source pixels to pixels of the result. With reduction 4
    // and spread 2 the factor is 1 / 256, so 16 samples lying 8 pixels inside add 128 / 256 = 0.5
    // and reach white.
    const float toUnit = 0.5f / (spread * float(reduction * reduction * reduction));
    for (int y = 0; y < field.height; ++y) {
        for (int x = 0; x < field.width; ++x) {
            float sum = 0;
            for (int sample = 0; sample < reduction * reduction; ++sample) {
                const int i =
                    (y * reduction + sample / reduction) * coverage.width + x * reduction + sample % reduction;
                sum += std::sqrt(inside[i]) - std::sqrt(outside[i]);
            }
            field.pixels.push_back(uint8_t(std::lround(std::clamp(0.5f + sum * toUnit, 0.0f, 1.0f) * 255.0f)));
        }
    }
    return field;
}
