/*
 * Sets text on a label and reads back what was laid out, as a string, as line and size figures or
 * as mesh quads. The line-break tests share one helper that sets text and box together and writes
 * a bar wherever a new line starts, so an expected break can be read in the string. They turn
 * automatic sizing off first, since the widths they give are chosen for font size 10. The last two
 * tests change the language and the mounted content instead and check which translation is found.
 */
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/core/Utf.h"
#include "engine/text/Localisation.h"
#include "support/EngineTest.h"

namespace {

// GoogleTest builds the fixture anew for each test, so a label whose automatic sizing was turned
// off in one test doesn't reach the next.
class TextTest : public EngineTest {
protected:
    TextTest() { m_label->SetFontSize(10); }

    /// The text as it is set in a box, with a bar between its lines.
    std::string Lines(const std::string& text, Vec2 box) const {
        // The method can be const because m_label is a handle: only the label behind it changes.
        m_label->SetText(text);
        m_label->RectTransform()->SetSize(box);
        std::string lines;
        const auto& cells = m_label->Layout().Cells();
        for (size_t i = 0; i < cells.size(); ++i) {
            // Characters of one line share their pen's height, so a change of y means a new line.
            // The bar goes before the new line's first character, which leaves a space or newline
            // at a line's end to the left of it, as in "sleepy clams |snore".
            if (i > 0 && cells[i].pen.y != cells[i - 1].pen.y) lines += '|';
            Utf::Append(lines, cells[i].character.code);
        }
        return lines;
    }

    Ref<Label> m_label = SceneObject::Create()->AddComponent<Label>();
};

}  // namespace

TEST_F(TextTest, TagsAreReadOrElseShownAsWritten) {
    const std::string hostile = "</noparse><color=red><sprite=1>";
    // A closing tag with nothing to close is still read as a tag and vanishes, while unknown
    // names, unreadable values and an unfinished tag stay as text. A byte that isn't UTF-8 becomes
    // U+FFFD. The last text holds a closing noparse of its own and must still come out letter by
    // letter.
    const std::pair<std::string, std::string> cases[] = {
        {"<b>a</b><color=#ffff77>b</color><sup>c</sup></color>", "abc"},
        {"<sprite=0><sprite name=\"xp_1\">", "\uFFFC\uFFFC"},
        {"1 < 2 <what> <color=plaid> <b", "1 < 2 <what> <color=plaid> <b"},
        {"a\xff", "a\uFFFD"},
        {"<b>" + RichText::Escape(hostile) + "</b>", hostile},
    };
    // The box has no size, yet no bar is expected, even at the spaces of the third text: a width
    // of zero doesn't break lines.
    for (const auto& [text, shown] : cases) EXPECT_EQ(Lines(text, {}), shown);

    // Colours nest: c is red again once the inner tag has closed, and d, outside both tags, has no
    // colour at all rather than a default one.
    const auto nested = RichText::Parse("<color=#f00>a<color=#00f>b</color>c</color>d");
    EXPECT_EQ(nested[1].color, Color::BLUE);
    EXPECT_EQ(nested[2].color, Color::RED);
    EXPECT_FALSE(nested[3].color);
}

TEST_F(TextTest, LinesBreakWhereTheScriptAllows) {
    m_label->SetAutoSize(false);
    EXPECT_EQ(Lines("sleepy clams snore", {60, 0}), "sleepy clams |snore");
    EXPECT_EQ(Lines("sleepy <nobr>clams snore</nobr>", {60, 0}), "sleepy |clams snore");
    // Four characters of size 10 fit in 41. A break after the fourth would put the full stop at
    // the start of a line, so the fourth moves down with it.
    EXPECT_EQ(Lines("火山で遊。ぶ", {41, 0}), "火山で|遊。ぶ");
    // A box narrower than a character still gets one on each line.
    EXPECT_EQ(Lines("ab", {1, 0}), "a|b");
}

