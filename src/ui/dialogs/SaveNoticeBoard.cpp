/*
 * Works frame by frame on the save's health: it passes the time on for retries, takes backups when
 * the day changes and at intervals, and shows waiting notices one after another. A notice is taken
 * from the save health, put into words, and reported back as told once its dialog is answered;
 * until then a flag holds back the next. BackUpAtStart should run before the first Update, since
 * it sets the day and starts the timer of the latest backup.
 */
#include "ui/dialogs/SaveNoticeBoard.h"

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "framework/diagnostics/Logging.h"
#include "platform/Platform.h"
#include "platform/storage/SaveHealth.h"
#include "ui/dialogs/UIDialogManager.h"
#include "ui/localisation/StringTable.h"

namespace {

constexpr float DAY_CHECK_SECONDS = 1.0f;
/// How often, in play, the latest backup is taken again: what a save damaged during play can lose at most.
constexpr float LATEST_BACKUP_SECONDS = 300.0f;
// "2026-03-05" has 10 characters, and "2026-03-05 14:07" has 16.
constexpr size_t DATE_LENGTH = 10;
constexpr size_t MINUTE_LENGTH = 16;

// Local time, so the day changes at the player's own midnight.
std::string Today() { return WallClock::LocalNow().ToString("%Y-%m-%d"); }

/// The part of the player's progress that a record holds, in the player's words.
std::string PartTerm(const std::string& key) {
    // Several keys share one part, and a key not listed here gets a general term, so the player is
    // not shown a raw key.
    if (key == "currencies" || key == "SESSION_COINS" || key == "ST" || key == "GM") return "SAVE/PART_PURSE";
    if (key == "OWNED_ITEMS") return "SAVE/PART_COLLECTION";
    if (key == "AQUARIUM_LAYOUT") return "SAVE/PART_AQUARIUM";
    if (key == "stats" || key == "STATS") return "SAVE/PART_RECORDS";
    return "SAVE/PART_OTHER";
}

/// A price as the interface shows it: shells and gems by their icons, the event's tokens by name.
std::string PriceOf(const std::string& code, int amount) {
    if (code == "ST") return std::to_string(amount) + "<sprite=0>";
    if (code == "GM") return std::to_string(amount) + "<sprite=1>";
    return std::to_string(amount) + " " + StringTable::Localise("EVENTS/CURRENCY");
}

/// A backup's label begins with its day, and the latest's goes on with the minute it was taken ("2026-03-05 14:07").
std::string WhenOf(const std::string& label) {
    // The space tells the two kinds of label apart, as length alone would not:
    // "2026-03-05-before-update" has 24 characters but a hyphen after the date, so only
    // "2026-03-05" is kept.
    const bool minute = label.size() >= MINUTE_LENGTH && label[DATE_LENGTH] == ' ';
    return label.substr(0, minute ? MINUTE_LENGTH : DATE_LENGTH);
}

}  // namespace

void SaveNoticeBoard::BackUpAtStart(bool migrating) {
    m_day = Today();
    // The copy taken before a migration has a label of its own, so it does not share one with the
    // day's ordinary backup.
    Platform::Saves().Backup(migrating ? m_day + "-before-update" : m_day);
    // The save as it opened is the day's backup; the latest is taken after some play.
    m_nextLatestBackup = Time::UnscaledNow() + LATEST_BACKUP_SECONDS;
}

void SaveNoticeBoard::Update(UIDialogManager* dialogs) {
    SaveHealth& health = Platform::Saves();
    health.Update(Time::UnscaledNow());
    if (Time::UnscaledNow() >= m_nextDayCheck) {
        // Counted from now and not from the missed deadline, so a long stall leads to one check
        // and not to a burst of them.
        m_nextDayCheck = Time::UnscaledNow() + DAY_CHECK_SECONDS;
        // The day starts out empty, so without BackUpAtStart the first check would count as a
        // change of day.
        if (const std::string today = Today(); today != m_day) {
            m_day = today;
            // What is in memory now is the day's last good state.
            if (health.Flush()) health.Backup(today);
        }
    }
    // The deadline is infinite until BackUpAtStart sets it. If that ran at 12 seconds, the first
    // latest backup is due at 312.
    if (Time::UnscaledNow() >= m_nextLatestBackup) {
        m_nextLatestBackup = Time::UnscaledNow() + LATEST_BACKUP_SECONDS;
        if (health.Flush()) health.BackupLatest();
    }
    // Without a manager the notice is not taken, so it can still be shown on a later frame.
    if (dialogs && !m_showing && health.HasNotices()) Show(*dialogs);
}

void SaveNoticeBoard::Show(UIDialogManager& dialogs) {
    const std::optional<SaveNotice> notice = Platform::Saves().TakeNotice();
    // Leaves before the flag is set; with no dialog to clear it, the flag would block later
    // notices.
    if (!notice) return;
    // Set before the dialog is requested, so that an answer which came during the call would still
    // clear it last.
    m_showing = true;
    // The body is already finished text with its values filled in, so MESSAGE is left out of the
    // flags; the title is still a term.
    dialogs.ShowDialogOk(TitleTerm(*notice), Body(*notice),
                         {this,
                          [this, notice = *notice](DialogResult) {
                              // Reported only on the answer. The callback holds its own copy of
                              // the notice, because the local one is gone by then.
                              Platform::Saves().Told(notice);
                              if (notice.kind == SaveNotice::Kind::RECORD_DAMAGED) m_recordTold = true;
                              m_showing = false;
                          }},
                         LocaliseFlags::TITLE | LocaliseFlags::BUTTONS);
}

