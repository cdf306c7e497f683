#pragma once

#include <string>

#include "ui/dialogs/UIDialogBasic.h"
#include "ui/dialogs/UIDialogManager.h"

class RectTransform;

/// The games service's own two screens on the desktop: its leaderboards, best first, and the player's achievements.
class UIDialogGamesService : public UIDialogBasic {
public:
    enum class Screen { LEADERBOARDS, ACHIEVEMENTS };

    struct Setup : UIDialogManager::UIDialogSetup {
        Setup() { resourceId = "Ui/uiGamesService"; }

        Screen screen = Screen::LEADERBOARDS;
        std::string board;  ///< Empty: every board.
    };

    /// Rows a board shows when all boards are shown together.
    static constexpr int ROWS_PER_BOARD_IN_ALL = 5;

    /// Opens a screen over whatever is up.
    static void Show(Screen screen, const std::string& board);

    void Describe(Fields& fields) override;
    void SetUpDialog() override;

private:
    void AddBoard(const std::string& board, int maxRows);
    void AddHeading(const std::string& text);
    void AddRow(const std::string& rank, const std::string& name, const std::string& value, bool mine);

    Ref<RectTransform> m_rowsContent;
    Ref<SceneObject> m_rowTemplate;
    Ref<SceneObject> m_headingTemplate;
    Ref<Label> m_emptyText;
    int m_rows = 0;
};
