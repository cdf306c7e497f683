/*
 * Fills and shows the card for one league row, and brings it back after a dialog. InitScreen
 * builds the strip of rank icons that ShowProfile later tints, so it has to run first. ShowProfile
 * keeps a copy of the row and the results flag. Editing and reporting both hide the card, run
 * their dialogs from the hide callback, and end in ReturnToProfile, which shows the card again
 * from those kept values. The back button is registered when the card is shown and unregistered at
 * the start of either way of hiding it.
 */
#include "leagues/ui/UiLeagueProfile.h"

#include "economy/inventory/InventoryPelluna.h"
#include "engine/assets/Resources.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/graphics/Label.h"
#include "engine/render/Sprite.h"
#include "engine/text/RichText.h"
#include "framework/diagnostics/Logging.h"
#include "game/Game.h"
#include "game/ui/UI.h"
#include "leagues/LeagueManagerFeature.h"
#include "leagues/rules/TitleConfigPelluna.h"
#include "leagues/ui/LeagueLooks.h"
#include "leagues/ui/UiDialogNameEntry.h"
#include "leagues/ui/UiRankIcon.h"
#include "ui/audio/Sound.h"
#include "ui/buttons/UIButton.h"
#include "ui/localisation/StringTable.h"
#include "world/fish/FishTemplate.h"

REGISTER_TYPE(UiLeagueProfile);

namespace {

// A black tint at a fifth of full opacity, for ranks above the profile's best; ranks reached are
// tinted white.
constexpr Color LOCKED_RANK{0, 0, 0, 0.2f};

}  // namespace

// ShowProfile uses the Required members without a null check and tests the optional single ones
// before use, so making a Required field optional here means adding a check there. The two lists
// may be empty, and their loops then do nothing.
void UiLeagueProfile::Describe(Fields& fields) {
    UiScreen::Describe(fields);
    fields.Required("panel", m_panel);
    fields.Required("backButton", m_backButton);
    fields("backing", m_backing);
    fields.Required("fishImage", m_fishImage);
    fields("patterns", m_patterns);
    fields("strip", m_strip);
    fields("glow", m_glow);
    fields.Required("displayName", m_displayName);
    fields("text", m_text);
    fields.Required("xp", m_xp);
    fields.Required("weeklyBest", m_weeklyBest);
    fields.Required("highScore", m_highScore);
    fields.Required("totalFish", m_totalFish);
    fields.Required("totalDecos", m_totalDecos);
    fields("flag", m_flag);
    fields.Required("rankIconTemplate", m_rankIconTemplate);
    fields.Required("editProfileButton", m_editProfileButton);
    fields.Required("reportPlayerButton", m_reportPlayerButton);
    fields.Callable("OnTapEdit", this, &UiLeagueProfile::OnTapEdit);
    fields.Callable("OnTapReport", this, &UiLeagueProfile::OnTapReport);
    fields.Callable("OnTapDone", this, &UiLeagueProfile::OnTapDone);
}

void UiLeagueProfile::InitScreen(const std::string& id) {
    UiScreen::InitScreen(id);
    const auto& sprites = Game::Ui()->RankIcons();
    for (size_t rank = 0; rank < sprites.size(); ++rank) {
        // Rank 0 uses the template itself and the others are clones under the same parent, so five
        // sprites make four clones. Icons are appended in rank order, which lets ShowProfile use
        // the index in m_rankIcons as the rank. The list is not cleared here, so this expects to
        // run once for each card.
        const Ref<UiRankIcon> icon =
            rank == 0 ? m_rankIconTemplate : Instantiate(m_rankIconTemplate, m_rankIconTemplate->Owner()->Parent());
        icon->Image()->SetSprite(sprites[rank]);
        m_rankIcons.push_back(icon);
    }
}

