#pragma once

#include <optional>

#include "engine/canvas/pointer/PointerEvent.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "leagues/manager/LeagueSnapshot.h"

class Image;
class Label;
class RectTransform;
class UILeagueBase;

/// One player's line in a league table: placing, flag, league fish, name and XP (or prize). A tap opens the
/// player's profile card. Names come from other players, so they are drawn as they are, never read as tags.
class UiWeeklyLeagueRow : public Component, public PointerHandler {
public:
    static constexpr const char* HYPHEN = "-";

    void Describe(Fields& fields) override;

    void Init(UILeagueBase* parent);
    void SetInfo(const LeagueStateRow& rowData, int prize, int rowNumber, Color backingColor, bool isWeeklyBest);
    void SetProfileInfo(const UserProfileData* profile);
    void UpdateProfile(const UserProfileData* profile) { SetProfileInfo(profile); }
    /// For a tutorial copy of a row: the player's look only.
    void SetHintInfo(const LeagueStateRow& rowData);
    void SetDisplayedXp(int xp);
    void SetScoreAmount();
    void SetPrizeAmount();
    void ShowPrize();
    void SetHighlight(bool on);
    void SetEmpty();
    void OnHintClick(Action<> action) { m_hintAction = std::move(action); }
    void RemoveListener() { m_hintAction = {}; }
    /// Counts the shown XP up by `add`; the row's own value stays.
    Sequence TallyScore(int add);
    void OnPointerClick(const PointerEvent& event) override;

    int Score() const { return m_scoreValue; }
    std::string UserId() const { return m_rowData ? m_rowData->UserId() : ""; }
    Ref<Image> Backing() const { return m_backing; }
    Ref<RectTransform> ScoreRect() const { return m_scoreRect; }
    Ref<RectTransform> Holder() const { return m_holder; }
    Ref<RectTransform> GetHolderRect() const { return m_holder; }
    Ref<Label> ScoreText() const { return m_score; }
    const UserProfileData* GetProfile() const { return m_displayedProfileInfo ? &*m_displayedProfileInfo : nullptr; }
    const std::optional<LeagueStateRow>& GetRowData() const { return m_rowData; }
    int PrizeValue() const { return m_prizeValue; }

private:
    void ShowScoreText(const std::string& text);
    void RestartSymbol();

    Ref<Label> m_order;
    Ref<Label> m_name;
    Ref<Label> m_score;
    Ref<Image> m_backing;
    Ref<Image> m_flag;
    Ref<Image> m_icon;
    Ref<RectTransform> m_holder;
    Ref<SceneObject> m_weeklyBest;
    Ref<RectTransform> m_scoreRect;
    std::optional<LeagueStateRow> m_rowData;
    std::optional<UserProfileData> m_displayedProfileInfo;
    Action<> m_hintAction;
    int m_scoreValue = 0;
    int m_prizeValue = 0;
    int m_rowNumber = 0;
    Color m_baseColour = Color::WHITE;
    UILeagueBase* m_parent = nullptr;
};
