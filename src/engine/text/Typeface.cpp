/*
 * Opens one font from memory in two libraries: FreeType finds characters and rasterizes glyphs,
 * HarfBuzz spaces runs. The glyph ids that Shape returns are the ones that Draw takes. Shape
 * starts from font units and Draw from pixels of a fixed raster size, but both answer in ems, so
 * that the results fit any font size. Draw loads into the face's single glyph slot, so calls on
 * one Typeface must not overlap, although it is const.
 */
#include "engine/text/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int FIELD_EM = 56;  ///< Pixels of distance field to an em.
constexpr int OVERSAMPLING = 3;
constexpr int RASTER_EM = FIELD_EM * OVERSAMPLING;
constexpr int RASTER_MARGIN = int(Typeface::SPREAD * RASTER_EM);

int RoundUpToFieldPixels(int rasterPixels) { return (rasterPixels + OVERSAMPLING - 1) / OVERSAMPLING * OVERSAMPLING; }

}  // namespace

struct Typeface::Handles {
    // Both libraries read these bytes in place, so they must stay unchanged for as long as the
    // handles live.
    std::string file;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;

    // FT_Done_FreeType frees the face too. After a failed constructor the shaper is still null,
    // which HarfBuzz accepts.
    ~Handles() {
        hb_font_destroy(shaper);
        if (library) FT_Done_FreeType(library);
    }
};

Typeface::Typeface(std::string bytes) : m_handles(std::make_unique<Handles>()) {
    const std::string& file = m_handles->file = std::move(bytes);
    if (FT_Init_FreeType(&m_handles->library) ||
        FT_New_Memory_Face(m_handles->library, reinterpret_cast<const FT_Byte*>(file.data()), std::ssize(file), 0,
                           &m_handles->face) ||
        FT_Set_Pixel_Sizes(m_handles->face, 0, RASTER_EM)) {
        throw std::runtime_error("is not a font");
    }
    hb_blob_t* blob = hb_blob_create(file.data(), unsigned(file.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    m_handles->shaper = hb_font_create(face);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

Typeface::~Typeface() = default;

bool Typeface::Has(char32_t character) const { return FT_Get_Char_Index(m_handles->face, character) != 0; }

std::vector<ShapedGlyph> Typeface::Shape(std::u32string_view run) const {
    static constexpr hb_feature_t NO_LIGATURES{HB_TAG('l', 'i', 'g', 'a'), 0, 0, HB_FEATURE_GLOBAL_END};

    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(), hb_buffer_destroy);
    const std::vector<uint32_t> codes(run.begin(), run.end());
    hb_buffer_add_utf32(buffer.get(), codes.data(), int(codes.size()), 0, -1);
    // Must come before the guess, which fills in only what is still unset.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(m_handles->shaper, buffer.get(), &NO_LIGATURES, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), &count);
    // HarfBuzz scales a new font to its units per em, so an advance of 500 in a font of 1000 comes
    // to 0.5.
    const float toEm = 1.0f / float(m_handles->face->units_per_EM);
    std::vector<ShapedGlyph> glyphs;
    glyphs.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        glyphs.push_back({infos[i].codepoint, int(infos[i].cluster), float(places[i].x_advance) * toEm,
                          Vec2(places[i].x_offset, places[i].y_offset) * toEm});
    }
    return glyphs;
}

GlyphPicture Typeface::Draw(uint32_t glyph) const {
    if (FT_Load_Glyph(m_handles->face, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) return {};
    const FT_GlyphSlot slot = m_handles->face->glyph;
    const FT_Bitmap& ink = slot->bitmap;
    if (ink.width == 0 || ink.rows == 0) return {};

    GreyImage coverage{RoundUpToFieldPixels(int(ink.width) + 2 * RASTER_MARGIN),
                       RoundUpToFieldPixels(int(ink.rows) + 2 * RASTER_MARGIN)};
    coverage.pixels.resize(coverage.width * coverage.height);
    for (int y = 0; y < int(ink.rows); ++y) {
        // Rows are copied singly because FreeType may pad them: pitch, not width, leads to the
        // next.
        std::copy_n(ink.buffer + y * ink.pitch, ink.width,
                    &coverage.pixels[(y + RASTER_MARGIN) * coverage.width + RASTER_MARGIN]);
    }

    // bitmap_top counts up from the baseline while rows run down, so the box's bottom is its top
    // less the height, margins and rounding included.
    const Vec2 topLeft(slot->bitmap_left - RASTER_MARGIN, slot->bitmap_top + RASTER_MARGIN);
    return {MakeDistanceField(coverage, OVERSAMPLING, SPREAD * FIELD_EM),
            (topLeft - Vec2(0, coverage.height)) / float(RASTER_EM),
            (topLeft + Vec2(coverage.width, 0)) / float(RASTER_EM)};
}
