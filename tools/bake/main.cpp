/*
 * Runs one of three commands picked from the arguments: a contact sheet, a server folder or a
 * bake. A bake compares a fingerprint of its inputs with the stamp in the output folder, and stops
 * there if they match. Otherwise it bakes the root content, then each bundle, and writes the new
 * stamp only when both succeeded.
 */
#include <fmt/format.h>

#include "bake/Bakery.h"
#include "bake/Bundle.h"
#include "bake/Cache.h"
#include "bake/ServerContent.h"
#include "bake/Stages.h"
#include "bake/art/ContactSheet.h"

namespace {

constexpr const char* USAGE = R"(Usage:
  bake SOURCE OUTPUT              Bakes a content folder. Its bundles go to OUTPUT/../bundles.
  bake --sheet OUT.png PREFIX...  Draws the sprites of ./content whose names start with a prefix.
  bake --server SOURCE BUNDLES OUTPUT  Prepares the local server's folder, with the bundles of BUNDLES.
)";

/// Changes whenever a source file or the baker does.
std::string Fingerprint(const fs::path& source) {
    std::string listing;
    const auto list = [&](const fs::path& file) {
        listing += fmt::format("{} {} {}\n", file.string(), fs::file_size(file),
                               fs::last_write_time(file).time_since_epoch().count());
    };
    // Linux's link to the running program, so a rebuilt baker changes the hash even when the
    // content has not.
    list("/proc/self/exe");
    for (const fs::path& file : Files::Below(source)) list(source / file);
    return Files::Hash(listing);
}

bool BakeRoot(const fs::path& source, const fs::path& output) {
    Bakery bakery(source, output);
    // The longest jobs go first.
    Stages::Video(bakery);
    Stages::Music(bakery);
    Stages::Art(bakery);
    Stages::Sound(bakery);
    Stages::Copy(bakery);
    bakery.RunJobs();
    return bakery.Finish();
}

// Each direct subfolder is baked apart and then zipped: bundles/.unpacked/NAME becomes
// bundles/NAME.zip. A missing source folder counts as success.
bool BakeBundles(const fs::path& source, const fs::path& output) {
    if (!fs::is_directory(source)) return true;
    bool succeeded = true;
    for (const auto& entry : fs::directory_iterator(source)) {
        if (!entry.is_directory()) continue;
        const std::string name = entry.path().filename();
        const fs::path unpacked = output / ".unpacked" / name;
        if (BakeRoot(entry.path(), unpacked)) {
            PackBundle(unpacked, output / (name + ".zip"));
        } else {
            // The other bundles still bake, so that one run reports on all of them.
            succeeded = false;
        }
    }
    return succeeded;
}

bool Bake(const fs::path& source, const fs::path& output) {
    const fs::path stamp = output / ".stamp";
    const std::string fingerprint = Fingerprint(source);
    if (fs::exists(stamp) && Files::Read(stamp) == fingerprint) return true;

    // Whatever is not baked gets removed from the output, so it must be a folder of the baker's own.
    if (!fs::exists(stamp) && !Files::Below(output).empty()) {
        throw std::runtime_error(output.string() + " holds files that were not baked");
    }
    // Takes the old fingerprint away before the output changes, so a bake that breaks off is not
    // taken for a finished one. It also marks the folder as the baker's own for the next run.
    Files::Write(stamp, "");
    const bool rootBaked = BakeRoot(source, output);
    // The bundles stand first in the condition so that they bake even after the root has failed.
    if (!BakeBundles(source / "bundles", output.parent_path() / "bundles") || !rootBaked) return false;
    // This fingerprint dates from before the bake, so a file edited meanwhile causes another bake
    // next time.
    Files::Write(stamp, fingerprint);
    Cache::Prune();
    return true;
}

}  // namespace

int main(int argc, char** argv) try {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() >= 3 && arguments[0] == "--sheet") {
        DrawContactSheet("content/art", {arguments.begin() + 2, arguments.end()}, arguments[1]);
        return 0;
    }
    if (arguments.size() == 4 && arguments[0] == "--server") {
        return BakeServerContent(arguments[1], arguments[2], arguments[3]) ? 0 : 1;
    }
    if (arguments.size() == 2 && !arguments[0].starts_with('-')) {
        // A relative "out" has an empty parent path. Made absolute, /work/out puts the bundles in
        // /work/bundles.
        return Bake(arguments[0], fs::weakly_canonical(fs::absolute(arguments[1]))) ? 0 : 1;
    }
    fmt::print(stderr, "{}", USAGE);
    return 2;
} catch (const std::exception& failure) {
    fmt::print(stderr, "bake: error: {}\n", failure.what());
    return 1;
}
