/*
 * Breaks text into lines, finds the font size that fits a frame and gives each character a pen
 * position. Shape must come first: it turns characters into cells whose advances are in ems, and
 * so hold at any font size. Arrange then picks the size by trial, breaks the lines at it and sets
 * the pens, which the caret methods read. Every trial writes its lines to the same member, so a
 * result lasts only until the next Break.
 */
#include "engine/text/TextLayout.h"

#include <utf8proc.h>

#include <algorithm>
#include <limits>

namespace {

constexpr float SPRITE_GAP = 0.1f;
constexpr float WORD_GAP = 0.07f;  ///< Outlines would all but close the font's own narrow spaces.
constexpr float BOLD_GAP = 0.03f;
/// Lets a text fit a frame that was sized from its own measurement, rounding and all.
constexpr float SLACK = 1e-3f;

bool IsSpace(char32_t code) { return code == ' ' || code == '\t' || code == U'\u3000' || code == U'\u200B'; }
bool IsControl(char32_t code) { return code < ' ' || code == 0x7f; }

/// Chinese and Japanese have no spaces and break between any two characters. Korean has spaces.
bool BreaksAnywhere(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFF9F) || (code >= 0x20000 && code <= 0x3FFFF);
}

/// Katakana spells borrowed words, which read best whole: a line breaks inside one only where nothing else will do.
bool IsKatakana(char32_t code) {
    return (code >= 0x30A1 && code <= 0x30FA) || code == 0x30FC || (code >= 0x31F0 && code <= 0x31FF) ||
           (code >= 0xFF66 && code <= 0xFF9F);
}

bool ClingsToPrevious(char32_t code) {
    constexpr std::u32string_view CLINGING =
        U"、。，．・：；？！ー…‥々〻ゝゞヽヾぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ〜゠‐～％,.:;?!%";
    const auto category = utf8proc_category(utf8proc_int32_t(code));
    return category == UTF8PROC_CATEGORY_PE || category == UTF8PROC_CATEGORY_PF || category == UTF8PROC_CATEGORY_MN ||
           CLINGING.find(code) != std::u32string_view::npos;
}

bool MayBreakBetween(const StyledCharacter& before, const StyledCharacter& after) {
    // Text does not wrap in front of a space, so spaces stay at the end of the line before. Two
    // noBreak characters hold together, but a line may break where such a stretch meets other
    // text.
    if ((before.noBreak && after.noBreak) || IsSpace(after.code)) return false;
    // French sets a space before these marks, which must not wrap away from their word.
    if (IsSpace(before.code)) return after.code != '!' && after.code != '?' && after.code != ':';
    const auto category = utf8proc_category(utf8proc_int32_t(before.code));
    if (ClingsToPrevious(after.code) || category == UTF8PROC_CATEGORY_PS || category == UTF8PROC_CATEGORY_PI) {
        return false;
    }
    // A hyphen before a digit may be a minus: "-5" stays whole, while "well-known" may break after
    // its hyphen.
    const bool hyphen = before.code == '-' && (after.code < '0' || after.code > '9');
    return hyphen || BreaksAnywhere(before.code) || BreaksAnywhere(after.code);
}

// The typefaces are in order of preference: the first that has the character wins, and the first
// of all stands in if none has it. Sprites and control characters get null and are not shaped.
const Typeface* ChooseTypeface(const StyledCharacter& character, std::span<const Typeface* const> typefaces) {
    if (character.IsSprite() || IsControl(character.code) || typefaces.empty()) return nullptr;
    const auto found = std::ranges::find_if(typefaces, [&](const Typeface* face) { return face->Has(character.code); });
    return found != typefaces.end() ? *found : typefaces.front();
}

}  // namespace