void UiLeagueProfile::ShowProfile(const LeagueStateRow& user, bool isResultsScreen) {
    LeagueManagerFeature* league = Game::WeeklyLeague();
    const UserProfileData* profile = user.Profile();
    if (!league || !profile) return;
    // Kept for ReturnToProfile, which has no arguments and shows the card again from these two.
    m_isResultsScreen = isResultsScreen;
    m_user = user;
    const auto custom = TitleConfigPelluna::ReadCustomData(profile->customData);
    // Empty custom data is a normal case: the card still opens, with zero fish and decorations.
    // Only data that is present but can't be read stops it.
    if (!custom && !profile->customData.empty()) {
        Logging::LogError("Bad custom data on user: " + user.UserId());
        return;
    }
    // A fish that is not in the catalogue is shown as the starting fish.
    const std::string fishId = LeagueLooks::LeagueFishOf(profile->customData);
    const Ref<FishTemplate> fish = Game::Inventory()->GetFishTemplate(fishId);
    if (!fish) {
        Logging::LogError("Couldn't get fish template '" + fishId + "'  on user  '" + user.UserId() + "'.");
        return;
    }
    // Registered only once the checks above have passed, so a card that is refused leaves no back
    // button behind.
    Game::Ui()->RegisterBackButton(m_backButton);
    Show();
    Sound::Play("uiCardAppear");

    if (m_backing) m_backing->SetColor(fish->PrimaryUIColor());
    if (m_glow) m_glow->SetColor(fish->PrimaryUIColor());
    if (m_strip) m_strip->SetColor(fish->SecondaryUIColor());
    for (const Ref<Image>& pattern : m_patterns) pattern->SetColor(fish->PatternColor());
    for (const Ref<Label>& label : m_text) label->SetColor(fish->TextColor());
    m_displayName->SetOutlineColor(fish->PrimaryUIColor());
    m_displayName->SetOutlineWidth(0.4f);
    m_fishImage->SetSprite(Resources::Load<Sprite>("Cards/" + fishId));

    const bool own = league->IsLocalPlayer(user.UserId());
    const bool weekPending = league->Events().GetEventByType<EventLeagueReset>() != nullptr;
    // Editing needs the player's own card and no league reset event in the queue; reporting needs
    // another player's card opened outside the results. Another player's card on the results
    // screen therefore has neither button, and nor does the player's own while a reset is pending.
    m_editProfileButton->Owner()->SetActive(own && !weekPending);
    m_reportPlayerButton->Owner()->SetActive(!own && !m_isResultsScreen);

    m_xp->SetText(std::string(XP_PREFIX) + std::to_string(user.Xp()));
    SetDisplayName(user);
    if (m_flag) m_flag->SetSprite(LeagueLooks::FlagSprite(profile->flag));
    // One event key serves both best scores: the profile gives the all-time figure and the row
    // gives the weekly one.
    const std::string run = TitleConfigPelluna::XP_EVENT_GAME_COMPLETE;
    m_highScore->SetText(std::to_string(profile->GetAllTimeEventStat(run, XpEventStats::XP_BEST)));
    m_weeklyBest->SetText(std::to_string(user.GetEventStat(run, XpEventStats::XP_BEST)));
    m_totalDecos->SetText(std::to_string(custom ? custom->plants : 0));
    m_totalFish->SetText(std::to_string(custom ? custom->fish : 0));
    for (size_t rank = 0; rank < m_rankIcons.size(); ++rank) {
        // With a rankBest of 2, icons 0, 1 and 2 are white and those from 3 up are dimmed. The
        // cast keeps the comparison signed, so a rankBest below zero would dim them all.
        m_rankIcons[rank]->Image()->SetColor(static_cast<int>(rank) > profile->rankBest ? LOCKED_RANK : Color::WHITE);
    }
}

// A row with no profile clears the label, so the name of the player shown before doesn't stay on
// it.
void UiLeagueProfile::SetDisplayName(const LeagueStateRow& user) {
    const UserProfileData* profile = user.Profile();
    m_displayName->SetText(profile ? profile->displayName : "");
}

// The back button goes before the hide starts, so it can't act on a card that is already leaving.
// The callback holds its own copy of onHidden, because it may run after this call has returned.
void UiLeagueProfile::HideCard(Action<> onHidden) {
    Game::Ui()->UnregisterBackButton(m_backButton);
    Hide({this, [onHidden](Ref<UIElement>) { onHidden(); }});
}

