#pragma once

#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "leagues/manager/LeagueSnapshot.h"
#include "ui/screens/UiScreen.h"

class Image;
class Label;
class UIButton;
class UiRankIcon;

/// The card of one table row: the player's league fish in its colours, name, flag, this week's XP and best run, best
/// run ever, fish and decorations owned, and the best rank reached. The player's own card can be edited; another's
/// can be reported. It is a framework screen of its own canvas, over the table that was tapped and under the dialogs.
class UiLeagueProfile : public UiScreen {
public:
    static constexpr const char* XP_PREFIX = "[xp]";
    static constexpr const char* COLOR_TAG_START = "<color=#ffff77>";
    static constexpr const char* COLOR_TAG_END = "</color>";

    void Describe(Fields& fields) override;
    using UiScreen::InitScreen;
    void InitScreen(const std::string& id) override;

    void ShowProfile(const LeagueStateRow& user, bool isResultsScreen);
    void SetDisplayName(const LeagueStateRow& user);
    void OnTapEdit();
    void OnTapReport();
    void OnTapDone();
    Sequence ReturnToProfile();

private:
    void HideCard(Action<> onHidden);
    void AskToReport(const LeagueStateRow& user);

    Ref<RectTransform> m_panel;
    Ref<UIButton> m_backButton;
    Ref<Image> m_backing;
    Ref<Image> m_fishImage;
    std::vector<Ref<Image>> m_patterns;
    Ref<Image> m_strip;
    Ref<Image> m_glow;
    Ref<Label> m_displayName;
    std::vector<Ref<Label>> m_text;
    Ref<Label> m_xp;
    Ref<Label> m_weeklyBest;
    Ref<Label> m_highScore;
    Ref<Label> m_totalFish;
    Ref<Label> m_totalDecos;
    Ref<Image> m_flag;
    Ref<UiRankIcon> m_rankIconTemplate;
    Ref<UIButton> m_editProfileButton;
    Ref<UIButton> m_reportPlayerButton;
    std::optional<LeagueStateRow> m_user;
    bool m_isResultsScreen = false;
    std::vector<Ref<UiRankIcon>> m_rankIcons;
};
