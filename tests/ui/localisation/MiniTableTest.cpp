/*
 * Looks up an event's own strings in a small table under each of several languages. A text that
 * the table holds comes back as it is; a missing language column or key gives a mark with the key
 * in it.
 */
#include "engine/text/Localisation.h"
#include "support/EngineTest.h"
#include "ui/localisation/StringTable.h"

namespace {

using MiniTableTest = EngineTest;

/// As an event's strings arrive from the server: English and German, the German title left empty.
StringTable::MiniTable EventStrings() {
    StringTable::MiniTable table;
    table.codes.cols = {"key", "en", "de"};
    // Cells follow the order of the columns: key, English, German.
    table.strings = {{{"EVENTS/TITLE", "Rare Days", ""}}, {{"EVENTS/BODY", "Swim in!", "Schwimm los!"}}};
    return table;
}

}  // namespace

TEST_F(MiniTableTest, ALanguageOrKeyTheTableLacksShowsTheMissingMark) {
    const StringTable::MiniTable table = EventStrings();
    const struct {
        const char *language, *key, *shown;
    } cases[] = {
        {"de", "EVENTS/BODY", "Schwimm los!"},
        {"ru", "EVENTS/TITLE", "[MISSING: EVENTS/TITLE]"},
        {"ru", "EVENTS/NONE", "[MISSING: EVENTS/NONE]"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.language) + " " + each.key);
        // GetTranslation takes no language, so the one in force has to be set first.
        ASSERT_TRUE(Localisation::SetLanguageCode(each.language));
        EXPECT_EQ(table.GetTranslation(each.key), each.shown);
    }
}
