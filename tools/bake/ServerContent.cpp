/*
 * Fills the server folder file by file, reporting a failure and going on so that one run shows
 * them all, then copies the bundles.
 */
#include "bake/ServerContent.h"

#include <fmt/format.h>

#include "bake/art/Drawings.h"

bool BakeServerContent(const fs::path& source, const fs::path& bundles, const fs::path& output) {
    bool succeeded = true;
    for (const fs::path& file : Files::Below(source)) {
        try {
            if (file.extension() != ".svg") {
                Files::Write(output / file, Files::Read(source / file));
                continue;
            }
            const std::vector<Drawing> drawings = RenderDrawings(source, file);
            // The PNG takes the SVG's name, so there is room for exactly one drawing.
            if (drawings.size() != 1) throw std::runtime_error("a picture for the server is one drawing");
            Files::Write(output / (Files::WithoutExtension(file) + ".png"), Files::Read(drawings.front().png));
        } catch (const std::exception& failure) {
            fmt::print(stderr, "{}: error: {}\n", (source / file).string(), failure.what());
            succeeded = false;
        }
    }
    for (const fs::path& file : Files::Below(bundles)) {
        // Takes "game.zip" but not "old/game.zip". These copies are outside the try block, so a
        // failure here goes to the caller.
        if (file.extension() == ".zip" && !file.has_parent_path()) {
            Files::Write(output / "bundles" / file, Files::Read(bundles / file));
        }
    }
    return succeeded;
}
