/*
 * Finds the drawings whose names begin with given prefixes and lays them out as a captioned grid
 * in one PNG. Files are narrowed by path, rendered, and then each drawing's own name is tested.
 * The grid's cell size follows from the number found, so the search finishes before the sheet is
 * created. Cells share one cairo context, and the save and restore round each undo its offset,
 * clip and scale.
 */
#include "bake/art/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "bake/art/Drawings.h"
#include "bake/art/Picture.h"

namespace {

constexpr int SHEET_WIDTH = 1600;
constexpr int CAPTION_HEIGHT = 18;
constexpr int GAP = 6;

std::vector<Drawing> FindDrawings(const fs::path& artFolder, const std::vector<std::string>& prefixes) {
    std::vector<Drawing> found;
    for (const fs::path& file : Files::Below(artFolder)) {
        const std::string stem = Files::WithoutExtension(file);
        // Tested both ways, because a drawing's name can be longer than its file's: for the file
        // "ui/icons", both "ui/ic" and "ui/icons/star" let it through to the stricter test below.
        const auto mayHold = [&](const std::string& p) { return stem.starts_with(p) || p.starts_with(stem); };
        if (file.extension() != ".svg" || std::ranges::none_of(prefixes, mayHold)) continue;
        try {
            for (const Drawing& drawing : RenderDrawings(artFolder, file)) {
                const auto names = [&](const std::string& prefix) { return drawing.name.starts_with(prefix); };
                if (std::ranges::any_of(prefixes, names)) found.push_back(drawing);
            }
        } catch (const std::exception& failure) {
            throw std::runtime_error((artFolder / file).string() + ": " + failure.what());
        }
    }
    return found;
}

void DrawCell(cairo_t* cairo, const Drawing& drawing, int size) {
    cairo_rectangle(cairo, GAP / 2.0, 0, size - GAP, size + CAPTION_HEIGHT);
    cairo_clip(cairo);

    // A name that is too long loses its start, which its neighbours share.
    cairo_text_extents_t extents;
    cairo_set_font_size(cairo, 12);
    cairo_text_extents(cairo, drawing.name.c_str(), &extents);
    // With a size of 266, a name 100 wide starts at 83, centred; one 300 wide starts at -40, so
    // that it ends at 260 and the clip cuts its start.
    cairo_move_to(cairo, std::min((size - extents.x_advance) / 2, size - GAP - extents.x_advance), size + 11);
    cairo_set_source_rgb(cairo, 0.7, 0.68, 0.9);
    cairo_show_text(cairo, drawing.name.c_str());

    Picture picture = Picture::FromPng(drawing.png);
    std::ranges::transform(picture.pixels, picture.pixels.begin(), SwapRedAndBlue);
    cairo_surface_t* image =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, picture.width, picture.height, picture.width * 4);
    // Only ever shrinks: with a size of 266, a longer side of 512 is scaled by 254 / 512.
    const double scale = std::min(1.0, double(size - 2 * GAP) / std::max(picture.width, picture.height));
    cairo_translate(cairo, size / 2.0, size / 2.0);
    cairo_scale(cairo, scale, scale);
    cairo_set_source_surface(cairo, image, -picture.width / 2.0, -picture.height / 2.0);
    cairo_paint(cairo);
    // The context keeps the image as its source until the caller restores it, so finishing
    // detaches it from the pixels before `picture` frees them.
    cairo_surface_finish(image);
    cairo_surface_destroy(image);
}

}  // namespace

void DrawContactSheet(const fs::path& artFolder, const std::vector<std::string>& prefixes, const fs::path& png) {
    const std::vector<Drawing> drawings = FindDrawings(artFolder, prefixes);
    if (drawings.empty()) throw std::runtime_error("no sprite in " + artFolder.string() + " has such a name");

    const int count = int(drawings.size());
    // For example, 24 drawings give 6 columns of 266 pixels and 4 rows.
    const int columns = std::clamp(int(std::ceil(std::sqrt(count * 1.5))), 3, 14);
    const int size = SHEET_WIDTH / columns;
    const int rowHeight = size + CAPTION_HEIGHT;
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, SHEET_WIDTH, (count + columns - 1) / columns * rowHeight);
    cairo_t* cairo = cairo_create(sheet);
    cairo_set_source_rgb(cairo, 0x0b / 255.0, 0x08 / 255.0, 0x26 / 255.0);
    cairo_paint(cairo);
    for (int i = 0; i < count; ++i) {
        cairo_save(cairo);
        const int row = i / columns;
        cairo_translate(cairo, i % columns * size, row * rowHeight);
        DrawCell(cairo, drawings[i], size);
        cairo_restore(cairo);
    }
    // Kept, so that both cairo objects are released before a failure throws.
    const cairo_status_t status = cairo_surface_write_to_png(sheet, png.c_str());
    cairo_destroy(cairo);
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + png.string());
}