TEST_F(TextTest, ChineseAndJapaneseBreakBetweenCharactersButNeverBeforeClosingMarks) {
    m_label->SetAutoSize(false);
    // A width of 31 holds three characters. In the first text the third would leave the closing
    // bracket to start the next line, so that line ends after two.
    const std::pair<const char*, const char*> cases[] = {
        {"「海草」と言った。", "「海|草」と|言っ|た。"},  // no line ends on an opening bracket
        {"“海草”！好的", "“海|草”！|好的"},
        {"こゝろヶ月〜だよ", "こゝ|ろヶ|月〜|だよ"},  // iteration marks, small ke, the wave dash
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(Lines(text, {31, 0}), lines) << text;
    // A word in katakana is split only when it alone is longer than the line.
    EXPECT_EQ(Lines("火山で遊ぶ", {41, 0}), "火山で|遊ぶ") << "the last line never holds one character alone";
    // A newline in the text is obeyed even where it leaves one character alone.
    EXPECT_EQ(Lines("火山で遊\nぶ", {41, 0}), "火山で遊\n|ぶ");
    // Five characters fit in 51. The second word has six, so it starts a line of its own and is
    // split there, one character early, because the long-vowel mark may not start a line. At 61 it
    // fits whole.
    EXPECT_EQ(Lines("ヘルプとプライバシー", {51, 0}), "ヘルプと|プライバ|シー");
    EXPECT_TRUE(m_label->Layout().SplitsWord());
    EXPECT_EQ(Lines("ヘルプとプライバシー", {61, 0}), "ヘルプと|プライバシー");
    EXPECT_FALSE(m_label->Layout().SplitsWord());
}

TEST_F(TextTest, KoreanBreaksOnlyAtSpaces) {
    m_label->SetAutoSize(false);
    EXPECT_EQ(Lines("조개 박사님 안녕하세요", {50, 0}), "조개 |박사님 |안녕하세요");
    EXPECT_EQ(Lines("물고기! 조가비.", {40, 0}), "물고기! |조가비.");
}

TEST_F(TextTest, TextShrinksToFitRatherThanSplittingAWord) {
    EXPECT_EQ(Lines("Wormhole", {20, 100}), "Wormhole");
    EXPECT_EQ(Lines("プライバシー", {30, 100}), "プライバシー");
    EXPECT_FALSE(m_label->Layout().SplitsWord());
    Lines("a long sentence in a rather small box", {50, 14});
    const TextLayout& layout = m_label->Layout();
    EXPECT_EQ(layout.LineCount(), 2);
    EXPECT_LE(layout.Max().x - layout.Min().x, 50.01f);
    // The smaller size found for the long sentence isn't kept: a short text in the same box is
    // back at the size set in the fixture.
    Lines("ok", {50, 14});
    EXPECT_EQ(m_label->Layout().FontSize(), 10);
}

// A box sized to its text's needs, as a dialog's body is, holds the text as it is drawn there, with no empty lines
// above and below it, also when a word too long for a line shrinks the text.
TEST_F(TextTest, TheHeightATextNeedsIsThatOfTheTextAsItIsDrawnInThatWidth) {
    for (const char* text :
         {"a long sentence in a rather small box", "the file is at /home/mira/shared/20270101-1.txt"}) {
        m_label->SetText(text);
        // The height is asked for by width alone, before the box is set, and then becomes the
        // height of the box.
        const float needed = m_label->PreferredSize(60).y;
        Lines(text, {60, needed});
        const TextLayout& layout = m_label->Layout();
        const float drawn = layout.Max().y - layout.Min().y;
        EXPECT_NEAR(drawn, needed, 0.05f * needed) << text << ", at size " << layout.FontSize();
        EXPECT_FALSE(layout.SplitsWord()) << text;
    }
}

TEST_F(TextTest, CharactersAreCountedAtOnceAndRevealedOneByOne) {
    m_label->SetOutlineWidth(0);
    // The tags don't count, and f and i stay two characters with a quad each instead of joining
    // into one.
    m_label->SetText("<b>fi</b>ж魚<sprite=1>");
    EXPECT_EQ(m_label->CharacterCount(), 5);
    for (int visible = 0; visible <= 5; ++visible) {
        m_label->SetMaxVisibleCharacters(visible);
        EXPECT_EQ(std::ssize(m_label->Mesh().quads), visible);
    }
    // Glyph 0 is what a font gives for a character it lacks, so this shows that the Latin,
    // Cyrillic and Chinese characters were all found.
    for (const auto& cell : std::span(m_label->Layout().Cells()).first(4)) EXPECT_NE(cell.glyphs.at(0).id, 0u);
}

// A line typed out letter by letter is laid out whole first: each letter appears where it will stay, and nothing
// before it moves, whatever the alignment.
TEST_F(TextTest, ALineRevealedLetterByLetterKeepsItsLettersInPlace) {
    m_label->SetOutlineWidth(0);
    m_label->RectTransform()->SetSize({300, 60});
    for (const Alignment align : {Alignment::CENTER, Alignment::LEFT, Alignment::RIGHT}) {
        m_label->SetAlignment(align);
        m_label->SetText("Tap me, sleepy clam");
        // The round before left a limit on the visible characters, which is lifted so that the
        // reference holds the whole line.
        m_label->SetMaxVisibleCharacters(Label::ALL_CHARACTERS);
        const std::vector<QuadMesh::Quad> whole = m_label->Mesh().quads;
        for (int visible = 1; visible < m_label->CharacterCount(); visible += 3) {
            m_label->SetMaxVisibleCharacters(visible);
            const std::vector<QuadMesh::Quad>& shown = m_label->Mesh().quads;
            ASSERT_LE(shown.size(), whole.size());
            for (size_t i = 0; i < shown.size(); ++i)
                EXPECT_EQ(shown[i].corners[0].position, whole[i].corners[0].position) << visible << " shown";
        }
    }
}

TEST_F(TextTest, LabelsFollowTheLanguageAndAddedSourcesUntilGivenAText) {
    const auto englishOnly = std::make_shared<MemoryContent>();
    englishOnly->Add("terms", "en/later", R"({"SAMPLE/LATER": "Later"})");
    Resources::Mount(englishOnly);
    m_label->SetTerm("SAMPLE/TITLE");
    EXPECT_EQ(m_label->Text(), "Play the volcano?");
    EXPECT_FALSE(Localisation::SetLanguageCode("xx"));
    EXPECT_TRUE(Localisation::SetLanguageCode("ru_RU"));
    EXPECT_EQ(m_label->Text(), "Сыграем в вулкан?");
    EXPECT_EQ(Localisation::Translate("SAMPLE/NO"), "Не сейчас");
    EXPECT_EQ(Localisation::Meta("SAMPLE/NO"), "a refusal");
    EXPECT_EQ(Localisation::Translate("SAMPLE/LATER"), "Later") << "a term that Russian lacks comes in English";

    m_label->SetTerm("EVENTS/TITLE");
    EXPECT_EQ(m_label->Text(), "EVENTS/TITLE");
    const auto event = std::make_shared<LanguageSource>();
    // Russian is still the language here. Its entry is empty, which counts as lacking, so the
    // English one is shown.
    event->languages = {{"en", {{"EVENTS/TITLE", "Comets"}}}, {"ru", {{"EVENTS/TITLE", ""}}}};
    Localisation::AddSource(event);
    EXPECT_EQ(m_label->Text(), "Comets");
    // A text of its own ends the label's tie to the term, so removing the source no longer changes
    // it.
    m_label->SetText("mine");
    Localisation::RemoveSource(event);
    EXPECT_EQ(m_label->Text(), "mine");
    EXPECT_FALSE(Localisation::HasTerm("EVENTS/TITLE"));
}

TEST_F(TextTest, ALocaleChoosesItsLanguageTheLanguageWithoutRegionOrTraditionalChinese) {
    const auto languages = std::make_shared<MemoryContent>();
    for (const char* code : {"pt", "pt-BR", "zh", "zh-TW"})
        languages->Add("terms", std::string(code) + "/sample", "{}");
    Resources::Mount(languages);
    // An exact match wins, as for pt_BR, and pt_PT falls back to pt. Taiwan, Hong Kong, Macau and
    // the Hant script lead to zh-TW, the other Chinese locales to zh.
    const std::pair<const char*, const char*> cases[] = {
        {"pt_BR", "pt-BR"}, {"pt_PT", "pt"},    {"zh_CN", "zh"},         {"zh_SG", "zh"},
        {"zh_TW", "zh-TW"}, {"zh_HK", "zh-TW"}, {"zh-Hant-HK", "zh-TW"}, {"zh_MO", "zh-TW"},
    };
    for (const auto& [locale, language] : cases) {
        EXPECT_TRUE(Localisation::SetLanguageCode(locale)) << locale;
        EXPECT_EQ(Localisation::LanguageCode(), language) << locale;
    }
}
