#pragma once

#include <memory>
#include <vector>

#include "engine/sequence/Sequence.h"
#include "framework/host/GameFeatureEventCallback.h"
#include "ui/dialogs/UIDialogBasic.h"
#include "ui/dialogs/UIDialogManager.h"

class CloudSaveData;
class CloudSaveFeature;
class RectTransform;
class UISaveGameEntry;

/// Lists every cloud record of the account, oldest save first, with the one being played marked. Picking a row plays
/// that record; a row can be removed; "new game" starts over while the old game stays in the cloud. Rows arrive one by
/// one while the records load, above a spinner.
class UIDialogSaveGameSelector : public UIDialogBasic {
public:
    struct Setup : UIDialogManager::UIDialogSetup {
        std::vector<std::shared_ptr<CloudSaveData>> saveList;
    };

    void Describe(Fields& fields) override;
    void SetUpDialog() override;
    void UpdateElement(float dt) override;

    virtual void OnRecordAdded(const std::string& eventType, EventSender sender, GameFeatureArgs& args);
    virtual Ref<UISaveGameEntry> CreateEntry(std::shared_ptr<CloudSaveData> record);
    virtual void ToggleAllButtonsInteractive(bool on);

    const std::vector<Ref<UISaveGameEntry>>& Rows() const { return m_saveList; }
    void Hide() { Dismiss(); }

protected:
    void OnClosed() override;

private:
    void ShowErrorMessages();
    void SetErrorMessage(const std::string& term);
    void OnSaveSelected(std::shared_ptr<CloudSaveData> record);
    void OnRemoved(Ref<UISaveGameEntry> row);
    void AddNew();
    void MoveToEnd(Ref<SceneObject> object);
    static Sequence CoResetGame();

    Ref<UIButton> m_addNewButton;
    Ref<UISaveGameEntry> m_saveGameEntryTemplate;
    Ref<RectTransform> m_scrollListContent;
    Ref<Label> m_cancelButtonText;
    Ref<Label> m_errorMessage;
    Ref<SceneObject> m_loadingSpinnerContainer;
    Ref<SceneObject> m_loadingSpinnerImage;
    float m_spinnerSpeed = -60;  ///< Degrees a second.
    std::vector<Ref<UISaveGameEntry>> m_saveList;
    Ref<SceneObject> m_addButtonEntryRoot;
    bool m_listening = false;
};
