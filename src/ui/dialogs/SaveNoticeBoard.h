#pragma once

#include <limits>
#include <string>
#include <utility>

#include "engine/core/Tracked.h"

class UIDialogManager;
struct SaveNotice;

/// Tells the player, a dialog at a time, what became of the save: a damaged record, a save that did not open, a
/// folder kept aside, a disk that will not take it, and saving that works again. It also paces the retries of a failing
/// save and keeps a backup of the save once a day, and its latest every few minutes, while nothing in it was found
/// damaged.
class SaveNoticeBoard : public Tracked {
public:
    /// Once the records have loaded, before old keys move into them: a backup of the save as it opened, for today, or
    /// apart from today's if a migration will change it.
    void BackUpAtStart(bool migrating);
    /// Every frame. Dialogs are shown only through a manager that is given.
    void Update(UIDialogManager* dialogs);

    /// Whether the player has just been told of a damaged record, which from then on is to be written as the game
    /// holds it; true once for each.
    bool TakeRecordTold() { return std::exchange(m_recordTold, false); }

    /// For a purchase with gems or shells: true if its charge can be saved at once; otherwise the player is told that
    /// the purchase waits until the game can save.
    static bool AllowCharge(UIDialogManager* dialogs);
    /// The words of a notice: its title and body terms, and the body as the player reads it.
    static std::string TitleTerm(const SaveNotice& notice);
    static std::string Body(const SaveNotice& notice);

private:
    void Show(UIDialogManager& dialogs);

    std::string m_day;
    float m_nextDayCheck = 0.0f;
    float m_nextLatestBackup = std::numeric_limits<float>::infinity();
    bool m_showing = false;
    bool m_recordTold = false;
};
