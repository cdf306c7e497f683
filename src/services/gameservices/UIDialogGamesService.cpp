#include "services/gameservices/UIDialogGamesService.h"

#include <fmt/format.h>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "framework/host/GameOrvex.h"
#include "platform/Platform.h"
#include "platform/games/LocalGamesService.h"
#include "services/gameservices/GameServicesFeature.h"
#include "services/gameservices/GameServicesSettings.h"
#include "ui/OrvexUI.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIDialogGamesService);

void UIDialogGamesService::Show(Screen screen, const std::string& board) {
    if (!GameOrvex::InstanceOrvex() || !GameOrvex::OrvexUI()) return;
    Setup setup;
    setup.screen = screen;
    setup.board = board;
    setup.showAllButtons = true;
    setup.title = screen == Screen::LEADERBOARDS ? "GAME/GAMES_LEADERBOARDS_TITLE" : "GAME/GAMES_ACHIEVEMENTS_TITLE";
    GameOrvex::OrvexUI()->DialogManager().ShowDialog(std::move(setup));
}

void UIDialogGamesService::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    fields.Required("m_rowsContent", m_rowsContent);
    fields.Required("m_rowTemplate", m_rowTemplate);
    fields.Required("m_headingTemplate", m_headingTemplate);
    fields.Required("m_emptyText", m_emptyText);
}

void UIDialogGamesService::SetUpDialog() {
    UIDialogBasic::SetUpDialog();
    const Setup* setup = SetupAs<Setup>();
    if (!setup) return;
    if (setup->screen == Screen::ACHIEVEMENTS) {
        for (const auto& [id, percent] : Platform::Games().AchievementsNow()) {
            const std::string name = StringTable::Localise("GAME/ACHIEVEMENT_" + id);
            AddRow(percent >= 100 ? "★" : "", name, fmt::format("{}%", static_cast<int>(percent)), percent >= 100);
        }
    } else if (!setup->board.empty()) {
        AddBoard(setup->board, INT32_MAX);
    } else if (const auto* games = GameOrvex::GetFeature<GameServicesFeature>(); games && games->Settings()) {
        for (const auto& record : games->Settings()->m_leaderboards) AddBoard(record.m_playId, ROWS_PER_BOARD_IN_ALL);
    }
    m_emptyText->Owner()->SetActive(m_rows == 0);
    m_emptyText->SetTerm(setup->screen == Screen::ACHIEVEMENTS ? "GAME/GAMES_NO_ACHIEVEMENTS" : "GAME/GAMES_NO_SCORES");
}

void UIDialogGamesService::AddBoard(const std::string& board, int maxRows) {
    LocalGamesService& service = Platform::Games();
    const std::vector<GamesService::Score> scores = service.BoardNow(board);
    if (scores.empty()) return;
    AddHeading(StringTable::Localise("GAME/BOARD_" + board));
    const std::string me = service.LocalPlayer().id;
    for (int i = 0; i < static_cast<int>(scores.size()) && i < maxRows; ++i) {
        const GamesService::Score& score = scores[i];
        AddRow(std::to_string(score.rank), service.NameOf(score.userId), std::to_string(score.value),
               score.userId == me);
    }
}

void UIDialogGamesService::AddHeading(const std::string& text) {
    Ref<SceneObject> heading = Instantiate(m_headingTemplate, Ref<SceneObject>(m_rowsContent->Owner()));
    heading->SetActive(true);
    if (Ref<Label> label = heading->GetComponentInChildren<Label>()) label->SetText(text);
}

void UIDialogGamesService::AddRow(const std::string& rank, const std::string& name, const std::string& value,
                                  bool mine) {
    Ref<SceneObject> row = Instantiate(m_rowTemplate, Ref<SceneObject>(m_rowsContent->Owner()));
    row->SetActive(true);
    ++m_rows;
    const auto set = [&](const char* child, const std::string& text) {
        if (Ref<SceneObject> part = row->FindDescendant(child)) {
            if (Ref<Label> label = part->GetComponent<Label>()) label->SetText(text);
        }
    };
    set("rank", rank);
    set("name", name);
    set("value", value);
    if (Ref<SceneObject> highlight = row->FindDescendant("mine")) highlight->SetActive(mine);
}
