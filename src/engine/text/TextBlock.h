#pragma once

#include <limits>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/text/Alignment.h"
#include "engine/text/TextLayout.h"

class Fields;
class Font;
class Sprite;
class SpriteSheet;
struct QuadMesh;

/// Colours that run from the top of each letter to its foot. They multiply the label's own.
struct LetterGradient {
    Color top = Color::WHITE;
    Color bottom = Color::WHITE;

    void Describe(Fields& fields);
    bool operator==(const LetterGradient&) const = default;
};

/// What `Label` and `WorldLabel` share: a text or a term, and its look. Unless told otherwise it is outlined in
/// indigo, centred, wrapped, and shrunk until it fits. `RichText` lists the tags.
class TextBlock {
public:
    static constexpr int ALL_CHARACTERS = std::numeric_limits<int>::max();

    /// What is shown, tags and all.
    const std::string& Text() const;
    /// Stops following a term.
    void SetText(std::string text);
    const std::string& Term() const { return m_term; }
    /// Shows the term's text, in whatever the language is from now on.
    void SetTerm(std::string term);
    /// Off for names that players chose: tags are then shown as they are written.
    bool IsRichText() const { return m_richText; }
    void SetRichText(bool rich) { Change(m_richText, rich, Stale::SHAPE); }

    /// Without tags; an inline sprite counts as one. Right as soon as the text is set.
    int CharacterCount() const;
    /// Later characters keep their room but are not drawn.
    int MaxVisibleCharacters() const { return m_maxVisible; }
    void SetMaxVisibleCharacters(int count) { Change(m_maxVisible, count, Stale::MESH); }

    float FontSize() const { return m_size; }
    void SetFontSize(float size) { Change(m_size, size, Stale::MESH); }
    /// As far as the text may shrink to fit; 0 when it shrinks as far as it takes.
    float MinFontSize() const { return m_minSize; }
    void SetAutoSize(bool shrink) { Change(m_shrink, shrink, Stale::MESH); }
    void SetWrap(bool wrap) { Change(m_wrap, wrap, Stale::MESH); }
    ::Alignment Alignment() const { return m_align; }
    void SetAlignment(::Alignment alignment) { Change(m_align, alignment, Stale::MESH); }
    Ref<::SpriteSheet> SpriteSheet() const { return m_sprites; }
    void SetSpriteSheet(Ref<::SpriteSheet> sheet);

    /// 0 to 1, usually 0.4. The outline straddles the letter's edge, so an equal dilation keeps the letter's weight.
    float OutlineWidth() const { return m_outline; }
    void SetOutlineWidth(float width) { Change(m_outline, width, Stale::MESH); }
    /// Follows the outline's width until it is set.
    float FaceDilate() const { return m_dilate.value_or(m_outline); }
    void SetFaceDilate(float dilate) { Change(m_dilate, std::optional(dilate), Stale::MESH); }
    Color OutlineColor() const { return m_outlineColor; }
    void SetOutlineColor(Color color) { Change(m_outlineColor, color, Stale::MESH); }
    const std::optional<LetterGradient>& Gradient() const { return m_gradient; }
    void SetGradient(std::optional<LetterGradient> gradient) { Change(m_gradient, gradient, Stale::MESH); }

    /// The size that the text needs unshrunk, wrapped at `width` if that is above zero.
    Vec2 PreferredSize(float width = 0) const;

protected:
    explicit TextBlock(float fontSize) : m_size(fontSize) {}
    ~TextBlock() = default;

    void DescribeText(Fields& fields);
    /// Whether anything has changed since the mesh was last built.
    bool IsTextMeshStale() const;
    const TextLayout& LayOut(Vec2 size) const;
    void BuildTextMesh(QuadMesh& mesh, const Rect& box, Color color) const;

private:
    enum class Stale { NOTHING, MESH, SHAPE };

    template <class T>
    void Change(T& field, const T& value, Stale stale) {
        if (field == value) return;
        field = value;
        m_stale = std::max(m_stale, stale);
    }

    void EnsureShaped() const;
    TextFrame Frame(Vec2 size) const;
    void AddGlyphs(QuadMesh& mesh, Vec2 origin, Color color, bool outlines) const;
    void AddSprites(QuadMesh& mesh, Vec2 origin, float alpha) const;
    Ref<Sprite> FindSprite(const std::string& indexOrName) const;
    std::span<const TextLayout::Cell> VisibleCells() const;

    mutable std::string m_text;
    std::string m_term;
    Ref<Font> m_font;
    Ref<::SpriteSheet> m_sprites;
    float m_size;
    float m_minSize = 0;  ///< 0 shrinks as far as it takes.
    bool m_shrink = true;
    bool m_wrap = true;
    bool m_richText = true;
    ::Alignment m_align = ::Alignment::CENTER;
    float m_lineSpacing = 1;
    float m_letterSpacing = 0;  ///< Ems.
    float m_outline = 0.4f;
    std::optional<float> m_dilate;
    Color m_outlineColor = Color32{0x1d, 0x14, 0x57, 0xff}.ToColor();
    std::optional<LetterGradient> m_gradient;
    int m_maxVisible = ALL_CHARACTERS;

    mutable TextLayout m_layout;
    mutable Stale m_stale = Stale::SHAPE;
    mutable int m_revision = -1;  ///< Of the term tables, when the term was last looked up.
};
