/*
 * Holds a text or a term with its look, and builds the quads that show it as late as possible.
 * Setters mark what has gone stale; the next query or mesh build has the text translated, parsed
 * and shaped if need be, and then arranged in its box. The degrees of staleness are ordered, so a
 * lesser change cannot hide a greater one still pending. Const methods fill mutable caches on the
 * way, the layout among them.
 */
#include "engine/text/TextBlock.h"

#include "engine/assets/Resources.h"
#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/Localisation.h"
#include "engine/text/QuadMesh.h"
#include "engine/text/SpriteSheet.h"

namespace {

constexpr float EMS_PER_WIDTH = Typeface::SPREAD / 2;  ///< What an outline width or a dilation of 1 comes to.
constexpr float BOLD_EMS = 0.018f;
constexpr float FALLBACK_EMS = 0.014f;  ///< The fallback fonts are lighter than the main one.
constexpr float ITALIC_SLANT = 0.2f;
constexpr float SMALLEST_SHARE = 0.15f;

}  // namespace

void LetterGradient::Describe(Fields& fields) {
    fields("top", top);
    fields("bottom", bottom);
}

void TextBlock::DescribeText(Fields& fields) {
    fields("m_text", m_text);
    fields.Term("m_term", m_term);
    fields("m_font", m_font);
    fields("m_sprites", m_sprites);
    fields("m_size", m_size);
    fields("m_minSize", m_minSize);
    fields("m_shrink", m_shrink);
    fields("m_wrap", m_wrap);
    fields("m_richText", m_richText);
    fields("m_align", m_align);
    fields("m_lineSpacing", m_lineSpacing);
    fields("m_letterSpacing", m_letterSpacing);
    fields("m_outline", m_outline);
    fields("m_dilate", m_dilate);
    fields("m_outlineColor", m_outlineColor);
    fields("m_gradient", m_gradient);
}

const std::string& TextBlock::Text() const {
    // A term is looked up again only when the tables' revision has moved. SetTerm resets the
    // stored one, so that a new term is looked up at the next call.
    if (!m_term.empty() && m_revision != Localisation::Revision()) {
        m_revision = Localisation::Revision();
        m_text = Localisation::Translate(m_term);
        m_stale = Stale::SHAPE;
    }
    return m_text;
}

void TextBlock::SetText(std::string text) {
    m_term.clear();
    Change(m_text, text, Stale::SHAPE);
}

void TextBlock::SetTerm(std::string term) {
    if (term.empty()) return SetText("");
    if (term == m_term) return;
    m_term = std::move(term);
    m_revision = -1;
}

// A sprite takes the same room whatever its picture is, so a new sheet needs a new mesh but no
// shaping.
void TextBlock::SetSpriteSheet(Ref<::SpriteSheet> sheet) { Change(m_sprites, sheet, Stale::MESH); }

int TextBlock::CharacterCount() const {
    EnsureShaped();
    return int(m_layout.Cells().size());
}

Vec2 TextBlock::PreferredSize(float width) const {
    EnsureShaped();
    return m_layout.Measure(Frame({width, 0}));
}

bool TextBlock::IsTextMeshStale() const {
    // Called for its side effect: a term that has to be looked up again marks the shape as stale
    // here.
    Text();
    return m_stale != Stale::NOTHING;
}

void TextBlock::EnsureShaped() const {
    const std::string& text = Text();
    if (m_stale != Stale::SHAPE) return;
    m_layout.Shape(m_richText ? RichText::Parse(text) : RichText::Literal(text), Font::WithFallbacks(m_font),
                   m_letterSpacing);
    m_stale = Stale::MESH;
}

TextFrame TextBlock::Frame(Vec2 size) const {
    // Without shrinking, the smallest size equals the full one and the layout's search ends at
    // once. With shrinking and no minimum set, a size of 40 may go down to 6.
    const float smallest = m_minSize > 0 ? m_minSize : m_size * SMALLEST_SHARE;
    return {size, AlignmentPoint(m_align), m_size, m_shrink ? smallest : m_size, m_lineSpacing, m_wrap};
}

const TextLayout& TextBlock::LayOut(Vec2 size) const {
    EnsureShaped();
    m_layout.Arrange(Frame(size));
    return m_layout;
}

void TextBlock::BuildTextMesh(QuadMesh& mesh, const Rect& box, Color color) const {
    LayOut(box.Size());
    // Cleared only after LayOut, which reads the mark to decide whether the text must be shaped.
    m_stale = Stale::NOTHING;
    // All outlines go down first, so that none cuts into the letter beside it.
    if (m_outline > 0) AddGlyphs(mesh, box.Min(), color, true);
    AddGlyphs(mesh, box.Min(), color, false);
    AddSprites(mesh, box.Min(), color.a);
}

