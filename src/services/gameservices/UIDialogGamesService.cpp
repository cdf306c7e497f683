/*
 * Shows leaderboards, achievements or a saved-game picker in one dialog, filled from the local
 * games service. The static Show and ShowPicker pack the request into a Setup and pass it to the
 * dialog manager; SetUpDialog later reads it back and builds the rows from templates. m_rows
 * counts the entries and decides whether the empty text is visible. The picker reports through the
 * onChosen callback in its Setup, with the picked game or with no value.
 */
#include "services/gameservices/UIDialogGamesService.h"

#include <fmt/format.h>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Label.h"
#include "framework/host/GameOrvex.h"
#include "platform/Platform.h"
#include "platform/games/LocalGamesService.h"
#include "services/cloudsave/CloudSaveTimes.h"
#include "services/gameservices/GameServicesFeature.h"
#include "services/gameservices/GameServicesSettings.h"
#include "ui/OrvexUI.h"
#include "ui/buttons/UIButton.h"
#include "ui/localisation/StringTable.h"

REGISTER_TYPE(UIDialogGamesService);

namespace {

// A missing child or label is skipped, so a row template may leave out parts it does not show.
void SetChildText(Ref<SceneObject> row, const char* child, const std::string& text) {
    if (Ref<SceneObject> part = row->FindDescendant(child)) {
        if (Ref<Label> label = part->GetComponent<Label>()) label->SetText(text);
    }
}

}  // namespace

void UIDialogGamesService::Show(Screen screen, const std::string& board) {
    if (!GameOrvex::InstanceOrvex() || !GameOrvex::OrvexUI()) return;
    Setup setup;
    setup.screen = screen;
    setup.board = board;
    setup.showAllButtons = true;
    setup.title = screen == Screen::LEADERBOARDS ? "GAME/GAMES_LEADERBOARDS_TITLE" : "GAME/GAMES_ACHIEVEMENTS_TITLE";
    GameOrvex::OrvexUI()->DialogManager().ShowDialog(std::move(setup));
}

void UIDialogGamesService::ShowPicker(const GamesService::SavedGamesPicker& picker,
                                      std::vector<GamesService::SavedGame> games, OnChosen onChosen) {
    if (!GameOrvex::InstanceOrvex() || !GameOrvex::OrvexUI()) {
        // With no UI to show the picker, the caller is answered at once with no choice, so it is
        // not left waiting.
        if (onChosen) onChosen(std::nullopt);
        return;
    }
    Setup setup;
    setup.screen = Screen::SAVED_GAMES;
    setup.games = std::move(games);
    setup.allowDelete = picker.allowDelete;
    setup.onChosen = std::move(onChosen);
    setup.showAllButtons = true;
    // The caller names its picker in its own words.
    setup.title = picker.title;
    setup.DontLocalise(LocaliseFlags::TITLE);
    GameOrvex::OrvexUI()->DialogManager().ShowDialog(std::move(setup));
}

void UIDialogGamesService::Describe(Fields& fields) {
    UIDialogBasic::Describe(fields);
    fields.Required("m_rowsContent", m_rowsContent);
    fields.Required("m_rowTemplate", m_rowTemplate);
    fields.Required("m_headingTemplate", m_headingTemplate);
    fields.Required("m_emptyText", m_emptyText);
    // Not required, unlike the fields above: AddSavedGame checks for it before use.
    fields("m_savedGameTemplate", m_savedGameTemplate);
}

void UIDialogGamesService::SetUpDialog() {
    UIDialogBasic::SetUpDialog();
    const Setup* setup = SetupAs<Setup>();
    if (!setup) return;
    if (setup->screen == Screen::SAVED_GAMES) {
        for (const GamesService::SavedGame& game : setup->games) AddSavedGame(game, setup->allowDelete);
    } else if (setup->screen == Screen::ACHIEVEMENTS) {
        for (const auto& [id, percent] : Platform::Games().AchievementsNow()) {
            const std::string name = StringTable::Localise("GAME/ACHIEVEMENT_" + id);
            // The cast cuts off the fraction, so 99.9 shows as 99% and gets no star; star and
            // highlight both need a full 100.
            AddRow(percent >= 100 ? "★" : "", name, fmt::format("{}%", static_cast<int>(percent)), percent >= 100);
        }
    } else if (!setup->board.empty()) {
        // The largest limit, so a board asked for by name shows all its scores.
        AddBoard(setup->board, INT32_MAX);
    } else if (const auto* games = GameOrvex::GetFeature<GameServicesFeature>(); games && games->Settings()) {
        // With no board named, each configured board is listed under its own heading and cut to a
        // few rows. The Play id is used because BoardNow is asked by the service's id, not by
        // ours.
        for (const auto& record : games->Settings()->m_leaderboards) AddBoard(record.m_playId, ROWS_PER_BOARD_IN_ALL);
    }
    // Must come after the rows are added, because m_rows is final only then.
    m_emptyText->Owner()->SetActive(m_rows == 0);
    m_emptyText->SetTerm(setup->screen == Screen::ACHIEVEMENTS  ? "GAME/GAMES_NO_ACHIEVEMENTS"
                         : setup->screen == Screen::SAVED_GAMES ? "GAME/GAMES_NO_SAVED_GAMES"
                                                                : "GAME/GAMES_NO_SCORES");
}