// The result alone decides: without a manager no dialog is shown, yet the caller must still hold
// the charge back. It does not touch the flag that paces the notices.
bool SaveNoticeBoard::AllowCharge(UIDialogManager* dialogs) {
    SaveHealth& health = Platform::Saves();
    if (health.CanCharge()) return true;
    Logging::LogWarning("SaveNoticeBoard: a charge waits, because the save cannot be written");
    if (dialogs) {
        dialogs->ShowDialogOk("SAVE/FAILING_TITLE", "SAVE/CHARGE_WAITS_BODY");
    }
    return false;
}

// There is no default case, so a compiler can warn when a new kind is not handled; the last return
// serves a value outside the enumeration.
std::string SaveNoticeBoard::TitleTerm(const SaveNotice& notice) {
    switch (notice.kind) {
        case SaveNotice::Kind::RECORD_DAMAGED: return "SAVE/DAMAGED_TITLE";
        case SaveNotice::Kind::SAVE_DAMAGED:
        case SaveNotice::Kind::SAVE_REWRITTEN: return "SAVE/FILE_DAMAGED_TITLE";
        case SaveNotice::Kind::SAVE_MISSING: return "SAVE/FILE_MISSING_TITLE";
        case SaveNotice::Kind::FOLDER_SET_ASIDE: return "SAVE/FOLDER_TITLE";
        case SaveNotice::Kind::SETTINGS_DAMAGED: return "SAVE/SETTINGS_DAMAGED_TITLE";
        case SaveNotice::Kind::SAVE_FAILING: return "SAVE/FAILING_TITLE";
        case SaveNotice::Kind::SAVING_AGAIN: return "SAVE/AGAIN_TITLE";
        case SaveNotice::Kind::PLAY_REFUNDED: return "SAVE/PLAY_REFUNDED_TITLE";
        case SaveNotice::Kind::BALANCE_BELOW_ZERO: return "SAVE/BALANCE_TITLE";
    }
    return "SAVE/DAMAGED_TITLE";
}

// What the subject holds depends on the kind: a record's key for a damaged record, a currency code
// for a refund or a balance, and elsewhere text that is inserted as it is.
std::string SaveNoticeBoard::Body(const SaveNotice& notice) {
    // The label of the backup that was used; when it is empty, the texts for a loss are chosen.
    const bool restored = !notice.restoredFrom.empty();
    switch (notice.kind) {
        case SaveNotice::Kind::RECORD_DAMAGED: {
            const std::string part = StringTable::Localise(PartTerm(notice.subject));
            return restored ? StringTable::LocaliseWithInsertions("SAVE/RECORD_RESTORED_BODY", part,
                                                                  WhenOf(notice.restoredFrom))
                            : StringTable::LocaliseWithInsertions("SAVE/RECORD_LOST_BODY", part);
        }
        case SaveNotice::Kind::SAVE_DAMAGED:
            // The date goes first here and the subject second, while a restored record's text
            // takes its part first. The order must match the placeholders in the string table.
            return restored ? StringTable::LocaliseWithInsertions("SAVE/FILE_RESTORED_BODY",
                                                                  WhenOf(notice.restoredFrom), notice.subject)
                            : StringTable::LocaliseWithInsertions("SAVE/FILE_LOST_BODY", notice.subject);
        case SaveNotice::Kind::SAVE_MISSING:
            return restored ? StringTable::LocaliseWithInsertions("SAVE/FILE_MISSING_RESTORED_BODY",
                                                                  WhenOf(notice.restoredFrom))
                            : StringTable::Localise("SAVE/FILE_MISSING_LOST_BODY");
        case SaveNotice::Kind::SAVE_REWRITTEN:
            return StringTable::LocaliseWithInsertions("SAVE/FILE_REWRITTEN_BODY", notice.subject);
        case SaveNotice::Kind::FOLDER_SET_ASIDE:
            return StringTable::LocaliseWithInsertions("SAVE/FOLDER_BODY", notice.subject);
        case SaveNotice::Kind::SETTINGS_DAMAGED:
            return notice.subject.empty()
                       ? StringTable::Localise("SAVE/SETTINGS_RECORD_BODY")
                       : StringTable::LocaliseWithInsertions("SAVE/SETTINGS_FILE_BODY", notice.subject);
        case SaveNotice::Kind::SAVE_FAILING:
            // A full disk is named first when both flags are set.
            return StringTable::Localise(notice.diskFull   ? "SAVE/FAILING_FULL_BODY"
                                         : notice.readOnly ? "SAVE/FAILING_READ_ONLY_BODY"
                                                           : "SAVE/FAILING_BODY");
        case SaveNotice::Kind::SAVING_AGAIN: return StringTable::Localise("SAVE/AGAIN_BODY");
        case SaveNotice::Kind::PLAY_REFUNDED:
            return StringTable::LocaliseWithInsertions("SAVE/PLAY_REFUNDED_BODY",
                                                       PriceOf(notice.subject, notice.amount));
        case SaveNotice::Kind::BALANCE_BELOW_ZERO:
            return StringTable::LocaliseWithInsertions("SAVE/BALANCE_BELOW_ZERO_BODY",
                                                       PriceOf(notice.subject, notice.amount));
    }
    return {};
}
