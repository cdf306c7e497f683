#pragma once

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/RichText.h"
#include "engine/text/Typeface.h"

/// The room that a text is given, and how it may use it. Lengths are in the label's own units.
struct TextFrame {
    Vec2 size;                   ///< Zero or less along an axis sets no limit there.
    Vec2 alignment{0.5f, 0.5f};  ///< (0, 0) is bottom left, (1, 1) top right.
    float fontSize = 36;
    float minFontSize = 36;  ///< The text shrinks as far as this to fit.
    float lineSpacing = 1;
    bool wrap = true;

    bool operator==(const TextFrame&) const = default;
};

/// A text set in type: shaped once, then broken into lines and fitted to a frame as often as needed.
/// Positions are measured from the frame's bottom-left corner.
class TextLayout {
public:
    static constexpr float LINE_HEIGHT = 1.2f;  ///< Ems, as are the next two.
    static constexpr float CAP_HEIGHT = 0.72f;
    static constexpr float SPRITE_SIZE = 1.1f;

    /// A character and its place.
    struct Cell {
        StyledCharacter character;
        const Typeface* typeface = nullptr;  ///< None for sprites and control characters.
        std::vector<ShapedGlyph> glyphs;     ///< Offsets are from the pen. Usually one.
        float advance = 0;                   ///< Ems of the label's font size.
        bool isFallback = false;
        bool mayStartLine = false;
        bool startsInsideWord = false;  ///< A line that starts here splits a word: the last resort.
        Vec2 pen;                       ///< Its left end, on the baseline.
    };

    /// Each character takes the first of `typefaces` that has it.
    void Shape(std::vector<StyledCharacter> characters, std::span<const Typeface* const> typefaces,
               float letterSpacing = 0);
    void Arrange(const TextFrame& frame);
    /// The size that the text needs in the frame's width, at the font size it is drawn at there: its full size, or a
    /// smaller one where it shrinks rather than split a word.
    Vec2 Measure(const TextFrame& frame) const;

    const std::vector<Cell>& Cells() const { return m_cells; }
    /// The size that it was arranged at, after shrinking.
    float FontSize() const { return m_fontSize; }
    int LineCount() const { return m_lineCount; }
    /// Whether a word had to be broken across lines, even at the smallest size allowed.
    bool SplitsWord() const { return m_splitsWord; }
    /// The box around the arranged lines.
    Vec2 Min() const { return m_min; }
    Vec2 Max() const { return m_max; }

    /// Where on the baseline a caret stands that has `index` characters before it.
    Vec2 CaretPosition(int index) const;
    int CaretNearest(Vec2 point) const;

private:
    struct Line {
        int begin = 0;
        int end = 0;
        float width = 0;  ///< Ems, without the spaces at a break.
        float scale = 1;  ///< Of its largest character.
    };
    struct Lines {
        std::vector<Line> lines;
        Vec2 size;  ///< Ems.
        bool splitsWord = false;
    };

    void ShapeRun(int begin, int end);
    /// Valid until the next call: the lines are kept, so that measuring text every frame allocates nothing.
    const Lines& Break(const TextFrame& frame, float fontSize) const;
    Line MakeLine(int begin, int end) const;
    /// Chinese and Japanese read badly with one character alone on the last line: the line above lends it one.
    void LendToLoneLastCharacter(std::vector<Line>& lines, float limit) const;
    bool Fits(const TextFrame& frame, float fontSize) const;
    float FittingFontSize(const TextFrame& frame) const;

    std::vector<Cell> m_cells;
    mutable Lines m_broken;
    float m_fontSize = 0;
    int m_lineCount = 0;
    bool m_splitsWord = false;
    Vec2 m_min;
    Vec2 m_max;
    Vec2 m_endPen;
};