void TextLayout::Shape(std::vector<StyledCharacter> characters, std::span<const Typeface* const> typefaces,
                       float letterSpacing) {
    m_cells.clear();
    for (StyledCharacter& character : characters) {
        const Typeface* typeface = ChooseTypeface(character, typefaces);
        const bool mayStartLine = !m_cells.empty() && MayBreakBetween(m_cells.back().character, character);
        const bool splitsWord = mayStartLine && IsKatakana(m_cells.back().character.code) && IsKatakana(character.code);
        m_cells.push_back({.character = std::move(character),
                           .typeface = typeface,
                           .mayStartLine = mayStartLine,
                           .startsInsideWord = splitsWord});
    }

    const int count = int(m_cells.size());
    for (int begin = 0, end = 0; begin < count; begin = end) {
        while (end < count && m_cells[end].typeface == m_cells[begin].typeface) ++end;
        if (m_cells[begin].typeface) ShapeRun(begin, end);
    }

    for (Cell& cell : m_cells) {
        if (cell.character.IsSprite()) cell.advance = SPRITE_SIZE + SPRITE_GAP;
        cell.isFallback = cell.typeface && cell.typeface != typefaces.front();
        if (cell.character.code == ' ') cell.advance += WORD_GAP;
        if (cell.character.code == '\t') cell.advance = 1;
        // Cells without an advance, such as line breaks, get no spacing. The scale comes last and
        // covers everything: a bold cell of 0.5 with a letter spacing of 0.02 at scale 0.6 ends at
        // (0.5 + 0.02 + 0.03) * 0.6 = 0.33.
        if (cell.advance > 0) cell.advance += letterSpacing + (cell.character.bold ? BOLD_GAP : 0);
        cell.advance *= cell.character.scale;
    }
}

void TextLayout::ShapeRun(int begin, int end) {
    std::u32string run;
    for (int i = begin; i < end; ++i) run += m_cells[i].character.code;
    // The run has one code per cell, so a glyph's index in it counts from begin. Glyphs that share
    // a cell follow one another: with advances of 0.3 and 0.2, the second is shifted by 0.3 and
    // the cell ends at 0.5.
    for (ShapedGlyph glyph : m_cells[begin].typeface->Shape(run)) {
        Cell& cell = m_cells[begin + glyph.character];
        glyph.offset.x += cell.advance;
        cell.advance += glyph.advance;
        cell.glyphs.push_back(glyph);
    }
}

TextLayout::Line TextLayout::MakeLine(int begin, int end) const {
    Line line{begin, end};
    float pen = 0;
    for (int i = begin; i < end; ++i) {
        const StyledCharacter& character = m_cells[i].character;
        pen += m_cells[i].advance;
        // Trailing spaces are left out of the width, so they do not push a centred line aside.
        if (!IsSpace(character.code) && !IsControl(character.code)) line.width = pen;
        line.scale = std::max(line.scale, character.scale);
    }
    return line;
}

const TextLayout::Lines& TextLayout::Break(const TextFrame& frame, float fontSize) const {
    const bool wraps = frame.wrap && frame.size.x > 0;
    // In ems, like the advances: a width of 300 at size 30 gives 10.
    const float limit = wraps ? frame.size.x / fontSize + SLACK : std::numeric_limits<float>::max();
    const int count = int(m_cells.size());

    Lines& result = m_broken;
    result.lines.clear();
    result.size = Vec2();
    result.splitsWord = false;
    int begin = 0;
    int lastChance = 0;
    int lastWordEnd = 0;  ///< The last chance that splits no word.
    float pen = 0;
    for (int i = 0; i < count; ++i) {
        const Cell& cell = m_cells[i];
        if (cell.mayStartLine) lastChance = i;
        if (cell.mayStartLine && !cell.startsInsideWord) lastWordEnd = i;
        pen += cell.advance;

        int end = -1;
        if (cell.character.code == '\n') {
            end = i + 1;
        } else if (pen > limit && i > begin && cell.advance > 0 && !IsSpace(cell.character.code)) {
            // Goes back to the last gap between words, or else to one inside a katakana word, or
            // else cuts right here. With cells of one em and a limit of 8, "aaaa bbbb" overflows
            // at index 8 and breaks at 5.
            result.splitsWord |= lastWordEnd <= begin;
            end = lastWordEnd > begin ? lastWordEnd : lastChance > begin ? lastChance : i;
        }
        if (end < 0) continue;
        result.lines.push_back(MakeLine(begin, end));
        // The cells behind the break are measured again as part of the new line. The end lies past
        // begin in every case, so each line uses up at least one cell, however narrow the frame.
        begin = end;
        i = end - 1;
        pen = 0;
    }
    result.lines.push_back(MakeLine(begin, count));
    LendToLoneLastCharacter(result.lines, limit);

    for (const Line& line : result.lines) {
        result.size.x = std::max(result.size.x, line.width);
        result.size.y += LINE_HEIGHT * line.scale * (&line == &result.lines.back() ? 1 : frame.lineSpacing);
    }
    return result;
}

