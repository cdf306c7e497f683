/*
 * Queues one job for each file that goes into the output unchanged, plus one for all fonts. The
 * folder table decides a file's kind and name; the job then reads, stores and registers it.
 */
#include "bake/Bakery.h"
#include "bake/Stages.h"

namespace {

struct CopiedFolder {
    const char* folder;
    const char* kind;
    bool hasAreas;  ///< The first subfolder only sorts the files and is no part of their names.
};

constexpr CopiedFolder FOLDERS[] = {
    {"templates", "template", true}, {"data", "data", true},         {"text", "terms", false},
    {"shaders", "shader", false},    {"textures", "texture", false},
};

std::string ResourceName(const CopiedFolder& folder, const fs::path& file) {
    const std::string name = Files::WithoutExtension(file);
    // With areas, "units/tank.json" becomes "tank" and "units/heavy/tank.json" becomes
    // "heavy/tank". A file outside any subfolder keeps its name, since npos + 1 is 0.
    return folder.hasAreas ? name.substr(name.find('/') + 1) : name;
}

void CopyFonts(Bakery& bakery) {
    const Json fonts = ParseJson(Files::Read(bakery.Source() / "fonts.json"));
    for (const auto& [name, installed] : fonts.items()) {
        const fs::path path = installed.get<std::string>();
        const std::string file = "fonts/" + path.filename().string();
        bakery.Put(file, Files::Read(path));
        bakery.Add("font", name, {{"file", file}}, "fonts.json");
    }
}

}  // namespace

void Stages::Copy(Bakery& bakery) {
    for (const CopiedFolder& folder : FOLDERS) {
        for (const fs::path& file : Files::Below(bakery.Source() / folder.folder)) {
            const fs::path origin = folder.folder / file;
            // The job runs after this loop has ended, so the paths are copied; the folder may be a
            // reference because the table is static.
            bakery.Queue(origin, [&bakery, &folder, file, origin] {
                const std::string bytes = Files::Read(bakery.Source() / origin);
                // Parsed only so that a syntax error fails the job; the original bytes are stored,
                // comments included.
                if (file.extension() == ".json") ParseJson(bytes);
                bakery.Put(origin, bytes);
                bakery.Add(folder.kind, ResourceName(folder, file), {{"file", origin.string()}}, origin);
            });
        }
    }
    if (fs::exists(bakery.Source() / "fonts.json")) bakery.Queue("fonts.json", [&bakery] { CopyFonts(bakery); });
}
