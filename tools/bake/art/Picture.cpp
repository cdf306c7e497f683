/*
 * Turns SVG text and PNG files into pixels in memory, writes pixels out as PNG, and copies one
 * picture into another. Pixels are kept in the RGBA byte order asked of libpng, so what cairo
 * draws is converted once, after rendering. A failure in librsvg or libpng is thrown with the
 * library's own message.
 */
#include "bake/art/Picture.h"

#include <librsvg/rsvg.h>
#include <png.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

Picture Picture::FromSvg(const std::string& svg, int width, int height) {
    g_autoptr(GError) error = nullptr;
    const std::unique_ptr<RsvgHandle, void (*)(void*)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error), g_object_unref);
    if (!handle) throw std::runtime_error(error->message);

    Picture picture(width, height);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(picture.pixels.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
    cairo_t* cairo = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    const bool drawn = rsvg_handle_render_document(handle.get(), cairo, &viewport, &error);
    cairo_destroy(cairo);
    // The surface borrows the picture's pixels, so it is released before they are converted.
    cairo_surface_destroy(surface);
    if (!drawn) throw std::runtime_error(error->message);

    std::ranges::transform(picture.pixels, picture.pixels.begin(), SwapRedAndBlue);
    return picture;
}

Picture Picture::FromPng(const fs::path& file) {
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_file(&image, file.c_str())) throw std::runtime_error(image.message);
    // Set between the two reads: the first gives the size to allocate, the second converts to this
    // format.
    image.format = PNG_FORMAT_RGBA;
    Picture picture(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) {
        throw std::runtime_error(image.message);
    }
    return picture;
}

void Picture::SavePng(const fs::path& file) const {
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = png_uint_32(width),
                    .height = png_uint_32(height),
                    .format = PNG_FORMAT_RGBA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    if (!png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error(image.message);
    }
}

// Repeats the edge pixels `margin` times outwards: with a width of 10 and a margin of 2, x runs
// from -2 to 11, and columns 0 and 9 are each written three times. `other` must hold at least one
// pixel, and the margin must fit inside this picture on all sides.
void Picture::Paste(const Picture& other, int left, int top, int margin) {
    for (int y = -margin; y < other.height + margin; ++y) {
        const uint32_t* from = &other.pixels[size_t(std::clamp(y, 0, other.height - 1)) * other.width];
        uint32_t* to = &pixels[size_t(top + y) * width + left];
        for (int x = -margin; x < other.width + margin; ++x) to[x] = from[std::clamp(x, 0, other.width - 1)];
    }
}