// Keeps a Chinese or Japanese character from ending the text alone by moving its neighbour down to
// it: eleven characters at ten to a line become nine and two. The line above must keep at least
// one cell, and one that ends in a line break lends nothing, as that cell has no advance.
void TextLayout::LendToLoneLastCharacter(std::vector<Line>& lines, float limit) const {
    if (lines.size() < 2) return;
    Line& last = lines.back();
    Line& above = lines[lines.size() - 2];
    const auto shown = [&](int i) { return m_cells[i].advance > 0 && !IsSpace(m_cells[i].character.code); };
    int alone = -1;
    for (int i = last.begin; i < last.end; ++i) {
        if (!shown(i)) continue;
        if (alone >= 0) return;
        alone = i;
    }
    const int lent = last.begin - 1;
    if (alone < 0 || !BreaksAnywhere(m_cells[alone].character.code) || lent <= above.begin || !shown(lent) ||
        !m_cells[lent].mayStartLine || m_cells[lent].startsInsideWord) {
        return;
    }
    const Line longer = MakeLine(lent, last.end);
    if (longer.width > limit) return;
    above = MakeLine(above.begin, lent);
    last = longer;
}

bool TextLayout::Fits(const TextFrame& frame, float fontSize) const {
    // A split word counts as not fitting, so smaller sizes are tried before a word is cut. A side
    // of zero or less sets no limit.
    const Lines& broken = Break(frame, fontSize);
    // The air above the first line and below the last may hang over the frame.
    const float inkHeight = broken.size.y - (LINE_HEIGHT - 1);
    return !broken.splitsWord && (frame.size.x <= 0 || broken.size.x <= frame.size.x / fontSize + SLACK) &&
           (frame.size.y <= 0 || inkHeight <= frame.size.y / fontSize + SLACK);
}

float TextLayout::FittingFontSize(const TextFrame& frame) const {
    if (frame.minFontSize >= frame.fontSize || Fits(frame, frame.fontSize)) return frame.fontSize;
    // The search takes it that a text which fits at one size also fits at smaller ones. The
    // minimum itself is not tested, and is the result when no trial fits. Eight halvings narrow a
    // range from 6 to 40 down to about 0.13.
    float fitting = frame.minFontSize;
    float tooLarge = frame.fontSize;
    for (int step = 0; step < 8; ++step) {
        const float middle = (fitting + tooLarge) / 2;
        (Fits(frame, middle) ? fitting : tooLarge) = middle;
    }
    return fitting;
}

Vec2 TextLayout::Measure(const TextFrame& frame) const {
    // Break makes one line even of no cells, which would give an empty text a height.
    if (m_cells.empty()) return Vec2(0);
    // Measured at the size it is drawn at in that width: a word too long for a line shrinks the text rather than split,
    // and so takes fewer lines than it would at its full size.
    const float fontSize = FittingFontSize(frame);
    return Break(frame, fontSize).size * fontSize;
}

void TextLayout::Arrange(const TextFrame& frame) {
    m_fontSize = FittingFontSize(frame);
    // The last trial may have been at another size, so the lines are broken once more.
    const Lines& broken = Break(frame, m_fontSize);
    m_lineCount = int(broken.lines.size());
    m_splitsWord = broken.splitsWord;
    m_min = (frame.size - broken.size * m_fontSize) * frame.alignment;
    m_max = m_min + broken.size * m_fontSize;

    float top = m_max.y;
    for (const Line& line : broken.lines) {
        const float em = m_fontSize * line.scale;
        // Capitals sit in the middle of their line, which is what makes a word look centred on a button.
        Vec2 pen((frame.size.x - line.width * m_fontSize) * frame.alignment.x,
                 top - (LINE_HEIGHT + CAP_HEIGHT) / 2 * em);
        for (int i = line.begin; i < line.end; ++i) {
            m_cells[i].pen = pen;
            pen.x += m_cells[i].advance * m_fontSize;
        }
        // What the last line leaves here is the caret's place behind the whole text. After a final
        // line break, that is the start of an empty line.
        m_endPen = pen;
        top -= LINE_HEIGHT * em * frame.lineSpacing;
    }
}

Vec2 TextLayout::CaretPosition(int index) const {
    return index >= 0 && index < int(m_cells.size()) ? m_cells[index].pen : m_endPen;
}

int TextLayout::CaretNearest(Vec2 point) const {
    const auto distance = [&](int index) {
        const Vec2 away = glm::abs(CaretPosition(index) + Vec2(0, CAP_HEIGHT / 2 * m_fontSize) - point);
        // Pairs compare the height first, so the nearest line is settled before the nearest place
        // within it.
        return std::pair(away.y, away.x);
    };
    int nearest = 0;
    // The index past the last cell is tried too, for the caret at the end. Of equal distances the
    // earlier index stays.
    for (int i = 1; i <= int(m_cells.size()); ++i) {
        if (distance(i) < distance(nearest)) nearest = i;
    }
    return nearest;
}