void UiLeagueProfile::OnTapDone() {
    Game::Ui()->UnregisterBackButton(m_backButton);
    Sound::Play("uiCardAppear");
    Hide();
}

void UiLeagueProfile::OnTapEdit() {
    HideCard({this, [this] {
                  auto setup = std::make_shared<UiDialogNameEntry::Setup>();
                  setup->title = "GAME/EDIT_PROFILE";
                  setup->resourceId = "dialogNameEntry";
                  setup->firstEntry = false;
                  // The dialog's result is ignored: the card comes back whether or not anything
                  // was changed.
                  setup->action = {this, [this](DialogResult) { StartSequence(ReturnToProfile()); }};
                  Game::Ui()->DialogManager().ShowDialog(setup);
              }});
}

void UiLeagueProfile::OnTapReport() {
    if (!m_user) return;
    // The row is copied into the callback, so the report stays with the player who was tapped even
    // if m_user changes while the card hides.
    HideCard({this, [this, user = *m_user] { AskToReport(user); }});
}

void UiLeagueProfile::AskToReport(const LeagueStateRow& user) {
    const UserProfileData* profile = user.Profile();
    // The name goes between colour tags in rich text, so it is escaped to have any tags typed in
    // it shown as plain characters.
    const std::string shown = profile ? RichText::Escape(profile->displayName) : "";
    // The format string comes from the string table at run time, so fmt can't check it at compile
    // time. A malformed placeholder in a translation throws when the body is built.
    const std::string body = fmt::format(fmt::runtime(StringTable::Localise("GAME/REPORT_PLAYER_BODY")),
                                         std::string(COLOR_TAG_START) + shown + COLOR_TAG_END);
    Game::Ui()->DialogManager().ShowDialogYesNo(StringTable::Localise("GAME/REPORT_PLAYER"), body,
                                                {this,
                                                 [this, user](DialogResult result) {
                                                     // NO goes back to the card. Past the next check only
                                                     // OK is left, and any other result ends there with
                                                     // no report sent and the card still hidden.
                                                     if (result == DialogResult::NO) {
                                                         StartSequence(ReturnToProfile());
                                                         return;
                                                     }
                                                     if (result != DialogResult::OK) return;
                                                     // The league is fetched again because this runs when
                                                     // the dialog closes, some time after the card was
                                                     // filled.
                                                     if (LeagueManagerFeature* league = Game::WeeklyLeague())
                                                         league->RequestReportPlayer(user.UserId());
                                                     Game::Ui()->DialogManager().ShowDialogOk(
                                                         StringTable::Localise("GAME/REPORT_PLAYER"),
                                                         StringTable::Localise("GAME/REPORT_PLAYER_RENAMED"),
                                                         {this,
                                                          [this, user](DialogResult) {
                                                              SetDisplayName(user);
                                                              m_reportPlayerButton->Owner()->SetActive(false);
                                                              StartSequence(ReturnToProfile());
                                                          }},
                                                         LocaliseFlags::BUTTONS);
                                                 }},
                                                LocaliseFlags::BUTTONS);
}

// Started from dialog callbacks, when a dialog may still be up, so it first waits frame by frame
// until none is. With no row kept there is nothing to show and it ends.
Sequence UiLeagueProfile::ReturnToProfile() {
    while (Game::Ui()->DialogManager().IsDialogUp()) co_await NextFrame();
    if (!m_user) co_return;
    // ShowProfile assigns its argument to m_user, so it is given a local copy rather than a
    // reference into the very member it overwrites. The copy also serves the ban check below.
    const LeagueStateRow user = *m_user;
    const bool results = m_isResultsScreen;
    // This has to come before the look through the ban records: ShowProfile sets the report button
    // afresh, and would switch it on again for another player's card.
    ShowProfile(user, results);
    // A reported player's card keeps its report button hidden.
    if (LeagueManagerFeature* league = Game::WeeklyLeague()) {
        const auto& bans = league->State().m_banRecords;
        const bool reported = std::ranges::any_of(bans, [&](const auto& ban) { return ban.id == user.UserId(); });
        if (reported) m_reportPlayerButton->Owner()->SetActive(false);
    }
}
