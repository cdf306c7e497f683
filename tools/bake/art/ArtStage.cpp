/*
 * Turns SVG files into sprites on shared atlas pages, in two rounds of jobs. The first renders
 * each file and gathers its drawings in the atlas of its top-level folder; the job that finishes
 * an atlas's last file packs it and queues a second job for each page. Those jobs paste the page,
 * or find it in the cache, and name its sprites in the manifest. Drawings with a texture of their
 * own skip the packing. Country flags from the system join the "Flags" atlas in the same way.
 */
#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <pugixml.hpp>
#include <sstream>

#include "bake/Cache.h"
#include "bake/Stages.h"
#include "bake/art/Drawings.h"
#include "bake/art/Picture.h"

namespace {

constexpr int MARGIN = 4;  ///< Repeated edge pixels, so that filtering never reaches a neighbour.
/// Pages just large enough for the largest sprite. A page is uploaded whole as soon as one of its sprites is drawn, so
/// that smaller pages keep less art that is not on the screen in memory.
constexpr int PAGE_SIZE = LARGEST_IN_ATLAS + 2 * MARGIN;

// The position is that of the drawing itself, inside its margin. Left at 0, 0 it also describes a
// drawing that fills its own texture.
struct Placed {
    Drawing drawing;
    int left = 0;
    int top = 0;
};

// The size is the part in use, margins included, and can be smaller than PAGE_SIZE.
struct Page {
    std::vector<Placed> sprites;
    int width = 0;
    int height = 0;
};

/// The sprites of one top-level art folder, gathered from its files as they are rendered.
struct Atlas {
    std::string name;
    // Guards the drawings and the countdown once jobs are running.
    std::mutex mutex;
    std::vector<Drawing> drawings;
    size_t filesLeft = 0;
};

/// Fills shelves sheet by sheet, tallest sprites first, so that the sprites of one file, which are mostly shown
/// together, share as few pages as they can.
std::vector<Page> Pack(std::vector<Drawing> drawings) {
    // Drawings arrive in whatever order the threads finish. Sorting down to the name gives the
    // same layout each run, and so the same cache key. The swapped heights put the tallest first.
    std::ranges::sort(drawings, [](const Drawing& a, const Drawing& b) {
        return std::tie(a.sheet, b.height, a.name) < std::tie(b.sheet, a.height, b.name);
    });
    std::vector<Page> pages;
    int x = 0;
    int y = 0;
    for (Drawing& drawing : drawings) {
        // A drawing 100 wide takes up 108, with 4 on either side.
        const int width = drawing.width + 2 * MARGIN;
        const int height = drawing.height + 2 * MARGIN;
        // Starts a new shelf below everything on the page. No drawing may be wider than
        // LARGEST_IN_ATLAS: the first one would otherwise get here with no page to ask.
        if (x + width > PAGE_SIZE) {
            x = 0;
            y = pages.back().height;
        }
        // This can also happen in mid-shelf, when the next sheet begins with a taller sprite than
        // the shelf has room for.
        if (pages.empty() || y + height > PAGE_SIZE) {
            pages.emplace_back();
            x = y = 0;
        }
        Page& page = pages.back();
        page.sprites.push_back({std::move(drawing), x + MARGIN, y + MARGIN});
        x += width;
        page.width = std::max(page.width, x);
        page.height = std::max(page.height, y + height);
    }
    return pages;
}

void AddSprite(Bakery& bakery, const Placed& sprite, const std::string& file) {
    Json entry = sprite.drawing.entry;
    entry["file"] = file;
    entry["rect"] = {sprite.left, sprite.top, sprite.drawing.width, sprite.drawing.height};
    bakery.Add("sprite", sprite.drawing.name, std::move(entry), "art/" + sprite.drawing.name);
}

void BakePage(Bakery& bakery, const std::string& atlas, const Page& page) {
    // The cache key. It holds the paths and positions of the drawings and not their pixels, so a
    // changed drawing must come with a changed path. Whatever else affects the page's pixels
    // belongs in here too, as the margin does.
    std::string layout = fmt::format("page with margin {}\n", MARGIN);
    for (const Placed& sprite : page.sprites) {
        layout += fmt::format("{} {} {}\n", sprite.drawing.png.string(), sprite.left, sprite.top);
    }
    const fs::path folder = Cache::Get(layout, [&](const fs::path& draft) {
        Picture picture(page.width, page.height);
        for (const Placed& sprite : page.sprites) {
            picture.Paste(Picture::FromPng(sprite.drawing.png), sprite.left, sprite.top, MARGIN);
        }
        picture.SavePng(draft / "page.png");
    });
    const std::string file = bakery.PutCached("art/" + atlas, folder / "page.png");
    // Done outside the callback, which does not run when the page is already cached.
    for (const Placed& sprite : page.sprites) AddSprite(bakery, sprite, file);
}

void AddDrawings(Bakery& bakery, Atlas& atlas, const fs::path& file, std::vector<Drawing> drawings) {
    // Held while calling the bakery, which takes its own mutex inside this one. The bakery never
    // calls out with its mutex held, so the order cannot reverse.
    const std::scoped_lock lock(atlas.mutex);
    for (Drawing& drawing : drawings) {
        if (drawing.ownTexture) {
            const std::string png = bakery.PutCached("art/" + atlas.name, drawing.png);
            // Passes a copy, as the drawing is still needed for the texture entry below.
            AddSprite(bakery, {drawing}, png);
            Json texture = {{"file", png}, {"wrap", drawing.entry["wrap"]}, {"premultiplied", true}};
            if (drawing.entry.contains("mips")) texture["mips"] = drawing.entry["mips"];
            bakery.Add("texture", drawing.name, std::move(texture), "art" / file);
        } else {
            atlas.drawings.push_back(std::move(drawing));
        }
    }
    // With three files the count goes 2, 1, 0, and only the job that reaches 0 goes on to pack. A
    // file whose rendering throws never counts down, so its atlas is not packed; the bake has
    // failed by then anyway.
    if (--atlas.filesLeft > 0) return;
    for (const Page& page : Pack(std::move(atlas.drawings))) {
        // The page and the name are copied, because the packed pages are gone when the job runs in
        // the next round.
        bakery.Queue("art/" + atlas.name, [&bakery, name = atlas.name, page] { BakePage(bakery, name, page); });
    }
}

void BakeFile(Bakery& bakery, Atlas& atlas, const fs::path& file) {
    // Rendering happens before the atlas is locked, so files of one atlas render in parallel.
    AddDrawings(bakery, atlas, file, RenderDrawings(bakery.Source() / "art", file));
}

/// Debian's country flags, drawn into the same rounded card as our own "Flags/XX", with a gloss from the upper left.
std::string FlagCard(const fs::path& flagFile) {
    pugi::xml_document flag;
    if (!flag.load_file(flagFile.c_str())) throw std::runtime_error("unreadable flag " + flagFile.string());
    const pugi::xml_node source = flag.child("svg");
    std::string box = source.attribute("viewBox").as_string();
    // Without a viewBox the size serves as one: 900 by 600 gives "0 0 900 600".
    if (box.empty())
        box = fmt::format("0 0 {} {}", source.attribute("width").as_double(), source.attribute("height").as_double());

    pugi::xml_document card;
    pugi::xml_node svg = card.append_child("svg");
    svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    svg.append_attribute("xmlns:xlink") = "http://www.w3.org/1999/xlink";
    svg.append_attribute("width") = "64";
    svg.append_attribute("height") = "48";
    svg.append_attribute("viewBox") = "0 0 64 48";
    svg.append_attribute("data-scale") = "2";
    for (pugi::xml_attribute attribute : source.attributes()) {
        const std::string_view name = attribute.name();
        // Copied elements may use these prefixes, so their declarations must come along. xlink is
        // already declared above, and repeating an attribute is malformed XML.
        if (name.starts_with("xmlns:") && name != "xmlns:xlink")
            svg.append_attribute(attribute.name()) = attribute.value();
    }
    pugi::xml_document extras;
    extras.load_string(R"(<defs>
        <clipPath id="flagCardShape"><rect width="64" height="48" rx="6"/></clipPath>
        <linearGradient id="flagCardGloss" x2=".4" y2="1"><stop stop-color="#fff" stop-opacity=".35"/>
          <stop offset=".5" stop-color="#fff" stop-opacity="0"/><stop offset="1" stop-color="#1d1457" stop-opacity=".3"/></linearGradient>
      </defs>)");
    svg.append_copy(extras.first_child());
    pugi::xml_node clipped = svg.append_child("g");
    clipped.append_attribute("clip-path") = "url(#flagCardShape)";
    pugi::xml_node inner = clipped.append_child("svg");
    inner.append_attribute("width") = "64";
    inner.append_attribute("height") = "48";
    inner.append_attribute("viewBox") = box.c_str();
    // Stretches the flag to fill the card whatever its proportions.
    inner.append_attribute("preserveAspectRatio") = "none";
    for (pugi::xml_node child : source.children()) {
        // Editors' notes and metadata draw nothing.
        const std::string_view name = child.name();
        // A colon marks an element from another namespace, such as an editor's own settings.
        if (name != "metadata" && name.find(':') == std::string_view::npos) inner.append_copy(child);
    }
    pugi::xml_node gloss = clipped.append_child("rect");
    gloss.append_attribute("width") = "64";
    gloss.append_attribute("height") = "48";
    gloss.append_attribute("fill") = "url(#flagCardGloss)";
    // Painted last, so it lies over flag and gloss. The 2-wide stroke reaches 1 beyond its
    // rectangle, from 0 to 64 and 0 to 48, and its corner radius of 5 + 1 matches the clip's 6.
    pugi::xml_node rim = svg.append_child("rect");
    for (const auto& [name, value] : {std::pair{"x", "1"},
                                      {"y", "1"},
                                      {"width", "62"},
                                      {"height", "46"},
                                      {"rx", "5"},
                                      {"fill", "none"},
                                      {"stroke", "#1d1457"},
                                      {"stroke-opacity", ".45"},
                                      {"stroke-width", "2"}}) {
        rim.append_attribute(name) = value;
    }
    std::ostringstream text;
    card.save(text, "", pugi::format_raw);
    return text.str();
}

/// Flags of players' countries, named "Flags/" and the upper-case code, beside our own "Flags/XX" for the unknown.
void QueueCountryFlags(Bakery& bakery, std::map<std::string, std::shared_ptr<Atlas>>& atlases) {
    const fs::path folder = "/usr/share/iso-flags-svg/country-4x3";
    // The check for XX.svg also ensures that the caller has already created the "Flags" atlas;
    // looking it up would otherwise give a null pointer.
    if (!fs::exists(bakery.Source() / "art/Flags/XX.svg") || !fs::is_directory(folder)) return;
    const std::shared_ptr<Atlas>& atlas = atlases["Flags"];
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::string code = entry.path().stem().string();
        // Takes "de.svg" as "Flags/DE" and passes over longer names such as "gb-eng.svg".
        if (entry.path().extension() != ".svg" || code.size() != 2 || !std::ranges::all_of(code, ::islower)) continue;
        std::ranges::transform(code, code.begin(), ::toupper);
        if (code == "XX") continue;
        // Counted before any job runs, so the atlas waits for the system's flags as well as our
        // own.
        ++atlas->filesLeft;
        // The flag lies outside the source folder, so failures are reported under the drawing that
        // stands beside it.
        const fs::path origin = "Flags/XX.svg";
        bakery.Queue("art" / origin, [&bakery, atlas, code, flag = entry.path(), origin] {
            AddDrawings(bakery, *atlas, origin, RenderDrawingText("Flags/" + code, FlagCard(flag)));
        });
    }
}

}  // namespace

void Stages::Art(Bakery& bakery) {
    std::map<std::string, std::shared_ptr<Atlas>> atlases;
    for (const fs::path& file : Files::Below(bakery.Source() / "art")) {
        if (file.extension() != ".svg") continue;
        const std::string name = file.has_parent_path() ? file.begin()->string() : "loose";
        std::shared_ptr<Atlas>& atlas = atlases[name];
        if (!atlas) atlas = std::make_shared<Atlas>();
        atlas->name = name;
        // Queue only stores the job, so the count needs no lock here, but it must be complete
        // before RunJobs starts.
        ++atlas->filesLeft;
        // Each job shares ownership of its atlas, since the map is gone when this function
        // returns.
        bakery.Queue("art" / file, [&bakery, atlas, file] { BakeFile(bakery, *atlas, file); });
    }
    // Must follow the loop, which creates the atlas that the flags join.
    QueueCountryFlags(bakery, atlases);
}
