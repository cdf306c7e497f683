#pragma once

#include "services/cloudsave/dialogs/UISaveGameEntry.h"

class Image;

/// The game's row of the save-game selector: the record's fish, how many fish it holds and its balances. Removing it
/// asks three times, and removing the game being played starts the game afresh.
class UISaveGameEntryPelluna : public UISaveGameEntry {
public:
    void Describe(Fields& fields) override;
    void Init(Ref<UIDialogSaveGameSelector> parent, std::shared_ptr<CloudSaveData> record,
              Action<std::shared_ptr<CloudSaveData>> onSelected, Action<Ref<UISaveGameEntry>> onRemoved) override;
    void OnRemoved() override;

    /// The fish a record shows: its own when that names a fish plainly, else the starting fish.
    static std::string FishShown(const std::string& character);

private:
    static void AskSecond(std::shared_ptr<CloudSaveData> record);
    static void AskLast(std::shared_ptr<CloudSaveData> record);
    static void Remove(std::shared_ptr<CloudSaveData> record, bool wasCurrent);
    static void ShowSelectorAgain();

    Ref<Image> m_fish;
    Ref<Label> m_shellInfo;
    Ref<Label> m_gemInfo;
    Ref<Label> m_fishInfo;
    Ref<Label> m_debugInfo;
};
