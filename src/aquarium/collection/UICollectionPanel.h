#pragma once

#include <optional>

#include "ui/screens/UiScreenLegacy.h"

class UILeaguePanel;
class UiLeagueIcon;

/// The collection screen. Of its pages it has the league's so far: the tab shows the player's league icon, and the
/// page cannot be left while the league page is busy or waits for a week to be claimed.
// PENDING: the fish, decoration, profile and achievement tabs and pages.
class UICollectionPanel : public UiScreenLegacy {
public:
    void Describe(Fields& fields) override;
    void Init() override;

    void ShowLeagues();
    void HideLeagues();
    /// Whether the player may leave the league page now.
    bool CanLeaveLeagues() const;
    void UpdateLeagueIcon(std::optional<int> rank = std::nullopt);
    void OnTapClose();

    Ref<UILeaguePanel> LeaguePanel() const { return m_leaguePanel; }

private:
    Ref<UILeaguePanel> m_leaguePanel;
    Ref<UiLeagueIcon> m_leagueTabIcon;
};