std::span<const TextLayout::Cell> TextBlock::VisibleCells() const {
    // The clamp makes ALL_CHARACTERS stand for the whole text, and a negative count for none of
    // it.
    return std::span(m_layout.Cells()).first(Math::Clamp(m_maxVisible, 0, int(m_layout.Cells().size())));
}

void TextBlock::AddGlyphs(QuadMesh& mesh, Vec2 origin, Color color, bool outlines) const {
    // How far the letter's edge moves outwards. With outline and dilation both at 0.4 the face
    // grows by 0 and keeps its weight, while the outline grows by 0.8 widths and shows as a rim
    // around it.
    const float growth = (FaceDilate() + (outlines ? m_outline : -m_outline)) * EMS_PER_WIDTH;
    for (const TextLayout::Cell& cell : VisibleCells()) {
        const StyledCharacter& character = cell.character;
        const float em = m_layout.FontSize() * character.scale;
        // The rise counts in ems of the font size, not of the scaled character: at size 50 a
        // superscript rises by 16, though its own em is 30.
        const Vec2 pen = origin + cell.pen + Vec2(0, character.rise * m_layout.FontSize());
        Color ink = character.color ? character.color->WithAlpha(character.color->a * color.a) : color;
        // The ink's alpha counts twice: at 0.5 it leaves the outline a quarter of its own alpha.
        if (outlines) ink = m_outlineColor.WithAlpha(m_outlineColor.a * ink.a * Math::Clamp01(ink.a));

        for (const ShapedGlyph& shaped : cell.glyphs) {
            const GlyphAtlas::Glyph& glyph = GlyphAtlas::Instance().Find(*cell.typeface, shaped.id);
            if (!glyph.page) continue;
            QuadMesh::Quad& quad = mesh.Add(glyph.box, glyph.uv, ink, glyph.page);
            quad.role = outlines ? QuadMesh::Role::GLYPH_OUTLINE : QuadMesh::Role::GLYPH;
            quad.level =
                GlyphAtlas::LevelAt(growth + (character.bold ? BOLD_EMS : 0) + (cell.isFallback ? FALLBACK_EMS : 0));
            // Corners are adjusted in ems from the pen and scaled last. The slant moves a point
            // 0.5 em up by 0.1 em to the right and leaves the baseline in place. The gradient has
            // its bottom colour at the baseline and its top colour at capital height.
            for (QuadMesh::Corner& corner : quad.corners) {
                Vec2 ems = corner.position + shaped.offset;
                if (character.italic) ems.x += ems.y * ITALIC_SLANT;
                if (m_gradient && !outlines && !character.color) {
                    corner.color =
                        ink * Math::Lerp(m_gradient->bottom, m_gradient->top, ems.y / TextLayout::CAP_HEIGHT);
                }
                corner.position = pen + ems * em;
            }
        }
    }
}

void TextBlock::AddSprites(QuadMesh& mesh, Vec2 origin, float alpha) const {
    for (const TextLayout::Cell& cell : VisibleCells()) {
        if (!cell.character.IsSprite()) continue;
        const Ref<Sprite> sprite = FindSprite(cell.character.sprite);
        if (!sprite) continue;
        const float em = m_layout.FontSize() * cell.character.scale;
        // The longer side gets the full sprite size and the other keeps the proportions: a 200 by
        // 100 picture is drawn half as high as it is wide.
        const Vec2 size = sprite->Size() / std::max(sprite->Size().x, sprite->Size().y) * TextLayout::SPRITE_SIZE * em;
        // The advance already includes the character's scale, so it is multiplied by the font size
        // and not by em.
        const Vec2 middle = origin + cell.pen + Vec2(cell.advance / 2, cell.character.rise) * m_layout.FontSize() +
                            Vec2(0, TextLayout::CAP_HEIGHT / 2 * em);
        mesh.Add(Rect::FromMinMax(middle - size / 2.0f, middle + size / 2.0f), sprite->Uv(),
                 Color::WHITE.WithAlpha(alpha), sprite->Texture());
    }
}

Ref<Sprite> TextBlock::FindSprite(const std::string& indexOrName) const {
    // The block's own sheet wins; the default one also serves a block that has none.
    for (const Ref<::SpriteSheet> sheet : {m_sprites, Resources::Load<::SpriteSheet>(::SpriteSheet::DEFAULT_NAME)}) {
        if (const Ref<Sprite> sprite = sheet ? sheet->Find(indexOrName) : nullptr) return sprite;
    }
    Log::Warning("There is no inline sprite \"{}\"", indexOrName);
    return nullptr;
}
