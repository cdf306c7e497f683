/*
 * Checks how a link is shortened for display: what follows "?" or "#" gives way to an ellipsis,
 * and a long address is cut.
 */
#include "ui/dialogs/UnopenedLinks.h"

#include <gtest/gtest.h>

TEST(UnopenedLinksTest, AShownAddressIsThePageWithoutWhatItIsHandedAndNeverLongerThanALine) {
    const std::string longPath = "https://pelluna.example.com/help/" + std::string(40, 'a');
    // A long address keeps 47 bytes before the ellipsis. In the last case byte 47 is the first
    // half of a two-byte letter, so only 46 are kept.
    const std::pair<std::string, std::string> cases[] = {
        {"https://www.example.com/terms", "https://www.example.com/terms"},
        {"https://support.pelluna.example/help?user_info=eyJ1aWQiOiI1ZjU4MmU0Zi0=",
         "https://support.pelluna.example/help?\u2026"},
        {"https://pelluna.example.com/news#today", "https://pelluna.example.com/news#\u2026"},
        {longPath, longPath.substr(0, 47) + "\u2026"},
        {longPath + "?user_info=e30=", longPath.substr(0, 47) + "\u2026"},
        // A cut never splits a letter of more than one byte.
        {"https://pelluna.example.com/" + std::string(18, 'a') + "\u00e9t\u00e9",
         "https://pelluna.example.com/" + std::string(18, 'a') + "\u2026"},
    };
    for (const auto& [link, shown] : cases) EXPECT_EQ(UnopenedLinks::ShownAddress(link), shown) << link;
}
