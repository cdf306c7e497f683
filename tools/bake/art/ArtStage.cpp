#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "bake/Cache.h"
#include "bake/Stages.h"
#include "bake/art/Drawings.h"
#include "bake/art/Picture.h"

namespace {

constexpr int PAGE_SIZE = 2048;
constexpr int MARGIN = 4;  ///< Repeated edge pixels, so that filtering never reaches a neighbour.

struct Placed {
    Drawing drawing;
    int left = 0;
    int top = 0;
};

struct Page {
    std::vector<Placed> sprites;
    int width = 0;
    int height = 0;
};

/// The sprites of one top-level art folder, gathered from its files as they are rendered.
struct Atlas {
    std::string name;
    std::mutex mutex;
    std::vector<Drawing> drawings;
    size_t filesLeft = 0;
};

/// Fills shelves, tallest sprites first.
std::vector<Page> Pack(std::vector<Drawing> drawings) {
    std::ranges::sort(drawings, [](const Drawing& a, const Drawing& b) {
        return std::tie(b.height, a.name) < std::tie(a.height, b.name);
    });
    std::vector<Page> pages;
    int x = 0;
    int y = 0;
    for (Drawing& drawing : drawings) {
        const int width = drawing.width + 2 * MARGIN;
        const int height = drawing.height + 2 * MARGIN;
        if (x + width > PAGE_SIZE) {
            x = 0;
            y = pages.back().height;
        }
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
    for (const Placed& sprite : page.sprites) AddSprite(bakery, sprite, file);
}

void BakeFile(Bakery& bakery, Atlas& atlas, const fs::path& file) {
    std::vector<Drawing> drawings = RenderDrawings(bakery.Source() / "art", file);
    const std::scoped_lock lock(atlas.mutex);
    for (Drawing& drawing : drawings) {
        if (drawing.ownTexture) {
            const std::string png = bakery.PutCached("art/" + atlas.name, drawing.png);
            AddSprite(bakery, {drawing}, png);
            bakery.Add("texture", drawing.name,
                       {{"file", png}, {"wrap", drawing.entry["wrap"]}, {"premultiplied", true}}, "art" / file);
        } else {
            atlas.drawings.push_back(std::move(drawing));
        }
    }
    if (--atlas.filesLeft > 0) return;
    for (const Page& page : Pack(std::move(atlas.drawings))) {
        bakery.Queue("art/" + atlas.name, [&bakery, name = atlas.name, page] { BakePage(bakery, name, page); });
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
        ++atlas->filesLeft;
        bakery.Queue("art" / file, [&bakery, atlas, file] { BakeFile(bakery, *atlas, file); });
    }
}
