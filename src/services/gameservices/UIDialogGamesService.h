#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/games/GamesService.h"
#include "ui/dialogs/UIDialogBasic.h"
#include "ui/dialogs/UIDialogManager.h"

class RectTransform;

/// The games service's own screens on the desktop: its leaderboards, best first, the player's achievements, and the
/// picker of the account's saved games, where a row is played or binned.
class UIDialogGamesService : public UIDialogBasic {
public:
    enum class Screen { LEADERBOARDS, ACHIEVEMENTS, SAVED_GAMES };
    using OnChosen = std::function<void(std::optional<GamesService::SavedGame>)>;

    struct Setup : UIDialogManager::UIDialogSetup {
        Setup() { resourceId = "Ui/uiGamesService"; }

        Screen screen = Screen::LEADERBOARDS;
        std::string board;  ///< Empty: every board.
        std::vector<GamesService::SavedGame> games;
        bool allowDelete = false;
        OnChosen onChosen;  ///< Hears the pick, then nothing when the picker closes.
    };

    /// Rows a board shows when all boards are shown together.
    static constexpr int ROWS_PER_BOARD_IN_ALL = 5;

    /// Opens a screen over whatever is up.
    static void Show(Screen screen, const std::string& board);
    /// Opens the saved-game picker over whatever is up.
    static void ShowPicker(const GamesService::SavedGamesPicker& picker, std::vector<GamesService::SavedGame> games,
                           OnChosen onChosen);

    void Describe(Fields& fields) override;
    void SetUpDialog() override;

protected:
    void OnClosed() override;

private:
    void AddSavedGame(const GamesService::SavedGame& game, bool allowDelete);
    void OnSavedGamePicked(const GamesService::SavedGame& game);
    void OnSavedGameBinned(const GamesService::SavedGame& game, Ref<SceneObject> row);
    void AddBoard(const std::string& board, int maxRows);
    void AddHeading(const std::string& text);
    void AddRow(const std::string& rank, const std::string& name, const std::string& value, bool mine);

    Ref<RectTransform> m_rowsContent;
    Ref<SceneObject> m_rowTemplate;
    Ref<SceneObject> m_headingTemplate;
    Ref<SceneObject> m_savedGameTemplate;
    Ref<Label> m_emptyText;
    int m_rows = 0;
};
