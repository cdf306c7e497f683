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
        EXPECT_EQ(words.body, fmt::format("The profile '/p' is not a folder.\n\n{}", expected.closing))
            << expected.locale;
    }
}
