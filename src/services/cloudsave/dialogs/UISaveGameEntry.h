#pragma once

#include <memory>

#include "ui/element/UIElement.h"

class CloudSaveData;
class Label;
class UIButton;
class UIDialogSaveGameSelector;

/// One row of the save-game selector: what the record holds, when it was saved, and buttons to play or remove it.
class UISaveGameEntry : public UIElement {
public:
    void Describe(Fields& fields) override;

    virtual void Init(Ref<UIDialogSaveGameSelector> parent, std::shared_ptr<CloudSaveData> record,
                      Action<std::shared_ptr<CloudSaveData>> onSelected, Action<Ref<UISaveGameEntry>> onRemoved);
    /// Plays this record, unless it is the one being played.
    virtual void OnSelected();
    virtual void OnRemoved();

    Ref<UIButton> SelectButton() const { return m_selectButton; }
    void ToggleEntryButtons(bool on);
    const std::shared_ptr<CloudSaveData>& Record() const { return m_saveData; }

protected:
    std::shared_ptr<CloudSaveData> m_saveData;
    Ref<UIDialogSaveGameSelector> m_parent;
    Action<std::shared_ptr<CloudSaveData>> m_onSelected;
    Action<Ref<UISaveGameEntry>> m_onRemoved;
    Ref<Label> m_description;
    Ref<Label> m_saveTime;
    Ref<UIButton> m_selectButton;
    Ref<UIButton> m_removeButton;
};