void UIDialogGamesService::OnClosed() {
    UIDialogBasic::OnClosed();
    if (const Setup* setup = SetupAs<Setup>(); setup && setup->onChosen) setup->onChosen(std::nullopt);
}

void UIDialogGamesService::AddSavedGame(const GamesService::SavedGame& game, bool allowDelete) {
    if (!m_savedGameTemplate) return;
    Ref<SceneObject> row = Instantiate(m_savedGameTemplate, Ref<SceneObject>(m_rowsContent->Owner()));
    row->SetActive(true);
    ++m_rows;
    const auto set = [&](const char* child, const std::string& text) { SetChildText(row, child, text); };
    set("name", game.description.empty() ? StringTable::Localise("GAME/GAMES_SAVED_GAME_UNNAMED") : game.description);
    set("time", CloudSaveTimes::ShortDateTime(CloudSaveTimes::FromMillis(game.lastModified)));
    if (Ref<SceneObject> play = row->FindDescendant("play")) {
        if (Ref<UIButton> button = play->GetComponent<UIButton>()) {
            // The lambda keeps its own copy of the game, because the reference passed to this
            // method may not last until the click.
            button->OnClick().Listeners() += {this, [this, game] { OnSavedGamePicked(game); }};
        }
    }
    if (Ref<SceneObject> bin = row->FindDescendant("bin")) {
        // The button is hidden, not removed, when the picker does not allow deleting.
        bin->SetActive(allowDelete);
        if (Ref<UIButton> button = bin->GetComponent<UIButton>()) {
            button->OnClick().Listeners() += {this, [this, game, row] { OnSavedGameBinned(game, row); }};
        }
    }
}

void UIDialogGamesService::OnSavedGamePicked(const GamesService::SavedGame& game) {
    // The choice is reported before the dialog is dismissed, while its Setup is still there to be
    // read.
    if (const Setup* setup = SetupAs<Setup>(); setup && setup->onChosen) setup->onChosen(game);
    Dismiss();
}

// Deletes the game from the service and takes its row away, but leaves the dialog open for another
// choice. Binning the last of the rows brings m_rows to 0 and shows the empty text that
// SetUpDialog prepared.
void UIDialogGamesService::OnSavedGameBinned(const GamesService::SavedGame& game, Ref<SceneObject> row) {
    Platform::Games().DeleteSavedGame(game);
    if (row) Destroy(row);
    m_emptyText->Owner()->SetActive(--m_rows == 0);
}

void UIDialogGamesService::AddBoard(const std::string& board, int maxRows) {
    LocalGamesService& service = Platform::Games();
    const std::vector<GamesService::Score> scores = service.BoardNow(board);
    // A board without scores adds no heading either, so if every board is empty only the empty
    // text is seen.
    if (scores.empty()) return;
    AddHeading(StringTable::Localise("GAME/BOARD_" + board));
    const std::string me = service.LocalPlayer().id;
    for (int i = 0; i < static_cast<int>(scores.size()) && i < maxRows; ++i) {
        const GamesService::Score& score = scores[i];
        // The last argument highlights the local player's own row.
        AddRow(std::to_string(score.rank), service.NameOf(score.userId), std::to_string(score.value),
               score.userId == me);
    }
}

// Headings are not counted in m_rows, which stands for entries alone.
void UIDialogGamesService::AddHeading(const std::string& text) {
    Ref<SceneObject> heading = Instantiate(m_headingTemplate, Ref<SceneObject>(m_rowsContent->Owner()));
    heading->SetActive(true);
    if (Ref<Label> label = heading->GetComponentInChildren<Label>()) label->SetText(text);
}

void UIDialogGamesService::AddRow(const std::string& rank, const std::string& name, const std::string& value,
                                  bool mine) {
    Ref<SceneObject> row = Instantiate(m_rowTemplate, Ref<SceneObject>(m_rowsContent->Owner()));
    // Makes the copy visible even if the template itself is kept inactive.
    row->SetActive(true);
    ++m_rows;
    const auto set = [&](const char* child, const std::string& text) { SetChildText(row, child, text); };
    set("rank", rank);
    set("name", name);
    set("value", value);
    // The marker is set either way, so its state in the template does not matter.
    if (Ref<SceneObject> highlight = row->FindDescendant("mine")) highlight->SetActive(mine);
}
