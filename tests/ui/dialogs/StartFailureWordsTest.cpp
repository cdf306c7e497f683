/*
 * Checks the title and body that StartFailureWords::For builds from a reason and the device's
 * locale: first the choice of language, then the wrapping of the body. The locale has to be
 * applied to the device before the words are asked for.
 */
#include "ui/dialogs/StartFailureWords.h"

#include "platform/device/Device.h"
#include "support/EngineTest.h"

using StartFailureWordsTest = EngineTest;

TEST_F(StartFailureWordsTest, AreInTheSystemsLanguageAndElseInEnglish) {
    struct Case {
        const char* locale;
        const char* title;
        const char* closing;
    };
    // Covers a locale with an encoding and one without, a region that takes traditional
    // characters, and two that fall back to English.
    for (const Case& expected : {
             Case{"fr_FR.UTF-8", "Pelluna ne peut pas démarrer", "Rien de ta sauvegarde n'a été modifié."},
             Case{"zh_HK.UTF-8", "Pelluna 無法啟動", "存檔沒有任何變更。"},
             Case{"ja_JP", "Pelluna を起動できません", "セーブは何も変更されていません。"},
             Case{"tlh_QO.UTF-8", "Pelluna cannot start", "Nothing of your save was changed."},
             Case{"C", "Pelluna cannot start", "Nothing of your save was changed."},
         }) {
        DeviceInfo device;
        device.ApplyLocale(expected.locale);
        const StartFailureWords words = StartFailureWords::For("The profile '/p' is not a folder", device);
        EXPECT_EQ(words.title, expected.title) << expected.locale;
        // The reason is passed without a full stop; the body adds it, then a blank line and the
        // closing sentence.
        EXPECT_EQ(words.body, fmt::format("The profile '/p' is not a folder.\n\n{}", expected.closing))
            << expected.locale;
    }
}

TEST_F(StartFailureWordsTest, WrapLongLinesAtSpacesAndLongWordsWhereTheyMust) {
    DeviceInfo device;
    device.ApplyLocale("C");
    // At 84 characters without a space, the path can't fit a line of 64 and has to be broken
    // inside.
    const std::string path = "/home/someone/.local/share/a/very/deeply/nested/folder/that/goes/on/and/on/save.json";
    const std::string why = "The profile's record " + path + " could not be read because the disk said no";
    const StartFailureWords words = StartFailureWords::For(why, device);
    std::string joined;
    size_t longest = 0;
    for (size_t start = 0; start <= words.body.size();) {
        // The last line has no newline after it, so its end is the end of the body.
        const size_t end = std::min(words.body.find('\n', start), words.body.size());
        longest = std::max(longest, end - start);
        joined += words.body.substr(start, end - start) + " ";
        start = end + 1;
    }
    EXPECT_LE(longest, 64u) << words.body;
    EXPECT_NE(words.body.find("\nNothing of your save was changed."), std::string::npos) << "its paragraphs stay";
    // Wrapping swaps spaces for line breaks and adds breaks inside long words, so the texts are
    // compared without any spaces.
    std::erase(joined, ' ');
    std::string expected = why + ".Nothingofyoursavewaschanged.";
    std::erase(expected, ' ');
    EXPECT_EQ(joined, expected) << "nothing is lost on the way";

    device.ApplyLocale("ja_JP");
    const std::string japanese = StartFailureWords::For(std::string(80, 'x'), device).body;
    EXPECT_EQ(japanese.substr(0, 65), std::string(64, 'x') + "\n") << "a word longer than a line breaks inside";
}
